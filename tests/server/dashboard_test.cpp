// The dashboard figures of the demo folder.
#include "iso_time.h"
#include "json_keys.h"
#include "server_fixture.h"
#include "server_state.h"

#include <chrono>
#include <optional>
#include <set>

namespace zavo::server::testing {
using zavo::test::keysOf;

namespace {

std::set<std::string> keySet(const json &object)
{
    const std::vector<std::string> keys = keysOf(object);
    return {keys.begin(), keys.end()};
}

class DashboardTest : public EngineTest
{
protected:
    DashboardTest()
        : EngineTest({}, demoDayOptions())
    {}
    void SetUp() override { signInAdmin(); }
};

TEST_F(DashboardTest, HomeAnswersTheFolderFiguresUnderEveryKey)
{
    const Answer answer = send("GET", "/Dashboard/Home");
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    const json &home = answer.response();
    EXPECT_EQ(keySet(home),
              (std::set<std::string>{"customerNumber",
                                     "supplierNumber",
                                     "saleInvoiceNumber",
                                     "saleOrderNumber",
                                     "saleQuoteNumber",
                                     "arrivalInvoiceNumber",
                                     "arrivalOrderNumber",
                                     "lotInProgressNumber",
                                     "invoicedAmount",
                                     "invoicedAmountThisMonth",
                                     "deliveredAmount",
                                     "deliveredAmountThisMonth",
                                     "quoteAmount",
                                     "quoteAmountThisMonth",
                                     "marginPercentage",
                                     "marginAmount",
                                     "customerFamilySellsThisMonth",
                                     "customerFamilySellsThisYear",
                                     "dailyIncome",
                                     "monthlyIncome"}));
    EXPECT_EQ(home["customerNumber"], 26);
    EXPECT_EQ(home["supplierNumber"], send("POST", "/Supplier/Search", {{"_Take", 1}}).response()["totalListCount"]);
    EXPECT_GT(home["lotInProgressNumber"].get<long long>(), 0);
    EXPECT_NEAR(home["marginPercentage"].get<double>(),
                home["marginAmount"].get<double>() * 100 / home["deliveredAmount"].get<double>(),
                0.005);
    const std::string today = localDay(engine.state().clock.now());
    const std::chrono::year_month_day_last monthEnd{
        std::chrono::year{std::stoi(today.substr(0, 4))},
        std::chrono::month_day_last{std::chrono::month{static_cast<unsigned>(std::stoi(today.substr(5, 2)))}}};
    EXPECT_EQ(home["dailyIncome"].size(), static_cast<unsigned>(monthEnd.day())) << "one entry a day of the month";
    ASSERT_EQ(home["monthlyIncome"].size(), 12u);
    // The year's income adds up to the amount invoiced, the month's days to
    // this month's amount.
    double year = 0, month = 0;
    for (const auto &v : home["monthlyIncome"])
        year += v.get<double>();
    for (const auto &v : home["dailyIncome"])
        month += v.get<double>();
    EXPECT_NEAR(year, home["invoicedAmount"].get<double>(), 0.005);
    EXPECT_NEAR(month, home["invoicedAmountThisMonth"].get<double>(), 0.005);
    ASSERT_FALSE(home["customerFamilySellsThisMonth"].empty());
    EXPECT_EQ(keySet(home["customerFamilySellsThisMonth"][0]),
              (std::set<std::string>{"amount", "name"}));

    const Answer supplier = send("GET", "/Dashboard/Supplier");
    ASSERT_EQ(supplier.status, 200);
    EXPECT_EQ(supplier.response()["supplierActifNumber"], 17);
    EXPECT_FALSE(supplier.response().contains("id"));
}

// The supplier figures are counted at each request: a supplier created now
// is active this month, and a purchase counts for the rolling windows its
// date falls in; quotes, credit notes and documents dated ahead do not.
TEST_F(DashboardTest, SupplierFiguresFollowTheSuppliersAndTheirPurchases)
{
    using namespace std::chrono;
    ServerState &state = engine.state();
    auto figures = [this] {
        const Answer answer = send("GET", "/Dashboard/Supplier");
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return answer.response();
    };
    const json before = figures();
    EXPECT_EQ(keysOf(before),
              (std::vector<std::string>{"supplierActifNumber",
                                        "supplierActifNumberThisMonth",
                                        "supplierOrderingNumber",
                                        "supplierOrderingNumberInWeek",
                                        "supplierOrderingNumberInMonth"}));
    EXPECT_EQ(before["supplierActifNumber"], state.store.count("Supplier"));

    struct Purchase
    {
        const char *type;
        const char *status;
        int daysAgo; // negative: dated ahead
        int ordering, inWeek, inMonth;
    };
    const Purchase cases[] = {
        {"ORDER", "O", 3, 1, 1, 1},
        {"ORDER", "C", 20, 1, 0, 1},
        {"ORDER", "F", 45, 1, 0, 0},
        {"ORDER", "O", -3, 1, 0, 0},
        {"ORDER", "Q", 1, 0, 0, 0},
        {"CREDIT_NOTE", "O", 1, 0, 0, 0},
    };
    const auto now = state.clock.now();
    std::optional<long long> firstSupplier;
    for (const Purchase &purchase : cases) {
        SCOPED_TRACE(std::string(purchase.type) + " " + purchase.status + " "
                     + std::to_string(purchase.daysAgo));
        const json start = figures();
        const long long supplierId = state.store.nextId("Supplier");
        firstSupplier = firstSupplier.value_or(supplierId);
        state.store.put("Supplier",
                        {{"id", supplierId},
                         {"code", "FX" + std::to_string(supplierId)},
                         {"createDate", Clock::iso(now)}});
        state.store.put("Arrival",
                        {{"id", state.store.nextId("Arrival")},
                         {"type", purchase.type},
                         {"status", purchase.status},
                         {"supplierId", supplierId},
                         {"deliveryDate", Clock::iso(now - hours(24 * purchase.daysAgo))}});
        const json after = figures();
        EXPECT_EQ(after["supplierActifNumber"].get<int>(), start["supplierActifNumber"].get<int>() + 1);
        EXPECT_EQ(after["supplierActifNumberThisMonth"].get<int>(),
                  start["supplierActifNumberThisMonth"].get<int>() + 1);
        for (const auto &[key, delta] : {std::pair{"supplierOrderingNumber", purchase.ordering},
                                         std::pair{"supplierOrderingNumberInWeek", purchase.inWeek},
                                         std::pair{"supplierOrderingNumberInMonth", purchase.inMonth}})
            EXPECT_EQ(after[key].get<int>(), start[key].get<int>() + delta) << key;
    }
    // A second purchase of a supplier already counted adds nobody.
    const json start = figures();
    state.store.put("Arrival",
                    {{"id", state.store.nextId("Arrival")},
                     {"type", "ORDER"},
                     {"status", "O"},
                     {"supplierId", *firstSupplier},
                     {"deliveryDate", Clock::iso(now - hours(24))}});
    EXPECT_EQ(figures(), start);
}

TEST_F(DashboardTest, OperatorHomeFollowsTheSalesDocuments)
{
    const Answer answer = send("GET", "/Dashboard/Home/Operator");
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    const json &home = answer.response();
    const json &orders = home["lastOrders"];
    ASSERT_FALSE(orders.empty());
    long long previousId = std::numeric_limits<long long>::max();
    int unconfirmed = 0, partial = 0, confirmed = 0, invoiced = 0;
    for (const auto &order : orders) {
        SCOPED_TRACE(order.dump());
        EXPECT_EQ(keysOf(order),
                  (std::vector<std::string>{"orderId",
                                            "orderNumber",
                                            "customerName",
                                            "orderLinesCount",
                                            "status"}));
        const long long id = order["orderId"].get<long long>();
        EXPECT_LT(id, previousId) << "newest first";
        previousId = id;
        const Answer sale = send("GET", "/Sale/GetById", nullptr, {{"id", std::to_string(id)}});
        ASSERT_EQ(sale.status, 200);
        EXPECT_EQ(sale.response()["header"], order["orderNumber"]);
        EXPECT_EQ(sale.response()["customerCompanyName"], order["customerName"]);
        EXPECT_NE(sale.response()["type"], "CREDIT_NOTE");
        const std::string status = order["status"];
        invoiced += status == "INVOICED";
        EXPECT_EQ(status == "INVOICED", !sale.response()["invoiceId"].is_null());
    }
    // The list keeps the ten latest orders; the counters count every order.
    EXPECT_EQ(orders.size(), 10u);
    const Answer all = send("POST", "/Sale/Search", {{"_Page", 1}, {"_Take", -1}});
    ASSERT_EQ(all.status, 200);
    for (const auto &document : all.response()["dataList"]) {
        if (document["type"] != "ORDER")
            continue;
        unconfirmed += document["status"] == "O";
        partial += document["status"] == "P";
        confirmed += document["status"] == "C";
    }
    EXPECT_EQ(home["orderNonConfirmedCount"], unconfirmed);
    EXPECT_EQ(home["orderPartialCount"], partial);
    EXPECT_EQ(home["orderConfirmedCount"], confirmed);
    EXPECT_GT(unconfirmed, 0);
    EXPECT_GT(invoiced, 0);
    EXPECT_GT(orders[0]["orderLinesCount"].get<int>()
                  + orders[orders.size() - 1]["orderLinesCount"].get<int>(),
              0);
}

TEST_F(DashboardTest, FiguresNeedASession)
{
    for (const char *path : {"/Dashboard/Home", "/Dashboard/Home/Operator", "/Dashboard/Supplier"})
        EXPECT_EQ(send("GET", path, nullptr, {}, std::string("no-such-token")).cause(), "TOKEN_INVALID")
            << path;
}

// The operator's month activity is counted at each request: what was entered
// since the first of the month counts, what is older or not an order does not.
TEST_F(DashboardTest, OperatorMonthCountsFollowWhatWasEnteredThisMonth)
{
    using namespace std::chrono;
    ServerState &state = engine.state();
    auto figures = [this] {
        const Answer answer = send("GET", "/Dashboard/Home/Operator");
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return answer.response();
    };
    const auto now = state.clock.now();
    const std::string thisMonth = Clock::iso(now);
    const std::string longAgo = Clock::iso(now - hours(24 * 70));
    struct Entry
    {
        const char *collection;
        json extra;
        const std::string *created;
        const char *counter; // nullptr: no counter moves
    };
    const Entry entries[] = {
        {"Sale", {{"type", "ORDER"}, {"status", "O"}}, &thisMonth, "monthSaleOrderSeizureCount"},
        {"Sale", {{"type", "ORDER"}, {"status", "Q"}}, &longAgo, nullptr},
        {"Sale", {{"type", "CREDIT_NOTE"}, {"status", "O"}}, &thisMonth, nullptr},
        {"Arrival", {{"type", "ORDER"}, {"status", "O"}}, &thisMonth, "monthArrivalOrderSeizureCount"},
        {"Arrival", {{"type", "ORDER"}, {"status", "O"}}, &longAgo, nullptr},
        {"Customer", json::object(), &thisMonth, "monthCustomerCreatedCount"},
        {"Customer", json::object(), &longAgo, nullptr},
        {"Product", json::object(), &thisMonth, "monthProductCreatedCount"},
        {"Lot", json::object(), &thisMonth, "monthLotCreatedCount"},
        {"Lot", json::object(), &longAgo, nullptr},
    };
    const char *counters[] = {"monthSaleOrderSeizureCount",
                              "monthArrivalOrderSeizureCount",
                              "monthCustomerCreatedCount",
                              "monthProductCreatedCount",
                              "monthLotCreatedCount"};
    for (const Entry &entry : entries) {
        SCOPED_TRACE(std::string(entry.collection) + " " + entry.extra.dump() + " " + *entry.created);
        const json before = figures();
        json record = entry.extra;
        record["id"] = state.store.nextId(entry.collection);
        record["createDate"] = *entry.created;
        state.store.put(entry.collection, record);
        const json after = figures();
        for (const char *counter : counters)
            EXPECT_EQ(after.value(counter, -1LL),
                      before.value(counter, -1LL) + (entry.counter && std::string(entry.counter) == counter))
                << counter << " " << after.dump().substr(0, 300);
    }
}

// The folder stores no dashboard figures: both homes are counted.
TEST_F(DashboardTest, BothHomesAreCountedWithoutStoredFigures)
{
    EXPECT_TRUE(engine.state().store.all("DashboardHome").empty());
    EXPECT_FALSE(engine.state().schemas.count("DashboardOperatorHome"));
    const Answer home = send("GET", "/Dashboard/Home");
    EXPECT_EQ(home.status, 200);
    EXPECT_EQ(home.response()["customerNumber"], 26);
    const Answer operatorHome = send("GET", "/Dashboard/Home/Operator");
    EXPECT_EQ(operatorHome.status, 200);
    EXPECT_TRUE(operatorHome.response()["monthLotCreatedCount"].is_number_integer());
}

} // namespace
} // namespace zavo::server::testing
