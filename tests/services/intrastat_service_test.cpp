// The goods-trade declaration service: each operation's request (months
// without a leading zero, flow letters as they are) and its failures.
#include "services/intrastat/intrastat_service.h"

#include "api_test_fixture.h"
#include "helpers/service_call.h"
#include "log_capture.h"
#include "refusers_fixtures.h"

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

const QByteArray kIntrastatDeclaration = R"({"id": 7, "periodYear": 2025, "periodMonth": 3, "flow": "A", "status": "DRAFT"})";

class IntrastatServiceTest : public ApiTestFixture
{
public:
    // Public wrapper around finished() for a row's future; runRequestCases is handed the fixture
    // itself as its first argument.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

TEST_F(IntrastatServiceTest, RequestsMatchTheirTable)
{
    IntrastatFilter filter;
    filter.page = 1;
    filter.take = 13;
    // A sort that is set but empty goes out as "_SortBy":{}, which differs from the null of a sort
    // that is not set.
    filter.sortBy = SortBy{};
    // The values are given by position. The two neighbouring flags differ on purpose of the check:
    // true must arrive as includeConfirmed and false as includeInvoiced, so a swap of the two
    // would show in the body.
    IntrastatCreate create{2025, 3, "D", true, false, "n"};
    // Only the period, the flow and the lines are filled in. The expected body therefore also
    // fixes the defaults: empty text for the codes and notes, 0 for statisticalProcedureCode, null
    // for regionCode, psiId and envelopeId.
    IntrastatUpdate update;
    update.year = 2025;
    update.month = 3;
    update.flow = "D";
    // A line is the pair of its id and its quantity, sent as {"id":700,"declarationQuantity":2.5}.
    update.lines = {{700, 2.5}};
    // A row holds its name, the call, the scripted answer, then the expected verb, path, query and
    // body. Operations on one declaration put the id in the query and send no body.
    runRequestCases(
        *this,
        server,
        {
            {"by period", [] { return hasPayload(IntrastatService::getByPeriod(2025, 3, "A")); },
             envelope(kIntrastatDeclaration), "GET", "/Intrastat/GetByPeriod", "year=2025&month=3&flow=A", ""},
            {"search", [filter] { return hasPayload(IntrastatService::searchIntrastats(filter)); },
             page(kIntrastatDeclaration), "POST", "/Intrastat/Search", "",
             R"({"_Page":1,"_Take":13,"_SortBy":{},"period_year":null,"flow":null,"status":null,)"
             R"("_create_date_from":null,"_create_date_to":null})"},
            {"new", [create] { return hasPayload(IntrastatService::createIntrastat(create)); },
             envelope(kIntrastatDeclaration), "POST", "/Intrastat/New", "",
             R"({"year":2025,"month":3,"flow":"D","includeConfirmed":true,"includeInvoiced":false,"notes":"n"})"},
            {"update", [update] { return hasPayload(IntrastatService::updateIntrastat(update)); },
             envelope(kIntrastatDeclaration), "PUT", "/Intrastat/Update", "",
             R"({"year":2025,"month":3,"flow":"D","notes":"","declarationTypeCode":"","statisticalProcedureCode":0,)"
             R"("transactionNatureCode":"","modeOfTransportCode":"","regionCode":null,"psiId":null,)"
             R"("envelopeId":null,"lines":[{"id":700,"declarationQuantity":2.5}]})"},
            {"delete", [] { return hasPayload(IntrastatService::deleteIntrastat(7)); },
             envelope("true"), "DELETE", "/Intrastat/Delete", "id=7", ""},
            {"validate", [] { return hasPayload(IntrastatService::validateIntrastat(7)); },
             envelope("true"), "PUT", "/Intrastat/Validate", "id=7", ""},
            {"recalculate", [] { return hasPayload(IntrastatService::recalculateIntrastat(2025, 3, "D")); },
             envelope(kIntrastatDeclaration), "PUT", "/Intrastat/Recalculate", "year=2025&month=3&flow=D", ""},
            {"export", [] { return hasPayload(IntrastatService::exportXml(7)); },
             envelope(R"("PElOU1RBVC8+")"), "GET", "/Intrastat/ExportXml", "id=7", ""},
        });
}

TEST_F(IntrastatServiceTest, FailuresBecomeEnvelopesWithOneLogLineNamingTheOperation)
{
    // Each row spoils its answer differently: a record with keys missing, text that is not JSON, a
    // string where a boolean belongs, and a number where the exported text belongs. The first
    // column is the operation name expected in the log.
    const std::vector<std::tuple<const char *, QByteArray, std::function<QFuture<bool>()>>> cases = {
        {"getByPeriod", envelope(R"({"periodYear": 2025})"),
         [] { return failedAsInternet(IntrastatService::getByPeriod(2025, 3, "A")); }},
        {"searchIntrastats", "<html>busy</html>",
         [] { return failedAsInternet(IntrastatService::searchIntrastats({})); }},
        {"validateIntrastat", envelope(R"("yes")"),
         [] { return failedAsInternet(IntrastatService::validateIntrastat(1)); }},
        {"exportXml", envelope("12"), [] { return failedAsInternet(IntrastatService::exportXml(1)); }},
    };
    for (const auto &[operation, answer, call] : cases) {
        SCOPED_TRACE(operation);
        // A new capture for each row keeps the count of one line below from including the failures
        // of earlier rows.
        LogCapture log;
        server.enqueueJson(200, answer);
        // The rows hold functions, not futures, so the request starts only here, once its answer
        // has been queued.
        EXPECT_TRUE(finished(call()));
        const QStringList lines = log.linesStartingWith("[APP] ");
        ASSERT_EQ(lines.size(), 1);
        // The match stops after the line break and tab, so the wording of the failure itself may
        // change freely.
        EXPECT_TRUE(lines.first().startsWith(QString("[APP] IntrastatService ") + operation + " exception:\n\t"))
            << lines.first().toStdString();
    }
}

} // namespace
