// The manufacturing service: each operation's verb, path, query and body, and
// answers that fail the records' decoding rules.
#include "services/manufacturing/manufacturing_service.h"

#include "api_test_fixture.h"
#include "log_capture.h"
#include "refusers_fixtures.h"

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

// Serves as the order in the answers expected to succeed, alone in an envelope or as the one
// record of a page. Its null "manufacturingBomId" and empty lists must therefore be accepted by
// the decoding.
const QByteArray kOrder = R"({"id": 42, "production": "PR000042", "productionChrono": 42,
    "manufacturingBomId": null, "status": "D", "inputs": [], "outputs": []})";
const QByteArray kRecipe = R"({"id": 95, "code": "SAUMON2", "name": "Saumon", "inputs": [],
    "outputs": []})";

// Gives the request table a fixture whose waiting can be called from outside.
class ManufacturingServiceTest : public ApiTestFixture
{
public:
    // Public, so that runRequestCases, which is handed the fixture as *this, can wait for the
    // calls of its rows. It takes QFuture<bool> because each row reduces its answer to a yes or
    // no, whatever the record's type.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

// Each row gives, in order, the operation's name, the call, the answer queued for it, then the
// verb, path, query and body expected. The fields stand by position, and the last ones are all
// texts, so two of them swapped would still compile.
TEST_F(ManufacturingServiceTest, RequestsMatchTheirTable)
{
    // Only the fields set here appear in the search body, with an empty SortBy written as {}. The
    // bodies of a creation or an update differ: they write unset fields as null.
    ManufacturingProductionFilter filter;
    filter.page = 2;
    filter.take = 10;
    filter.sortBy = SortBy{};
    // Two fields are set, yet the expected body names the others too, as null or as empty lists. A
    // field added to the record therefore changes this row.
    ManufacturingProductionUpdate update;
    update.productionId = 42;
    update.status = QStringLiteral("P");
    ManufacturingBomCreate recipe;
    recipe.code = QStringLiteral("SAUMON2");
    recipe.name = QStringLiteral("Saumon");
    runRequestCases(
        *this,
        server,
        {
            {"getProductions",
             [filter] { return hasPayload(ManufacturingService::getProductions(filter)); },
             page(kOrder),
             "POST",
             "/Manufacturing/Production/Search",
             "",
             R"({"_Page":2,"_Take":10,"_SortBy":{}})"},
            {"getProduction",
             [] { return hasPayload(ManufacturingService::getProduction(42)); },
             envelope(kOrder),
             "GET",
             "/Manufacturing/Production/GetById",
             "id=42",
             ""},
            {"getProductionByLotId",
             [] { return hasPayload(ManufacturingService::getProductionByLotId(70)); },
             envelope(kOrder),
             "GET",
             "/Manufacturing/Production/GetByLotId",
             "lot_id=70",
             ""},
            {"createProduction",
             [] {
                 // create() starts an order with nothing filled in, which is sent as three nulls
                 // and two empty lists.
                 return hasPayload(ManufacturingService::createProduction(
                     ManufacturingProductionCreate::create()));
             },
             envelope(kOrder),
             "POST",
             "/Manufacturing/Production/New",
             "",
             R"({"manufacturingBomId":null,"plannedDate":null,"notes":null,"inputs":[],"outputs":[]})"},
            {"updateProduction",
             [update] { return hasPayload(ManufacturingService::updateProduction(update)); },
             envelope(kOrder),
             "PUT",
             "/Manufacturing/Production/Update",
             "",
             R"({"productionId":42,"manufacturingBomId":null,"status":"P","plannedDate":null,"notes":null,"inputs":[],"outputs":[]})"},
            {"deleteProduction",
             [] { return hasPayload(ManufacturingService::deleteProduction(42)); },
             envelope("true"),
             "DELETE",
             "/Manufacturing/Production/Delete",
             "id=42",
             "42"},
            {"createBom",
             [recipe] { return hasPayload(ManufacturingService::createBom(recipe)); },
             envelope(kRecipe),
             "POST",
             "/Manufacturing/Bom/New",
             "",
             R"({"code":"SAUMON2","name":"Saumon","inputs":[],"outputs":[]})"},
        });
    // Reads the request of the table's last row, createBom, which sends a JSON body. A row added
    // after it becomes the one checked here.
    EXPECT_EQ(server.requests().last().header("Content-Type"),
              QByteArray("application/json; charset=UTF-8"));
}

// The bad answers come with status 200, so it is the decoding and not the status that fails the
// call. One bad record is enough: the page's single order, or a line nested in an order's inputs,
// leaves the caller without any part of the answer.
TEST_F(ManufacturingServiceTest, AnswersThatBreakTheRecordsFailWhole)
{
    // std::function gives the lambdas one common type, as each lambda has a type of its own and
    // they could not share an array otherwise. In the last case the JSON is valid, but it holds
    // the text "yes" where a boolean is read.
    const std::tuple<const char *, QByteArray, std::function<QFuture<bool>()>> cases[] = {
        {"getProductions",
         page(R"({"id": 42, "production": "PR000042", "productionChrono": 42, "status": "D",
             "inputs": []})"),
         [] { return failedAsInternet(ManufacturingService::getProductions({})); }},
        {"getProduction",
         envelope(R"({"id": 42, "production": "PR1", "productionChrono": 1, "status": "D",
             "outputs": [], "inputs": [{"id": 1, "manufacturingProductionId": 42,
             "lineType": "COMPONENT", "boxActual": 0, "unitActual": 0, "weightActual": 0,
             "unit": 2.0}]})"),
         [] { return failedAsInternet(ManufacturingService::getProduction(42)); }},
        {"deleteProduction",
         envelope("\"yes\""),
         [] { return failedAsInternet(ManufacturingService::deleteProduction(42)); }},
    };
    for (const auto &[operation, answer, call] : cases) {
        SCOPED_TRACE(operation);
        // Made anew in each turn and before the call, so that the single line counted below
        // belongs to this operation.
        LogCapture log;
        server.enqueueJson(200, answer);
        EXPECT_TRUE(finished(call()));
        const QStringList lines = log.linesStartingWith("[APP] ");
        // One failure must be logged once; the check also protects first() below, which needs a
        // list that is not empty.
        ASSERT_EQ(lines.size(), 1);
        // Only the start of the line is compared, up to the line break and tab, because the
        // exception's own wording follows. For deleteProduction it is "[APP] ManufacturingService
        // deleteProduction exception:".
        EXPECT_TRUE(lines.first().startsWith(QString("[APP] ManufacturingService ") + operation
                                             + " exception:\n\t"));
    }
    // One record serves as both the error and its cause in the envelope below.
    const QByteArray notFound = R"({"errorCode": "NOT_FOUND", "errorMessage": "No order",
        "errorDescription": "", "errorDebugMessage": "ManufacturingProduction 7"})";
    server.enqueueJson(404,
                       R"({"response": null, "error": {"error": )" + notFound + R"(, "errorCause": )"
                           + notFound + R"(, "errorDebugMessage": "ManufacturingProduction 7"}})");
    // Unlike the answers above, this one decodes, so the caller gets the server's own code and no
    // exception is involved.
    const auto missing = finished(ManufacturingService::getProduction(7));
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->errorCause->errorCode, "NOT_FOUND");
}

} // namespace
