// The counters of the sales and purchases homes follow the documents: a new
// order counts as in progress, a confirmed note as not invoiced until its
// invoice, whose amount joins the amount invoiced.
#include "domains/sales_records.h"
#include "iso_time.h"
#include "server_fixture.h"
#include "server_state.h"

namespace zavo::server::testing {
namespace {

class HomeCountersTest : public EngineTest
{
protected:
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

TEST_F(HomeCountersTest, CountersNeedASession)
{
    for (const char *path : {"/Dashboard/Sale", "/Dashboard/Arrival"})
        EXPECT_EQ(send("GET", path, nullptr, {}, std::string("no-such-token")).cause(), "TOKEN_INVALID") << path;
}

} // namespace
} // namespace zavo::server::testing
