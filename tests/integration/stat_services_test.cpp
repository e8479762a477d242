// The statistics services against the local server: a group-by of sale lines
// equals the lines behind it, measures come back under their keys and in the
// server's order, raw rows honour their limit, and a table or field outside
// the catalogue is refused with a message the user can read.
#include "integration_fixture.h"
#include "services/stat/stat_dashboard_service.h"
#include "services/stat/stat_service.h"

#include <map>

namespace zavo::testing {
namespace {

// Writes sales by posting JSON straight to the server, then asks the statistics services for the
// same data and compares the two. A header id from one helper is what the line helper and the
// summing helper work on, so a sale must be created before its lines and its lines before any sum.
// The sales are dated on fixed days in 2028, which lets a query single them out by period. The
// remaining tests cover refused tables and fields, and a dashboard that is stored, listed and
// deleted.
class StatServicesTest : public LocalServerTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first and may skip the test. A skip only leaves the base function,
        // so it has to be checked here before trying to sign in.
        LocalServerTest::SetUp();
        if (!IsSkipped())
            ASSERT_TRUE(signIn());
    }

    // Posts the body and returns the "response" part of the envelope. The status check is an
    // EXPECT, since ASSERT cannot be used in a function returning a value; a bad status is
    // therefore recorded with path and body, and the code goes on.
    static json call(const QString &path, const json &body)
    {
        const HttpAnswer answer = finished(ApiHelpers::post(url(path), QByteArray::fromStdString(body.dump())));
        EXPECT_EQ(answer.statusCode, 200) << path.toStdString() << answer.body.toStdString();
        return envelope(answer)["response"];
    }

    static long long saleDeliveredOn(long long customer, const char *date)
    {
        return call("/Sale/New", {{"customerId", customer},
                                  {"desiredDeliveryDate", date},
                                  {"state", "O"},
                                  {"documentLanguageIdentifier", nullptr}})["id"]
            .get<long long>();
    }

    // Sends the complete set of keys, with null for those left without a value. Only header,
    // product, weight and price vary between calls, and a refusal shows through the status check
    // in call.
    static void addLine(long long header, long long product, double weight, double price)
    {
        call("/Sale/Detail/New", {{"headerId", header}, {"position", nullptr}, {"productId", product},
                                  {"commentCode", nullptr}, {"lotId", nullptr}, {"status", "C"},
                                  {"label1", ""}, {"label2", ""}, {"warehouseId", nullptr},
                                  {"preparationInstructions1", nullptr}, {"preparationInstructions2", nullptr},
                                  {"tare", 0.0}, {"box", 1.0}, {"unit", 0.0}, {"weight", weight},
                                  {"waste", nullptr}, {"volume", 0.0}, {"priceEntry", price},
                                  {"isNetWeightPrice", false}, {"isFree", false}, {"purchasePrice", nullptr},
                                  {"discount", 0.0}, {"entryMode", "UNIT"}, {"supplierId", nullptr},
                                  {"originId", nullptr}, {"detailOriginId", nullptr},
                                  {"detailParentId", nullptr}, {"remainder", nullptr}});
    }

    // Reads the stored lines back and adds their amounts by product code, the same key the
    // group-by uses. A code seen for the first time starts from 0, and a product present in both
    // sales ends up as one sum.
    static std::map<QString, double> storedSums(const std::vector<long long> &headers)
    {
        std::map<QString, double> sums;
        for (long long header : headers) {
            const json lines = call("/Sale/Detail/Search", {{"headerId", header}});
            for (const json &line : lines["dataList"])
                sums[QString::fromStdString(line["productCode"].get<std::string>())]
                    += line["amountExcludingTax"].get<double>();
        }
        return sums;
    }
};

TEST_F(StatServicesTest, AGroupByOfSaleLinesEqualsTheLinesCreatedInThePeriod)
{
    const long long first = saleDeliveredOn(1, "2028-02-08T00:00:00.000");
    const long long second = saleDeliveredOn(3, "2028-02-10T00:00:00.000");
    addLine(first, 25, 36, 1.9);
    addLine(first, 22, 12, 2.4);
    addLine(second, 25, 18, 2.1);
    addLine(second, 1, 5.5, 14.9);
    const auto expected = storedSums({first, second});
    // Four lines were added for products 25, 22, 25 and 1, so three codes remain once the two
    // lines of product 25 are merged.
    ASSERT_EQ(expected.size(), 3u);

    StatCustomQuery query;
    query.tableSlug = "sal_detail";
    query.groupBy = {"product_code"};
    // The first measure sums a named field and the second names none. Only the key and position of
    // the second are checked below, not its value.
    query.fields = {StatField{QString("total_excl_tax"), "sum", std::nullopt, QString("f0")},
                    StatField{std::nullopt, "sum", std::nullopt, QString("f1")}};
    // The window runs from 7 February to the last second of 13 February 2028 and so holds both
    // deliveries, on the 8th and the 10th. Any other sale line dated in that week would upset the
    // comparison.
    query.dateFrom = ZavoDateTime::local(2028, 2, 7);
    query.dateTo = ZavoDateTime::local(2028, 2, 13, 23, 59, 59);
    const auto reply = awaited(StatService::customGroupBy(query));
    ASSERT_FALSE(reply.error) << reply.getErrorMessage().toStdString();
    ASSERT_TRUE(reply.response);
    ASSERT_EQ(reply.response->size(), 3);
    // A start value above any real sum lets the first group pass the descending check.
    double previous = 1e300;
    for (const StatGroup &group : *reply.response) {
        // Stops before expected.at, which would throw for a code that is not among the stored
        // lines.
        ASSERT_TRUE(expected.count(group.key)) << group.key.toStdString();
        EXPECT_NEAR(group.value("f0"), expected.at(group.key), 1e-9) << group.key.toStdString();
        ASSERT_EQ(group.values.size(), 2);
        EXPECT_EQ(group.values[0].key, "f0");
        EXPECT_EQ(group.values[1].key, "f1");
        // The server answers largest first: the decoded order is the server's,
        // not the keys' alphabetical one.
        EXPECT_LE(group.value("f0"), previous);
        previous = group.value("f0");
    }
    const auto largest = std::max_element(expected.begin(), expected.end(), [](auto &a, auto &b) {
        return a.second < b.second;
    });
    EXPECT_EQ((*reply.response)[0].key, largest->first);
    // The map is sorted by code, so its first entry is the alphabetical first. If that were also
    // the largest sum, the check above could not tell the server's order from key order.
    EXPECT_NE(largest->first, expected.begin()->first) << "the fixture must not be in key order";
}

TEST_F(StatServicesTest, ARawQueryOf50ReturnsAtMost50Rows)
{
    const long long header = saleDeliveredOn(2, "2028-03-01T00:00:00.000");
    for (int i = 0; i < 6; ++i)
        addLine(header, 25, 1 + i, 1.5);
    // No period is given, so rows of other sales may come back too. That is why the count is only
    // held between the six lines just added and the limit of 50.
    StatRawQuery query{"sal_detail", {"product_code", "header.customer_code", "total_excl_tax"},
                       std::nullopt, std::nullopt, std::nullopt, 50};
    const auto reply = awaited(StatService::customRaw(query));
    ASSERT_FALSE(reply.error) << reply.getErrorMessage().toStdString();
    ASSERT_TRUE(reply.response);
    EXPECT_LE(reply.response->size(), 50);
    EXPECT_GE(reply.response->size(), 6);
    EXPECT_EQ((*reply.response)[0].cells.size(), 3);
    // Cells follow the order of the requested columns, so index 1 is the field reached through the
    // header.
    EXPECT_EQ((*reply.response)[0].cells[1].column, "header.customer_code");
    query.limit = 2;
    // At least six rows are known to match, so a limit of 2 must give exactly two.
    EXPECT_EQ(awaited(StatService::customRaw(query)).response->size(), 2);
}

TEST_F(StatServicesTest, TablesAndFieldsOutsideTheCatalogueAreRefusedWithAClearMessage)
{
    StatCustomQuery table;
    table.tableSlug = "usr_user";
    const auto refusedTable = awaited(StatService::customGroupBy(table));
    // The error is nested in two levels and both must be present before the message is read; the
    // ASSERT stops the test rather than let it dereference an empty one.
    ASSERT_TRUE(refusedTable.error && refusedTable.error->error);
    EXPECT_EQ(refusedTable.error->error->errorMessage,
              "The table \"usr_user\" is not offered for statistics.");

    StatRawQuery field{"sal_detail", {"customer.password"}, std::nullopt, std::nullopt, std::nullopt, 5};
    const auto refusedField = awaited(StatService::customRaw(field));
    ASSERT_TRUE(refusedField.error && refusedField.error->error);
    EXPECT_FALSE(refusedField.response);
    EXPECT_EQ(refusedField.error->error->errorMessage,
              "The field \"customer.password\" is not offered for the table \"sal_detail\".");

    // A path through two joins is accepted, which shows that the refusal above concerns the field
    // itself and not the use of a dotted path.
    const auto distinct = awaited(StatService::getDistinctValues("sal_detail", "lot.product.code"));
    ASSERT_FALSE(distinct.error) << distinct.getErrorMessage().toStdString();
    EXPECT_TRUE(distinct.response);
}

TEST_F(StatServicesTest, DashboardsAreStoredAndListedWithTheirWidgets)
{
    const auto folders = awaited(StatDashboardService::listFolders());
    ASSERT_TRUE(folders.response);
    EXPECT_GE(folders.response->size(), 2);
    StatWidget widget;
    widget.widgetType = "kpi";
    widget.title = "CA";
    widget.tableSlug = "sal_invoice";
    widget.colSpan = widget.rowSpan = 2;
    // Id 0 goes in for a dashboard not yet stored; the checks below expect the server to give
    // positive ids to both the dashboard and its widget.
    StatDashboard dashboard{0, std::nullopt, "Essai", std::nullopt, QString("week"), {widget}, std::nullopt};
    const auto created = awaited(StatDashboardService::createDashboard(dashboard));
    ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
    EXPECT_GT(created.response->id, 0);
    ASSERT_EQ(created.response->widgets.size(), 1);
    EXPECT_GT(created.response->widgets[0].id, 0);
    // Dashboards are otherwise listed by folder id. With no folder given, the list must contain
    // the one just created without a folder.
    const auto root = awaited(StatDashboardService::listDashboards(std::nullopt));
    ASSERT_TRUE(root.response);
    EXPECT_TRUE(std::any_of(root.response->begin(), root.response->end(),
                            [&](const StatDashboard &d) { return d.id == created.response->id; }));
    // Deleting it checks the service's answer and also keeps the dashboard from piling up on the
    // server from run to run.
    EXPECT_EQ(awaited(StatDashboardService::deleteDashboard(created.response->id)).response, true);
}

} // namespace
} // namespace zavo::testing
