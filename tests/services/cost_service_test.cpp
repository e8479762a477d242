// The cost service: each operation's request (a cost named by its four-part
// key, deletion as a POST), the paged units, and failures as envelopes.
#include "services/accounting/cost_service.h"

#include "api_test_fixture.h"
#include "helpers/service_call.h"
#include "log_capture.h"
#include "refusers_fixtures.h"

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

// A full cost with its unit nested and one scope row. The unit's id repeats unitId and the scope's
// costId repeats the cost's id, and the scope's customer is null, which the decoder has to accept.
const QByteArray kCost = R"({"id": 9, "code": "TRC", "name": "Transport au colis", "costType": "FEE",
    "costScope": "SALE", "costMethod": "UNIT", "unitId": 9101, "value": 0.35, "waiverThreshold": 300,
    "unit": {"id": 9101, "code": "B", "name": "Colis", "complements": "", "actif": true},
    "scopes": [{"id": 9123, "costId": 9, "scopeType": "CUSTOMER", "scopeTo": "C", "thirdPartyId": 1,
                "customer": null}]})";
// Same unit as in kCost, but with null complements instead of an empty text, to exercise the null
// case.
const QByteArray kCostUnit = R"({"id": 9101, "code": "B", "name": "Colis", "complements": null, "actif": true})";
// Shared by the read and the deletion, which both send the whole key as a JSON body.
const char *kKey = R"({"costType":"FEE","costScope":"SALE","costMethod":"UNIT","costId":9})";

class CostServiceTest : public ApiTestFixture
{
public:
    // runRequestCases is handed the fixture object itself; this public member makes the wait for a
    // bool future reachable from outside the class.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

TEST_F(CostServiceTest, RequestsMatchTheirTable)
{
    // The order is type, scope, method, id, as kKey shows; the first three are all strings, so
    // swapping two would still compile.
    const CostKey key{"FEE", "SALE", "UNIT", 9};
    CostCreate create;
    create.code = "TRB";
    create.costType = "FEE";
    create.costScope = "SALE";
    create.costMethod = "UNIT";
    // A scope row holds scopeId, scopeTo and action. The new cost gets a single row with id 0 and
    // "*".
    create.scopes = {CostScopeUpdate{0, "*", "CREATE"}};
    // Unlike the creation, an update whose value is left alone sends 0.0, not null. Code that
    // edits a cost must therefore copy the current value in, or the request will carry zero.
    CostUpdate update;
    update.costType = "FEE";
    update.costScope = "SALE";
    update.costMethod = "UNIT";
    update.costId = 9;
    // One request can mix actions, and the rows are sent in list order: scope 9123 is removed and
    // scope 17 is added.
    update.scopes = {CostScopeUpdate{9123, "C", "DELETE"}, CostScopeUpdate{17, "F", "CREATE"}};
    // Criteria left unset still appear in the body as null, as _SortBy and cost_type do in the
    // first case.
    CostFilter filter;
    filter.page = 1;
    filter.take = 10;
    // Each entry gives a name, the call, the answer, and the expected verb, path, query and body.
    // The structs are captured by value, so each call owns its copy.
    runRequestCases(
        *this,
        server,
        {
            {"search",
             [filter] { return hasPayload(CostService::getCosts(filter)); },
             page(kCost),
             "POST",
             "/Cost/Search",
             "",
             R"({"_Page":1,"_Take":10,"_SortBy":null,"cost_type":null})"},
            {"one cost", [key] { return hasPayload(CostService::getCost(key)); }, envelope(kCost), "POST", "/Cost/Get", "", kKey},
            {"new cost",
             [create] { return hasPayload(CostService::createCost(create)); },
             envelope(kCost),
             "POST",
             "/Cost/New",
             "",
             R"({"code":"TRB","name":null,"costType":"FEE","costScope":"SALE","costMethod":"UNIT",)"
             R"("unitId":null,"value":null,"vatApplianceId":null,"accountingNumberId":null,)"
             R"("waiverThreshold":null,"scopes":[{"scopeId":0,"scopeTo":"*","action":"CREATE"}]})"},
            {"changed cost",
             [update] { return hasPayload(CostService::updateCost(update)); },
             envelope(kCost),
             "PUT",
             "/Cost/Update",
             "",
             R"({"costType":"FEE","costScope":"SALE","costMethod":"UNIT","costId":9,"name":null,)"
             R"("unitId":null,"value":0.0,"vatApplianceId":null,"accountingNumberId":null,)"
             R"("waiverThreshold":null,"scopes":[{"scopeId":9123,"scopeTo":"C","action":"DELETE"},)"
             R"({"scopeId":17,"scopeTo":"F","action":"CREATE"}]})"},
            {"deleted cost", [key] { return hasPayload(CostService::deleteCost(key)); }, envelope("true"), "POST", "/Cost/Delete", "", kKey},
            {"units", [] { return hasPayload(CostService::getUnits()); }, page(kCostUnit), "GET", "/Cost/Unit/GetAll", "", ""},
        });
}

TEST_F(CostServiceTest, AnswersAreDecodedWithUnitsAndScopeRows)
{
    // The nested unit and scope list are optional members, so each is asserted before it is
    // dereferenced.
    server.enqueueJson(200, envelope(kCost));
    const auto cost = finished(CostService::getCost({"FEE", "SALE", "UNIT", 9}));
    ASSERT_TRUE(cost.response);
    ASSERT_TRUE(cost.response->unit);
    EXPECT_EQ(cost.response->unit->code, "B");
    ASSERT_TRUE(cost.response->scopes);
    EXPECT_EQ(cost.response->scopes->first().thirdPartyId, 1);

    server.enqueueJson(200, page(kCostUnit));
    const auto units = finished(CostService::getUnits());
    ASSERT_TRUE(units.response);
    // The null complements of kCostUnit read as an empty text, so display code needs no null
    // check.
    EXPECT_EQ(units.response->dataList.first().complements, "");
}

TEST_F(CostServiceTest, FailuresBecomeEnvelopesWithOneLogLineNamingTheOperation)
{
    // The answers fail at different depths: a cost with only an id or only a code, a body that is
    // not JSON, a text where deletion expects a boolean, and a bare list where the units expect a
    // page. The first element must equal the method name, because the log line is built from it.
    const std::vector<std::tuple<const char *, QByteArray, std::function<QFuture<bool>()>>> cases = {
        {"getCost", envelope(R"({"id": 9})"), [] { return failedAsInternet(CostService::getCost({})); }},
        {"createCost", "<html>busy</html>", [] { return failedAsInternet(CostService::createCost({})); }},
        {"updateCost", envelope(R"({"code": "X"})"), [] { return failedAsInternet(CostService::updateCost({})); }},
        {"deleteCost", envelope(R"("yes")"), [] { return failedAsInternet(CostService::deleteCost({})); }},
        {"getUnits", envelope("[]"), [] { return failedAsInternet(CostService::getUnits()); }},
    };
    for (const auto &[operation, answer, call] : cases) {
        SCOPED_TRACE(operation);
        LogCapture log;
        // Status 200 keeps the transport successful, so the failure can only come from reading the
        // body.
        server.enqueueJson(200, answer);
        EXPECT_TRUE(finished(call()));
        const QStringList lines = log.linesStartingWith("[APP] ");
        // Stops the test before first() is called on an empty list, and also rejects a failure
        // that is logged twice.
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.first().startsWith(QString("[APP] CostService ") + operation + " exception:\n\t"))
            << lines.first().toStdString();
    }
}

} // namespace
