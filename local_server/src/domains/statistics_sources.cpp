#include "domains/statistics_sources.h"

#include "domains/arrivals_records.h"
#include "domains/credit_notes.h"
#include "domains/document_json.h"
#include "domains/document_values.h"
#include "domains/sales_records.h"
#include "envelope.h"
#include "iso_time.h"
#include "server_state.h"
#include "user_directory.h"

#include <cmath>
#include <unordered_map>

namespace zavo::server::statistics {

namespace {

SharedRecords recordsById(ServerState &state, const char *collection)
{
    SharedRecords byId;
    if (!state.schemas.count(collection))
        return byId;
    for (auto &record : state.store.allShared(collection))
        byId.emplace(integerOr(record->value("id", json())), std::move(record));
    return byId;
}

// The local days of the documents' dates, each text read once: many
// documents share a date, and every local time reading costs.
class LocalDays
{
public:
    const std::string &of(const json &header, const char *key)
    {
        static const std::string none;
        const auto value = header.find(key);
        if (value == header.end() || !value->is_string())
            return none;
        auto [at, added] = days_.try_emplace(value->get<std::string>());
        if (added) {
            const auto instant = parseIsoTime(at->first);
            at->second = instant ? localDay(*instant) : std::string();
        }
        return at->second;
    }

private:
    std::unordered_map<std::string, std::string> days_;
};

const std::string &documentDay(LocalDays &days, const json &header, bool sales)
{
    if (!sales && header.value("arrivalDate", json()).is_string())
        return days.of(header, "arrivalDate");
    return days.of(header, "deliveryDate");
}

bool countedType(const json &header)
{
    return textOr(header.value("type", json()), "ORDER") == "ORDER" || isCreditNote(header);
}

bool countedSale(const json &header, bool invoicedOnly)
{
    if (!countedType(header))
        return false;
    const std::string status = textOr(header.value("status", json()));
    return invoicedOnly ? status == "F" : status == "C" || status == "V" || status == "F";
}

bool countedPurchase(const json &header, bool invoicedOnly)
{
    if (!countedType(header))
        return false;
    const bool invoiced = !header.value("invoiceId", json()).is_null()
                          || textOr(header.value("status", json())) == "F";
    const std::string status = textOr(header.value("status", json()));
    return invoicedOnly ? invoiced : invoiced || status == "C" || status == "V";
}

// A comment typed between the lines carries no goods and no amount.
bool isComment(const json &line)
{
    const auto type = line.find("lineType");
    return type != line.end() && *type == "";
}

const json &lookUp(const SharedRecords &records, const json &id)
{
    static const json none;
    if (!id.is_number())
        return none;
    const auto found = records.find(integerOr(id));
    return found == records.end() ? none : *found->second;
}

// The figures of a stored line as StatLine defines them.
void valueLine(sales::ProductCostBases &costs, StatLine &out, bool sales)
{
    const json &line = out.line;
    const double amount = number(line.contains("amountExcludingTax")
                                     ? memberOf(line, "amountExcludingTax")
                                     : line.value("amountExcludingVat", json()));
    // What a line cost is what its supplier bills for it: after its
    // document's discount, to the cent.
    out.amount = roundedAmount(countedAmount(out.header, lessDocumentDiscount(out.header, amount)));
    // A return takes its goods back; a price credited moves no goods.
    out.quantitySign = !isCreditNote(out.header) ? 1 : takesGoodsBack(out.header) ? -1 : 0;
    if (!sales)
        return;
    // A credit note's lines count as the sale they cancel, taken back; only
    // the goods that come back take their cost back.
    const sales::CountedLine counted = sales::countedLine(costs, out.header, line);
    out.cost = counted.cost;
    out.costPrice = out.quantitySign == 0 ? 0 : sales::lineCostPrice(costs, line);
    out.fees = (isCreditNote(out.header) ? -1 : 1) * number(line.value("totalFee", json()));
    out.margin = counted.margin;
    // What the line sold for is what its document bills for it: after the
    // document's discount, to the cent, as its margin is.
    out.amount = roundedAmount(counted.amount);
}

// What an invoice bills for a document excluding VAT and deposits (fees
// and taxes with the lines); none when the document keeps no totals.
std::optional<double> billedAmount(const json &header)
{
    if (!header.value("totalAmount", json()).is_number())
        return std::nullopt;
    return billedExcludingTax(header, kDocumentTotals);
}

// Each line's share of its document's billed amount, by its amount (evenly
// when the lines are all free), so that a partner's lines add up to its invoices.
void shareBilledAmounts(std::vector<StatLine> &lines)
{
    struct Document
    {
        double amounts = 0;
        int lines = 0;
    };
    std::map<const json *, Document> documents;
    for (const StatLine &line : lines) {
        Document &document = documents[&line.header];
        document.amounts += line.amount;
        ++document.lines;
    }
    for (StatLine &line : lines) {
        const std::optional<double> billed = billedAmount(line.header);
        const Document &document = documents[&line.header];
        if (!billed)
            line.billed = line.amount;
        else if (document.amounts != 0)
            line.billed = *billed * line.amount / document.amounts;
        else
            line.billed = *billed / document.lines;
    }
}

} // namespace

Side sideOf(const std::string &thirdPartyType)
{
    if (thirdPartyType == "C")
        return Side::Sales;
    if (thirdPartyType == "S")
        return Side::Purchases;
    throw invalidRequest("third_party_type must be C or S");
}

Side sideReadBy(const RequestContext &context)
{
    const Side side = sideOf(context.queryText("third_party_type"));
    const std::optional<long long> user = context.userId();
    if (side == Side::Purchases
        && (!user || !users::grants(context.state, *user, "arrival", "canRead")))
        throw rightRefusal("arrival", "canRead");
    return side;
}

StatSources loadSources(ServerState &state, Side side, bool invoicedOnly)
{
    const bool sales = side == Side::Sales;
    StatSources sources;
    sources.today = localDay(state.clock.now());
    sources.valueItems = recordsById(state, "ValueItem");
    sources.rounds = recordsById(state, "DeliveryRound");
    sources.headers = recordsById(state, sales ? sales::kHeaders : arrivals::kHeaders);
    sources.partners = recordsById(state, sales ? "Customer" : "Supplier");
    sources.products = recordsById(state, "Product");
    const auto &headers = sources.headers;
    const auto &partners = sources.partners;
    const auto &products = sources.products;
    sales::ProductCostBases costs(state);
    LocalDays localDays;
    std::map<const json *, std::string> days;
    for (auto &stored : state.store.allShared(sales ? sales::kLines : arrivals::kLines)) {
        const json &line = *stored;
        if (isComment(line))
            continue;
        const json &header = lookUp(headers, line.value("headerId", json()));
        if (!header.is_object()
            || !(sales ? countedSale(header, invoicedOnly) : countedPurchase(header, invoicedOnly)))
            continue;
        // The day is the document's: worked out once for all its lines.
        auto day = days.find(&header);
        if (day == days.end())
            day = days.emplace(&header, documentDay(localDays, header, sales)).first;
        const json &partner = lookUp(partners, header.value(sales ? "customerId" : "supplierId", json()));
        const json &product = lookUp(products, line.value("productId", json()));
        sources.lines.push_back({std::move(stored), line, header, partner, product, day->second});
        valueLine(costs, sources.lines.back(), sales);
    }
    shareBilledAmounts(sources.lines);
    return sources;
}

const json &roundOf(const StatSources &sources, const StatLine &line)
{
    const json &own = line.header.value("deliveryRoundId", json());
    if (own.is_number())
        return recordAt(sources.rounds, own);
    const json &addresses = line.partner.value("addresses", json());
    if (addresses.is_array())
        for (const json &address : addresses)
            if (address.value("id", json()) == line.header.value("deliveryId", json()))
                return recordAt(sources.rounds, address.value("deliveryRoundId", json()));
    return recordAt(sources.rounds, json());
}

double lineAmount(const StatLine &line)
{
    return line.amount;
}

double lineBilled(const StatLine &line)
{
    return line.billed;
}

double lineQuantity(const StatLine &line, const char *key)
{
    return countedGoods(line.header, number(line.line.value(key, json())));
}

const json &recordAt(const SharedRecords &records, const json &id)
{
    static const json none = json::object();
    if (!id.is_number())
        return none;
    const auto found = records.find(integerOr(id));
    return found == records.end() ? none : *found->second;
}

double roundedAmount(double value)
{
    return round2(value);
}

bool withinPeriod(const std::string &day,
                  const std::optional<std::string> &from,
                  const std::optional<std::string> &to)
{
    return (!from || day >= *from) && (!to || day <= *to);
}

std::optional<std::string> periodBound(const std::string &text, const char *name)
{
    if (text.empty())
        return std::nullopt;
    std::string iso = text;
    if (iso.size() > 10 && iso[10] == ' ')
        iso[10] = 'T';
    // A date alone, or a time without zone, is a local reading.
    const std::string day = iso.substr(0, 10);
    const auto instant = parseIsoTime(iso.size() == 10 ? iso + "T00:00:00" : iso);
    if (!instant)
        throw invalidRequest(std::string(name) + " is not a date");
    const bool zoned = iso.size() > 10 && iso.find_first_of("Z+-", 10) != std::string::npos;
    return zoned ? localDay(*instant) : day;
}

} // namespace zavo::server::statistics
