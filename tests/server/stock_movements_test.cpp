#include "arrivals_test_support.h"

namespace zavo::server::testing {
namespace {

// The demo folder: lot 70 (tuna) has 12 boxes / 120 kg in the customs
// warehouse DOUANE (4), of which the demo movements took 4 boxes / 40 kg to
// the fiscal warehouse FISC (3); lot 50 lies in MAIN (1) and COLD (2).
class StockMovementsTest : public ArrivalsTest
{
protected:
    static json line(long long lotId, double box, double weight)
    {
        return {{"lotId", lotId}, {"box", box}, {"unit", 0.0}, {"weight", weight}, {"volume", 0.0}};
    }

    static json creation(long long source, long long destination, const char *status, json lines)
    {
        return {{"warehouseSrcId", source},
                {"warehouseDstId", destination},
                {"date", "2026-12-17T00:00:00.000"},
                {"status", status},
                {"reason", ""},
                {"referenceDoc", ""},
                {"lines", std::move(lines)}};
    }

    static json change(long long id, const char *status, json lines = nullptr)
    {
        return {{"movementId", id},
                {"date", "2026-12-17T00:00:00.000"},
                {"reason", ""},
                {"referenceDoc", ""},
                {"status", status},
                {"lines", std::move(lines)}};
    }

    std::vector<json> movements(const json &criteria = json::object())
    {
        json filter{{"_Page", 1},
                    {"_Take", -1},
                    {"_SortBy", json::object()},
                    {"search", nullptr},
                    {"type", nullptr},
                    {"status", nullptr},
                    {"warehouse_src_id", nullptr},
                    {"warehouse_dst_id", nullptr},
                    {"date_from", nullptr},
                    {"date_to", nullptr}};
        filter.update(criteria);
        const json page = ok("POST", "/Stock/Movement/Search", filter);
        return page["dataList"].get<std::vector<json>>();
    }
};

TEST_F(StockMovementsTest, DemoFolderHoldsMovementsOfEachStatusConsistentWithTheStock)
{
    std::map<std::string, int> statuses;
    for (const auto &movement : movements())
        ++statuses[movement["status"].get<std::string>()];
    EXPECT_EQ(statuses,
              (std::map<std::string, int>{{"CANCELLED", 1}, {"CONFIRMED", 1}, {"DRAFT", 2}}));
    expectNear(stockIn(70, 4)["totalBox"], 8, "customs warehouse after the confirmed clearance");
    expectNear(stockIn(70, 3)["totalWeight"], 40, "the cancelled one is back");
    EXPECT_EQ(movements({{"status", "DRAFT"}, {"warehouse_src_id", "4"}}).size(), 1u);
    EXPECT_EQ(movements({{"search", "DAE-2026-0113"}}).at(0)["status"], "CANCELLED");
    EXPECT_EQ(movements({{"date_from", "2026-02-05T00:00:00.000"}}).size(), 2u);
    EXPECT_EQ(send("POST", "/Stock/Movement/Search", {{"warehouse_src_id", "four"}}).status, 400);
}

TEST_F(StockMovementsTest, MovementsThatWouldCorruptTheStockAreRefused)
{
    const long long draft = ok("POST",
                               "/Stock/Movement/New",
                               creation(4, 3, "DRAFT", json::array({line(70, 2, 20)})))["id"];
    const long long confirmed = ok("POST",
                                   "/Stock/Movement/New",
                                   creation(4, 1, "CONFIRMED", json::array({line(70, 1, 10)})))["id"];
    json moved = change(draft, "DRAFT", json::array({line(70, 2, 20)}));
    moved["warehouseDstId"] = 1;
    json relinedConfirmed = change(confirmed, "CONFIRMED", json::array({line(70, 1, 5)}));

    struct Case
    {
        const char *what;
        const char *method;
        const char *path;
        json body;
        int status;
        const char *code;
    };
    const Case cases[] = {
        {"more boxes than the lot holds there",
         "POST",
         "/Stock/Movement/New",
         creation(4, 3, "CONFIRMED", json::array({line(70, 8, 70)})),
         409,
         "NOT_ENOUGH_STOCK"},
        {"more weight than the lot holds there, as a draft too",
         "POST",
         "/Stock/Movement/New",
         creation(4, 3, "DRAFT", json::array({line(70, 1, 500)})),
         409,
         "NOT_ENOUGH_STOCK"},
        {"no line with a quantity",
         "POST",
         "/Stock/Movement/New",
         creation(4, 3, "DRAFT", json::array({line(70, 0, 0)})),
         409,
         "NO_QUANTITY"},
        {"no line at all",
         "POST",
         "/Stock/Movement/New",
         creation(4, 3, "CONFIRMED", json::array()),
         409,
         "NO_QUANTITY"},
        {"a negative quantity",
         "POST",
         "/Stock/Movement/New",
         creation(4, 3, "DRAFT", {line(70, -1, 0), line(50, 0, 1)}),
         400,
         "VALUE_OUT_OF_RANGE"},
        {"one lot on two lines",
         "POST",
         "/Stock/Movement/New",
         creation(4, 3, "DRAFT", {line(70, 1, 0), line(70, 1, 0)}),
         400,
         "INVALID_REQUEST"},
        {"the same warehouse twice",
         "POST",
         "/Stock/Movement/New",
         creation(4, 4, "DRAFT", json::array({line(70, 1, 10)})),
         409,
         "SAME_WAREHOUSE"},
        {"another warehouse for a saved movement",
         "PUT",
         "/Stock/Movement/Update",
         moved,
         409,
         "MOVEMENT_WAREHOUSES"},
        {"new lines for a confirmed movement",
         "PUT",
         "/Stock/Movement/Update",
         relinedConfirmed,
         409,
         "MOVEMENT_NOT_DRAFT"},
        {"a draft cancelled",
         "PUT",
         "/Stock/Movement/Update",
         change(draft, "CANCELLED"),
         409,
         "MOVEMENT_STATUS"},
    };
    for (const Case &c : cases) {
        const Answer answer = send(c.method, c.path, c.body);
        EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.body.dump();
        EXPECT_EQ(answer.cause(), c.code) << c.what << ": " << answer.body.dump();
    }
    expectNear(stockIn(70, 4)["totalBox"], 7, "only the confirmed movement moved stock");
    expectNear(stockIn(70, 3)["totalBox"], 4, "refusals moved nothing");
}

// Cancelling takes the goods back from the destination, which must still
// hold them: once they were moved on, the cancel is refused and nothing moves.
TEST_F(StockMovementsTest, CancellingNeedsTheGoodsStillInTheDestination)
{
    const long long first = ok("POST",
                               "/Stock/Movement/New",
                               creation(4, 3, "CONFIRMED", json::array({line(70, 5, 50)})))["id"];
    expectNear(stockIn(70, 3)["totalBox"], 9, "5 boxes arrived in the fiscal warehouse");
    ok("POST", "/Stock/Movement/New", creation(3, 1, "CONFIRMED", json::array({line(70, 9, 90)})));
    const Answer refused = send("PUT", "/Stock/Movement/Update", change(first, "CANCELLED"));
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused.cause(), "NOT_ENOUGH_STOCK");
    expectNear(stockIn(70, 4)["totalBox"], 3, "the refused cancel moved nothing back");
    EXPECT_EQ(ok("GET",
                 "/Stock/Movement/GetById",
                 nullptr,
                 {{"id", std::to_string(first)}})["status"],
              "CONFIRMED");
}

TEST_F(StockMovementsTest, AMovementCountsWhatItMovesOnBothRowsAndItsCancelTakesItBack)
{
    const auto stored = [this](long long lotId, long long warehouseId) {
        for (const json &row : engine.state().store.all("Stock"))
            if (row["lotId"] == lotId && row["warehouseId"] == warehouseId)
                return row;
        return json::object();
    };
    const auto figure = [](const json &row, const char *key) { return row.value(key, json(0.0)).get<double>(); };
    const json sourceBefore = stored(70, 4);
    const json destinationBefore = stored(70, 3);
    const long long moved = ok("POST", "/Stock/Movement/New",
                               creation(4, 3, "CONFIRMED", json::array({line(70, 2, 20)})))["id"];
    struct Case
    {
        const char *what;
        json row;
        const json &before;
        const char *key;
        double grown;
    };
    const Case confirmed[] = {
        {"boxes out of customs", stored(70, 4), sourceBefore, "movementOutBox", 2},
        {"weight out of customs", stored(70, 4), sourceBefore, "movementOutWeight", 20},
        {"none in there", stored(70, 4), sourceBefore, "movementInBox", 0},
        {"boxes into the fiscal warehouse", stored(70, 3), destinationBefore, "movementInBox", 2},
        {"weight into the fiscal warehouse", stored(70, 3), destinationBefore, "movementInWeight", 20},
        {"nothing counted as received", stored(70, 3), destinationBefore, "arrivalBox", 0},
    };
    for (const Case &c : confirmed)
        expectNear(figure(c.row, c.key) - figure(c.before, c.key), c.grown, c.what);
    ok("PUT", "/Stock/Movement/Update", change(moved, "CANCELLED"));
    for (const char *key : {"movementOutBox", "movementOutWeight", "totalBox"})
        expectNear(figure(stored(70, 4), key), figure(sourceBefore, key), key);
    for (const char *key : {"movementInBox", "movementInWeight", "totalBox"})
        expectNear(figure(stored(70, 3), key), figure(destinationBefore, key), key);
}

// A lot weighed at its receipt: 3 boxes of salmon, 17 kg, in the cold room
// (2). Boxes moved without their weight carry their share of the row's kilos,
// the last box all that is left even when its line says less, so the cold
// room never keeps kilos without boxes; a cancel takes back what moved.
TEST_F(StockMovementsTest, BoxesMovedCarryTheirShareOfTheLotsKilos)
{
    const json receipt = document(9, "O");
    json body = newLine(receipt["id"], 1, "C", 3, 0, 17, 9.5, 2);
    body.erase("lotId");
    body.erase("remainder");
    body["supplierLot"] = "";
    body["fiscalStatus"] = "STANDARD";
    const long long lotId = ok("POST", "/Arrival/Detail/New", body)["lotId"];
    const auto figure = [this, lotId](long long warehouse, const char *key) {
        const json row = stockIn(lotId, warehouse);
        return row.is_object() ? row[key].get<double>() : 0.0;
    };
    struct Case
    {
        const char *what;
        double box, weight;
        double coldBoxes, coldWeight;
    };
    const Case cases[] = {
        {"a box without its weight", 1, 0, 2, 17 - 17.0 / 3},
        {"the last two boxes, one box's weight said", 2, 5, 0, 0},
    };
    std::vector<long long> moved;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        moved.push_back(ok("POST",
                           "/Stock/Movement/New",
                           creation(2, 1, "CONFIRMED", json::array({line(lotId, c.box, c.weight)})))["id"]);
        expectNear(figure(2, "totalBox"), c.coldBoxes, "boxes left in the cold room");
        expectNear(figure(2, "totalWeight"), c.coldWeight, "kilos left in the cold room");
    }
    expectNear(figure(1, "totalWeight"), 17, "every kilo in the main warehouse");
    ok("PUT", "/Stock/Movement/Update", change(moved.back(), "CANCELLED"));
    expectNear(figure(2, "totalBox"), 2, "boxes back");
    expectNear(figure(2, "totalWeight"), 17 - 17.0 / 3, "their kilos back");
}

TEST_F(StockMovementsTest, DraftLinesAreReplacedKeepingTheirIdentifiers)
{
    const json draft = ok("POST", "/Stock/Movement/New", creation(1, 2, "DRAFT", json::array({line(50, 1, 4)})));
    const long long lineId = draft["lines"][0]["id"];
    json kept = line(50, 2, 8);
    kept["id"] = lineId;
    json added = line(20, 1, 3);
    added["id"] = 0;
    const json saved = ok("PUT",
                          "/Stock/Movement/Update",
                          change(draft["id"], "CONFIRMED", {kept, added}));
    ASSERT_EQ(saved["lines"].size(), 2u);
    EXPECT_EQ(saved["lines"][0]["id"], lineId);
    EXPECT_NE(saved["lines"][1]["id"], 0);
    EXPECT_EQ(saved["sourceWarehouse"]["code"], "MAIN");
    EXPECT_EQ(saved["destinationWarehouse"]["code"], "COLD");
    expectNear(stockIn(20, 1)["totalBox"], 3, "the added line moved too");
}

TEST_F(StockMovementsTest, WarehousesAreCreatedRenamedAndDeletedUnlessInUse)
{
    const json created = ok("POST",
                            "/Stock/Warehouse/New",
                            {{"code", "QUAI-2"}, {"name", ""}, {"warehouseType", "E1"}});
    EXPECT_EQ(created["name"], "");
    EXPECT_EQ(created["aisles"], json::array());
    const std::string id = std::to_string(created["id"].get<long long>());
    for (const json &body : {json{{"code", "QUAI-2"}, {"name", "x"}, {"warehouseType", "E1"}},
                             json{{"code", "QUAI 3"}, {"name", "x"}, {"warehouseType", "E1"}},
                             json{{"code", "QUAI3"}, {"name", "x"}, {"warehouseType", "E3"}}})
        EXPECT_NE(send("POST", "/Stock/Warehouse/New", body).status, 200) << body.dump();

    const json renamed
        = ok("PUT",
             "/Stock/Warehouse/Update",
             {{"warehouseId", created["id"]}, {"name", "Quai"}, {"aisles", json::array()}});
    EXPECT_EQ(renamed["name"], "Quai");
    EXPECT_EQ(renamed["warehouseType"], "E1");

    ok("DELETE", "/Stock/Warehouse/Delete", created["id"], {{"id", id}});
    EXPECT_EQ(send("GET", "/Stock/Warehouse/GetById", nullptr, {{"id", id}}).status, 404);
    for (const char *used : {"2", "3"}) {
        const Answer refused
            = send("DELETE", "/Stock/Warehouse/Delete", std::stoi(used), {{"id", used}});
        EXPECT_EQ(refused.status, 409) << "warehouse " << used << " holds stock";
    }
}

// Aisles and locations are value-list items; the warehouse stores their
// order, and answers items added since at the end of the route.
TEST_F(StockMovementsTest, TheRouteKeepsTheSavedOrderOfAislesAndLocations)
{
    const json aisle = ok("POST",
                          "/ValueList/New",
                          {{"code", "A"}, {"name", "Allée A du quai"}, {"dependanceId", 3}},
                          {{"list_identifier", "STOCK_AISLE"}});
    EXPECT_EQ(aisle["dependanceId"], 3) << "aisle codes are unique within their warehouse only";
    json warehouse = ok("GET", "/Stock/Warehouse/GetById", nullptr, {{"id", "3"}});
    ASSERT_EQ(warehouse["aisles"].size(), 2u);
    EXPECT_EQ(warehouse["aisles"][1]["code"], "A") << "a new aisle comes last";

    json reversed = json::array();
    for (auto it = warehouse["aisles"].rbegin(); it != warehouse["aisles"].rend(); ++it) {
        json one = *it;
        auto &locations = one["locations"];
        std::reverse(locations.begin(), locations.end());
        reversed.push_back(one);
    }
    ok("PUT",
       "/Stock/Warehouse/Update",
       {{"warehouseId", 3}, {"name", warehouse["name"]}, {"aisles", reversed}});
    warehouse = ok("GET", "/Stock/Warehouse/GetById", nullptr, {{"id", "3"}});
    EXPECT_EQ(warehouse["aisles"][0]["code"], "A");
    EXPECT_EQ(warehouse["aisles"][0]["position"], 1);
    EXPECT_EQ(warehouse["aisles"][1]["locations"][0]["code"], "C-02");

    json foreign = reversed;
    foreign[0]["locations"] = json::array({{{"id", 113}}});
    EXPECT_EQ(send("PUT",
                   "/Stock/Warehouse/Update",
                   {{"warehouseId", 3}, {"name", "x"}, {"aisles", foreign}})
                  .status,
              409)
        << "a location of another aisle";
    EXPECT_EQ(send("POST",
                   "/ValueList/New",
                   {{"code", "Z"}, {"dependanceId", 987}},
                   {{"list_identifier", "STOCK_AISLE"}})
                  .status,
              400)
        << "an aisle needs an existing warehouse";
}

} // namespace
} // namespace zavo::server::testing
