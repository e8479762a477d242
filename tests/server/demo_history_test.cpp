// The demo folder's past is made of documents: quotes, orders, delivery notes,
// invoices and credit notes, receipts into lots and supplier invoices, paid,
// numbered in the order of their dates and before the day's scripted ones,
// and every demo lot opens on the document it came from.
#include "domains/demo_history.h"

#include "domains/stock_records.h"
#include "iso_time.h"
#include "server_fixture.h"
#include "server_state.h"

#include <algorithm>
#include <map>
#include <set>

namespace zavo::server::testing {
namespace {

// The tests split each collection into the generated past and the day's scripted records by id
// alone, then check the past's numbering, payments, prices, stock and place in the lists. Most
// read the store directly; the last two go through requests, for which the administrator is signed
// in before each test.
class DemoHistoryTest : public EngineTest
{
protected:
    DemoHistoryTest()
        : EngineTest({}, demoDayOptions())
    {}
    void SetUp() override { signInAdmin(); }

    std::vector<json> all(const char *collection) { return engine.state().store.all(collection); }
    // Ids from kFirstId upwards belong to the past, lower ones to the scripted day. A record
    // created during a test is not told apart by this rule.
    static bool past(const json &record)
    {
        return record["id"].get<long long>() >= demo_history::kFirstId;
    }
};

TEST_F(DemoHistoryTest, NumbersFollowDatesInEverySeriesAndThePastComesFirst)
{
    struct Series
    {
        const char *collection;
        const char *number;
        const char *date;
        const char *type; // the header type a document series holds; null for invoices
    };
    // Orders and credit notes share a collection and a number field but are checked as separate
    // series, so their numbers are never compared with each other.
    for (const Series &series : {Series{"Sale", "headerChrono", "deliveryDate", "ORDER"},
                                 Series{"Sale", "headerChrono", "deliveryDate", "CREDIT_NOTE"},
                                 Series{"Arrival", "headerChrono", "deliveryDate", "ORDER"},
                                 Series{"SaleInvoice", "invoice", "invoiceDate", nullptr},
                                 Series{"ArrivalInvoice", "invoice", "invoiceDate", nullptr}}) {
        // A null type is replaced by an empty text, because a null pointer cannot be appended to a
        // std::string.
        SCOPED_TRACE(std::string(series.collection) + " " + (series.type ? series.type : ""));
        std::vector<std::pair<long long, std::string>> history;
        // Zero stands for no scripted record met yet; afterwards the lowest scripted number is
        // kept.
        long long firstScripted = 0;
        for (const json &record : all(series.collection)) {
            if (series.type && record["type"] != series.type)
                continue;
            const long long number = record[series.number].get<long long>();
            if (past(record))
                history.emplace_back(number, localDayOf(record[series.date].get<std::string>()));
            else
                firstScripted = firstScripted ? std::min(firstScripted, number) : number;
        }
        // At least four records are needed for the order to mean something, and the test must stop
        // on an empty history before its last element is read below.
        ASSERT_GE(history.size(), 4u);
        // Pairs sort by number first, so walking them in turn shows whether the days ever go back.
        // Two neighbours may share a day, which is why equality passes.
        std::sort(history.begin(), history.end());
        for (std::size_t i = 1; i < history.size(); ++i)
            EXPECT_LE(history[i - 1].second, history[i].second) << "number " << history[i].first;
        // The highest number of the past must lie below the lowest scripted one: if the past ends
        // at 240, the day may start at 241. A series without scripted records skips this check.
        if (firstScripted)
            EXPECT_LT(history.back().first, firstScripted);
    }
}

TEST_F(DemoHistoryTest, ThePastIsSoldDeliveredInvoicedAndPaid)
{
    // The key joins type and status, as in "ORDER F". Reading a key that was never counted gives
    // 0, so the sums below work for missing combinations too.
    std::map<std::string, std::size_t> sales;
    std::map<long long, double> owed, credited;
    for (const json &sale : all("Sale"))
        if (past(sale))
            ++sales[sale["type"].get<std::string>() + " " + sale["status"].get<std::string>()];
    EXPECT_GT(sales["ORDER F"], 200u);
    EXPECT_GE(sales["CREDIT_NOTE F"], 4u);
    EXPECT_EQ(sales["ORDER C"] + sales["ORDER O"], 0u)
        << "nothing of the past is left to deliver or invoice";

    for (const json &invoice : all("SaleInvoice"))
        if (past(invoice)) {
            const double amount = std::abs(invoice["amount"].get<double>());
            // Credit notes are taken off by their absolute value, so their stored sign does not
            // matter, and are also summed apart to bound what a customer may have in credit.
            owed[invoice["customerId"].get<long long>()] += invoice["type"] == "CREDIT_NOTE"
                                                                ? -amount
                                                                : amount;
            if (invoice["type"] == "CREDIT_NOTE")
                credited[invoice["customerId"].get<long long>()] += amount;
        }
    for (const json &payment : all("CustomerPayment"))
        if (past(payment))
            owed[payment["customerId"].get<long long>()] -= payment["amount"].get<double>();
    EXPECT_GE(owed.size(), 10u) << "several customers";
    // Paid to the cent; a credit note of the last months may be left to the customer's credit.
    for (const auto &[customer, rest] : owed) {
        // With 500 invoiced, 20 credited and 480 paid the rest is 0. With 500 paid it is -20,
        // accepted because 20 was credited. A payment from a customer without past invoices leaves
        // a negative rest with no credit to cover it, and fails.
        EXPECT_LE(rest, 0.01) << "customer " << customer << " owes for the past";
        EXPECT_GE(rest, -credited[customer] - 0.01) << "customer " << customer;
    }

    std::set<long long> suppliers;
    for (const json &receipt : all("Arrival"))
        if (past(receipt)) {
            // A receipt not yet invoiced has no integer here, so this catches a null as well as a
            // missing link.
            EXPECT_TRUE(receipt["invoiceId"].is_number_integer())
                << receipt["header"] << " not invoiced";
            suppliers.insert(receipt["supplierId"].get<long long>());
        }
    EXPECT_GE(suppliers.size(), 3u);
}

// A piece is sold above what a piece cost, though the product is bought by
// the carton: the past's prices and margins are those of a piece, against
// the price the past bought it at.
TEST_F(DemoHistoryTest, ThePastSellsEachUnitAboveWhatThatUnitCost)
{
    std::map<long long, std::string> bases;
    for (const json &unit : all("Unit"))
        bases[unit["id"].get<long long>()] = unit["baseUnit"].get<std::string>();
    std::set<long long> pastReceipts;
    for (const json &receipt : all("Arrival"))
        if (past(receipt))
            pastReceipts.insert(receipt["id"].get<long long>());
    // One price is kept per product: when several past receipts hold it, the line read last
    // replaces the earlier ones. Receipts of the scripted day are left out.
    std::map<long long, double> boughtAt;
    for (const json &line : all("ArrivalDetail"))
        if (pastReceipts.count(line["headerId"].get<long long>()))
            boughtAt[line["productId"].get<long long>()] = line["priceExcludingVat"].get<double>();
    std::map<long long, double> costOfASoldUnit;
    for (const json &product : all("Product")) {
        const auto bought = boughtAt.find(product["id"].get<long long>());
        if (bought == boughtAt.end())
            continue;
        double cost = bought->second;
        const std::string buy = bases[product["defaultBuyUnitId"].get<long long>()];
        const std::string sell = bases[product["defaultSellUnitId"].get<long long>()];
        // The cost is divided only when the product is bought in unit B and sold in neither B nor
        // W. A carton bought at 24.00 with 12 pieces gives 2.00 a piece; sold by the carton it
        // stays 24.00.
        if (buy == "B" && sell != "B" && sell != "W" && product["unitPerBox"].is_number())
            cost /= product["unitPerBox"].get<double>();
        costOfASoldUnit[product["id"].get<long long>()] = cost;
    }
    std::set<long long> orders;
    for (const json &sale : all("Sale"))
        if (past(sale) && sale["type"] == "ORDER") {
            orders.insert(sale["id"].get<long long>());
            // The bounds apply to whole orders; credit notes are left out here, and their lines
            // are skipped below because their ids are not in the set.
            EXPECT_GE(sale["marginGrossPercent"].get<double>(), 15.0) << sale["header"];
            EXPECT_LE(sale["marginGrossPercent"].get<double>(), 40.0) << sale["header"];
        }
    std::set<std::string> cartonProducts;
    for (const json &line : all("SaleDetail")) {
        if (!orders.count(line["headerId"].get<long long>()))
            continue;
        const long long product = line["productId"].get<long long>();
        // A sold product that the past never received reads as cost 0, so the ratio is infinite or
        // not a number and the checks fail instead of passing unnoticed.
        const double ratio = line["priceEntry"].get<double>() / costOfASoldUnit[product];
        // A unit that cost 2.00 must sell between 2.40 and 3.30. Taken on the selling price, that
        // is a margin of about 16.7 to 39.4 percent, within the bounds set on whole orders above.
        EXPECT_GE(ratio, 1.2) << line["productCode"];
        EXPECT_LE(ratio, 1.65) << line["productCode"];
        if (line["productCode"] == "EPIC01")
            cartonProducts.insert("EPIC01");
    }
    // This fails if no past order holds the product, in which case the carton division above could
    // go untested.
    EXPECT_EQ(cartonProducts, std::set<std::string>{"EPIC01"})
        << "the past sells the oil bought by the carton";
}

// What the past received it sold: its lots are sold out, and the stock is the
// day's scripted one.
TEST_F(DemoHistoryTest, ThePastsLotsAreSoldToTheLastBox)
{
    std::size_t lots = 0;
    for (const json &row : all(stock::kStocks)) {
        // The row is judged by the id of its lot, not by its own id, and rows without a lot are
        // passed over.
        if (!row["lotId"].is_number_integer()
            || row["lotId"].get<long long>() < demo_history::kFirstId)
            continue;
        ++lots;
        // The comparison is exact: even a tiny remainder left by adding and subtracting quantities
        // fails. The arrival quantity below proves that the lot was once filled, so an empty row
        // cannot pass as sold out.
        for (const char *total : {"totalBox", "totalUnit", "totalWeight", "totalVolume"})
            EXPECT_EQ(row[total].get<double>(), 0.0) << row["lotCode"] << " " << total;
        EXPECT_GT(row["arrivalBox"].get<double>(), 0) << row["lotCode"];
        EXPECT_EQ(row["state"], "0") << row["lotCode"] << " settled";
    }
    EXPECT_GT(lots, 150u);
}

// The past holds the highest ids, yet a list shows the last entered first.
TEST_F(DemoHistoryTest, ListsShowTheLastEnteredDocumentsFirstNotThePast)
{
    // An hour after the folder was made (its documents may come from a snapshot made later in the day).
    engine.state().clock.setOffsetSeconds(engine.state().clock.offsetSeconds() + 3600);
    signInAdmin();
    const Answer created = send("POST", "/Sale/New",
                                {{"customerId", 1}, {"desiredDeliveryDate", "2026-12-24T00:00:00.000"},
                                 {"state", "O"}, {"documentLanguageIdentifier", nullptr}});
    ASSERT_EQ(created.status, 200) << created.body.dump().substr(0, 300);
    const Answer sales = send("POST", "/Sale/Search", {{"_Page", 1}, {"_Take", 3}});
    ASSERT_EQ(sales.status, 200);
    const json &rows = sales.response()["dataList"];
    ASSERT_EQ(rows.size(), 3u);
    // The new sale, then the day's documents before the past's.
    EXPECT_EQ(rows[0]["id"], created.response()["id"]);
    // The count starts at 1 because row 0 is the sale just created, already checked by its id. The
    // lots below have no new entry, so all their rows must belong to the day.
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_LT(rows[i]["id"].get<long long>(), demo_history::kFirstId) << rows[i]["header"];

    const Answer lots = send("POST", "/Stock/Lot/Search", {{"_Page", 1}, {"_Take", 3}});
    ASSERT_EQ(lots.status, 200) << lots.body.dump().substr(0, 300);
    for (const json &row : lots.response()["dataList"])
        EXPECT_LT(row["id"].get<long long>(), demo_history::kFirstId) << row["lotCode"];
}

TEST_F(DemoHistoryTest, EveryDemoLotOpensOnTheDocumentItCameFrom)
{
    std::size_t opened = 0;
    for (const json &lot : all(stock::kLots)) {
        const std::string origin = lot["lotOrigin"];
        // The origin decides which request can find the document: lots marked PRODUCTION are
        // looked up among productions, all others among arrivals. Past and scripted lots are both
        // tried.
        const std::string path = origin == "PRODUCTION" ? "/Manufacturing/Production/GetByLotId"
                                                        : "/Arrival/GetByLotId";
        const Answer answer
            = send("GET", path, nullptr, {{"lot_id", std::to_string(lot["id"].get<long long>())}});
        // A lot that does not open is reported without ending the loop, so one run names them all.
        // The count of opened lots then guards against a store with too few lots to prove
        // anything.
        EXPECT_EQ(answer.status, 200)
            << lot["lotCode"] << " (" << origin << "): " << answer.body.dump().substr(0, 200);
        opened += answer.status == 200;
    }
    EXPECT_GT(opened, 250u);
}

} // namespace
} // namespace zavo::server::testing
