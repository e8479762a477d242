// Warehouses with their preparation route, and stock movements.
#include "models/json/json_fwd.h"
#include "models/stock/movement.h"
#include "models/stock/warehouse.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::decodeOrdered;
using zavo::json::encode;

TEST(WarehouseRecords, RouteDefaultsAndEquality)
{
    // The name and aisles are absent, so they are written as a blank text and an empty list, while
    // the missing creation stamps are written as null.
    const auto bare = decode<zavo::Warehouse>(
        nlohmann::json::parse(R"({"id": 2, "code": "DRY", "warehouseType": "X9"})"));
    EXPECT_EQ(
        encode(bare).dump(),
        R"({"id":2,"createDate":null,"createUser":null,"code":"DRY","name":"","warehouseType":"X9","aisles":[]})");
    // An unknown type code is its own label, so X9 passes through, while E2 has a label of its
    // own.
    EXPECT_EQ(zavo::warehouseTypeLabel(bare.warehouseType), "X9");
    EXPECT_EQ(zavo::warehouseTypeLabel("E2"), "Douanier");

    // The two aisles cover opposite cases: the first has a position written as 2.0 and an inactive
    // location, the second a null list of locations.
    const auto routed = decode<zavo::Warehouse>(
        nlohmann::json::parse(R"({"id": 1, "code": "MAIN", "warehouseType": "E1",
        "aisles": [{"id": 5, "code": "A1", "position": 2.0, "locations": [{"id": 9, "code": "L1", "actif": false}]},
                   {"id": 6, "code": "A2", "locations": null}]})"));
    ASSERT_EQ(routed.aisles.size(), 2);
    EXPECT_EQ(routed.aisles[0].position, 2);
    // A missing actif counts as true, so a record is inactive only when the answer says so, as for
    // location L1.
    EXPECT_TRUE(routed.aisles[0].actif);
    EXPECT_FALSE(routed.aisles[0].locations[0].actif);
    EXPECT_EQ(routed.aisles[0].locations[0].name, "");
    EXPECT_TRUE(routed.aisles[1].locations.isEmpty());
    // encode gives ordered JSON while decode takes the plain kind, hence the conversion. Nothing
    // that equality compares may be lost on the way.
    EXPECT_EQ(decode<zavo::Warehouse>(nlohmann::json(encode(routed))), routed);

    zavo::WarehouseAisle inactive = routed.aisles[0];
    inactive.actif = false;
    // Equality of aisles ignores actif but looks into the locations, where a changed position is
    // enough to make them differ.
    EXPECT_EQ(inactive, routed.aisles[0]);
    inactive.locations[0].position = 1;
    EXPECT_NE(inactive, routed.aisles[0]);

    const auto filter = decode<zavo::WarehouseFilter>(nlohmann::json::object());
    EXPECT_EQ(filter.page, 0);
    EXPECT_EQ(filter.take, -1);
    EXPECT_FALSE(filter.warehouseTypes);
    zavo::WarehouseFilter typed;
    typed.warehouseTypes = QList<QString>{"E1"};
    EXPECT_EQ(
        encode(typed).dump(),
        R"({"_Page":0,"_Take":-1,"_SortBy":null,"search":null,"warehouse_types":["E1"],"lots":null})");
    // decodeOrdered reads the ordered output directly, without the conversion used above.
    EXPECT_EQ(decodeOrdered<zavo::WarehouseFilter>(encode(typed)), typed);
    EXPECT_THROW(decode<zavo::WarehouseFilter>(nlohmann::json{{"lots", nlohmann::json::array({1})}}),
                 DecodeError);
}

TEST(MovementRecords, LinesRequiredAndEqualityWithoutNestedRecords)
{
    nlohmann::json movement = nlohmann::json::parse(
        R"({"id": 3, "chrono": 3, "code": "MV-3", "type": "TRANSFER", "status": "DRAFT",
        "warehouseSrcId": 1, "warehouseSrcCode": "MAIN", "warehouseDstId": 2, "warehouseDstCode": "E1",
        "movementDate": "2026-03-02T08:00:00", "lines": [{"id": 1, "headerId": 3, "lotId": 31, "lotCode": "L-7",
        "productId": 7, "productCode": "SAUM01", "box": 1, "unit": 0, "weight": 5.2, "volume": 0}]})");
    const auto read = decode<zavo::MovementHeader>(movement);
    EXPECT_EQ(read.lines.size(), 1);
    // Eleven keys came in and nineteen go out, so absent ones are written too.
    EXPECT_EQ(encode(read).size(), 19u);
    zavo::MovementHeader other = read;
    // The header id, the nested warehouse and the line id are outside equality. A line weight
    // moving from 5.2 to 5.3 is not.
    other.id = 4;
    other.sourceWarehouse = zavo::Warehouse{};
    other.lines[0].id = 8;
    EXPECT_EQ(other, read);
    other.lines[0].weight = 5.3;
    EXPECT_NE(other, read);

    // A movement may have no lines, but the list itself must be there.
    nlohmann::json emptyLines = movement;
    emptyLines["lines"] = nlohmann::json::array();
    EXPECT_TRUE(decode<zavo::MovementHeader>(emptyLines).lines.isEmpty());
    for (const char *key : {"lines", "movementDate"}) {
        nlohmann::json missing = movement;
        missing.erase(key);
        EXPECT_THROW(decode<zavo::MovementHeader>(missing), DecodeError) << key;
    }

    // Unset lines are sent as null, not as an empty list, and the blank texts keep their keys.
    const zavo::MovementHeaderUpdate confirmed{3,
                                               zavo::ZavoDateTime::local(2026, 3, 2),
                                               "",
                                               "",
                                               "CONFIRMED",
                                               std::nullopt};
    EXPECT_EQ(encode(confirmed).dump(),
              R"({"movementId":3,"date":"2026-03-02T00:00:00.000","reason":"",)"
              R"("referenceDoc":"","status":"CONFIRMED","lines":null})");
}

} // namespace
