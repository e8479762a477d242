#include "domains/demo_history.h"

#include "audit_trail.h"
#include "demo_calendar.h"
#include "domains/arrivals_records.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "domains/product_units.h"
#include "domains/sales_records.h"
#include "domains/stock_line_moves.h"
#include "domains/stock_records.h"
#include "iso_time.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

namespace zavo::server::demo_history {

namespace {

// The past runs from July of the year before the reference day to October of
// its year; the scripted documents fill November and December.
constexpr int kFirstYear = 2025;
constexpr int kFirstMonth = 7;
constexpr int kMonths = 16;
constexpr int kSaleDays[] = {3, 6, 9, 13, 16, 20, 23, 27};
constexpr int kSalesPerDay = 2;
constexpr long long kPriceCreditReason = 48;
// The folder's standard tax profile: excise goods and their bonded stock stay
// out of the past, so that the excise declarations keep their own figures.
constexpr long long kStandardTaxProfile = 81;
const std::optional<long long> kAdmin = 1;

// A fixed sequence, so that every demo folder holds the same past.
class FixedSequence
{
public:
    unsigned next()
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>(state_ >> 33);
    }
    int below(int bound) { return static_cast<int>(next() % static_cast<unsigned>(bound)); }

private:
    unsigned long long state_ = 20250701ULL;
};

double cents(double value)
{
    return round2(value);
}

struct Month
{
    int year = 0;
    int month = 0;

    int days() const
    {
        static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return month == 2 && leap ? 29 : kDays[month - 1];
    }
    // The day as the reference calendar writes it.
    std::string day(int day) const
    {
        char text[64];
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT00:00:00.000", year, month, day);
        return text;
    }
    std::string code() const
    {
        char text[8];
        std::snprintf(text, sizeof text, "%02d%02d", year % 100, month);
        return text;
    }
    Month next() const { return month == 12 ? Month{year + 1, 1} : Month{year, month + 1}; }
};

struct PlannedLine
{
    long long product = 0;
    double boxes = 0;
    double price = 0;
};

struct PlannedSale
{
    long long customer = 0;
    int day = 0;
    std::vector<PlannedLine> lines;
};

std::vector<json> activeRecords(ServerState &state, const char *collection)
{
    std::vector<json> out;
    for (auto &record : stock::allRecords(state, collection))
        if (record.value("actif", true) != false)
            out.push_back(std::move(record));
    std::sort(out.begin(), out.end(), [](const json &a, const json &b) {
        return integerOr(a.value("id", json())) < integerOr(b.value("id", json()));
    });
    return out;
}

double purchasePrice(const json &product)
{
    return cents(number(product.value("weightedAveragePurchasePrice", json())));
}

class HistoryWriter
{
public:
    explicit HistoryWriter(ServerState &state)
        : state_(state)
        , calendar_(demoCalendarOf(state))
    {
        for (auto &product : activeRecords(state, "Product"))
            if (integerOr(product.value("taxProfileId", json())) == kStandardTaxProfile
                && integerValue(product.value("defaultSupplierId", json()))
                && purchasePrice(product) > 0)
                products_.push_back(std::move(product));
        customers_ = activeRecords(state, "Customer");
        for (auto &row : stock::allRecords(state, stock::kStocks))
            if (const auto lot = integerValue(row.value("lotId", json()));
                lot && stock::lotById(state, *lot).is_object())
                openingRows_.push_back(std::move(row));
        std::sort(openingRows_.begin(), openingRows_.end(), [](const json &a, const json &b) {
            return std::pair{localDayOf(textOr(memberOf(a, "createDate"))),
                             integerOr(memberOf(a, "id"))}
                   < std::pair{localDayOf(textOr(memberOf(b, "createDate"))),
                               integerOr(memberOf(b, "id"))};
        });
    }

    // The purchase price per the product's selling unit.
    double sellingCost(const json &product) const
    {
        return pricePerSellUnit(state_, product, purchasePrice(product));
    }

    bool ready() const { return !products_.empty() && !customers_.empty(); }

    void write()
    {
        Month month{kFirstYear, kFirstMonth};
        for (int index = 0; index < kMonths; ++index, month = month.next())
            writeMonth(month, index);
    }

private:
    std::string moved(const std::string &day) const { return calendar_.moved(day); }

    // Each document is written on its own day, as if entered then: its
    // creation stamps and the rates in force are that day's.
    void workOn(const std::string &movedDay)
    {
        if (const auto morning = parseIsoTime(movedDay.substr(0, 10) + "T09:00:00"))
            state_.clock.setNow(*morning);
    }

    void writeMonth(const Month &month, int index)
    {
        const std::vector<PlannedSale> sales = planSales(month);
        const std::map<long long, long long> lots = receive(month, boxesSold(sales));
        receiveOpeningStock(month);
        std::vector<long long> notes;
        for (const auto &sale : sales)
            notes.push_back(sell(month, sale, lots));
        settleSoldOut(lots);
        // Now and then a price is put right on a delivery of the month before.
        if (index % 3 == 2 && !previousNotes_.empty())
            notes.push_back(creditPrice(month, previousNotes_[previousNotes_.size() / 2]));
        invoiceAndCollect(month, notes);
        previousNotes_ = std::move(notes);
    }

    // The products the opening stock received in the month: the past takes
    // none of them then, so that their lots keep codes of their own.
    std::set<long long> receivedAtOpening(const Month &month) const
    {
        const std::string from = localDayOf(moved(month.day(1)));
        const std::string to = localDayOf(moved(month.next().day(1)));
        std::set<long long> products;
        for (const json &row : openingRows_) {
            const std::string day = localDayOf(textOr(memberOf(row, "createDate")));
            if (day >= from && day < to)
                products.insert(integerOr(memberOf(row, "productId")));
        }
        return products;
    }

    std::vector<PlannedSale> planSales(const Month &month)
    {
        const std::set<long long> opening = receivedAtOpening(month);
        std::vector<PlannedSale> sales;
        for (const int day : kSaleDays) {
            if (day > month.days())
                continue;
            for (int n = 0; n < kSalesPerDay; ++n) {
                PlannedSale sale;
                // Every customer in turn, so that each buys every year.
                sale.customer = integerOr(customers_[(saleCount_++ * 11) % customers_.size()]["id"]);
                sale.day = day;
                std::set<long long> taken;
                const int lines = 1 + sequence_.below(4);
                for (int i = 0; i < lines; ++i) {
                    const json &product
                        = products_[std::size_t(sequence_.below(int(products_.size())))];
                    const long long id = integerOr(memberOf(product, "id"));
                    if (opening.count(id) || !taken.insert(id).second)
                        continue;
                    // A margin of 25 % to 60 % over the purchase price.
                    const double markup = 1.25 + 0.05 * sequence_.below(8);
                    sale.lines.push_back(
                        {id, double(1 + sequence_.below(3)), cents(sellingCost(product) * markup)});
                }
                if (!sale.lines.empty())
                    sales.push_back(std::move(sale));
            }
        }
        return sales;
    }

    static std::map<long long, double> boxesSold(const std::vector<PlannedSale> &sales)
    {
        std::map<long long, double> boxes;
        for (const auto &sale : sales)
            for (const auto &line : sale.lines)
                boxes[line.product] += line.boxes;
        return boxes;
    }

    const json &product(long long id) const
    {
        for (const auto &product : products_)
            if (integerOr(memberOf(product, "id")) == id)
                return product;
        throw std::logic_error("the demo's past sells a product it does not know");
    }

    // The month's deliveries: one receipt per supplier on the first day, of
    // what the month will sell; answers the lot of each product.
    std::map<long long, long long> receive(const Month &month,
                                           const std::map<long long, double> &boxes)
    {
        std::map<long long, std::vector<std::pair<long long, double>>> bySupplier;
        for (const auto &[productId, count] : boxes)
            bySupplier[integerOr(memberOf(product(productId), "defaultSupplierId"))].push_back(
                {productId, count});
        std::map<long long, long long> lots;
        workOn(moved(month.day(1)));
        for (const auto &[supplierId, lines] : bySupplier) {
            const std::string reference = "BL-" + month.code() + "-" + std::to_string(supplierId);
            const json created = arrivals::createHeader(state_,
                                                        supplierId,
                                                        "C",
                                                        "ORDER",
                                                        moved(month.day(1)),
                                                        kAdmin,
                                                        json{{"orderReference", reference}});
            const long long id = integerOr(memberOf(created, "id"));
            const json header = mustFind(state_, arrivals::kHeaders, id, "document");
            for (const auto &[productId, count] : lines)
                arrivals::createLine(state_,
                                     header,
                                     receiptLine(id, product(productId), count),
                                     kAdmin);
            arrivals::recompute(state_, id);
            for (const auto &line : arrivals::linesOf(state_, id))
                if (const auto lot = integerValue(memberOf(line, "lotId")))
                    lots[integerOr(memberOf(line, "productId"))] = *lot;
            billBySupplier(month, id, reference);
        }
        return lots;
    }

    json receiptLine(long long headerId, const json &product, double boxes) const
    {
        json body{{"headerId", headerId},
                  {"position", nullptr},
                  {"productId", memberOf(product, "id")},
                  {"commentCode", nullptr},
                  {"status", "C"},
                  {"label1", ""},
                  {"label2", ""},
                  {"supplierLot",
                   "SL-" + textOr(memberOf(product, "code")) + "-" + std::to_string(headerId)},
                  {"supplierProductReference", ""},
                  {"priceEntry", purchasePrice(product)},
                  {"isFree", false},
                  {"discount", 0.0},
                  {"entryMode", "UNIT"},
                  {"durationDate", nullptr},
                  {"originId", nullptr},
                  {"warehouseId", integerOr(memberOf(product, "defaultWarehouseId"), 1)},
                  {"attributes", nullptr},
                  {"fiscalStatus", "STANDARD"}};
        takeMeasures(state_, body, product, boxes);
        return body;
    }

    // The supplier's invoice of the receipt, at the end of its month.
    // A validated receipt's lots keep the values it was closed with; the
    // opening stock's lots stay open to change, their receipts only received.
    void billBySupplier(const Month &month, long long receiptId, const std::string &reference,
                        const char *status = "V")
    {
        const auto receivedOn = state_.clock.offsetSeconds();
        workOn(moved(month.day(month.days())));
        json closed = mustFind(state_, arrivals::kHeaders, receiptId, "document");
        closed["status"] = status;
        state_.store.put(arrivals::kHeaders, closed);
        arrivals::postInvoice(state_,
                              json{{"deliveryNotesIds", json::array({receiptId})},
                                   {"invoiceDate", moved(month.day(month.days()))},
                                   {"dueDate", nullptr},
                                   {"supplierInvoice", "FAC-" + reference},
                                   {"manuallyModified", false},
                                   {"accountingBreakdowns", json::array()},
                                   {"vatBreakdowns", json::array()}},
                              kAdmin);
        state_.clock.setOffsetSeconds(receivedOn);
    }

    // What the month received it sold: its lots are settled as a user
    // settles an emptied lot.
    void settleSoldOut(const std::map<long long, long long> &lots)
    {
        std::vector<std::pair<long long, long long>> targets;
        for (const auto &[productId, lotId] : lots)
            for (const auto &row : stock::stockRowsOf(state_, lotId))
                if (number(memberOf(row, "totalBox")) == 0
                    && number(memberOf(row, "totalUnit")) == 0
                    && number(memberOf(row, "totalWeight")) == 0
                    && number(memberOf(row, "totalVolume")) == 0)
                    targets.emplace_back(lotId, integerOr(memberOf(row, "warehouseId")));
        if (!targets.empty())
            stock::settleStock(state_, targets, "0", kAdmin);
    }

    // The lots of the folder's opening stock came in by receipts of their
    // day too, received into the lot the stock row names; the row keeps the
    // quantities it was written with.
    void receiveOpeningStock(const Month &month)
    {
        const std::string before = localDayOf(moved(month.next().day(1)));
        std::map<std::pair<std::string, long long>, std::vector<json>> receipts;
        while (nextOpening_ < openingRows_.size()
               && localDayOf(textOr(openingRows_[nextOpening_]["createDate"])) < before) {
            const json &row = openingRows_[nextOpening_++];
            const json lot = stock::lotById(state_, memberOf(row, "lotId"));
            const long long supplier = integerOr(lot.value("supplierId", json()));
            if (supplier)
                receipts[{localDayOf(textOr(memberOf(row, "createDate"))), supplier}].push_back(row);
        }
        for (const auto &[key, rows] : receipts) {
            workOn(key.first);
            const std::string reference = "BL-" + month.code() + "-S" + std::to_string(key.second);
            const json created = arrivals::createHeader(state_,
                                                        key.second,
                                                        "O",
                                                        "ORDER",
                                                        key.first + "T00:00:00.000",
                                                        kAdmin,
                                                        json{{"orderReference", reference}});
            const long long id = integerOr(memberOf(created, "id"));
            const json header = mustFind(state_, arrivals::kHeaders, id, "document");
            for (const json &row : rows)
                receiveIntoOpeningLot(header, row);
            arrivals::recompute(state_, id);
            billBySupplier(month, id, reference, "C");
        }
    }

    // The row already holds what arrived: the ordered line is marked received
    // into the row's lot, without receiving the goods a second time.
    void receiveIntoOpeningLot(const json &header, const json &row)
    {
        const json lot = stock::lotById(state_, memberOf(row, "lotId"));
        const json product = item(state_, "Product", memberOf(lot, "productId"));
        json body = receiptLine(integerOr(memberOf(header, "id")), product, 0);
        body["status"] = "N";
        body["warehouseId"] = memberOf(row, "warehouseId");
        body["supplierLot"] = memberOf(lot, "supplierLot");
        body["priceEntry"] = number(memberOf(lot, "priceExcludingVat"));
        for (const char *measure : {"Box", "Unit", "Weight", "Volume"}) {
            std::string key(measure);
            key[0] = char(std::tolower(key[0]));
            body[key] = number(memberOf(row, std::string("arrival") + measure));
        }
        // What the receipt brought in, named as every receipt names it.
        json receipt = stock::movePart(memberOf(lot, "id"),
                                       memberOf(lot, "productId"),
                                       integerOr(memberOf(row, "warehouseId")),
                                       stock::quantitiesOf(body));
        json line = arrivals::createLine(state_, header, body, kAdmin);
        line = mustFind(state_, arrivals::kLines, integerOr(line["id"]), "line");
        line["status"] = "C";
        line["lotId"] = memberOf(lot, "id");
        line["lotCode"] = memberOf(lot, "lotCode");
        line["confirmationDate"] = state_.clock.isoNow();
        line["receipt"] = std::move(receipt);
        state_.store.put(arrivals::kLines, line);
    }

    // The sale as the customer made it: a quote, then an order and a
    // delivery note that takes its goods from the month's lots.
    long long sell(const Month &month, const PlannedSale &sale, const std::map<long long, long long> &lots)
    {
        workOn(moved(month.day(sale.day)));
        const json header = sales::createHeader(state_,
                                                sale.customer,
                                                "Q",
                                                "ORDER",
                                                moved(month.day(sale.day)),
                                                kAdmin,
                                                json{{"orderReference", json()},
                                                     {"discount", json()}});
        const long long id = integerOr(memberOf(header, "id"));
        for (const auto &planned : sale.lines) {
            json body{{"productId", planned.product},
                      {"status", "Q"},
                      {"label1", ""},
                      {"label2", ""},
                      {"discount", 0.0},
                      {"priceEntry", planned.price},
                      {"isFree", false},
                      {"purchasePrice", sellingCost(product(planned.product))}};
            takeMeasures(state_, body, product(planned.product), planned.boxes);
            if (const auto lot = lots.find(planned.product); lot != lots.end())
                body["lotId"] = lot->second;
            sales::createLine(state_, header, body, kAdmin);
        }
        sales::recompute(state_, id);
        sales::quoteToOrder(state_, id, kAdmin);
        sales::confirmDocument(state_, id, kAdmin);
        return id;
    }

    // A price credited on the first line of a delivery of the month before.
    long long creditPrice(const Month &month, long long noteId)
    {
        workOn(moved(month.day(20)));
        const json source = mustFind(state_, sales::kHeaders, noteId, "document");
        const std::vector<json> lines = sales::linesOf(state_, noteId);
        const json note
            = sales::creditNoteFrom(state_,
                                    source,
                                    {lines.front()},
                                    {"PRICE", kPriceCreditReason, moved(month.day(20)), kAdmin});
        const long long id = integerOr(memberOf(note, "id"));
        sales::recompute(state_, id);
        sales::confirmDocument(state_, id, kAdmin);
        return id;
    }

    // The month's invoices, dated its last day, and their payment on the
    // tenth of the next month: the past leaves nobody owing anything.
    void invoiceAndCollect(const Month &month, const std::vector<long long> &notes)
    {
        if (notes.empty())
            return;
        workOn(moved(month.day(month.days())));
        const json issued
            = sales::generateInvoices(state_, notes, moved(month.day(month.days())), kAdmin);
        std::map<long long, double> owed;
        for (const auto &information : issued) {
            const json invoice
                = mustFind(state_, sales::kInvoices, memberOf(information, "id"), "invoice");
            const double amount = std::abs(number(invoice.value("amount", json())));
            owed[integerOr(memberOf(invoice, "customerId"))] += memberOf(invoice, "type")
                                                                        == "CREDIT_NOTE"
                                                                    ? -amount
                                                                    : amount;
        }
        const std::string paid = moved(month.next().day(10));
        workOn(paid);
        for (auto [customerId, amount] : owed) {
            // A credit note left over goes against the customer's next invoices.
            amount += std::exchange(credit_[customerId], 0.0);
            if (cents(amount) <= 0) {
                credit_[customerId] = amount;
                continue;
            }
            const long long id = state_.store.nextId("CustomerPayment");
            state_.store.put("CustomerPayment",
                             json{{"id", id},
                                  {"createDate", state_.clock.isoNow()},
                                  {"createUser", *kAdmin},
                                  {"customerId", customerId},
                                  {"paymentDate", paid},
                                  {"amount", cents(amount)},
                                  {"reference", "VIR-" + month.code() + "-" + std::to_string(id)}});
        }
    }

    ServerState &state_;
    DemoCalendar calendar_;
    FixedSequence sequence_;
    std::vector<json> products_;
    std::vector<json> customers_;
    std::size_t saleCount_ = 0;
    std::vector<long long> previousNotes_;
    std::map<long long, double> credit_; // what credit notes left each customer, as a negative amount
    std::vector<json> openingRows_;
    std::size_t nextOpening_ = 0;
};

} // namespace

void takeMeasures(ServerState &state, json &body, const json &product, double boxes)
{
    const double perBox = number(product.value("unitPerBox", json()));
    const json unit = item(state, "Unit", product.value("defaultSellUnitId", json()));
    const bool byVolume = unit.is_object() && unit.value("baseUnit", json()) == "V";
    body["tare"] = 0.0;
    body["box"] = boxes;
    body["unit"] = boxes * (perBox > 0 ? perBox : 1.0);
    body["weight"] = boxes * number(product.value("weightPerBox", json()));
    body["volume"] = byVolume ? number(body["unit"]) : 0.0;
}

void writeDemoHistory(ServerState &state)
{
    // The opening stock's lots keep the ids their rows name.
    stock::seedOpeningLots(state);
    HistoryWriter writer(state);
    if (!writer.ready())
        return;
    const audit::Pause unrecorded(state);
    struct ClockKept
    {
        Clock &clock;
        long long offset;
        ~ClockKept() { clock.setOffsetSeconds(offset); }
    } clockKept{state.clock, state.clock.offsetSeconds()};
    // The past takes its ids from kFirstId on; the scripted documents then
    // continue from where the fixtures left off.
    const std::map<std::string, long long> before = state.store.lastIds();
    for (const auto &[name, schema] : state.schemas)
        state.store.setLastId(name, kFirstId);
    writer.write();
    for (const auto &[name, schema] : state.schemas) {
        const auto kept = before.find(name);
        state.store.setLastId(name, kept == before.end() ? 0 : kept->second);
    }
    // The day's documents cost their goods at the prices the past's
    // purchases give.
    stock::recalculateEveryProduct(state, std::nullopt);
}

} // namespace zavo::server::demo_history

namespace zavo::server {

Domain demoHistoryDomain()
{
    Domain domain{"demoHistory", {}, {}};
    domain.afterDemoSeed = demo_history::writeDemoHistory;
    return domain;
}

} // namespace zavo::server
