// The counters of the sales and purchases homes against the scripted server:
// one GET each; whole numbers cut from any JSON number, every key required.
#include "services/dashboard/dashboard_service.h"

#include "api_test_fixture.h"
#include "refusers_fixtures.h"

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

class HomeCountersServiceTest : public ApiTestFixture
{};

TEST_F(HomeCountersServiceTest, SaleCountersCutTheirCountsAndKeepTheAmounts)
{
    // 12.9 must read as 12, which tells cutting from rounding (that would give 13), and 4.0 is
    // accepted as the whole number 4. The amounts keep their fractions: 1250.5 stays 1250.5.
    server.enqueueJson(200, envelope(R"({"saleOrderNumber": 12.9, "saleOrderNumberThisMonth": 2,
        "saleNotInvoicedNumber": 4.0, "saleNotInvoicedNumberThisMonth": 1,
        "invoicedAmount": 1250.5, "invoicedAmountThisMonth": 40.25})"));
    const auto answer = finished(DashboardService::getDashboardSale());
    ASSERT_TRUE(answer.response);
    EXPECT_EQ(server.requests().last().path, QStringLiteral("/Dashboard/Sale"));
    EXPECT_EQ(answer.response->saleOrderNumber, 12);
    EXPECT_EQ(answer.response->saleNotInvoicedNumber, 4);
    EXPECT_DOUBLE_EQ(answer.response->invoicedAmount, 1250.5);
    EXPECT_DOUBLE_EQ(answer.response->invoicedAmountThisMonth, 40.25);
}

TEST_F(HomeCountersServiceTest, AMissingKeyIsAnErrorOnBothHomes)
{
    // Five of the six keys are present and only invoicedAmountThisMonth is absent; the record is
    // then refused whole, not filled in with a zero.
    server.enqueueJson(200, envelope(R"({"saleOrderNumber": 1, "saleOrderNumberThisMonth": 1,
        "saleNotInvoicedNumber": 1, "saleNotInvoicedNumberThisMonth": 1, "invoicedAmount": 1})"));
    const auto sale = finished(DashboardService::getDashboardSale());
    EXPECT_FALSE(sale.response);
    EXPECT_TRUE(sale.error);

    // The purchases side leaves out the other amount, invoicedAmount. Two of the values present
    // are 0, so a zero has to be written out by the server: it is not the same as an absent key.
    server.enqueueJson(200, envelope(R"({"arrivalOrderNumber": 3, "arrivalOrderNumberThisMonth": 1,
        "arrivalNotInvoicedNumber": 2, "arrivalNotInvoicedNumberThisMonth": 0,
        "invoicedAmountThisMonth": 0})"));
    const auto arrival = finished(DashboardService::getDashboardArrival());
    EXPECT_EQ(server.requests().last().path, QStringLiteral("/Dashboard/Arrival"));
    EXPECT_FALSE(arrival.response);
    EXPECT_TRUE(arrival.error);
}

} // namespace
