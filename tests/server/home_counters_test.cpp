// The counters of the sales and purchases homes follow the documents: a new
// order counts as in progress, a confirmed note as not invoiced until its
// invoice, whose amount joins the amount invoiced.
#include "domains/sales_records.h"
#include "iso_time.h"
#include "sales_test_support.h"
#include "server_fixture.h"
#include "server_state.h"

namespace zavo::server::testing {
namespace {

class HomeCountersTest : public EngineTest
{
protected:
    explicit HomeCountersTest(ServerOptions options = memoryOptions())
        : EngineTest({}, std::move(options))
    {}
    void SetUp() override { signInAdmin(); }

    json figures(const std::string &path)
    {
        const Answer answer = send("GET", path);
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return answer.response();
    }
};

TEST_F(HomeCountersTest, SaleCountersFollowAnOrderThroughItsNoteAndInvoice)
{
    const json before = figures("/Dashboard/Sale");
    for (const char *key : {"saleOrderNumber",
                            "saleOrderNumberThisMonth",
                            "saleNotInvoicedNumber",
                            "saleNotInvoicedNumberThisMonth"})
        EXPECT_TRUE(before[key].is_number_integer()) << key;
    EXPECT_GT(before["saleOrderNumber"].get<long long>(), 0) << "the demo folder has open orders";

    ServerState &state = engine.state();
    const std::string today = localDay(state.clock.now()) + "T00:00:00.000";
    long long id = 0;
    state.database.transaction([&] {
        const json header = sales::createHeader(state, 1, "O", "ORDER", today, 1);
        id = header["id"].get<long long>();
        sales::createLine(state,
                          header,
                          {{"productId", 1},
                           {"status", "N"},
                           {"label1", ""},
                           {"label2", ""},
                           {"tare", 0.0},
                           {"box", 2.0},
                           {"unit", 0.0},
                           {"weight", 10.0},
                           {"volume", 0.0},
                           {"discount", 0.0},
                           {"priceEntry", 12.5},
                           {"isFree", false}},
                          1);
        sales::recompute(state, id);
    });
    const json ordered = figures("/Dashboard/Sale");
    EXPECT_EQ(ordered["saleOrderNumber"], before["saleOrderNumber"].get<long long>() + 1);
    EXPECT_EQ(ordered["saleOrderNumberThisMonth"],
              before["saleOrderNumberThisMonth"].get<long long>() + 1);

    state.database.transaction([&] { sales::confirmDocument(state, id, 1); });
    const json delivered = figures("/Dashboard/Sale");
    EXPECT_EQ(delivered["saleOrderNumber"], before["saleOrderNumber"]);
    EXPECT_EQ(delivered["saleNotInvoicedNumber"], before["saleNotInvoicedNumber"].get<long long>() + 1);
    EXPECT_EQ(delivered["saleNotInvoicedNumberThisMonth"],
              before["saleNotInvoicedNumberThisMonth"].get<long long>() + 1);

    state.database.transaction([&] { sales::generateInvoices(state, {id}, today, 1); });
    const json note = *state.store.find(sales::kHeaders, id);
    ASSERT_TRUE(note["invoiceId"].is_number_integer()) << note.dump();
    const json invoice = *state.store.find(sales::kInvoices, note["invoiceId"].get<long long>());
    // Invoiced: excluding VAT and the returnable packaging billed with the goods.
    const double amount = invoice["amountExcludingTax"].get<double>()
                          - invoice["amountDeposit"].get<double>();
    EXPECT_GT(amount, 0);
    const json invoiced = figures("/Dashboard/Sale");
    EXPECT_EQ(invoiced["saleNotInvoicedNumber"], before["saleNotInvoicedNumber"]);
    EXPECT_NEAR(invoiced["invoicedAmount"].get<double>() - before["invoicedAmount"].get<double>(),
                amount,
                0.005);
    EXPECT_NEAR(invoiced["invoicedAmountThisMonth"].get<double>()
                    - before["invoicedAmountThisMonth"].get<double>(),
                amount,
                0.005);
}

TEST_F(HomeCountersTest, ArrivalCountersCountANewPurchaseOrder)
{
    const json before = figures("/Dashboard/Arrival");
    for (const char *key : {"arrivalOrderNumber",
                            "arrivalOrderNumberThisMonth",
                            "arrivalNotInvoicedNumber",
                            "arrivalNotInvoicedNumberThisMonth",
                            "invoicedAmount",
                            "invoicedAmountThisMonth"})
        EXPECT_TRUE(before.contains(key)) << key;
    const Answer created = send("POST",
                                "/Arrival/New",
                                {{"supplierId", 1},
                                 {"desiredDeliveryDate", localDay(engine.state().clock.now()) + "T00:00:00.000"},
                                 {"state", "O"},
                                 {"documentLanguageIdentifier", nullptr}});
    ASSERT_EQ(created.status, 200) << created.body.dump();
    const json after = figures("/Dashboard/Arrival");
    EXPECT_EQ(after["arrivalOrderNumber"], before["arrivalOrderNumber"].get<long long>() + 1);
    EXPECT_EQ(after["arrivalOrderNumberThisMonth"],
              before["arrivalOrderNumberThisMonth"].get<long long>() + 1);
    EXPECT_EQ(after["invoicedAmount"], before["invoicedAmount"]);
}

// A credit note waiting for its goods is no order in progress: neither the
// manager's home nor the sales or purchases home counts it among the orders.
TEST_F(HomeCountersTest, AnOpenCreditNoteIsCountedAmongNoHomesOrders)
{
    struct Case
    {
        const char *path;
        const char *partnerKey;
        long long reasonId;
        const char *home;
        const char *counter;
    };
    const Case cases[] = {
        {"/Sale/NewCreditNote", "customerId", 48, "/Dashboard/Sale", "saleOrderNumber"},
        {"/Arrival/NewCreditNote", "supplierId", 47, "/Dashboard/Arrival", "arrivalOrderNumber"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const json managerBefore = figures("/Dashboard/Home");
        const json homeBefore = figures(c.home);
        const Answer created = send("POST",
                                    c.path,
                                    {{c.partnerKey, 1},
                                     {"deliveryDate", localDay(engine.state().clock.now()) + "T00:00:00.000"},
                                     {"documentLanguageIdentifier", nullptr},
                                     {"creditNoteType", "RETURN"},
                                     {"creditNoteReasonId", c.reasonId},
                                     {"state", "O"}});
        ASSERT_EQ(created.status, 200) << created.body.dump();
        ASSERT_EQ(created.response()["status"], "O");
        EXPECT_EQ(figures("/Dashboard/Home")[c.counter], managerBefore[c.counter]);
        EXPECT_EQ(figures(c.home)[c.counter], homeBefore[c.counter]);
    }
}

// On the first of January, the demo's documents as written for 23
// December: the month's counters count what is to be delivered in January,
// not the December orders and quotes entered last month, nor an order
// entered today for February.
class FirstOfTheMonthCountersTest : public HomeCountersTest
{
protected:
    static ServerOptions firstOfJanuary()
    {
        ServerOptions options = memoryOptions();
        options.startAt = parseIsoTime("2027-01-01T09:00:00");
        options.demoDay = "2026-12-23";
        return options;
    }
    FirstOfTheMonthCountersTest()
        : HomeCountersTest(firstOfJanuary())
    {}

    long long toDeliver(const char *state, const char *day)
    {
        const Answer made = send("POST",
                                 "/Sale/New",
                                 {{"customerId", 1},
                                  {"desiredDeliveryDate", std::string(day) + "T00:00:00.000"},
                                  {"state", state},
                                  {"documentLanguageIdentifier", nullptr}});
        EXPECT_EQ(made.status, 200) << made.body.dump();
        const long long id = made.response()["id"];
        EXPECT_EQ(send("POST", "/Sale/Detail/New", saleLineBody(id, 1, std::string(state) == "Q" ? "Q" : "N", 2, 2, 10, 15.00)).status,
                  200);
        return id;
    }
};

TEST_F(FirstOfTheMonthCountersTest, TheMonthsOrdersAndQuotesAreThoseToDeliverInIt)
{
    const json sales = figures("/Dashboard/Sale");
    const json home = figures("/Dashboard/Home");
    EXPECT_GT(sales["saleOrderNumber"].get<long long>(), 0);
    EXPECT_EQ(sales["saleOrderNumberThisMonth"], 0) << "December's orders are no January orders";
    EXPECT_GT(home["quoteAmount"].get<double>(), 0);
    EXPECT_EQ(home["quoteAmountThisMonth"], 0.0) << "nor its quotes";

    toDeliver("O", "2027-02-03");
    toDeliver("Q", "2027-02-03");
    toDeliver("O", "2027-01-05");
    toDeliver("Q", "2027-01-05");
    const json salesAfter = figures("/Dashboard/Sale");
    const json homeAfter = figures("/Dashboard/Home");
    EXPECT_EQ(salesAfter["saleOrderNumber"], sales["saleOrderNumber"].get<long long>() + 2);
    EXPECT_EQ(salesAfter["saleOrderNumberThisMonth"], 1) << "the order for 5 January alone";
    EXPECT_NEAR(homeAfter["quoteAmountThisMonth"].get<double>(), 150.00, 0.005)
        << "the quote for 5 January alone";
}

TEST_F(HomeCountersTest, CountersNeedASession)
{
    for (const char *path : {"/Dashboard/Sale", "/Dashboard/Arrival"})
        EXPECT_EQ(send("GET", path, nullptr, {}, std::string("no-such-token")).cause(), "TOKEN_INVALID") << path;
}

} // namespace
} // namespace zavo::server::testing
