// The developer page: "/test" leads to it, and it shows the change history of
// all customers, read through the general audit search.
#include "api_test_fixture.h"
#include "components/audit/audit_view.h"
#include "pages/not_found/not_found_view.h"
#include "pages/test/test_page.h"
#include "routes_fixture.h"

#include <QPushButton>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace zavo;
using namespace zavo::test;

using HomeDeveloperPageTest = ApiTestFixture;

// Drives the router against a scripted server and reads the outcome from the page and from the
// recorded requests. The first test follows "/test" to its dashboard and compares the filter held
// by the audit view with the body sent to the server. The second recovers from an unknown location
// through the back button.
TEST_F(HomeDeveloperPageTest, TestLeadsToTheHistoryOfAllCustomers)
{
    // Queued before the page opens, since opening it sends the search. An empty list is enough
    // because the request is checked, not the rows.
    server.enqueueJson(200, R"({"response": {"totalListCount": 0, "dataList": []}})");
    RoutesFixture routes;
    routes.signIn();
    routes.router->go(QStringLiteral("/test"));
    EXPECT_EQ(routes.router->location(), QStringLiteral("/test/dashboard"));
    auto *page = dynamic_cast<TestPage *>(routes.router->currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(routes.router->isShellShown());
    const AuditFilter &filter = page->auditView()->filter();
    EXPECT_EQ(filter.region, QStringLiteral("customer"));
    EXPECT_EQ(filter.tables, (QList<QString>{QStringLiteral("cus_customer")}));
    // No entity id means the search is not narrowed to one customer.
    EXPECT_FALSE(filter.entityId.has_value());

    // Waits for a recorded request as well as the end of loading, because front() below needs a
    // non-empty list.
    ASSERT_TRUE(
        waitUntil([&] { return !server.requests().isEmpty() && !page->auditView()->isLoading(); }));
    const RecordedRequest &search = server.requests().front();
    EXPECT_EQ(search.path, QStringLiteral("/Audit/Search"));
    const auto body = nlohmann::json::parse(search.body.toStdString());
    EXPECT_EQ(body.value("region", std::string()), "customer");
    EXPECT_EQ(body["tables"], nlohmann::json::array({"cus_customer"}));
}

TEST_F(HomeDeveloperPageTest, AMistypedLocationInTheShellLeadsBackToTheHomeDashboard)
{
    // A fallback, because the number of requests is not part of this test.
    server.setFallback(ScriptedAnswer::json(200, R"({"response": null})"));
    RoutesFixture routes;
    routes.signIn(true);
    routes.router->go(QStringLiteral("/sale/lisst"));
    auto *error = dynamic_cast<NotFoundView *>(routes.router->currentPage());
    ASSERT_NE(error, nullptr);
    error->goBackButton()->click();
    EXPECT_EQ(routes.router->location(), QStringLiteral("/dashboard/home"));
    EXPECT_EQ(routes.router->currentPage()->objectName(), QStringLiteral("HomePage"));
}

} // namespace
