// Lots as every lot-carrying record nests them: defaults, deep copies, the
// fields equality looks at, and the quantity in the buy unit.
#include "models/json/json_fwd.h"
#include "models/sale/sale_margin_cost_base.h"
#include "models/stock/lot.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;

// Builds a complete stock row in which only the box and weight totals vary; every other quantity
// is 0. The sums expected in the buy-unit test rest on that.
nlohmann::json stockRow(double box, double weight)
{
    return {{"id", 1},
            {"productId", 7},
            {"productCode", "SAUM01"},
            {"arrivalBox", 0},
            {"arrivalUnit", 0},
            {"arrivalWeight", 0},
            {"arrivalVolume", 0},
            {"salesBox", 0},
            {"salesUnit", 0},
            {"salesWeight", 0},
            {"salesVolume", 0},
            {"invCorrectionBox", 0},
            {"invCorrectionUnit", 0},
            {"invCorrectionWeight", 0},
            {"invCorrectionVolume", 0},
            {"totalBox", box},
            {"totalUnit", 0},
            {"totalWeight", weight},
            {"totalVolume", 0}};
}

// Stocks and lotHistory are left out on purpose, and durationDate has neither time nor zone. Tests
// get their own value and change it freely before decoding.
nlohmann::json lotJson()
{
    return nlohmann::json::parse(
        R"({"id": 31, "lotOrigin": "ARRIVAL", "lotChrono": 7.0, "lotCode": "L-0007",
        "productId": 7, "productCode": "SAUM01", "label1": "Saumon", "state": "1",
        "durationDate": "2026-03-01", "priceExcludingVat": 12, "priceExcludingVatAndTax": 11.5,
        "priceExcludingVatIncludingTax": 12.2, "vatApplianceId": 1,
        "lotAttributes": [{"id": 4, "lotId": 31, "modelCode": "FISH", "internal": true,
            "isProductDefinition": true, "code": "ZONE", "title": "Zone", "type": "text", "required": false,
            "openText": false, "valueText": "FAO 27"}],
        "lotExtension": {"id": 2, "lotId": 31, "splitable": false, "defaultBuyUnitId": 3,
            "defaultBuyUnitBase": "W", "defaultOrderUnitId": 3, "defaultOrderUnitBase": "W",
            "defaultSellUnitId": 3, "defaultSellUnitBase": "W", "familyId": 9}})");
}

TEST(LotRecords, DefaultsAndAbsentLists)
{
    const zavo::Lot lot = decode<zavo::Lot>(lotJson());
    EXPECT_EQ(lot.lotChrono, 7);
    EXPECT_EQ(lot.priceExcludingVat, 12.0);
    // An absent list stays unset and does not become an empty one. A date without a zone, checked
    // next, is read as local time.
    EXPECT_FALSE(lot.stocks.has_value());
    EXPECT_FALSE(lot.durationDate->isUtc());
    ASSERT_TRUE(lot.lotAttributes);
    EXPECT_FALSE(lot.lotAttributes->front().copyOnProduction);

    const auto written = nlohmann::json::parse(encode(lot).dump());
    // Every field is written, set or not, so the 15 keys of the fixture become 27, and the 10 of
    // its extension become 46. Adding a field to either record means changing these counts.
    EXPECT_EQ(written.size(), 27u);
    EXPECT_TRUE(written["stocks"].is_null());
    EXPECT_TRUE(written["lotHistory"].is_null());
    EXPECT_EQ(written["lotExtension"].size(), 46u);

    // An empty list must survive the round trip as [], distinct from the null written for an
    // absent one, so a reader can tell "no rows" from "rows not given".
    nlohmann::json withEmptyStocks = lotJson();
    withEmptyStocks["stocks"] = nlohmann::json::array();
    EXPECT_EQ(encode(decode<zavo::Lot>(withEmptyStocks))["stocks"].dump(), "[]");

    // A history treats its lists differently from a lot: the absent arrivals and the null sales
    // both become empty lists and are written as [].
    const auto history = decode<zavo::LotHistory>(
        nlohmann::json::parse(R"({"salesEntries": null})"));
    EXPECT_EQ(encode(history).dump(), R"({"arrivalsEntries":[],"salesEntries":[]})");
}

TEST(LotRecords, RequiredKeysFailTheEnclosingLot)
{
    for (const char *key : {"id",
                            "lotOrigin",
                            "lotChrono",
                            "lotCode",
                            "label1",
                            "state",
                            "vatApplianceId",
                            "priceExcludingVatAndTax"}) {
        // A fresh fixture per pass means exactly one key is missing each time.
        nlohmann::json j = lotJson();
        j.erase(key);
        EXPECT_THROW(decode<zavo::Lot>(j), DecodeError) << key;
    }
    // A fault in the nested extension refuses the lot itself; the extension is not quietly
    // dropped, although a lot may come without one.
    nlohmann::json badExtension = lotJson();
    badExtension["lotExtension"].erase("defaultSellUnitBase");
    EXPECT_THROW(decode<zavo::Lot>(badExtension), DecodeError);

    // The same holds two levels down: one incomplete sales entry inside the history is enough to
    // refuse the lot.
    nlohmann::json entryWithoutUnit = lotJson();
    entryWithoutUnit["lotHistory"] = nlohmann::json::parse(
        R"({"salesEntries": [{"thirdPartyCode": "C1",
        "thirdPartyName": "Bistro", "status": "C", "headerId": 4, "header": "BL-4", "box": 1, "unit": 0,
        "weight": 2.5, "volume": 0, "quantity": 2.5, "documentType": "ORDER", "impactsStock": true}]})");
    EXPECT_THROW(decode<zavo::Lot>(entryWithoutUnit), DecodeError);
}

TEST(LotRecords, CloneIsDeepAndEqualityIgnoresNestedLists)
{
    const zavo::Lot lot = decode<zavo::Lot>(lotJson());
    zavo::Lot copy = lot.clone();
    EXPECT_EQ(copy, lot);
    (*copy.lotAttributes)[0].valueText = QStringLiteral("FAO 37");
    // The copy's attribute now reads FAO 37, and the original must still read FAO 27. If the clone
    // shared its attributes, both would have changed.
    EXPECT_EQ(lot.lotAttributes->front().valueText, QStringLiteral("FAO 27"));
    // Attributes do compare their text when compared directly, so the equality of the lots below
    // comes from leaving the list out.
    EXPECT_NE(copy.lotAttributes->front(), lot.lotAttributes->front());

    // Rows, attributes and history take no part in a lot's equality ...
    copy.stocks = QList<zavo::Stock>{decode<zavo::Stock>(stockRow(1, 2))};
    copy.lotHistory = zavo::LotHistory{};
    // The id changes along with the lists, so it is shown to be outside equality as well.
    copy.id = 99;
    EXPECT_EQ(copy, lot);
    // ... its extension does.
    copy.lotExtension->familyId = 10;
    EXPECT_NE(copy, lot);

    zavo::Stock a = decode<zavo::Stock>(stockRow(1, 2));
    zavo::Stock b = a;
    // A stock row likewise ignores its own id and its warehouse, while its quantities count: the
    // weight goes from 2 to 3 and the rows differ.
    b.id = 8;
    b.warehouse = zavo::Warehouse{};
    EXPECT_EQ(a, b);
    b.totalWeight = 3;
    EXPECT_NE(a, b);
}

TEST(LotRecords, QuantityInBuyUnit)
{
    struct Case
    {
        const char *base;
        bool withStocks;
        std::optional<double> expected;
    };
    // With rows of 1 box and 2.5 weight, then 2 boxes and 5 weight, W gives 2.5 + 5 = 7.5 and B
    // gives 1 + 2 = 3. U sums to 0, which is a real result and not the same as no value. An
    // unknown base or absent stocks give no value.
    const Case cases[] = {
        {"W", true, 7.5},
        {"B", true, 3.0},
        {"U", true, 0.0},
        {"X", true, std::nullopt},
        {"W", false, std::nullopt},
    };
    for (const Case &c : cases) {
        nlohmann::json j = lotJson();
        j["lotExtension"]["defaultBuyUnitBase"] = c.base;
        if (c.withStocks)
            j["stocks"] = nlohmann::json::array({stockRow(1, 2.5), stockRow(2, 5)});
        EXPECT_EQ(decode<zavo::Lot>(j).buyUnitQuantity(), c.expected) << c.base << c.withStocks;
    }
    // The buy unit's base is held by the extension, so without one there is no quantity, even
    // though a stock row is present.
    nlohmann::json bare = lotJson();
    bare.erase("lotExtension");
    bare["stocks"] = nlohmann::json::array({stockRow(1, 2.5)});
    EXPECT_EQ(decode<zavo::Lot>(bare).buyUnitQuantity(), std::nullopt);
}

TEST(LotRecords, UpdateBodyTakesClassificationFromTheExtension)
{
    zavo::Lot lot = decode<zavo::Lot>(lotJson());
    // The family 9 comes from the extension, and the lot's id is written as lotId. Classification
    // that was never set is written as null, not left out.
    EXPECT_EQ(encode(zavo::LotUpdate::fromLot(lot)).dump(),
              R"({"lotId":31,"label1":"Saumon","label2":null,"originId":null,"brandId":null,)"
              R"("categoryId":null,"familyId":9,"subFamilyId":null})");
    // Without an extension the body can still be built, and the family falls back to null.
    lot.lotExtension.reset();
    EXPECT_TRUE(encode(zavo::LotUpdate::fromLot(lot))["familyId"].is_null());
}

TEST(LotRecords, MarginCostBaseCodes)
{
    using zavo::SaleMarginCostBase;
    // Matching is case sensitive, and any code that is not recognised falls back to pmps. So
    // "PMPA" in capitals gives pmps and not pmpa, and an empty code does the same.
    const std::pair<const char *, SaleMarginCostBase> cases[] = {
        {"pmpa", SaleMarginCostBase::pmpa},
        {"pmps", SaleMarginCostBase::pmps},
        {"prix_revient", SaleMarginCostBase::prixRevient},
        {"tarif_base", SaleMarginCostBase::tarifBase},
        {"PMPA", SaleMarginCostBase::pmps},
        {"", SaleMarginCostBase::pmps},
    };
    for (const auto &[code, value] : cases)
        EXPECT_EQ(zavo::saleMarginCostBaseFromCode(QString::fromLatin1(code)), value) << code;
    // The way back gives the stored code with its underscore, not the enumerator's spelling.
    EXPECT_EQ(zavo::saleMarginCostBaseCode(SaleMarginCostBase::prixRevient), "prix_revient");
}

} // namespace
