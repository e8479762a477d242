// The inventory service: every operation's verb, path, query and body, the
// ten-minute wait of preparation and termination, and the replies it decodes.
#include "services/inventory/inventory_service.h"

#include "api_test_fixture.h"
#include "helpers/service_call.h"
#include "log_capture.h"
#include "refusers_fixtures.h"
#include "timeout_recorder.h"

#include <nlohmann/json.hpp>

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

// The smallest record the tests accept as an inventory; the failing reply in the last test drops
// header, headerChrono and status from it.
const QByteArray kInventory = R"({"id": 5, "header": "INV00005", "headerChrono": 5,
    "date": "2026-12-01T08:30:00", "status": "S", "warehouseId": 2})";
const QByteArray kInventoryLine = R"({"id": 9, "productId": 3, "productCode": "BEURRE", "lotId": 4,
    "buyUnitId": 1, "buyUnitCode": "KG", "buyUnitBase": "W", "box": 0, "unit": 0, "weight": 3,
    "volume": 0, "theoreticalBox": 0, "theoreticalUnit": 0, "theoreticalWeight": 4.5,
    "theoreticalVolume": 0})";
const QByteArray kMovement = R"({"id": 11, "entryDate": "2026-12-01T09:00:00", "productId": 3,
    "box": 0, "unit": 0, "weight": 3, "volume": 0, "unitId": 1})";
const QByteArray kSelected = R"({"id": 2, "headerId": 5, "productId": 3})";

// Encodes a record the way the models do, so a row that uses it checks that the record given is
// the one sent. The key names and number forms are spelled out only in the rows with literal JSON,
// selectProducts and addMovement.
QByteArray inventoryBody(const auto &record)
{
    return QByteArray::fromStdString(json::encode(record).dump());
}

class InventoryServiceTest : public ApiTestFixture
{
public:
    // Lets the request table wait for a row's future through the fixture it is given.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

TEST_F(InventoryServiceTest, RequestsMatchTheirTable)
{
    InventoryFilter filter;
    filter.page = 1;
    filter.take = 13;
    filter.sortBy = {{"date", "DESC"}};
    // A fixed moment instead of the current time. The call and the expected body are both built
    // from this one constant, so they agree on every run.
    const InventoryCreate create{ZavoDateTime::fromLocalMicros(0), 2};
    InventoryProductFilter selected;
    selected.inventoryId = 5;
    // isSelection is not set here but is expected as true, so a selection adds products unless
    // told otherwise. The category, supplier and product criteria stay null beside all.
    SelectionInventory selection;
    selection.inventoryId = 5;
    selection.all = true;
    InventoryDetailFilter lines;
    lines.inventoryId = 5;
    InventoryMovementFilter movements;
    movements.inventoryId = 5;
    // By position: inventory 5, product 3, no lot, then box 0, unit 2, weight 0, volume 0 and unit
    // id 1. The quantities go out as decimals (2.0) and the ids as whole numbers, which the
    // literal body in the addMovement row fixes.
    const InventoryMovementCreate entry{5, 3, std::nullopt, 0, 2, 0, 0, 1};
    // The two deletions, of an inventory and of a movement, send their id twice, in the query and
    // as the whole body. Preparation and termination are POST requests with their parameters in
    // the query and an empty body. Termination has two rows because only_reprepare must be written
    // out when it is false too.
    runRequestCases(
        *this,
        server,
        {
            {"searchInventory", [filter] { return hasPayload(InventoryService::searchInventory(filter)); },
             page(kInventory), "POST", "/Inventory/Search", "", inventoryBody(filter)},
            {"getInventoryById", [] { return hasPayload(InventoryService::getInventoryById(5)); },
             envelope(kInventory), "GET", "/Inventory/GetById", "id=5", ""},
            {"createInventory", [create] { return hasPayload(InventoryService::createInventory(create)); },
             envelope(kInventory), "POST", "/Inventory/New", "", inventoryBody(create)},
            {"deleteInventory", [] { return hasPayload(InventoryService::deleteInventory(5)); },
             envelope("true"), "DELETE", "/Inventory/Delete", "id=5", "5"},
            {"prepareInventory", [] { return hasPayload(InventoryService::prepareInventory(5)); },
             envelope("true"), "POST", "/Inventory/Prepare", "inventory_id=5", ""},
            {"terminateInventory", [] { return hasPayload(InventoryService::terminateInventory(5, false)); },
             envelope("true"), "POST", "/Inventory/Terminate", "inventory_id=5&only_reprepare=false", ""},
            {"reprepareInventory", [] { return hasPayload(InventoryService::terminateInventory(5, true)); },
             envelope("true"), "POST", "/Inventory/Terminate", "inventory_id=5&only_reprepare=true", ""},
            {"getSelectedProducts", [selected] { return hasPayload(InventoryService::getSelectedProducts(selected)); },
             page(kSelected), "POST", "/Inventory/Product/GetSelected", "", inventoryBody(selected)},
            {"selectProducts", [selection] { return hasPayload(InventoryService::selectProducts(selection)); },
             envelope("true"), "PUT", "/Inventory/Product/Select", "",
             R"({"inventoryId":5,"isSelection":true,"all":true,"categoryId":null,"familyId":null,)"
             R"("subFamilyId":null,"supplierId":null,"brandId":null,"productIds":null})"},
            {"getInventoryDetails", [lines] { return hasPayload(InventoryService::getInventoryDetails(lines)); },
             page(kInventoryLine), "POST", "/Inventory/Detail/Search", "", inventoryBody(lines)},
            {"searchInventoryMovements", [movements] { return hasPayload(InventoryService::searchInventoryMovements(movements)); },
             page(kMovement), "POST", "/Inventory/Movement/Search", "", inventoryBody(movements)},
            {"addMovement", [entry] { return hasPayload(InventoryService::addMovement(entry)); },
             envelope(kMovement), "POST", "/Inventory/Movement/Add", "",
             R"({"inventoryId":5,"productId":3,"lotId":null,"box":0.0,"unit":2.0,"weight":0.0,"volume":0.0,"unitId":1})"},
            {"removeMovement", [] { return hasPayload(InventoryService::removeMovement(11)); },
             envelope("true"), "DELETE", "/Inventory/Movement/Remove", "movement_id=11", "11"},
            {"addMovementToDetailWithoutMovement", [] { return hasPayload(InventoryService::addMovementToDetailWithoutMovement(5)); },
             envelope("true"), "POST", "/Inventory/Movement/AddToDetailWithoutMovement", "inventory_id=5", ""},
        });
}

TEST_F(InventoryServiceTest, PreparationAndTerminationWaitTenMinutes)
{
    // Has to exist before the calls whose waiting times it reports; lastSeconds() is read after
    // each call, before the next one replaces the value.
    TimeoutRecorder timeouts;
    server.enqueueJson(200, envelope("true"));
    EXPECT_TRUE(finished(hasPayload(InventoryService::prepareInventory(5))));
    EXPECT_EQ(timeouts.lastSeconds(), 600);
    server.enqueueJson(200, envelope("true"));
    EXPECT_TRUE(finished(hasPayload(InventoryService::terminateInventory(5, true))));
    EXPECT_EQ(timeouts.lastSeconds(), 600);
    // An ordinary request made last shows that the ten minutes belong to the two long operations
    // alone: the wait is back at 15 seconds and has not stuck to the service.
    server.enqueueJson(200, envelope(kInventory));
    EXPECT_TRUE(finished(hasPayload(InventoryService::getInventoryById(5))));
    EXPECT_EQ(timeouts.lastSeconds(), 15);
}

TEST_F(InventoryServiceTest, RepliesDecodeAndBadOnesFailWithTheOperationsName)
{
    // A page without rows is a normal answer: the response is present and its list is empty, so
    // callers need not treat it as a failure.
    server.enqueueJson(200, envelope(R"({"totalListCount": 0, "dataList": []})"));
    const auto empty = finished(InventoryService::searchInventory({}));
    ASSERT_TRUE(empty.response);
    EXPECT_TRUE(empty.response->dataList.isEmpty());

    // A null payload gives an envelope with neither a response nor an error. Testing only for an
    // error would take it for a success, so a caller has to test the response as well.
    server.enqueueJson(200, envelope("null"));
    const auto nothing = finished(InventoryService::prepareInventory(5));
    EXPECT_FALSE(nothing.response);
    EXPECT_FALSE(nothing.error);

    // Both replies are valid JSON with required keys missing. The second row shows that the log
    // name need not be the method's name: a failure of getInventoryDetails is logged as
    // searchInventoryDetails, so renaming either one does not change the other.
    const std::tuple<const char *, QByteArray, std::function<QFuture<bool>()>> cases[] = {
        {"getInventoryById", envelope(R"({"id": 5, "date": "2026-12-01T08:30:00", "warehouseId": 2})"),
         [] { return failedAsInternet(InventoryService::getInventoryById(5)); }},
        {"searchInventoryDetails", page(R"({"id": 9, "productId": 3})"),
         [] { return failedAsInternet(InventoryService::getInventoryDetails({})); }},
    };
    for (const auto &[operation, answer, call] : cases) {
        SCOPED_TRACE(operation);
        // Opened anew for each row and before the call, so the single line expected below can only
        // come from this row.
        LogCapture log;
        server.enqueueJson(200, answer);
        EXPECT_TRUE(finished(call()));
        // Other log lines are filtered out first; the size is asserted before first() is used,
        // since an empty list has no first line.
        const QStringList lines = log.linesStartingWith("[APP] ");
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.first().startsWith(QString("[APP] InventoryService ") + operation
                                             + " exception:\n\t"));
    }
}

} // namespace
