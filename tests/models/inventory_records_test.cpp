// Inventories, their lines, count entries and selection bodies: what a reply
// needs, what is written back, and which fields count for equality.
#include "models/inventory/inventory.h"
#include "models/inventory/inventory_detail.h"
#include "models/inventory/inventory_filter.h"
#include "models/inventory/inventory_selection.h"
#include "models/json/json_fwd.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;

// Holds the four required keys plus header and status, the two texts that may be left out.
const char *const kInventory = R"({"id": 5, "header": "INV00005", "headerChrono": 5,
    "date": "2026-12-01T08:30:00", "status": "P", "warehouseId": 2})";
// Has no isManual key, which must then read as false.
const char *const kMovement = R"({"id": 11, "createDate": "2026-12-01T09:00:00",
    "createUser": 1, "entryDate": "2026-12-01T09:00:00", "productId": 3, "box": 0, "unit": 0,
    "weight": 3, "volume": 0, "unitId": 1})";
// Has no movements key, and gives weight as a whole number next to a fractional theoreticalWeight,
// so both number forms reach real fields.
const char *const kLine = R"({"id": 9, "productId": 3, "productCode": "BEURRE", "lotId": 4,
    "buyUnitId": 1, "buyUnitCode": "KG", "buyUnitBase": "W", "box": 0, "unit": 0, "weight": 3,
    "volume": 0, "theoreticalBox": 0, "theoreticalUnit": 0, "theoreticalWeight": 4.5,
    "theoreticalVolume": 0})";

// Parses the text anew on each call, so removing a key never affects the shared fixture. Erasing a
// key that is not there does nothing, so a misspelt key would leave the fixture complete.
nlohmann::json inventoryWithout(const char *text, const char *key)
{
    nlohmann::json value = nlohmann::json::parse(text);
    value.erase(key);
    return value;
}

TEST(InventoryRecords, InventoryDefaultsItsTextsAndRequiresItsNumbers)
{
    // The helper takes text, so removing a second key means dumping the first result. The
    // temporary string lives until the end of the full expression, which keeps the pointer from
    // c_str() valid during the outer call.
    const auto bare = decode<zavo::Inventory>(inventoryWithout(inventoryWithout(kInventory, "header").dump().c_str(),
                                                      "status"));
    EXPECT_TRUE(bare.header.isEmpty());
    EXPECT_TRUE(bare.status.isEmpty());
    EXPECT_EQ(bare.headerChrono, 5);
    // Each pass removes one key from an otherwise complete inventory, so a throw can only come
    // from that key.
    for (const char *key : {"id", "headerChrono", "date", "warehouseId"})
        EXPECT_THROW(decode<zavo::Inventory>(inventoryWithout(kInventory, key)), DecodeError) << key;
}

TEST(InventoryRecords, LineWithoutMovementsWritesAnEmptyListAndReadsWholeQuantitiesAsReals)
{
    const auto line = decode<zavo::InventoryDetail>(nlohmann::json::parse(kLine));
    EXPECT_TRUE(line.movements.isEmpty());
    EXPECT_DOUBLE_EQ(line.weight, 3.0);
    EXPECT_DOUBLE_EQ(line.theoreticalWeight, 4.5);
    // The absent list is written as an empty array, not as null. Using at() also makes the test
    // fail if the key is not written, since it throws on a missing one.
    EXPECT_EQ(encode(line).at("movements"), nlohmann::json::array());
    for (const char *key : {"buyUnitId", "buyUnitCode", "theoreticalBox"})
        EXPECT_THROW(decode<zavo::InventoryDetail>(inventoryWithout(kLine, key)), DecodeError) << key;
}

TEST(InventoryRecords, MovementsDifferingOnlyInTheirCreationCompareEqual)
{
    const auto entry = decode<zavo::InventoryMovement>(nlohmann::json::parse(kMovement));
    EXPECT_FALSE(entry.isManual);
    auto later = entry;
    // Only the creation date and user change, so the two entries stay equal. The weight then goes
    // from 3 to 4, which does count.
    later.createDate.reset();
    later.createUser = 2;
    EXPECT_EQ(entry, later);
    later.weight = 4;
    EXPECT_NE(entry, later);
    EXPECT_THROW(decode<zavo::InventoryMovement>(inventoryWithout(kMovement, "entryDate")), DecodeError);
}

TEST(InventoryRecords, BodiesWriteEveryKeyInOrderNullsIncluded)
{
    // The criteria left unset here must still appear in the body as null, and the untouched all
    // flag as false.
    zavo::SelectionInventory removal;
    removal.inventoryId = 5;
    removal.isSelection = false;
    removal.productIds = QList<qint64>{3, 4};
    EXPECT_EQ(encode(removal).dump(),
              R"({"inventoryId":5,"isSelection":false,"all":false,"categoryId":null,)"
              R"("familyId":null,"subFamilyId":null,"supplierId":null,"brandId":null,)"
              R"("productIds":[3,4]})");
    // The values are given by position: inventory 5, product 3, no lot, then box 0, unit 2, weight
    // 0, volume 0 and unit id 1. Reordering the struct's fields would shift them without a compile
    // error wherever the types still convert.
    const zavo::InventoryMovementCreate entry{5, 3, std::nullopt, 0, 2, 0, 0, 1};
    // Quantities are reals and are written with a decimal point, 2 becoming 2.0, while ids stay
    // whole.
    EXPECT_EQ(encode(entry).dump(),
              R"({"inventoryId":5,"productId":3,"lotId":null,"box":0.0,"unit":2.0,)"
              R"("weight":0.0,"volume":0.0,"unitId":1})");
}

TEST(InventoryRecords, FiltersUseTheirKeysAndTextForm)
{
    const auto filter = decode<zavo::InventoryFilter>(nlohmann::json::parse(
        R"({"_Page": 2, "_Take": 13, "status": ["S", "P"], "date_from": "2026-01-01T00:00:00"})"));
    EXPECT_EQ(filter.page, 2);
    EXPECT_EQ(filter.take, 13);
    ASSERT_TRUE(filter.status);
    EXPECT_EQ(filter.status->size(), 2);
    ASSERT_TRUE(filter.dateFrom);
    // Plain nlohmann::json sorts its keys, so this part checks presence and not order. The date_to
    // key was never set and must be written all the same.
    const nlohmann::json written = encode(filter);
    EXPECT_TRUE(written.contains("date_from"));
    EXPECT_TRUE(written.contains("date_to"));
    EXPECT_TRUE(zavo::toString(filter).startsWith("InventoryFilter(page: "));
    // Paging alone is not enough for a product filter. The movement filter below decodes once it
    // has its inventoryId, with page and take falling back to 0 and -1.
    EXPECT_THROW(decode<zavo::InventoryProductFilter>(nlohmann::json::parse(R"({"_Page": 1})")),
                 DecodeError);
    const auto defaults = decode<zavo::InventoryMovementFilter>(
        nlohmann::json::parse(R"({"inventoryId": 5})"));
    EXPECT_EQ(defaults.page, 0);
    EXPECT_EQ(defaults.take, -1);
}

} // namespace
