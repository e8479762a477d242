// The module service: every operation's verb, path, query and body as its
// table gives them, and how each answer, good or bad, comes back.
#include "services/module/module_service.h"

#include "api_test_fixture.h"
#include "helpers/service_call.h"
#include "log_capture.h"
#include "refusers_fixtures.h"
#include "translations/zavo_package_localizations.h"

#include <nlohmann/json.hpp>

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

// Builds a whole module around the parameters, which are pasted in as raw JSON, so a case may pass
// a malformed record on purpose. The code is pasted unescaped and must hold no quote. The type is
// "SALE" for each code, so these answers prove nothing about it.
QByteArray moduleAnswer(const char *code, const QByteArray &parameters = R"({"id": 1})")
{
    // moduleAnswer("FISH") ends in "code": "FISH", "enabled": true, "type": "SALE", "parameters":
    // {"id": 1}.
    return envelope(R"({"id": 5, "createDate": "2026-01-05T08:00:00.000000Z", "createUser": 1,
        "code": ")" + QByteArray(code)
                    + R"(", "enabled": true, "type": "SALE", "parameters": )" + parameters + "}");
}

// Writes the expected body with json::encode instead of by hand. Rows that use it show that the
// given parameters are what is sent, but a key misspelt in the encoding would be wrong on both
// sides and pass. The fish and supply rows spell their bodies out and do catch that for their own
// records.
template<class P>
QByteArray moduleBodyOf(const P &parameters)
{
    return QByteArray::fromStdString(json::encode(parameters).dump());
}

// The same public waiting as the manufacturing tests have, for the same table runner.
class ModuleServiceTest : public ApiTestFixture
{
public:
    // Rows end in a bool, so this one form is enough for the different module types.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

// Rows read as name, call, queued answer, verb, path, query, body. Installing and uninstalling put
// the module's code in the query, while each module's update sends its parameters as the body.
TEST_F(ModuleServiceTest, RequestsMatchTheirTable)
{
    // Most records get a value of their own, so that a service sending default parameters instead
    // of those it was given would be noticed. The meat parameters are left at their defaults, and
    // their row cannot tell the two apart.
    AlcoholParameter alcohol;
    alcohol.id = 2;
    alcohol.exciseTaxId = 14;
    CustomsParameter customs;
    customs.carrier = "Geodis";
    // Its body is written out in the table: the whole number 25 is sent as 25.0, the two status
    // ids that are not set go as 0, and the creation date and user as null.
    SupplyInputParameter supply;
    supply.baseMargin = 25;
    supply.appUrl = "https://appro.example";
    B2bParameter portal;
    portal.orderPenaltyTime = "11:30";
    QuadraParameter quadra;
    quadra.analyticCenter = "CA01";
    // With only an id set, the expected body is {"id":3,"createDate":null,"createUser":null}:
    // unset fields are sent as null and not left out.
    FishParameter fish;
    fish.id = 3;
    MeatParameter meat;

    // The records are captured by value, so each row owns the parameters it sends.
    runRequestCases(
        *this,
        server,
        {
            {"getAllModules",
             [] { return hasPayload(ModuleService::getAllModules()); },
             envelope("{}"),
             "GET",
             "/Module/GetAll",
             "",
             ""},
            {"installModule",
             [] { return hasPayload(ModuleService::installModule("SUPPLY_INPUT")); },
             envelope("true"),
             "PUT",
             "/Module/Install",
             "code=SUPPLY_INPUT",
             ""},
            {"uninstallModule",
             [] { return hasPayload(ModuleService::uninstallModule("B2B")); },
             envelope("true"),
             "PUT",
             "/Module/Uninstall",
             "code=B2B",
             ""},
            {"getFishModule",
             [] { return hasPayload(ModuleService::getFishModule()); },
             moduleAnswer("FISH"),
             "GET",
             "/Module/Fish/Get",
             "",
             ""},
            {"updateFishModule",
             [fish] { return hasPayload(ModuleService::updateFishModule(fish)); },
             moduleAnswer("FISH"),
             "PUT",
             "/Module/Fish/Update",
             "",
             R"({"id":3,"createDate":null,"createUser":null})"},
            {"getAlcoholModule",
             [] { return hasPayload(ModuleService::getAlcoholModule()); },
             moduleAnswer("ALCOHOL"),
             "GET",
             "/Module/Alcohol/Get",
             "",
             ""},
            {"updateAlcoholModule",
             [alcohol] { return hasPayload(ModuleService::updateAlcoholModule(alcohol)); },
             moduleAnswer("ALCOHOL"),
             "PUT",
             "/Module/Alcohol/Update",
             "",
             moduleBodyOf(alcohol)},
            {"getCustomsModule",
             [] { return hasPayload(ModuleService::getCustomsModule()); },
             moduleAnswer("CUSTOMS"),
             "GET",
             "/Module/Customs/Get",
             "",
             ""},
            {"updateCustomsModule",
             [customs] { return hasPayload(ModuleService::updateCustomsModule(customs)); },
             moduleAnswer("CUSTOMS"),
             "PUT",
             "/Module/Customs/Update",
             "",
             moduleBodyOf(customs)},
            {"getSupplyInputModule",
             [] { return hasPayload(ModuleService::getSupplyInputModule()); },
             moduleAnswer("SUPPLY_INPUT"),
             "GET",
             "/Module/SupplyInput/Get",
             "",
             ""},
            {"updateSupplyInputModule",
             [supply] { return hasPayload(ModuleService::updateSupplyInputModule(supply)); },
             moduleAnswer("SUPPLY_INPUT"),
             "PUT",
             "/Module/SupplyInput/Update",
             "",
             R"({"id":0,"createDate":null,"createUser":null,"baseMargin":25.0,)"
             R"("defaultStatusId":0,"orderedStatusId":0,"appUrl":"https://appro.example"})"},
            {"getMeatModule",
             [] { return hasPayload(ModuleService::getMeatModule()); },
             moduleAnswer("MEAT"),
             "GET",
             "/Module/Meat/Get",
             "",
             ""},
            {"updateMeatModule",
             [meat] { return hasPayload(ModuleService::updateMeatModule(meat)); },
             moduleAnswer("MEAT"),
             "PUT",
             "/Module/Meat/Update",
             "",
             moduleBodyOf(meat)},
            {"getB2bModule",
             [] { return hasPayload(ModuleService::getB2bModule()); },
             moduleAnswer("B2B"),
             "GET",
             "/Module/B2b/Get",
             "",
             ""},
            {"updateB2bModule",
             [portal] { return hasPayload(ModuleService::updateB2bModule(portal)); },
             moduleAnswer("B2B"),
             "PUT",
             "/Module/B2b/Update",
             "",
             moduleBodyOf(portal)},
            {"getQuadraModule",
             [] { return hasPayload(ModuleService::getQuadraModule()); },
             moduleAnswer("QUADRA"),
             "GET",
             "/Module/Quadra/Get",
             "",
             ""},
            {"updateQuadraModule",
             [quadra] { return hasPayload(ModuleService::updateQuadraModule(quadra)); },
             moduleAnswer("QUADRA"),
             "PUT",
             "/Module/Quadra/Update",
             "",
             moduleBodyOf(quadra)},
        });
    // Three general operations and seven modules with a reading and an update each: 3 + 7 * 2 =
    // 17. A row added to the table must raise this number, and a call that sent two requests would
    // break it.
    EXPECT_EQ(server.requests().size(), 17);
}

// The answers are queued and read one at a time, each before its call. They go from a good record
// to a refusal, an absent payload and a server error, which the caller tells apart by whether
// response and error are set.
TEST_F(ModuleServiceTest, AnswersDecodeIntoTheirRecords)
{
    // An empty object is still a payload: the response is set and equals a record built with
    // nothing in it, unlike the null payload further down.
    server.enqueueJson(200, envelope("{}"));
    const auto none = finished(ModuleService::getAllModules());
    ASSERT_TRUE(none.response);
    EXPECT_FALSE(none.error);
    EXPECT_EQ(*none.response, AllModules{});

    // showPrices is sent and must be read as false, while historyMonths is not sent, so the 6
    // expected below comes from the record's own default.
    server.enqueueJson(200, moduleAnswer("B2B", R"({"id": 1, "showPrices": false})"));
    const auto b2b = finished(ModuleService::getB2bModule());
    ASSERT_TRUE(b2b.response);
    // The code belongs to the module and the next two values to its parameters, so both levels of
    // the answer are checked.
    EXPECT_EQ(b2b.response->code, "B2B");
    EXPECT_FALSE(b2b.response->parameters.showPrices);
    EXPECT_EQ(b2b.response->parameters.historyMonths, 6);

    // The server did not make the change: false, and no error part.
    server.enqueueJson(200, envelope("false"));
    const auto refused = finished(ModuleService::installModule("ALCOHOL"));
    // Asks whether there is a response at all; the next line looks at the boolean inside. Testing
    // only the first would take a refusal for a success.
    ASSERT_TRUE(refused.response);
    EXPECT_FALSE(*refused.response);
    EXPECT_FALSE(refused.error);

    // A null payload is no module and no error.
    server.enqueueJson(200, R"({"response": null})");
    // Compare with the refusal above: here response itself is unset, so a caller must test it
    // before reading the module.
    const auto empty = finished(ModuleService::getQuadraModule());
    EXPECT_FALSE(empty.response);
    EXPECT_FALSE(empty.error);

    // A server error arrives as its envelope.
    const QByteArray notInstalled = R"({"errorCode": "NOT_FOUND", "errorMessage": "Not installed.",
        "errorDescription": "", "errorDebugMessage": "MEAT"})";
    server.enqueueJson(404,
                       R"({"response": null, "error": {"error": )" + notInstalled
                           + R"(, "errorCause": )" + notInstalled
                           + R"(, "errorDebugMessage": ""}})");
    const auto missing = finished(ModuleService::getMeatModule());
    EXPECT_FALSE(missing.response);
    // Both levels are tested before the next line follows them, so an envelope without a cause
    // fails here instead of crashing the test.
    ASSERT_TRUE(missing.error && missing.error->errorCause);
    EXPECT_EQ(missing.error->errorCause->errorCode, "NOT_FOUND");
}

// Contrast with the 404 above, whose envelope is passed on: this 403 carries plain text, so the
// error the caller receives is made on this side.
TEST_F(ModuleServiceTest, AStatusOutsideTheAcceptedSetGivesTheUnexpectedAnswerError)
{
    server.enqueueJson(403, "Forbidden here");
    const auto answer = finished(ModuleService::uninstallModule("FISH"));
    EXPECT_FALSE(answer.response);
    ASSERT_TRUE(answer.error && answer.error->errorCause);
    EXPECT_EQ(answer.error->errorCause->errorCode, "ZAVO_INTERNET_001");
    // Compared through the translation table, not with a fixed sentence, so the test holds
    // whatever language is in use.
    EXPECT_EQ(answer.error->errorCause->errorMessage,
              ZavoPackageLocalizations::getTranslation("error_unexpected_answer"));
    // The status and the raw body are both kept for diagnosis, since the message meant for the
    // user shows neither.
    EXPECT_EQ(answer.error->errorDebugMessage, "HTTP 403: Forbidden here");
}

// The faults lie at different depths: a module lacking fields, an incomplete module inside the
// full set, a parameter that does not decode, a text in place of a boolean, and a body that is not
// JSON at all. Each one must end in the same kind of failure, logged under the operation that was
// called.
TEST_F(ModuleServiceTest, ARecordThatDoesNotDecodeFailsTheCallUnderItsName)
{
    // Written by hand because moduleAnswer always supplies "enabled", which is left out here.
    const QByteArray noFlag = R"({"response": {"id": 5, "code": "FISH", "type": "PRODUCT",
        "parameters": {"id": 1}}})";
    // Each call is reduced to a QFuture<bool> by failedAsInternet, so operations with different
    // answer types fit one table. The installModule answer is the quoted text "true", which must
    // not be taken for the boolean true.
    const std::tuple<const char *, QByteArray, std::function<QFuture<bool>()>> cases[] = {
        {"getFishModule", noFlag, [] { return failedAsInternet(ModuleService::getFishModule()); }},
        {"getAllModules",
         R"({"response": {"fish": {"id": 5}}})",
         [] { return failedAsInternet(ModuleService::getAllModules()); }},
        {"updateB2bModule",
         moduleAnswer("B2B", R"({"id": 1, "limitDeliveryDate": 3})"),
         [] { return failedAsInternet(ModuleService::updateB2bModule({})); }},
        {"installModule",
         envelope(R"("true")"),
         [] { return failedAsInternet(ModuleService::installModule("FISH")); }},
        {"getCustomsModule",
         "not json",
         [] { return failedAsInternet(ModuleService::getCustomsModule()); }},
    };
    for (const auto &[operation, answer, call] : cases) {
        SCOPED_TRACE(operation);
        // Lives for one turn of the loop, so lines logged by an earlier operation are not counted
        // in this one.
        LogCapture log;
        server.enqueueJson(200, answer);
        // The status is 200 in each case, so the failure can come only from reading the body.
        EXPECT_TRUE(finished(call()));
        const QStringList lines = log.linesStartingWith("[APP] ");
        // Exactly one line: a failure logged at two levels would give two, and a silent one none.
        // It also makes first() below valid.
        ASSERT_EQ(lines.size(), 1);
        // The operation's name is part of the prefix, so a call that logs under a neighbour's name
        // fails. The exception's text after the tab is left free.
        EXPECT_TRUE(lines.first().startsWith(QString("[APP] ModuleService ") + operation
                                             + " exception:\n\t"))
            << lines.first().toStdString();
    }
}

} // namespace
