// The customer list's filter fields read their value lists one after the
// other: a page that goes meanwhile asks for none of the lists left.
#include "api_test_fixture.h"
#include "components/data_list/search/search_filter_field.h"
#include "helpers/customer_function_helper.h"
#include "wait_for.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace zavo::test {
namespace {

using namespace std::chrono_literals;

class CustomerListFilters : public ApiTestFixture
{};

TEST_F(CustomerListFilters, APageGoneMidwayAsksForNoMoreLists)
{
    const QByteArray noItems = R"({"response":[]})";
    server.setFallback(ScriptedAnswer::json(200, noItems));
    // The families answer late, once the page is gone.
    server.enqueueJson(200, noItems, 300ms);
    auto page = std::make_unique<QWidget>();
    auto fields = std::make_shared<QList<SearchFilterField>>();
    const QFuture<void> done = CustomerFunctionHelper::initCustomerFilters(page.get(), fields);
    ASSERT_TRUE(waitUntil([this] { return server.requests().size() == 1; }));
    page.reset();
    EXPECT_TRUE(waitFor(done, 5s));
    processEventsFor(300ms);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().front().rawQuery, "list_identifier=CUSTOMER_FAMILY");
    EXPECT_TRUE(fields->isEmpty());
}

TEST_F(CustomerListFilters, APageThatStaysGetsEveryFieldInOrder)
{
    server.setFallback(ScriptedAnswer::json(200, R"({"response":[]})"));
    QWidget page;
    auto fields = std::make_shared<QList<SearchFilterField>>();
    ASSERT_TRUE(waitFor(CustomerFunctionHelper::initCustomerFilters(&page, fields), 5s));
    QStringList names;
    for (const SearchFilterField &field : *fields)
        names << field.fieldName;
    EXPECT_EQ(names,
              (QStringList{"families", "sub_families", "groups", "tariff_segments", "tariffs"}));
}

} // namespace
} // namespace zavo::test
