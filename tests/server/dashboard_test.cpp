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

// Drops the order of the keys, for answers where only the names matter; a missing key and an extra
// one both make the sets differ.
std::set<std::string> keySet(const json &object)
{
    const std::vector<std::string> keys = keysOf(object);
    return {keys.begin(), keys.end()};
}

// Starts the engine with the options of the demo day and signs in as admin. The tests take the
// date from the engine's clock rather than from the machine, so their windows and month ends agree
// with what the server counts.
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
    // The expected total comes from the supplier search, so the two routes have to agree; one
    // record a page is enough, as only the total is read.
    EXPECT_EQ(home["supplierNumber"], send("POST", "/Supplier/Search", {{"_Take", 1}}).response()["totalListCount"]);
    EXPECT_GT(home["lotInProgressNumber"].get<long long>(), 0);
    // The percentage is the margin over the delivered amount: a margin of 30 on 120 delivered
    // gives 25. The tolerance is half a hundredth, room for a figure rounded to two decimals.
    EXPECT_NEAR(home["marginPercentage"].get<double>(),
                home["marginAmount"].get<double>() * 100 / home["deliveredAmount"].get<double>(),
                0.005);
    // The year is read from the first four characters of the day and the month from the two after
    // the dash: 2026-02-10 gives February 2026, whose last day is 28, so 28 daily entries are
    // expected.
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
    // This stops the test when the list is empty, since the next check reads its first element.
    ASSERT_FALSE(home["customerFamilySellsThisMonth"].empty());
    EXPECT_EQ(keySet(home["customerFamilySellsThisMonth"][0]),
              (std::set<std::string>{"amount", "name"}));

    const Answer supplier = send("GET", "/Dashboard/Supplier");
    ASSERT_EQ(supplier.status, 200);
    EXPECT_EQ(supplier.response()["supplierActifNumber"], 17);
    EXPECT_FALSE(supplier.response().contains("id"));
}

// The customers' and the suppliers' figures count by one rule, at each
// request: a partner created now is active this month, and an order counts
// for the rolling windows the day it was placed falls in; quotes, credit
// notes and orders placed ahead do not.
TEST_F(DashboardTest, PartnerFiguresCountTheOrdersPlacedByOneRule)
{
    using namespace std::chrono;
    // The records are put straight into the engine's store and not through the routes, which lets
    // the test choose any creation date and status.
    ServerState &state = engine.state();
    // What differs between customers and suppliers: the route, the prefix of the answer's keys,
    // the collections of partners and documents, and the key that ties a document to its partner.
    struct Side
    {
        const char *route, *prefix, *partners, *documents, *partnerKey;
    };
    const Side sides[] = {{"/Dashboard/Customer", "customer", "Customer", "Sale", "customerId"},
                          {"/Dashboard/Supplier", "supplier", "Supplier", "Arrival", "supplierId"}};
    // One document and the amount, 0 or 1, by which each ordering figure should rise. A negative
    // daysAgo is subtracted like any other: -3 gives now plus 72 hours.
    struct Order
    {
        const char *type;
        const char *status;
        int daysAgo; // negative: placed ahead
        int ordering, inWeek, inMonth;
    };
    // The ages fall on each side of the windows: 3 days is in the week and the month, 20 days only
    // in the month, 45 days in neither. The partner still counts as ordering in all three cases,
    // and also when the order is placed ahead. A status of Q or a credit note moves nothing.
    const Order cases[] = {
        {"ORDER", "O", 3, 1, 1, 1},
        {"ORDER", "C", 20, 1, 0, 1},
        {"ORDER", "F", 45, 1, 0, 0},
        {"ORDER", "O", -3, 1, 0, 0},
        {"ORDER", "Q", 1, 0, 0, 0},
        {"CREDIT_NOTE", "O", 1, 0, 0, 0},
    };
    // Read once, so that all the records are dated from the same moment.
    const auto now = state.clock.now();
    for (const Side &side : sides) {
        const auto figures = [&] {
            const Answer answer = send("GET", side.route);
            EXPECT_EQ(answer.status, 200) << answer.body.dump();
            return answer.response();
        };
        const std::string prefix = side.prefix;
        const json before = figures();
        // Compared as a vector, so the order of the keys is checked as well as their names.
        EXPECT_EQ(keysOf(before), (std::vector<std::string>{prefix + "ActifNumber", prefix + "ActifNumberThisMonth",
                                                             prefix + "OrderingNumber", prefix + "OrderingNumberInWeek",
                                                             prefix + "OrderingNumberInMonth"}));
        // Filled by the first case and kept by value_or afterwards; the check after the loop needs
        // a partner that already counts in every figure.
        std::optional<long long> firstPartner;
        for (const Order &order : cases) {
            SCOPED_TRACE(prefix + " " + order.type + " " + order.status + " " + std::to_string(order.daysAgo));
            // Read again for each case, because the cases before it have already raised the
            // figures.
            const json start = figures();
            // Each case gets a partner of its own. The figures count partners and not orders, so a
            // second order of the same partner would add nothing and hide what the case should
            // show.
            const long long partnerId = state.store.nextId(side.partners);
            firstPartner = firstPartner.value_or(partnerId);
            state.store.put(side.partners, {{"id", partnerId}, {"code", "X" + std::to_string(partnerId)},
                                            {"createDate", Clock::iso(now)}});
            // Delivered long after it was placed: the day it was placed counts.
            state.store.put(side.documents, {{"id", state.store.nextId(side.documents)},
                                             {"type", order.type},
                                             {"status", order.status},
                                             {side.partnerKey, partnerId},
                                             {"createDate", Clock::iso(now - hours(24 * order.daysAgo))},
                                             {"deliveryDate", Clock::iso(now + hours(24 * 60))}});
            const json after = figures();
            // The partner is active whatever its document is, so these two figures rise by one in
            // every case, even for a credit note.
            EXPECT_EQ(after[prefix + "ActifNumber"].get<int>(), start[prefix + "ActifNumber"].get<int>() + 1);
            EXPECT_EQ(after[prefix + "ActifNumberThisMonth"].get<int>(),
                      start[prefix + "ActifNumberThisMonth"].get<int>() + 1);
            for (const auto &[key, delta] : {std::pair{"OrderingNumber", order.ordering},
                                             std::pair{"OrderingNumberInWeek", order.inWeek},
                                             std::pair{"OrderingNumberInMonth", order.inMonth}})
                EXPECT_EQ(after[prefix + key].get<int>(), start[prefix + key].get<int>() + delta) << key;
        }
        // A second order of a partner already counted adds nobody.
        const json start = figures();
        // The first partner's order of 3 days ago already put it in the total, the week and the
        // month. One more order from yesterday falls in the same windows and must leave the whole
        // answer unchanged.
        state.store.put(side.documents, {{"id", state.store.nextId(side.documents)},
                                         {"type", "ORDER"},
                                         {"status", "O"},
                                         {side.partnerKey, *firstPartner},
                                         {"createDate", Clock::iso(now - hours(24))}});
        EXPECT_EQ(figures(), start);
    }
}

TEST_F(DashboardTest, FiguresNeedASession)
{
    // The token given here takes the place of the admin's session, and no session was opened under
    // it.
    for (const char *path : {"/Dashboard/Home", "/Dashboard/Home/Operator", "/Dashboard/Supplier"})
        EXPECT_EQ(send("GET", path, nullptr, {}, std::string("no-such-token")).cause(), "TOKEN_INVALID")
            << path;
}

// The order entered last tops the latest orders, and no order left out was
// entered after those listed, whatever the ids: the demo's past carries ids
// above the day's documents.
TEST_F(DashboardTest, TheOrderJustEnteredTopsTheLatestOrders)
{
    // Entered a few minutes after the folder was made (its documents carry
    // the moment it was made).
    Clock &clock = engine.state().clock;
    // Five minutes are added to the offset already set, which keeps the clock on the demo day.
    // Without the step the new order could carry the same moment as the folder's documents, and
    // its place at the top would not be certain.
    clock.setOffsetSeconds(clock.offsetSeconds() + 300);
    const long long entered = ok("POST", "/Sale/New",
                                 {{"customerId", 7}, {"desiredDeliveryDate", "2026-12-24T00:00:00.000"},
                                  {"state", "O"}, {"documentLanguageIdentifier", nullptr}})["id"];
    const json orders = send("GET", "/Dashboard/Home/Operator").response()["lastOrders"];
    ASSERT_EQ(orders.size(), 10u);
    EXPECT_EQ(orders[0]["orderId"], entered);
    // The listed numbers are gathered so that the loop below can pass over them and test just the
    // orders left out.
    std::set<long long> listed;
    for (const json &order : orders)
        listed.insert(order["orderId"].get<long long>());
    // The creation date decides what is latest, as a higher id does not mean a later entry. The
    // date must parse, since the result is used without a check.
    const auto createdAt = [](const json &sale) { return *parseIsoTime(sale["createDate"].get<std::string>()); };
    // The last order listed is the oldest of the ten and so the limit: an order left out may be as
    // old or older, but not newer.
    const json last = *engine.state().store.find("Sale", orders.back()["orderId"].get<long long>());
    // A sale without a type is taken for an order. Equal moments pass, because many documents of
    // the folder may share one.
    for (const json &sale : engine.state().store.all("Sale"))
        if (sale.value("type", "ORDER") == "ORDER" && !listed.count(sale["id"].get<long long>()))
            EXPECT_LE(createdAt(sale), createdAt(last)) << sale["header"];
}

// The manager's home and the sales home count the same orders in progress:
// a credit note waiting for its confirmation is none.
TEST_F(DashboardTest, BothHomesCountTheSameOrdersInProgress)
{
    // Reads the same figure from both homes in one go, so that one comparison covers the two of
    // them.
    const auto counts = [this] {
        return std::pair{send("GET", "/Dashboard/Home").response()["saleOrderNumber"],
                         send("GET", "/Dashboard/Sale").response()["saleOrderNumber"]};
    };
    const auto before = counts();
    EXPECT_EQ(before.first, before.second);
    ServerState &state = engine.state();
    // The credit note has status O, like an order in progress, so its type alone must keep it out
    // of the count.
    state.store.put("Sale", {{"id", state.store.nextId("Sale")}, {"type", "CREDIT_NOTE"}, {"status", "O"},
                             {"creditNoteType", "RETURN"}, {"createDate", Clock::iso(state.clock.now())}});
    // Comparing the pairs shows that neither home moved; checking only that the two agree would
    // miss both of them rising together.
    EXPECT_EQ(counts(), before);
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
    // Seventy days back lies before the first of the current month on whatever day the test runs,
    // as a month has at most 31 days.
    const std::string longAgo = Clock::iso(now - hours(24 * 70));
    // One record to store and the counter it should raise. The creation date is a pointer to one
    // of the two strings above, which outlive the table.
    struct Entry
    {
        const char *collection;
        json extra;
        const std::string *created;
        const char *counter; // nullptr: no counter moves
    };
    // Nearly every collection comes with a recent record and an old one, so a counter that ignores
    // the date fails. The credit note is recent but is not an order.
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
    // All five are checked after each entry, so a record that raises the wrong counter is caught
    // too.
    const char *counters[] = {"monthSaleOrderSeizureCount",
                              "monthArrivalOrderSeizureCount",
                              "monthCustomerCreatedCount",
                              "monthProductCreatedCount",
                              "monthLotCreatedCount"};
    for (const Entry &entry : entries) {
        SCOPED_TRACE(std::string(entry.collection) + " " + entry.extra.dump() + " " + *entry.created);
        const json before = figures();
        // Copied, as the table is constant and the number is only known at this point.
        json record = entry.extra;
        record["id"] = state.store.nextId(entry.collection);
        record["createDate"] = *entry.created;
        state.store.put(entry.collection, record);
        const json after = figures();
        // The bracket is a bool and adds 1 for the counter of the entry and 0 for the others. The
        // null test comes first, as a string cannot be built from a null pointer. A key absent
        // from the answer reads as -1, so an expected rise to 0 then fails.
        for (const char *counter : counters)
            EXPECT_EQ(after.value(counter, -1LL),
                      before.value(counter, -1LL) + (entry.counter && std::string(entry.counter) == counter))
                << counter << " " << after.dump().substr(0, 300);
    }
}

// Every user lands on the operator home: each figure counts for a profile
// that reads what it counts (the records its pages pick included), and is 0
// for any other; the latest orders are listed to a profile that reads sales.
TEST_F(DashboardTest, TheOperatorHomeCountsOnlyWhatTheProfileReads)
{
    ServerState &state = engine.state();
    const std::string thisMonth = Clock::iso(state.clock.now());
    // One recent record in each collection lifts the month figures above 0. Otherwise a 0 shown to
    // a profile could mean either hidden or nothing to count.
    for (const char *collection : {"Sale", "Arrival", "Customer", "Product", "Lot"})
        state.store.put(collection,
                        {{"id", state.store.nextId(collection)},
                         {"type", "ORDER"},
                         {"status", "O"},
                         {"createDate", thisMonth}});
    // The admin's answer is the reference: a profile must see either exactly this value or an
    // empty one.
    const json all = ok("GET", "/Dashboard/Home/Operator");
    for (const char *figure : {"orderNonConfirmedCount",
                               "monthSaleOrderSeizureCount",
                               "monthArrivalOrderSeizureCount",
                               "monthCustomerCreatedCount",
                               "monthProductCreatedCount",
                               "monthLotCreatedCount"})
        ASSERT_GT(all[figure].get<long long>(), 0) << figure;
    ASSERT_FALSE(all["lastOrders"].empty());

    // A right on sales also opens the customer, product and lot figures, since the pages for sales
    // pick from those records, but not the arrival orders. A right on customers opens their own
    // figure alone.
    const struct
    {
        const char *reads; // the profile's one right, read only; "" for none
        std::set<std::string> counted;
    } cases[] = {
        {"", {}},
        {"user", {}},
        {"sale",
         {"orderNonConfirmedCount",
          "orderPartialCount",
          "orderConfirmedCount",
          "lastOrders",
          "monthSaleOrderSeizureCount",
          "monthCustomerCreatedCount",
          "monthProductCreatedCount",
          "monthLotCreatedCount"}},
        {"arrival",
         {"monthArrivalOrderSeizureCount", "monthProductCreatedCount", "monthLotCreatedCount"}},
        {"stock", {"monthCustomerCreatedCount", "monthProductCreatedCount", "monthLotCreatedCount"}},
        {"customer", {"monthCustomerCreatedCount"}},
    };
    // A copy of the stored profile, put back under the same number with other rights for each
    // case; the operator's answers are expected to follow it.
    json profile = *state.store.find("UserProfile", 2);
    // Signed in once, before the rights change. The same token serves all the cases, so the rights
    // in force are those of the profile at the time of the request and not those held at sign-in.
    const std::string operatorToken = signIn("operator", "operator");
    ASSERT_FALSE(operatorToken.empty());
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("a profile reading ") + c.reads);
        // Emptied first, so that the right of one case is not still there in the next.
        profile["rights"] = json::array();
        if (*c.reads)
            profile["rights"].push_back({{"id", 1}, {"key", c.reads}, {"canRead", true}});
        state.store.put("UserProfile", profile);
        // Sent with the operator's token, as the admin's session would show every figure whatever
        // the profile says.
        const Answer answer = send("GET", "/Dashboard/Home/Operator", nullptr, {}, operatorToken);
        ASSERT_EQ(answer.status, 200) << answer.body.dump();
        const json &shown = answer.response();
        // Walks over every key the admin sees, so a figure added to the home later is expected to
        // be empty for these profiles until the table names it.
        for (const auto &[figure, value] : all.items()) {
            // What is hidden keeps its shape: a list becomes an empty list and a count becomes 0,
            // and the key stays in the answer.
            const json none = value.is_array() ? json::array() : json(0);
            EXPECT_EQ(shown[figure], c.counted.contains(figure) ? value : none) << figure;
        }
    }
}

// The folder stores no dashboard figures: both homes are counted.
TEST_F(DashboardTest, BothHomesAreCountedWithoutStoredFigures)
{
    // Nothing is stored for the manager's home, and the operator's home does not even have a
    // schema, so the answers below can only come from counting.
    EXPECT_TRUE(engine.state().store.all("DashboardHome").empty());
    EXPECT_FALSE(engine.state().schemas.count("DashboardOperatorHome"));
    const Answer home = send("GET", "/Dashboard/Home");
    EXPECT_EQ(home.status, 200);
    EXPECT_EQ(home.response()["customerNumber"], 26);
    const Answer operatorHome = send("GET", "/Dashboard/Home/Operator");
    EXPECT_EQ(operatorHome.status, 200);
    // Only the type is checked, as the number of lots depends on the month of the demo day.
    EXPECT_TRUE(operatorHome.response()["monthLotCreatedCount"].is_number_integer());
}

} // namespace
} // namespace zavo::server::testing
