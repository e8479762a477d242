// The dashboard figures of the demo folder, read by the client's service
// from the local server.
#include "integration_fixture.h"
#include "services/dashboard/dashboard_service.h"

namespace zavo::testing {
namespace {

// The home's figures of this month and this year are the demo's.
class DashboardHomeServerTest : public SignedInServerTest
{
protected:
    static void SetUpTestSuite() { startServerAt(demoDay()); }
};

TEST_F(DashboardHomeServerTest, DemoFiguresDecodeForBothDashboards)
{
    const auto home = awaited(DashboardService::getDashboardHome());
    ASSERT_TRUE(home.response) << causeCode(home).toStdString();
    EXPECT_EQ(home.response->customerNumber, 26);
    EXPECT_GT(home.response->lotInProgressNumber, 0);
    EXPECT_EQ(home.response->monthlyIncome.size(), 12);
    EXPECT_FALSE(home.response->customerFamilySellsThisYear.isEmpty());

    const auto operatorHome = awaited(DashboardService::getDashboardOperatorHome());
    ASSERT_TRUE(operatorHome.response) << causeCode(operatorHome).toStdString();
    EXPECT_GT(operatorHome.response->monthLotCreatedCount, 0) << "the demo receipts made lots this month";
    ASSERT_FALSE(operatorHome.response->lastOrders.isEmpty());
    for (const DashboardOrder &order : operatorHome.response->lastOrders)
        EXPECT_FALSE(order.orderNumber.isEmpty());

    const auto supplier = awaited(DashboardService::getDashboardSupplier());
    ASSERT_TRUE(supplier.response);
    EXPECT_EQ(supplier.response->supplierActifNumber, 17);
}

TEST_F(DashboardHomeServerTest, TheOperatorSeesHisDashboard)
{
    ASSERT_TRUE(signIn("operator", "operator"));
    const auto operatorHome = awaited(DashboardService::getDashboardOperatorHome());
    ASSERT_TRUE(operatorHome.response) << causeCode(operatorHome).toStdString();
}

} // namespace
} // namespace zavo::testing
