// The date bounds of the searches are days as the user in Paris means them,
// both ends included: a record dated in the afternoon of the last day is in,
// and so is one of half past midnight on the first day stored as the UTC
// moment of the evening before, even when the first bound was typed as an
// offset and carries the time of day.
#include "domains/arrivals_records.h"
#include "domains/deposit_products.h"
#include "domains/document_json.h"
#include "domains/inventory_records.h"
#include "domains/sales_records.h"
#include "domains/stock_records.h"
#include "domains/waste_records.h"
#include "iso_time.h"
#include "server_fixture.h"
#include "server_state.h"
#include "time_zone_guard.h"

#include <functional>
#include <map>
#include <set>

namespace zavo::server::testing {
namespace {

constexpr const char *kAfternoonOfTheLastDay = "2031-06-02T15:20:00.000";
constexpr const char *kJustAfterMidnightOfTheFirst = "2031-05-31T22:30:00.000Z";

// A search that takes day bounds, and what names an invoice in its rows: its
// own id, the invoice id of a document made into it, or its customer.
struct BoundedSearch
{
    const char *path;
    const char *invoices;  // the collection of the invoices it reads
    const char *headers;   // the documents an invoice is made of, when rows are documents
    const char *dateField; // the invoice's date the bounds keep
    const char *fromKey;
    const char *toKey;
    std::function<json(const json &answer)> rows;
    std::function<json(const json &row)> rowName;
    const char *invoiceName; // the invoice's member the row names it by
};

json dataList(const json &answer)
{
    return answer["dataList"];
}

std::vector<BoundedSearch> boundedSearches()
{
    const auto at = [](const char *key) {
        return [key](const json &row) { return row.value(key, json()); };
    };
    return {
        {"/Sale/Invoice/Search", sales::kInvoices, nullptr, "invoiceDate",
         "invoice_date_from", "invoice_date_to", dataList, at("id"), "id"},
        {"/Sale/Invoice/Search", sales::kInvoices, nullptr, "dueDate",
         "due_date_from", "due_date_to", dataList, at("id"), "id"},
        {"/Arrival/Invoice/Search", arrivals::kInvoices, nullptr, "invoiceDate",
         "invoice_date_from", "invoice_date_to", dataList, at("id"), "id"},
        {"/Arrival/Invoice/Search", arrivals::kInvoices, nullptr, "dueDate",
         "due_date_from", "due_date_to", dataList, at("id"), "id"},
        {"/Sale/Search", sales::kInvoices, "Sale", "invoiceDate",
         "invoice_date_from", "invoice_date_to", dataList, at("invoiceId"), "id"},
        {"/Arrival/Purchase/Search", arrivals::kInvoices, arrivals::kHeaders, "invoiceDate",
         "invoice_date_from", "invoice_date_to", dataList, at("invoiceId"), "id"},
        {"/Sale/Invoice/Statement/Search", sales::kInvoices, nullptr, "invoiceDate",
         "invoice_date_from", "invoice_date_to",
         [](const json &answer) { return answer["statements"]["dataList"]; },
         at("customerId"), "customerId"},
    };
}

// What a search given day bounds answers of the record of the last day's
// afternoon and of the one just after midnight of the first day.
template<typename Name>
void expectWholeLocalDays(const std::function<std::set<Name>(const json &from, const json &to)> &found,
                          const Name &afternoon,
                          const Name &midnight)
{
    const std::set<Name> both{afternoon, midnight};
    EXPECT_EQ(found("2031-06-01T00:00:00.000", "2031-06-02T00:00:00.000"), both);
    EXPECT_EQ(found("2031-06-01T10:35:12.000", nullptr), both) << "a first bound typed as +0";
    EXPECT_EQ(found("2031-06-02T00:00:00.000", "2031-06-02T00:00:00.000"), std::set<Name>{afternoon});
    EXPECT_EQ(found("2031-05-01T00:00:00.000", "2031-05-31T23:59:59.000"), std::set<Name>{});
}

class DayBoundsTest : protected zavo::test::InParis, public AdminEngineTest
{
protected:
    ServerState &state() { return engine.state(); }

    // Two invoices the rows name apart, each made of a document when the
    // search lists documents.
    std::vector<json> twoInvoices(const BoundedSearch &search)
    {
        std::set<long long> documented;
        if (search.headers)
            for (const json &header : state().store.all(search.headers))
                if (header.value("invoiceId", json()).is_number_integer())
                    documented.insert(header["invoiceId"].get<long long>());
        std::vector<json> chosen;
        for (const json &invoice : state().store.all(search.invoices))
            if (chosen.size() < 2
                && (!search.headers || documented.count(invoice["id"].get<long long>()))
                && (chosen.empty()
                    || chosen.front()[search.invoiceName] != invoice[search.invoiceName]))
                chosen.push_back(invoice);
        return chosen;
    }

    // Dates the invoice; gives what names it in the rows.
    json stamp(const BoundedSearch &search, json invoice, const char *date)
    {
        invoice[search.dateField] = date;
        state().store.put(search.invoices, invoice);
        return invoice[search.invoiceName];
    }

    std::set<json> found(const BoundedSearch &search,
                         const std::set<json> &wanted,
                         const json &from,
                         const json &to)
    {
        const json answer = ok("POST",
                               search.path,
                               {{"_Page", 1}, {"_Take", -1}, {search.fromKey, from}, {search.toKey, to}});
        std::set<json> names;
        for (const json &row : search.rows(answer))
            if (wanted.count(search.rowName(row)))
                names.insert(search.rowName(row));
        return names;
    }
};

TEST_F(DayBoundsTest, TheBoundsKeepTheirWholeLocalDays)
{
    for (const BoundedSearch &search : boundedSearches()) {
        SCOPED_TRACE(std::string(search.path) + " " + search.fromKey);
        const std::vector<json> invoices = twoInvoices(search);
        ASSERT_EQ(invoices.size(), 2u);
        const json afternoon = stamp(search, invoices[0], kAfternoonOfTheLastDay);
        const json midnight = stamp(search, invoices[1], kJustAfterMidnightOfTheFirst);
        const std::set<json> both{afternoon, midnight};
        expectWholeLocalDays<json>(
            [&](const json &from, const json &to) { return found(search, both, from, to); },
            afternoon,
            midnight);

        // Put back, so the next search's invoices are alone in those days.
        for (const json &invoice : invoices)
            state().store.put(search.invoices, invoice);
    }
}

// Posting a period's invoices again takes the invoices of its days, the first
// one's midnight included when its start was typed as an offset.
TEST_F(DayBoundsTest, ReventilatingAPeriodTakesTheInvoicesOfItsWholeDays)
{
    for (const auto &[path, collection] :
         {std::pair{"/Sale/Invoice/Reventilate/ByPeriod", sales::kInvoices},
          std::pair{"/Arrival/Invoice/Reventilate/ByPeriod", arrivals::kInvoices}}) {
        SCOPED_TRACE(path);
        const std::vector<json> invoices = state().store.all(collection);
        ASSERT_GE(invoices.size(), 2u);
        for (const auto &[invoice, date] :
             {std::pair{invoices[0], kAfternoonOfTheLastDay},
              std::pair{invoices[1], kJustAfterMidnightOfTheFirst}}) {
            json dated = invoice;
            dated["invoiceDate"] = date;
            state().store.put(collection, dated);
        }
        const auto reposted = [&](const char *start, const char *end) {
            return ok("POST", path, {{"startDate", start}, {"endDate", end}}).get<long long>();
        };
        EXPECT_EQ(reposted("2031-06-01T10:35:12.000", "2031-06-02T00:00:00.000"), 2);
        EXPECT_EQ(reposted("2031-06-02T00:00:00.000", "2031-06-02T00:00:00.000"), 1);
        EXPECT_EQ(reposted("2031-06-03T00:00:00.000", "2031-06-30T00:00:00.000"), 0);
    }
}

// The sales lines (preparation labels, picking notes) and the back-orders to
// generate are kept by the delivery day of their document.
TEST_F(DayBoundsTest, DeliveryBoundsOfLinesAndBackOrdersKeepTheirWholeLocalDays)
{
    const auto listedLines = [&](long long headerId, const json &from, const json &to) {
        return ok("POST",
                  "/Sale/Detail/Search",
                  {{"_Page", 1}, {"_Take", -1}, {"headerId", headerId},
                   {"deliveryDateFrom", from}, {"deliveryDateTo", to}})["dataList"].size();
    };
    const auto backOrders = [&](const json &from, const json &to) {
        std::set<long long> lines;
        const json listed = ok("POST",
                               "/Sale/Remainder/GetForGeneration",
                               {{"_Page", 0}, {"_Take", -1}, {"_SortBy", nullptr},
                                {"delivery_date_from", from}, {"delivery_date_to", to},
                                {"show_cancelled", false}});
        for (const json &customer : listed["dataList"])
            for (const json &order : customer["orders"])
                for (const json &line : order["lines"])
                    lines.insert(line["detailId"].get<long long>());
        return lines;
    };
    const std::set<long long> waiting = backOrders(nullptr, nullptr);
    ASSERT_FALSE(waiting.empty()) << "the demo keeps a back-order";
    const json line = *state().store.find(sales::kLines, *waiting.begin());
    json header = *state().store.find(sales::kHeaders, line["headerId"].get<long long>());
    const std::size_t lines = listedLines(header["id"], nullptr, nullptr);
    ASSERT_GT(lines, 0u);

    for (const char *stored : {kAfternoonOfTheLastDay, kJustAfterMidnightOfTheFirst}) {
        SCOPED_TRACE(stored);
        header["deliveryDate"] = stored;
        state().store.put(sales::kHeaders, header);
        // The day the back-order is due on, however many days its type adds.
        const json due = ok("POST", "/Sale/Remainder/GetForGeneration",
                            {{"_Page", 0}, {"_Take", -1}, {"_SortBy", nullptr},
                             {"delivery_date_from", nullptr}, {"delivery_date_to", nullptr},
                             {"show_cancelled", false}});
        std::string dueDay;
        for (const json &customer : due["dataList"])
            for (const json &order : customer["orders"])
                for (const json &waitingLine : order["lines"])
                    if (waitingLine["detailId"] == line["id"])
                        dueDay = localDayOf(waitingLine["effectiveDeliveryDate"].get<std::string>());
        ASSERT_FALSE(dueDay.empty());
        const std::string day = localDayOf(stored);
        const std::string midnight = day + "T00:00:00.000";

        EXPECT_EQ(listedLines(header["id"], midnight, midnight), lines);
        EXPECT_EQ(listedLines(header["id"], day + "T10:35:12.000", nullptr), lines);
        EXPECT_EQ(listedLines(header["id"], nullptr, addDays(midnight, -1)), 0u);
        const std::string dueMidnight = dueDay + "T00:00:00.000";
        EXPECT_EQ(backOrders(dueMidnight, dueMidnight).count(line["id"].get<long long>()), 1u);
        EXPECT_EQ(backOrders(dueDay + "T10:35:12.000", nullptr).count(line["id"].get<long long>()), 1u);
        EXPECT_EQ(backOrders(nullptr, addDays(dueMidnight, -1)).count(line["id"].get<long long>()), 0u);
    }
}

// The purchase notes to invoice are kept by their delivery day, or by the
// day they were made when they have none.
TEST_F(DayBoundsTest, NotesToInvoiceKeepTheWholeLocalDaysOfTheirDelivery)
{
    const auto notesToInvoice = [&](const json &from, const json &to) {
        std::set<long long> ids;
        for (const json &row : ok("POST", "/Arrival/Invoice/DeliveryNotesToInvoice",
                                  {{"supplier_id", 9}, {"delivery_date_from", from}, {"delivery_date_to", to}}))
            ids.insert(row["id"].get<long long>());
        return ids;
    };
    const std::set<long long> offered = notesToInvoice(nullptr, nullptr);
    ASSERT_GE(offered.size(), 2u) << "the demo keeps two notes of supplier 9 to invoice";
    json afternoon = *state().store.find(arrivals::kHeaders, *offered.begin());
    json midnight = *state().store.find(arrivals::kHeaders, *std::next(offered.begin()));
    afternoon["deliveryDate"] = kAfternoonOfTheLastDay;
    // A receipt without delivery date counts on the day it was made, a UTC moment.
    midnight["deliveryDate"] = nullptr;
    midnight["createDate"] = kJustAfterMidnightOfTheFirst;
    for (const json &note : {afternoon, midnight})
        state().store.put(arrivals::kHeaders, note);
    const long long afternoonId = afternoon["id"].get<long long>();
    const long long midnightId = midnight["id"].get<long long>();
    expectWholeLocalDays<long long>(
        [&](const json &from, const json &to) {
            std::set<long long> kept;
            for (long long id : notesToInvoice(from, to))
                if (id == afternoonId || id == midnightId)
                    kept.insert(id);
            return kept;
        },
        afternoonId,
        midnightId);
}

// The inventories, stock movements, crate returns and waste declarations are
// kept by the day of their own date.
TEST_F(DayBoundsTest, RecordSearchesKeepTheWholeLocalDaysOfTheirDate)
{
    struct RecordSearch
    {
        const char *path;
        const char *collection;
        const char *dateField;
        const char *fromKey;
        const char *toKey;
        const char *nameKey; // what names a record in the rows
    };
    const RecordSearch searches[] = {
        {"/Inventory/Search", inventories::kHeaders, "date", "date_from", "date_to", "id"},
        {"/Stock/Movement/Search", stock::kMovements, "movementDate", "date_from", "date_to", "id"},
        {"/Deposit/Return/Sale/Search", deposits::kSaleReturns, "date", "dateFrom", "dateTo", "id"},
        {"/Deposit/Return/Arrival/Search", deposits::kArrivalReturns, "date", "dateFrom", "dateTo",
         "id"},
        {"/Waste/Declaration/Search", waste::kDeclarations, "declarationDate", "date_from", "date_to",
         "declarationCode"},
    };
    for (const RecordSearch &search : searches) {
        SCOPED_TRACE(search.path);
        const std::vector<json> stored = state().store.all(search.collection);
        ASSERT_FALSE(stored.empty()) << "the demo keeps one";
        // Two records apart: the demo's first and a copy of it under a new id.
        json afternoon = stored.front();
        json midnight = afternoon;
        midnight["id"] = state().store.nextId(search.collection);
        if (std::string(search.nameKey) != "id")
            midnight[search.nameKey] = midnight[search.nameKey].get<std::string>() + "-2";
        afternoon[search.dateField] = kAfternoonOfTheLastDay;
        midnight[search.dateField] = kJustAfterMidnightOfTheFirst;
        for (const json &record : {afternoon, midnight})
            state().store.put(search.collection, record);
        const std::set<json> both{afternoon[search.nameKey], midnight[search.nameKey]};
        const auto found = [&](const json &from, const json &to) {
            std::set<json> ids;
            const json answer = ok("POST", search.path,
                                   {{"_Page", 1}, {"_Take", -1}, {search.fromKey, from},
                                    {search.toKey, to}});
            for (const json &row : answer["dataList"])
                if (both.count(row.value(search.nameKey, json())))
                    ids.insert(row[search.nameKey]);
            return ids;
        };
        expectWholeLocalDays<json>(found, afternoon[search.nameKey], midnight[search.nameKey]);
    }
}

// A period's end goes out as 23:59:59.000 and stamps keep microseconds: the
// dashboards' queries and the searches bounded by a moment keep the whole of
// that last second.
TEST_F(DayBoundsTest, AnEndGivenToTheSecondKeepsThatWholeSecond)
{
    const char *lastSecond = "2031-06-02T23:59:59.400000";
    json lot = state().store.all(stock::kLots).front();
    lot["id"] = state().store.nextId(stock::kLots);
    lot["lotCode"] = "L-LAST-SECOND";
    lot["createDate"] = lastSecond;
    state().store.put(stock::kLots, lot);
    const auto queried = [&](const char *to) {
        const json rows = ok("POST",
                             "/Stat/Custom/Raw",
                             {{"table_slug", "stk_lot"},
                              {"fields", {"lot_code"}},
                              {"date_from", "2031-06-02T00:00:00.000"},
                              {"date_to", to},
                              {"limit", 100}});
        for (const json &row : rows)
            if (row.value("lot_code", json()) == "L-LAST-SECOND")
                return true;
        return false;
    };
    const auto bounded = [&](const char *to) {
        return upperBoundOf(to)->keeps(*parseIsoTime(lastSecond));
    };
    for (const auto &kept :
         {std::function<bool(const char *)>(queried), std::function<bool(const char *)>(bounded)}) {
        EXPECT_TRUE(kept("2031-06-02T23:59:59.000"));
        EXPECT_TRUE(kept("2031-06-02T23:59:59"));
        EXPECT_FALSE(kept("2031-06-02T23:59:58.000"));
        EXPECT_FALSE(kept("2031-06-02T23:59:59.300"))
            << "a bound finer than the second keeps up to itself";
    }
}

// The supply lines are kept by the delivery day of their sale.
TEST_F(DayBoundsTest, SupplyLinesKeepTheWholeLocalDaysOfTheirDelivery)
{
    const auto lines = [&](const json &from, const json &to) {
        std::map<long long, std::set<json>> byHeader;
        const json answer = ok("POST", "/Provisioning/Line/Search",
                               {{"_Page", 1}, {"_Take", -1}, {"deliveryDateFrom", from},
                                {"deliveryDateTo", to}});
        for (const json &row : answer["dataList"])
            byHeader[row["headerId"].get<long long>()].insert(row["detailId"]);
        return byHeader;
    };
    const auto followed = lines(nullptr, nullptr);
    ASSERT_GE(followed.size(), 2u) << "the demo follows the lines of two sales";
    const long long afternoonId = followed.begin()->first;
    const long long midnightId = std::next(followed.begin())->first;
    for (const auto &[id, date] : {std::pair{afternoonId, kAfternoonOfTheLastDay},
                                   std::pair{midnightId, kJustAfterMidnightOfTheFirst}}) {
        json header = *state().store.find(sales::kHeaders, id);
        header["deliveryDate"] = date;
        state().store.put(sales::kHeaders, header);
    }
    const auto headers = [&](const json &from, const json &to) {
        std::set<long long> found;
        for (const auto &[header, ids] : lines(from, to))
            if ((header == afternoonId || header == midnightId) && ids == followed.at(header))
                found.insert(header);
        return found;
    };
    expectWholeLocalDays<long long>(headers, afternoonId, midnightId);
}

} // namespace
} // namespace zavo::server::testing
