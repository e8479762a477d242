/*
 * Writes a reproducible set of past sales and arrivals into one collection, and turns the stored
 * lines back into the shape the reports read. seedDemoArchive walks the months in order and has
 * ArchiveWriter draw each document from a single number sequence, so the order of the draws
 * decides every value. On the reading side, archivedLines rebuilds a header and a line from each
 * stored record, and addArchivedLines joins them to sources whose partners and products are
 * already loaded. Archived documents carry negative identifiers there, which keeps them apart from
 * positive ones.
 */
#include "domains/statistics_archive.h"

#include "domains/document_json.h"
#include "domains/stock_records.h"
#include "iso_time.h"
#include "server_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace zavo::server::statistics {

namespace {

// A year and a half: the month the folder is made and the seventeen before it.
constexpr int kMonths = 18;
// No day goes past 26, so each date exists in February too and no month length is needed. With
// three documents a day, a full month has 8 x 3 = 24 sales.
constexpr int kSaleDays[] = {2, 5, 9, 12, 16, 19, 23, 26};
// Two documents on each of these days make 8 arrivals in a full month.
constexpr int kArrivalDays[] = {3, 10, 17, 24};

// The stored keys of an archived line. They must match the keys ArchiveWriter::document writes, so
// a key added in one place has to be added in the other.
const std::vector<std::string> kKeys = {"id",       "createDate", "createUser", "side",        "documentId",
                                        "document", "day",        "partnerId",  "productId",   "productCode",
                                        "lotCode",  "box",        "unit",       "weight",      "priceEntry",
                                        "amount",   "costAmount", "marginGrossAmount"};

// A fixed sequence, so that every demo folder holds the same archive.
class FixedSequence
{
public:
    // Multiplies and adds modulo 2^64; unsigned overflow wraps by definition, so the values are
    // the same on every platform. The shift keeps the upper 31 bits, because the low bits of such
    // a generator repeat after short cycles.
    unsigned next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>(m_state >> 33);
    }
    // Gives a value from 0 to bound - 1. The bound must be above 0, since the remainder by 0 is
    // undefined.
    int below(int bound) { return static_cast<int>(next() % static_cast<unsigned>(bound)); }

private:
    // One more, one fewer or a reordered draw changes the values that follow it, as does another
    // starting number.
    unsigned long long m_state = 20250501ULL;
};

// Rounds halves away from zero: with two decimals, 7.126 becomes 712.6, then 713, then 7.13.
double rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// Returns whole records, in spite of the local name `ids`. A record without "actif" counts as
// active.
std::vector<json> activeRecords(ServerState &state, const char *collection)
{
    std::vector<json> ids;
    for (const auto &record : stock::allRecords(state, collection))
        if (record.value("actif", true) != false)
            ids.push_back(record);
    // The draws pick records by position, so a fixed order is needed for the same draw to give the
    // same product whatever order the store returns.
    std::sort(ids.begin(), ids.end(), [](const json &a, const json &b) {
        return integerOr(a.value("id", json())) < integerOr(b.value("id", json()));
    });
    return ids;
}

std::string dayText(int year, int month, int day)
{
    // Ten characters and the terminator: room for a four-digit year and no more.
    char text[11];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

// Holds the sequence and both counters for one seeding run. Line identifiers and document numbers
// run on across sales and arrivals, so neither repeats between the two sides.
struct ArchiveWriter
{
    ServerState &state;
    FixedSequence sequence;
    long long nextId = 1;
    long long documents = 0;

    // One archived document of 1 to `maxLines` lines for `partner`.
    void document(const char *side, const std::string &prefix, const std::string &day, const json &partner,
                  const std::vector<json> &products, int maxLines, double priceFactor)
    {
        // Starts at 1, so the negated identifier that archivedLines builds is below zero for every
        // document.
        const long long documentId = ++documents;
        char number[32];
        // Characters 2 to 6 of the day are the short year and the month: document 1 of 2025-05-02
        // as a sale gets "HV25-05-0001".
        std::snprintf(number, sizeof number, "%s%s-%04lld", prefix.c_str(), day.substr(2, 5).c_str(), documentId);
        const int lines = 1 + sequence.below(maxLines);
        for (int i = 0; i < lines; ++i) {
            // `products` must not be empty, as its size is the bound of the draw.
            const json &product = products[static_cast<std::size_t>(sequence.below(int(products.size())))];
            // Box, weight and price are drawn in separate statements, which fixes the order in
            // which the sequence is used. Draws giving 2 boxes, 4.0 a box and a price of 5.00 lead
            // to a weight of 8, an amount of 40.00, a cost of 28.80 and a margin of 11.20.
            const double box = 1 + sequence.below(6);
            const double weight = rounded(box * (2.5 + 0.5 * sequence.below(16)), 3);
            const double price = rounded((3.5 + 0.25 * sequence.below(90)) * priceFactor, 2);
            const double amount = rounded(weight * price, 2);
            const double cost = rounded(amount * 0.72, 2);
            json line = {{"id", nextId++},
                         {"createDate", day + "T08:00:00.000000Z"},
                         {"createUser", 1},
                         {"side", side},
                         {"documentId", documentId},
                         {"document", number},
                         {"day", day},
                         {"partnerId", partner["id"]},
                         {"productId", product["id"]},
                         {"productCode", product.value("code", json(""))},
                         {"lotCode", "L" + day.substr(2, 2) + day.substr(5, 2) + "-" + std::to_string(documentId)},
                         {"box", box},
                         {"unit", 0.0},
                         {"weight", weight},
                         {"priceEntry", price},
                         {"amount", amount},
                         {"costAmount", cost},
                         {"marginGrossAmount", rounded(amount - cost, 2)}};
            state.store.put(kArchiveLines, line);
        }
    }
};

} // namespace

CollectionSchema archiveSchema()
{
    CollectionSchema schema;
    schema.name = kArchiveLines;
    schema.fields = kKeys;
    schema.indexedFields = {"side"};
    return schema;
}

void seedDemoArchive(ServerState &state)
{
    if (state.store.count(kArchiveLines) > 0)
        return;
    const std::vector<json> customers = activeRecords(state, "Customer");
    const std::vector<json> suppliers = activeRecords(state, "Supplier");
    const std::vector<json> products = activeRecords(state, "Product");
    // Must precede the loops, where an empty list would mean a remainder by 0. Nothing has been
    // written yet, so a later call can still seed the folder.
    if (customers.empty() || suppliers.empty() || products.empty())
        return;
    const std::string today = localDay(state.clock.now());
    const int thisYear = std::stoi(today.substr(0, 4));
    const int thisMonth = std::stoi(today.substr(5, 2));
    const int thisDay = std::stoi(today.substr(8, 2));
    // One transaction holds all the lines: the count test above would take a partly written
    // archive for a complete one.
    state.database.transaction([&] {
        ArchiveWriter writer{state, FixedSequence{}};
        // These run on from month to month, so partners take turns: with five customers, the sixth
        // sale goes to the first one again.
        std::size_t customer = 0, supplier = 0;
        // Months are counted from year 0, so crossing a year needs no special case. For May 2025,
        // 2025 x 12 + 4 = 24304, less 17 is 24287, which reads back as year 2023, month 12.
        const int first = thisYear * 12 + thisMonth - 1 - (kMonths - 1);
        for (int m = first; m < first + kMonths; ++m) {
            const int year = m / 12;
            const int month = m % 12 + 1;
            // Nothing is archived after today.
            const int lastDay = m == thisYear * 12 + thisMonth - 1 ? thisDay : 31;
            for (const int day : kSaleDays)
                for (int n = 0; n < 3 && day <= lastDay; ++n)
                    writer.document("SALE", "HV", dayText(year, month, day), customers[customer++ % customers.size()],
                                    products, 3, 1.0);
            for (const int day : kArrivalDays)
                for (int n = 0; n < 2 && day <= lastDay; ++n)
                    writer.document("ARRIVAL", "HA", dayText(year, month, day),
                                    suppliers[supplier++ % suppliers.size()], products, 4, 0.7);
        }
    });
}

// Rebuilds the archived lines of one side. Names and labels come from the current partner and
// product records, while codes of products, quantities and amounts come from the archive itself.
std::vector<ArchivedLine> archivedLines(ServerState &state, Side side)
{
    const bool sales = side == Side::Sales;
    const std::string wanted = sales ? "SALE" : "ARRIVAL";
    const std::string partnerKey = sales ? "customer" : "supplier";
    std::map<long long, json> partners, products;
    // The identifier is computed as an argument, before emplace moves the record into the map.
    for (auto &record : stock::allRecords(state, sales ? "Customer" : "Supplier"))
        partners.emplace(integerOr(record.value("id", json())), std::move(record));
    for (auto &record : stock::allRecords(state, "Product"))
        products.emplace(integerOr(record.value("id", json())), std::move(record));
    std::vector<ArchivedLine> out;
    for (const auto &record : stock::allRecords(state, kArchiveLines)) {
        if (textOr(record.value("side", json())) != wanted)
            continue;
        ArchivedLine archived;
        archived.partnerId = integerOr(record.value("partnerId", json()));
        archived.productId = integerOr(record.value("productId", json()));
        archived.day = textOr(record.value("day", json()));
        // operator[] gives a null record for a partner or product that no longer exists; the
        // object tests below then leave its texts empty and the line is kept.
        const json &partner = partners[archived.partnerId];
        const json &product = products[archived.productId];
        archived.header = {{"id", -integerOr(record.value("documentId", json()))},
                           {"header", record.value("document", json(""))},
                           {"type", "ORDER"},
                           {"status", "F"},
                           {"deliveryDate", archived.day + "T00:00:00.000"},
                           {partnerKey + "Code", partner.is_object() ? partner.value("code", json("")) : json("")},
                           {partnerKey + "CompanyName",
                            partner.is_object() ? partner.value("companyName", json("")) : json("")}};
        archived.line = {{"productCode", record.value("productCode", json(""))},
                         {"label1", product.is_object() ? product.value("label1", json("")) : json("")},
                         {"lotCode", record.value("lotCode", json(""))},
                         {"box", record.value("box", json(0))},
                         {"unit", record.value("unit", json(0))},
                         {"weight", record.value("weight", json(0))},
                         {"priceEntry", record.value("priceEntry", json(0))},
                         {sales ? "amountExcludingTax" : "amountExcludingVat", record.value("amount", json(0))}};
        if (sales) {
            archived.line["costAmount"] = record.value("costAmount", json(0));
            archived.line["marginGrossAmount"] = record.value("marginGrossAmount", json(0));
        }
        out.push_back(std::move(archived));
    }
    return out;
}

// Expects the partners and products of `sources` to be loaded, since it looks them up there and
// does not read them itself.
void addArchivedLines(ServerState &state, Side side, StatSources &sources)
{
    static const json none;
    for (ArchivedLine &archived : archivedLines(state, side)) {
        // Read before the header is moved away below.
        const long long documentId = integerOr(archived.header["id"]);
        // Several lines belong to one document: the first fills the header, and the later ones
        // find it and leave it as it is.
        json &header = sources.headers[documentId];
        if (header.is_null())
            header = std::move(archived.header);
        const auto partner = sources.partners.find(archived.partnerId);
        const auto product = sources.products.find(archived.productId);
        // A partner or product that is not found becomes a null record. Reports that group by it
        // test is_object() and pass over the line.
        sources.lines.push_back({std::move(archived.line),
                                 header,
                                 partner == sources.partners.end() ? none : partner->second,
                                 product == sources.products.end() ? none : product->second,
                                 archived.day});
        StatLine &line = sources.lines.back();
        line.amount = number(line.line.value(side == Side::Sales ? "amountExcludingTax" : "amountExcludingVat",
                                             json()));
        // The archive keeps a single amount per line, so the billed figure equals it.
        line.billed = line.amount;
        line.cost = number(line.line.value("costAmount", json()));
        line.margin = number(line.line.value("marginGrossAmount", json()));
    }
}

} // namespace zavo::server::statistics
