// The waste declaration service: each operation's verb, path, query and body
// (the list's first search exactly, the delete's identifier twice), and the
// replies it decodes or refuses with the operation's name in the log.
#include "services/waste/waste_service.h"

#include "api_test_fixture.h"
#include "log_capture.h"
#include "refusers_fixtures.h"

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

const QByteArray kDeclaration = R"({"declarationChrono": 7, "declarationCode": "DEC00007",
    "declarationDate": "2026-03-02T10:15:00", "status": "DRAFT", "warehouseId": 1,
    "warehouseCode": "MAIN", "totalWasteValue": 0, "totalWasteBox": 0, "totalWasteUnit": 0,
    "totalWasteWeight": 0, "totalWasteVolume": 0, "details": []})";

class WasteServiceTest : public ApiTestFixture
{
public:
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

TEST_F(WasteServiceTest, RequestsMatchTheirTable)
{
    WasteDeclarationFilters first;
    first.page = 1;
    first.take = 14;
    first.sortBy = SortBy{{"declaration_code", "DESC"}};
    WasteDeclarationCreate create;
    create.declarationDate = ZavoDateTime::local(2026, 3, 2, 10, 15);
    create.warehouseId = 2;
    WasteDeclarationUpdate update;
    update.declarationId = 7;
    update.status = "VALIDATED";
    update.declarationDate = ZavoDateTime::local(2026, 3, 2, 10, 15);
    runRequestCases(
        *this,
        server,
        {
            {"searchDeclarations", [first] { return hasPayload(WasteService::searchDeclarations(first)); },
             page(kDeclaration), "POST", "/Waste/Declaration/Search", "",
             R"({"search":null,"status":null,"warehouse_id":null,"product_id":null,)"
             R"("waste_type_id":null,"date_from":null,"date_to":null,"_Page":1,"_Take":14,)"
             R"("_SortBy":{"declaration_code":"DESC"}})"},
            {"getDeclarationById", [] { return hasPayload(WasteService::getDeclarationById(7)); },
             envelope(kDeclaration), "GET", "/Waste/Declaration/GetById", "id=7", ""},
            {"createDeclaration", [create] { return hasPayload(WasteService::createDeclaration(create)); },
             envelope(kDeclaration), "POST", "/Waste/Declaration/New", "",
             R"({"declarationDate":"2026-03-02T10:15:00.000","warehouseId":2,"remark":null,"details":[]})"},
            {"updateDeclaration", [update] { return hasPayload(WasteService::updateDeclaration(update)); },
             envelope(kDeclaration), "PUT", "/Waste/Declaration/Update", "",
             R"({"declarationId":7,"status":"VALIDATED","declarationDate":"2026-03-02T10:15:00.000",)"
             R"("remark":null,"details":[]})"},
            {"deleteDeclaration", [] { return hasPayload(WasteService::deleteDeclaration(7)); },
             envelope("true"), "DELETE", "/Waste/Declaration/Delete", "id=7", "7"},
        });
}

TEST_F(WasteServiceTest, ADeclarationWithoutItsLinesFailsWithTheOperationsName)
{
    const std::tuple<const char *, QByteArray, std::function<QFuture<bool>()>> cases[] = {
        {"getDeclarationById",
         envelope(R"({"declarationChrono": 7, "declarationCode": "DEC00007",
            "declarationDate": "2026-03-02T10:15:00", "status": "DRAFT", "warehouseId": 1,
            "warehouseCode": "MAIN", "totalWasteValue": 0, "totalWasteBox": 0, "totalWasteUnit": 0,
            "totalWasteWeight": 0, "totalWasteVolume": 0})"),
         [] { return failedAsInternet(WasteService::getDeclarationById(7)); }},
        {"searchDeclarations", page(R"({"declarationChrono": 7})"),
         [] { return failedAsInternet(WasteService::searchDeclarations({})); }},
    };
    for (const auto &[operation, answer, call] : cases) {
        SCOPED_TRACE(operation);
        LogCapture log;
        server.enqueueJson(200, answer);
        EXPECT_TRUE(finished(call()));
        const QStringList lines = log.linesStartingWith("[APP] ");
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.first().startsWith(QString("[APP] WasteService ") + operation
                                             + " exception:\n\t"));
    }
}

} // namespace
