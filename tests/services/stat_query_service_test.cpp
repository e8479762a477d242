// The statistics query and dashboard storage services: the requests they send,
// answers read in the server's order, and envelopes read on refused statuses.
#include "services/stat/stat_dashboard_service.h"
#include "services/stat/stat_service.h"

#include "api_test_fixture.h"
#include "helpers/service_call.h"
#include "log_capture.h"
#include "refusers_fixtures.h"

#include <nlohmann/json.hpp>

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

// Both bodies are bare objects: request cases wrap them with envelope(), adding square brackets
// first where a list is expected. The ids agree, since the dashboard's folderId 4 is this folder's
// id. Optional keys are written out as null, not left out.
const QByteArray kStatFolderBody = R"({"id": 4, "name": "Ventes", "parentId": null, "createDate": null})";
const QByteArray kStatDashboardBody = R"({"id": 9, "folderId": 4, "name": "Semaine", "description": null,
    "period": null, "widgets": [], "createDate": null})";

class StatQueryServiceTest : public ApiTestFixture
{
public:
    // Public doorway to finished() for code that holds the fixture from outside, as
    // runRequestCases does when it is handed *this.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }

    // The call is already started when it arrives here, because the caller builds the future as an
    // argument. The reply is therefore queued after the start but before finished() waits on it.
    // Waiting first would leave the request without its scripted answer.
    template<class R>
    R answered(QFuture<R> call, int status, const QByteArray &body)
    {
        server.enqueueJson(status, body);
        return finished(call);
    }
};

// Smallest grouping query the tests share: a table and one grouping column. Everything else keeps
// its default, so a test sets just the parts it is about.
StatCustomQuery statSalesQuery()
{
    StatCustomQuery query;
    query.tableSlug = "sal_detail";
    query.groupBy = {"product_code"};
    return query;
}

TEST_F(StatQueryServiceTest, GroupByBodiesLeaveOutEmptyMeasuresAndFiltersButKeepTheDates)
{
    // Two settings are made here that must leave no trace in the body: valueField on its own adds
    // no key, and a filter list that is present but empty is dropped like an absent one.
    StatCustomQuery bare = statSalesQuery();
    bare.valueField = "total_excl_tax";
    bare.filters = QList<StatFilter>{};
    // Comparing the whole text pins key order as well as absence. Unset dates are still written as
    // null, unlike measures and filters.
    EXPECT_EQ(StatService::groupByBody(bare).toStdString(),
              R"({"table_slug":"sal_detail","group_by":["product_code"],"date_from":null,"date_to":null})");

    StatCustomQuery full = statSalesQuery();
    // An empty grouping list is kept as "group_by":[], so emptiness drops the key for fields and
    // filters but not for this one.
    full.groupBy.clear();
    // The two measures mirror each other: the first has a path and no name, the second a name and
    // no path. Inside a measure, the empty half is written as null and its key stays.
    full.fields = {StatField{QString("total_excl_tax"), "sum", std::nullopt, QString("f0")},
                   StatField{std::nullopt, "count", QString("Lignes"), QString("f1")}};
    full.filters = QList<StatFilter>{StatFilter{"lot.product.code", "not_in", {"A", "B"}}};
    // Bounds are written with a T separator, milliseconds and no zone suffix, so 23:59:59 on 31
    // December becomes 2026-12-31T23:59:59.000.
    full.dateFrom = ZavoDateTime::local(2026, 12, 1);
    full.dateTo = ZavoDateTime::local(2026, 12, 31, 23, 59, 59);
    EXPECT_EQ(StatService::groupByBody(full).toStdString(),
              R"({"table_slug":"sal_detail","group_by":[],"date_from":"2026-12-01T00:00:00.000",)"
              R"("date_to":"2026-12-31T23:59:59.000","fields":[{"path":"total_excl_tax","aggregator":"sum",)"
              R"("name":null,"key":"f0"},{"path":null,"aggregator":"count","name":"Lignes","key":"f1"}],)"
              R"("filters":[{"field":"lot.product.code","op":"not_in","values":["A","B"]}]})");

    // Initialised by position, so a new or moved member of StatRawQuery shifts these values. Of
    // the three empty optionals, two appear as null dates and the third adds no key.
    StatRawQuery raw{"sal_detail", {"product_code"}, std::nullopt, std::nullopt, std::nullopt, 50};
    EXPECT_EQ(StatService::rawBody(raw).toStdString(),
              R"({"table_slug":"sal_detail","fields":["product_code"],"date_from":null,"date_to":null,"limit":50})");
}

TEST_F(StatQueryServiceTest, GroupsAndMeasuresKeepTheServersOrder)
{
    // ZZ comes before AA and f1 before f0 on purpose. A decoder going through a container that
    // sorts its keys, as nlohmann's default object does, would swap both and fail here.
    const auto reply = answered(StatService::customGroupBy(statSalesQuery()), 200,
                                R"({"response": {"ZZ": {"f1": 2.5, "f0": 1}, "AA": {"f0": 0}}})");
    ASSERT_FALSE(reply.error) << reply.getErrorMessage().toStdString();
    ASSERT_TRUE(reply.response);
    ASSERT_EQ(reply.response->size(), 2);
    EXPECT_EQ((*reply.response)[0].key, "ZZ");
    EXPECT_EQ((*reply.response)[0].values,
              (QList<StatMeasureValue>{{"f1", 2.5}, {"f0", 1.0}}));
    EXPECT_EQ((*reply.response)[1].key, "AA");
    EXPECT_EQ((*reply.response)[1].value("f0"), 0.0);
    // AA carries f0 alone. Through value(), a stored 0 and a missing measure look the same; the
    // values list is what tells them apart.
    EXPECT_EQ((*reply.response)[1].value("f1"), 0.0) << "a missing measure reads 0";
    EXPECT_EQ(server.requests().last().path, "/Stat/Custom/GroupBy");
}

TEST_F(StatQueryServiceTest, RawCellsBecomeTextsInTheServersOrder)
{
    const auto reply = answered(StatService::customRaw({"sal_detail", {}, {}, {}, {}, 50}), 200,
                                R"({"response": [{"z": "text", "b": 3, "a": 12.5, "n": null,)"
                                R"( "t": true, "e": 1e2, "r": 3.0}]})");
    ASSERT_TRUE(reply.response);
    ASSERT_EQ(reply.response->size(), 1);
    // Numbers keep the kind they had in the JSON: 3 gives "3", while 3.0 gives "3.0" and 1e2, also
    // floating point, gives "100.0". Null turns into an empty text, so the cell stays in the row
    // instead of vanishing.
    const QList<StatRawCell> expected{{"z", "text"}, {"b", "3"}, {"a", "12.5"}, {"n", ""},
                                      {"t", "true"}, {"e", "100.0"}, {"r", "3.0"}};
    EXPECT_EQ((*reply.response)[0].cells, expected);
}

TEST_F(StatQueryServiceTest, QueryAnswersThatDoNotFitAreInternetErrors)
{
    // Declared ahead of the calls so that their log lines are captured.
    LogCapture log;
    // A null measure is refused although an absent one reads as 0, and the text "1" is not
    // converted to a number. The last case shows that an unreadable body gives the internet error
    // even when the status is 403.
    const struct
    {
        const char *name;
        int status;
        QByteArray body;
    } cases[] = {{"null measure", 200, R"({"response": {"A": {"f0": null}}})"},
                 {"text measure", 200, R"({"response": {"A": {"f0": "1"}}})"},
                 {"not json", 200, "<html>"},
                 {"refused, not json", 403, "Forbidden"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto reply = answered(StatService::customGroupBy(statSalesQuery()), c.status, c.body);
        EXPECT_FALSE(reply.response);
        ASSERT_TRUE(reply.error && reply.error->errorCause);
        EXPECT_EQ(reply.error->errorCause->errorCode, "ZAVO_INTERNET_001");
    }
    // The header must be followed by a line break and a tab, hence the joined lines. One match is
    // enough; this does not count one entry per case.
    EXPECT_TRUE(log.lines().join("\n").contains("[APP] StatService customGroupBy exception:\n\t"));
}

TEST_F(StatQueryServiceTest, ARefusedQueryCarriesTheServersOwnError)
{
    // A readable payload sits beside the error, so the test can tell a dropped response from one
    // that was never sent.
    const QByteArray refusal = R"({"response": [{"a": 1}], "error": {"error": {"errorCode": "ACCESS_DENIED",
        "errorMessage": "Refusé", "errorDescription": "", "errorDebugMessage": ""}, "errorCause": {"errorCode":
        "ACCESS_DENIED", "errorMessage": "Refusé", "errorDescription": "", "errorDebugMessage": ""}, "errorDebugMessage": ""}})";
    const auto raw = answered(StatService::customRaw({"sal_detail", {}, {}, {}, {}, 50}), 403, refusal);
    EXPECT_FALSE(raw.response) << "the payload of a refusal is dropped";
    ASSERT_TRUE(raw.error && raw.error->errorCause);
    EXPECT_EQ(raw.error->errorCause->errorCode, "ACCESS_DENIED");
    // The status alone creates no error: a 403 whose envelope holds two nulls comes back with both
    // sides empty. Callers have to allow for a reply with neither.
    const auto grouped = answered(StatService::customGroupBy(statSalesQuery()), 403,
                                  R"({"response": null, "error": null})");
    EXPECT_FALSE(grouped.error);
    EXPECT_FALSE(grouped.response);
}

TEST_F(StatQueryServiceTest, DistinctValuesEncodeTheFieldAsAUriComponent)
{
    // The field mixes the three kinds of character: the space becomes %20, é becomes its two UTF-8
    // bytes %C3%A9, and the marks !*'()~ pass unchanged, as in JavaScript's encodeURIComponent.
    const auto reply = answered(StatService::getDistinctValues("sal_detail", "lot.product.my name!*'()~é"),
                                200, R"({"response": ["B", "A"]})");
    EXPECT_EQ(reply.response, (QList<QString>{"B", "A"}));
    EXPECT_EQ(server.requests().last().path, "/Stat/Custom/DistinctValues");
    EXPECT_EQ(server.requests().last().rawQuery,
              QByteArray("table_slug=sal_detail&field=lot.product.my%20name!*'()~%C3%A9"));
    // Separators must be escaped, otherwise a value containing & or = would split into further
    // parameters.
    EXPECT_EQ(StatService::uriComponent("a&b=c/d"), QByteArray("a%26b%3Dc%2Fd"));
}

TEST_F(StatQueryServiceTest, DashboardRequestsMatchTheirTable)
{
    StatFolder folder{0, "Nouveau dossier", 4, std::nullopt};
    StatDashboard dashboard{0, 4, "Semaine", std::nullopt, std::nullopt, {}, std::nullopt};
    // Copied before the id is set, so the create and update cases differ in their id alone: 0 for
    // the new dashboard, 9 for the stored one.
    StatDashboard stored = dashboard;
    stored.id = 9;
    // Each row gives a name, the call, the scripted reply, then the expected method, path, query
    // and body. The two deletes differ: a folder's id travels as the bare body 4, a dashboard's as
    // id=9 in the query with no body. Listing without a folder leaves folder_id out altogether
    // instead of sending it empty.
    runRequestCases(
        *this,
        server,
        {
            {"folders", [] { return hasPayload(StatDashboardService::listFolders()); },
             envelope("[" + kStatFolderBody + "]"), "GET", "/Stat/Dashboard/Folder/List", "", ""},
            {"new folder", [folder] { return hasPayload(StatDashboardService::createFolder(folder)); },
             envelope(kStatFolderBody), "POST", "/Stat/Dashboard/Folder/New", "",
             R"({"id":0,"name":"Nouveau dossier","parentId":4,"createDate":null})"},
            {"rename", [] { return hasPayload(StatDashboardService::renameFolder(4, "Achats")); },
             envelope("true"), "POST", "/Stat/Dashboard/Folder/Rename", "",
             R"({"id":4,"newName":"Achats"})"},
            {"delete folder", [] { return hasPayload(StatDashboardService::deleteFolder(4)); },
             envelope("true"), "POST", "/Stat/Dashboard/Folder/Delete", "", "4"},
            {"root dashboards",
             [] { return hasPayload(StatDashboardService::listDashboards(std::nullopt)); },
             envelope("[" + kStatDashboardBody + "]"), "GET", "/Stat/Dashboard/List", "", ""},
            {"folder dashboards", [] { return hasPayload(StatDashboardService::listDashboards(4)); },
             envelope("[" + kStatDashboardBody + "]"), "GET", "/Stat/Dashboard/List", "folder_id=4", ""},
            {"by id", [] { return hasPayload(StatDashboardService::getDashboardById(9)); },
             envelope(kStatDashboardBody), "GET", "/Stat/Dashboard/GetById", "id=9", ""},
            {"new", [dashboard] { return hasPayload(StatDashboardService::createDashboard(dashboard)); },
             envelope(kStatDashboardBody), "POST", "/Stat/Dashboard/New", "", jsonBody(dashboard)},
            {"update", [stored] { return hasPayload(StatDashboardService::updateDashboard(stored)); },
             envelope(kStatDashboardBody), "POST", "/Stat/Dashboard/Update", "", jsonBody(stored)},
            {"delete", [] { return hasPayload(StatDashboardService::deleteDashboard(9)); },
             envelope("true"), "POST", "/Stat/Dashboard/Delete", "id=9", ""},
        });
}

TEST_F(StatQueryServiceTest, ADashboardWithoutWidgetsFailsToDecode)
{
    // Status 200 and valid JSON are not enough: the missing widgets key is not read as an empty
    // list, and the whole answer becomes an error.
    const auto reply = answered(StatDashboardService::getDashboardById(9), 200,
                                R"({"response": {"id": 9, "name": "Semaine"}})");
    EXPECT_FALSE(reply.response);
    ASSERT_TRUE(reply.error && reply.error->errorCause);
    EXPECT_EQ(reply.error->errorCause->errorCode, "ZAVO_INTERNET_001");
    // The decoder's text, for the log; the user reads what happened.
    EXPECT_TRUE(reply.error->errorDebugMessage.contains("widgets"));
    EXPECT_FALSE(reply.getErrorMessage().contains("widgets"));
}

} // namespace
