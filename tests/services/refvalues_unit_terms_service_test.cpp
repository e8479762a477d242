// Units, payment conditions and remainder types.
#include "api_test_fixture.h"
#include "log_capture.h"
#include "refusers_fixtures.h"
#include "refvalues_fixtures.h"
#include "services/payment_condition/payment_condition_service.h"
#include "services/remainder_type/remainder_type_service.h"
#include "services/unit/unit_service.h"

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;
using namespace zavo::test::refvalues;

namespace {

// Three services share this fixture because each is tested the same way: a table of requests, then
// a list of malformed answers. The inherited server hands out queued answers, so an answer has to
// be enqueued before the call that consumes it.
class UnitTermsServiceTest : public ApiTestFixture
{
public:
    // Public forwarding to finished, so a helper that is handed the fixture as *this can wait on a
    // bool future. The test bodies call finished directly.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }

    // One failing answer per operation, each logged once under its name.
    void expectLoggedFailures(
        const char *service,
        const std::vector<std::tuple<const char *, QByteArray, std::function<QFuture<bool>()>>>
            &cases)
    {
        // Status 200 on each answer puts the fault in the payload, not in the transport. The
        // callable has to yield true when the service failed in the expected way, and operation
        // must equal the name the service logs.
        for (const auto &[operation, answer, call] : cases) {
            SCOPED_TRACE(operation);
            // Opened per case and before the call: lines left from an earlier case would otherwise
            // count towards the single line expected below.
            LogCapture log;
            server.enqueueJson(200, answer);
            EXPECT_TRUE(finished(call()));
            const QStringList lines = log.linesStartingWith("[APP] ");
            // A failed ASSERT leaves this helper but not the calling test, so the remaining cases
            // are skipped while the test goes on. It also keeps first() from running on an empty
            // list.
            ASSERT_EQ(lines.size(), 1);
            // For getAll of UnitService the line has to begin with "[APP] UnitService getAll
            // exception:", a newline and a tab. Only this prefix is compared, so the exception
            // text after it is free to change.
            EXPECT_TRUE(lines.first().startsWith(QString("[APP] ") + service + " " + operation
                                                 + " exception:\n\t"))
                << lines.first().toStdString();
        }
    }
};

// A row gives a label, the call, the answer served, then the verb, path, query and body expected.
// Among the failures, a unit with only code and actif is refused, and so is one with only code and
// baseUnit. An array can't stand for the updated unit, and the number 1 is not read as the boolean
// a delete answers.
TEST_F(UnitTermsServiceTest, UnitRequestsMatchTheirTable)
{
    const UnitCreate create{"PC", "Piece", "", true, "U"};
    // Unit 7 is named inside the body, as unitId. Payment conditions and remainder types take the
    // id as a separate argument and send it in the query instead.
    const UnitUpdate update{7, "Kilogram", "net", true, "W"};
    runRequestCases(
        *this,
        server,
        {
            {"all",
             [] { return hasPayload(UnitService::getAll()); },
             page(kUnit),
             "GET",
             "/Unit/GetAll",
             "",
             ""},
            {"create",
             [create] { return hasPayload(UnitService::createUnit(create)); },
             envelope(kUnit),
             "POST",
             "/Unit/New",
             "",
             R"({"code":"PC","name":"Piece","complements":"","actif":true,"baseUnit":"U"})"},
            {"update",
             [update] { return hasPayload(UnitService::updateUnit(update)); },
             envelope(kUnit),
             "PUT",
             "/Unit/Update",
             "",
             R"({"unitId":7,"name":"Kilogram","complements":"net","actif":true,"baseUnit":"W"})"},
            {"delete",
             [] { return hasPayload(UnitService::deleteUnit(7)); },
             envelope("true"),
             "DELETE",
             "/Unit/Delete",
             "id=7",
             "7"},
        });
    // The table ends with the delete, whose body is the bare number 7, so this shows that even a
    // scalar body is declared as JSON.
    EXPECT_EQ(server.requests().last().header("Content-Type"),
              QByteArray("application/json; charset=UTF-8"));

    // The unit table answers a page, never a bare array.
    expectLoggedFailures("UnitService",
                         {
                             {"getAll",
                              envelope("[" + kUnit + "]"),
                              [] { return failedAsInternet(UnitService::getAll()); }},
                             {"getAll",
                              page(R"({"code": "KG", "actif": true})"),
                              [] { return failedAsInternet(UnitService::getAll()); }},
                             {"createUnit",
                              envelope(R"({"code": "KG", "baseUnit": "W"})"),
                              [] { return failedAsInternet(UnitService::createUnit({})); }},
                             {"updateUnit",
                              envelope("[]"),
                              [] { return failedAsInternet(UnitService::updateUnit({})); }},
                             {"deleteUnit",
                              envelope("1"),
                              [] { return failedAsInternet(UnitService::deleteUnit(1)); }},
                         });
}

TEST_F(UnitTermsServiceTest, PaymentConditionRequestsMatchTheirTable)
{
    // The trailing {} is the translations member, which is sent as an explicit null and not left
    // out. The 60 and the 0 must land in daysToAddBefore and daysToAddAfter, in that order.
    const PaymentConditionCreate create{"60", "60 days", "", 60, "", 0, {}};
    // An update carries no code, and its id 3 is passed beside the struct, so it shows up in the
    // query as id=3 and not in the body.
    const PaymentConditionUpdate update{"30 days EOM", "", 30, "M", 5, {}};
    runRequestCases(
        *this,
        server,
        {
            {"all",
             [] { return hasPayload(PaymentConditionService::getAll()); },
             page(kCondition),
             "GET",
             "/PaymentCondition/GetAll",
             "",
             ""},
            {"create",
             [create] { return hasPayload(PaymentConditionService::create(create)); },
             envelope(kCondition),
             "POST",
             "/PaymentCondition/New",
             "",
             R"({"code":"60","name":"60 days","complements":"","daysToAddBefore":60,"type":"","daysToAddAfter":0,)"
             R"("valueItemTrads":null})"},
            {"update",
             [update] { return hasPayload(PaymentConditionService::update(3, update)); },
             envelope(kCondition),
             "PUT",
             "/PaymentCondition/Update",
             "id=3",
             R"({"name":"30 days EOM","complements":"","daysToAddBefore":30,"type":"M","daysToAddAfter":5,)"
             R"("valueItemTrads":null})"},
            {"delete",
             [] { return hasPayload(PaymentConditionService::del(12)); },
             envelope("true"),
             "DELETE",
             "/PaymentCondition/Delete",
             "id=12",
             "12"},
        });

    // A condition with nothing but a code still decodes, so code is the one key this answer has to
    // supply.
    server.enqueueJson(200, page(R"({"code": "CASH"})"));
    const auto bare = finished(PaymentConditionService::getAll());
    ASSERT_TRUE(bare.response.has_value());
    // Comparing the whole object checks the absent keys in one go: the id and both day counts come
    // back as 0.
    EXPECT_EQ(bare.response->dataList.first(),
              (PaymentCondition{0, {}, {}, "CASH", "", "", 0, "", 0, {}}));

    // The first answer has a name but no code and is refused. The second has its code but gives
    // type as the number 0, so an optional key still has to be of the right kind. A boolean can't
    // replace the updated condition, nor the text "yes" the boolean of a delete.
    expectLoggedFailures("PaymentConditionService",
                         {
                             {"getAll",
                              page(R"({"name": "no code"})"),
                              [] { return failedAsInternet(PaymentConditionService::getAll()); }},
                             {"create",
                              envelope(R"({"code": "A", "type": 0})"),
                              [] { return failedAsInternet(PaymentConditionService::create({})); }},
                             {"update",
                              envelope("true"),
                              [] {
                                  return failedAsInternet(PaymentConditionService::update(1, {}));
                              }},
                             {"delete",
                              envelope(R"("yes")"),
                              [] { return failedAsInternet(PaymentConditionService::del(1)); }},
                         });
}

TEST_F(UnitTermsServiceTest, RemainderTypeRequestsMatchTheirTable)
{
    // Members are filled by position: the first true is actif, 0 is daysToAdd and the last true is
    // isFinal, as the expected body spells out.
    const RemainderTypeCreate create{"FIN", "Final", "", true, 0, true};
    // Like the payment condition update, it has no code, and the id 2 given to updateRemainderType
    // becomes id=2 in the query.
    const RemainderTypeUpdate update{"Next week", "", true, 7, false};
    runRequestCases(
        *this,
        server,
        {
            {"all",
             [] { return hasPayload(RemainderTypeService::getAll()); },
             page(kRemainderType),
             "GET",
             "/RemainderType/GetAll",
             "",
             ""},
            {"create",
             [create] { return hasPayload(RemainderTypeService::createRemainderType(create)); },
             envelope(kRemainderType),
             "POST",
             "/RemainderType/New",
             "",
             R"({"code":"FIN","name":"Final","complements":"","actif":true,"daysToAdd":0,"isFinal":true})"},
            {"update",
             [update] { return hasPayload(RemainderTypeService::updateRemainderType(2, update)); },
             envelope(kRemainderType),
             "PUT",
             "/RemainderType/Update",
             "id=2",
             R"({"name":"Next week","complements":"","actif":true,"daysToAdd":7,"isFinal":false})"},
            {"delete",
             [] { return hasPayload(RemainderTypeService::deleteRemainderType(12)); },
             envelope("true"),
             "DELETE",
             "/RemainderType/Delete",
             "id=12",
             "12"},
        });

    // Inactive types come back with the others.
    server.enqueueJson(
        200,
        envelope(
            R"({"totalListCount": 2, "dataList": [)" + kRemainderType
            + R"(, {"id": 3, "code": "OLD", "actif": false, "daysToAdd": 0, "isFinal": true}]})"));
    // The second entry, OLD, has neither name nor complements and still decodes, which matters for
    // reading the failures below.
    const auto all = finished(RemainderTypeService::getAll());
    ASSERT_TRUE(all.response.has_value());
    // Both entries must be there before last() is read; a filter on actif would leave one.
    ASSERT_EQ(all.response->dataList.size(), 2);
    EXPECT_FALSE(all.response->dataList.last().actif);

    // Since OLD decoded without a name, what sinks the first answer is the lack of isFinal, and
    // what sinks the second is the lack of actif. The delete answer 0 is refused, not taken as
    // false.
    expectLoggedFailures(
        "RemainderTypeService",
        {
            {"getAll",
             page(R"({"id": 1, "code": "A", "actif": true, "daysToAdd": 1})"),
             [] { return failedAsInternet(RemainderTypeService::getAll()); }},
            {"createRemainderType",
             envelope(R"({"id": 1, "code": "A", "daysToAdd": 1, "isFinal": false})"),
             [] { return failedAsInternet(RemainderTypeService::createRemainderType({})); }},
            {"updateRemainderType",
             envelope("[]"),
             [] { return failedAsInternet(RemainderTypeService::updateRemainderType(1, {})); }},
            {"deleteRemainderType",
             envelope("0"),
             [] { return failedAsInternet(RemainderTypeService::deleteRemainderType(1)); }},
        });
}

// No log is inspected here: the point is that a broken answer finishes the future with an error
// instead of leaving the caller without a result.
TEST_F(UnitTermsServiceTest, TransportFailuresComeBackAsEnvelopes)
{
    server.enqueueJson(200, "not json");
    EXPECT_TRUE(finished(failedAsInternet(UnitService::getAll())));
    // The body is a valid envelope holding true, which a delete would accept with status 200.
    // Status 502 has to win over it, hence no response and an error.
    server.enqueueJson(502, envelope("true"));
    const auto badStatus = finished(RemainderTypeService::deleteRemainderType(1));
    EXPECT_FALSE(badStatus.response.has_value());
    EXPECT_TRUE(badStatus.error.has_value());
}

} // namespace
