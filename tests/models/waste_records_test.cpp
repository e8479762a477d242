// Waste declarations and their request bodies: what a reply needs, the deep
// copy, lines written with null nested records, the filters read back from the
// list's map, every line of an update sent with "detailId" 0, text forms.
#include "models/json/json_fwd.h"
#include "models/waste/waste_declaration.h"
#include "models/waste/waste_declaration_bodies.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;
using namespace zavo;

// The figures agree: 2.5 boxes at a cost of 4 make the line's waste value of 10, which is also the
// declaration's total. Whole numbers stand where reals are read and a real, 1.0, where an id is,
// and the line has no "label2", "product" or "lot".
const char *const kDeclaration = R"({"declarationChrono": 7, "declarationCode": "DEC00007",
    "declarationDate": "2026-03-02T10:15:00", "status": "DRAFT", "warehouseId": 1.0,
    "warehouseCode": "MAIN", "warehouseName": "Entrepôt principal", "totalWasteValue": 10,
    "totalWasteBox": 2.5, "totalWasteUnit": 0, "totalWasteWeight": 0, "totalWasteVolume": 0,
    "remark": "Casse", "validatedDate": null, "details": [
      {"declarationId": 7, "productId": 13, "productCode": "BOEU02", "label1": "Bavette",
       "lotId": 44, "lotCode": "L2601-BOEU02", "wasteTypeId": 135, "wasteTypeCode": "C3",
       "buyUnitId": 5, "qtyBox": 2.5, "qtyUnit": 30, "qtyWeight": 15, "qtyVolume": 0,
       "costPrice": 4, "wasteValue": 10,
       "buyUnit": {"id": 5, "code": "CT", "name": "Carton", "actif": true, "baseUnit": "B"}}]})";

// Parses the text on each call, so the shared constant is never altered, then drops top-level
// keys; a key inside a line is out of its reach.
nlohmann::json without(const char *text, std::initializer_list<const char *> keys)
{
    nlohmann::json value = nlohmann::json::parse(text);
    for (const char *key : keys)
        value.erase(key);
    return value;
}

TEST(WasteRecords, OptionalKeysMayBeMissingButTheLinesMayNot)
{
    const auto bare = decode<WasteDeclaration>(without(kDeclaration, {"warehouseName", "remark", "validatedDate"}));
    EXPECT_FALSE(bare.warehouseName.has_value());
    EXPECT_FALSE(bare.remark.has_value());
    EXPECT_FALSE(bare.validatedDate.has_value());
    EXPECT_EQ(bare.warehouseId, 1) << "whole numbers may come as reals";
    // Must hold before details[0] is read below.
    ASSERT_EQ(bare.details.size(), 1);
    EXPECT_EQ(bare.details[0].buyUnit->baseUnit, "B");
    EXPECT_FALSE(bare.details[0].label2.has_value());
    // The same helper dropped three keys above without harm, so the refusal comes from the key
    // named here: a missing list of lines is not read as an empty one.
    EXPECT_THROW(decode<WasteDeclaration>(without(kDeclaration, {"details"})), DecodeError);
    EXPECT_THROW(decode<WasteDeclaration>(without(kDeclaration, {"declarationCode"})), DecodeError);
}

TEST(WasteRecords, CloneIsADeepCopyWithTheSameJson)
{
    WasteDeclaration original = decode<WasteDeclaration>(nlohmann::json::parse(kDeclaration));
    WasteDeclaration copy = original.clone();
    // The copy is compared both as JSON and by the record's own equality, and before anything is
    // changed, since the lines below make the two differ.
    EXPECT_EQ(encode(copy), encode(original));
    EXPECT_EQ(copy, original);
    // Two kinds of change: one inside a line, one to the length of the list. Each would show in
    // the original if the clone shared that level with it.
    copy.details[0].qtyBox = 9;
    copy.details.append(copy.details[0]);
    EXPECT_EQ(original.details.size(), 1) << "no line list shared";
    EXPECT_DOUBLE_EQ(original.details[0].qtyBox, 2.5) << "no line shared";
    EXPECT_NE(copy, original);
}

TEST(WasteRecords, ALineWithoutLotOrProductWritesNulls)
{
    WasteDeclarationDetail line;
    // Only the product's id is set. The nested product stays null all the same: the id does not
    // fill in the record.
    line.productId = 13;
    // Kept as ordered json so that the first and last keys read below are those written first and
    // last; a plain json would sort them.
    const nlohmann::ordered_json written = encode(line);
    EXPECT_TRUE(written.at("lotId").is_null());
    EXPECT_TRUE(written.at("product").is_null());
    EXPECT_TRUE(written.at("lot").is_null());
    EXPECT_TRUE(written.at("buyUnit").is_null());
    std::vector<std::string> keys;
    for (const auto &item : written.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys.front(), "declarationId");
    EXPECT_EQ(keys.back(), "buyUnit");
    // The count includes the null keys, so a member added to the line's JSON must be counted here
    // too.
    EXPECT_EQ(keys.size(), 22u);
}

TEST(WasteRecords, FiltersReadBackFromTheListsMap)
{
    struct Case
    {
        const char *map;
        int page;
        int take;
        std::optional<qint64> warehouse;
    };
    // An empty map gives page 0, take -1 and no warehouse. In the others 3.0 reads as 3 and 1.0 as
    // 1, and a null warehouse counts as an absent one.
    const Case cases[] = {
        {R"({})", 0, -1, std::nullopt},
        {R"({"warehouse_id": 3.0, "_Page": 2, "_Take": 14})", 2, 14, 3},
        {R"({"warehouse_id": null, "_Page": 1.0, "_Take": -1})", 1, -1, std::nullopt},
    };
    for (const Case &c : cases) {
        // Names the map in any failure of this pass, as the checks themselves show only the
        // values.
        SCOPED_TRACE(c.map);
        const auto filters = zavo::json::decodeOrdered<WasteDeclarationFilters>(
            nlohmann::ordered_json::parse(c.map));
        EXPECT_EQ(filters.page, c.page);
        EXPECT_EQ(filters.take, c.take);
        EXPECT_EQ(filters.warehouseId, c.warehouse);
    }
    const auto sorted = zavo::json::decodeOrdered<WasteDeclarationFilters>(nlohmann::ordered_json::parse(
        R"({"_SortBy": {"declaration_date": "ASC"}, "date_from": "2026-03-01T00:00:00"})"));
    // The sort is optional in these filters, so it must be present before its first column is
    // read.
    ASSERT_TRUE(sorted.sortBy.has_value());
    EXPECT_EQ(sorted.sortBy->at(0).column, "declaration_date");
    EXPECT_EQ(sorted.dateFrom->day(), 1);
    EXPECT_THROW(zavo::json::decodeOrdered<WasteDeclarationFilters>(
                     nlohmann::ordered_json::parse(R"({"_SortBy": {"declaration_date": 1}})")),
                 DecodeError);
}

TEST(WasteRecords, UpdateSendsEveryLineWithDetailIdZero)
{
    WasteDeclarationUpdate update;
    update.declarationId = 7;
    update.status = "DRAFT";
    update.declarationDate = ZavoDateTime::local(2026, 3, 2);
    // Checked before the loop adds lines: with none, "details" is written as an empty array, not
    // as null or left out.
    EXPECT_EQ(encode(update).at("details"), nlohmann::json::array()) << "every line removed";
    for (int i = 0; i < 3; ++i) {
        WasteDeclarationDetailUpdate line;
        line.productId = 13 + i;
        // The lots are 40, none and 42, so the middle line alone writes a null lot. One branch is
        // cast to optional because nullopt and a number have no common type.
        line.lotId = i == 1 ? std::nullopt : std::optional<qint64>(40 + i);
        update.details.append(line);
    }
    // A plain json sorts the keys of each object but keeps arrays in order, so details[1] is still
    // the second line appended.
    const nlohmann::json written = encode(update);
    for (const auto &line : written.at("details")) {
        // The loop never set detailId, so this is the default each line starts with. The unset
        // notes are likewise written rather than dropped.
        EXPECT_EQ(line.at("detailId"), 0);
        EXPECT_TRUE(line.contains("notes"));
    }
    EXPECT_TRUE(written.at("details")[1].at("lotId").is_null());
    EXPECT_TRUE(written.at("remark").is_null());
}

TEST(WasteRecords, TextFormsNameEveryField)
{
    WasteDeclarationFilters filters;
    filters.page = 1;
    filters.take = 14;
    // The whole text is compared, so it fixes the order of the members too; each unset one, the
    // sort included, reads null.
    EXPECT_EQ(toString(filters),
              "WasteDeclarationFilters(search: null, status: null, warehouseId: null, productId: null, "
              "wasteTypeId: null, dateFrom: null, dateTo: null, page: 1, take: 14, sortBy: null)");
    WasteDeclarationDetailUpdate line;
    line.productId = 13;
    line.wasteTypeId = 135;
    line.qtyBox = 2.5;
    // Only the start is compared, which leaves the members after qtyBox free; the full text is
    // printed when the check fails.
    EXPECT_TRUE(toString(line).startsWith("WasteDeclarationDetailUpdate(detailId: 0, productId: 13, "
                                          "lotId: null, wasteTypeId: 135, qtyBox: 2.5"))
        << toString(line).toStdString();
    EXPECT_TRUE(toString(WasteDeclarationDetail{}).startsWith("WasteDeclarationDetail(declarationId: 0, "));
}

} // namespace
