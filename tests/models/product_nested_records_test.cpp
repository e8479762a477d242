// Records of other areas that a product carries: base tariff, warehouse,
// stock rows and deposit links.
#include "models/deposit/deposit_product_link.h"
#include "models/json/json_fwd.h"
#include "models/stock/stock.h"
#include "models/tariff/tariff_base.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;

// The quantities of the sample agree with each other: the total is arrivals minus sales plus
// correction, so the boxes give 10 - 2 + 0 = 8 and the weight gives 104.5 - 20.9 - 0.4 = 83.2. The
// state and the warehouse name are left out on purpose, to show their defaults.
const char *const kStock
    = R"({"id": 5, "productId": 7, "productCode": "SAUM01", "lotId": 3, "lotCode": "L2603",
    "warehouseId": 1, "lastInventoryDate": "2026-02-28T18:00:00",
    "arrivalBox": 10, "arrivalUnit": 0, "arrivalWeight": 104.5, "arrivalVolume": 0,
    "salesBox": 2, "salesUnit": 0, "salesWeight": 20.9, "salesVolume": 0,
    "invCorrectionBox": 0, "invCorrectionUnit": 0, "invCorrectionWeight": -0.4, "invCorrectionVolume": 0,
    "totalBox": 8, "totalUnit": 0, "totalWeight": 83.2, "totalVolume": 0,
    "warehouse": {"id": 1, "code": "MAIN", "warehouseType": "COLD", "aisles": [{"id": 2, "code": "A"}]}})";

TEST(ProductNestedRecords, StockRowDefaultsAndRoundTrip)
{
    const zavo::Stock stock = decode<zavo::Stock>(nlohmann::json::parse(kStock));
    // The state is absent from the sample, and its default is the string 1, not a number.
    EXPECT_EQ(stock.state, "1");
    EXPECT_EQ(stock.totalWeight, 83.2);
    ASSERT_TRUE(stock.warehouse);
    EXPECT_EQ(stock.warehouse->name, "");
    // The date has no zone suffix, so it is read as local time.
    EXPECT_FALSE(stock.lastInventoryDate->isUtc());
    // Going through text into plain nlohmann::json sorts the keys, so the aisle text below is in
    // alphabetical order and says nothing about the order the encoder uses.
    const nlohmann::json written = nlohmann::json::parse(encode(stock).dump());
    // The sample has 24 keys at the top level, so the encoder also writes fields that the input
    // did not have.
    EXPECT_EQ(written.size(), 27u);
    // The aisle came with only an identifier and a code. The rest is filled in: actif as true, the
    // texts as empty strings, locations as an empty list and position as null.
    EXPECT_EQ(
        written["warehouse"]["aisles"].dump(),
        R"([{"actif":true,"code":"A","complements":"","id":2,"locations":[],"name":"","position":null}])");
    EXPECT_EQ(decode<zavo::Stock>(written), stock);

    // A null list of aisles becomes an empty list and is written back as [], so the null is not
    // kept.
    const auto bareWarehouse = decode<zavo::Warehouse>(nlohmann::json::parse(
        R"({"id": 2, "code": "DRY", "warehouseType": "AMBIENT", "aisles": null})"));
    EXPECT_TRUE(bareWarehouse.aisles.isEmpty());
    EXPECT_EQ(encode(bareWarehouse)["aisles"].dump(), "[]");
}

TEST(ProductNestedRecords, RequiredKeys)
{
    // The text is parsed anew for each call, so exactly one key is missing each time. The key has
    // to exist in the base: erasing an unknown key does nothing, and the decode would then
    // succeed.
    const auto without = [](const char *base, const char *key) {
        nlohmann::json j = nlohmann::json::parse(base);
        j.erase(key);
        return j;
    };
    // The quantities are represented by one box field and one volume field.
    for (const char *key : {"id", "productId", "productCode", "totalBox", "salesVolume"})
        EXPECT_THROW(decode<zavo::Stock>(without(kStock, key)), DecodeError) << key;
    // The base texts of this test hold only the keys being tried. Each has to be valid as a whole,
    // because EXPECT_THROW does not tell which key caused the error.
    const char *const warehouse = R"({"id": 1, "code": "MAIN", "warehouseType": "COLD"})";
    for (const char *key : {"id", "code", "warehouseType"})
        EXPECT_THROW(decode<zavo::Warehouse>(without(warehouse, key)), DecodeError) << key;
    const char *const tariff = R"({"id": 1, "productId": 7, "tariff": 12.5, "tariffForecast": 13})";
    for (const char *key : {"id", "productId", "tariff", "tariffForecast"})
        EXPECT_THROW(decode<zavo::TariffBase>(without(tariff, key)), DecodeError) << key;
    const char *const link = R"({"id": 1, "depositProductId": 40, "quantity": 1})";
    for (const char *key : {"id", "depositProductId", "quantity"})
        EXPECT_THROW(decode<zavo::DepositProductLink>(without(link, key)), DecodeError) << key;
}

TEST(ProductNestedRecords, TariffAndDepositEqualityIgnoreRowFields)
{
    // Numbers and dates are normalised on the way: productId 7.0 is written as 7, the forecast 13
    // as 13.0, and the date gains its milliseconds.
    const auto tariff = decode<zavo::TariffBase>(nlohmann::json::parse(
        R"({"id": 1, "createDate": "2026-01-01T00:00:00Z", "productId": 7.0, "tariff": 12.5, "tariffForecast": 13})"));
    EXPECT_EQ(encode(tariff).dump(),
              R"({"id":1,"createDate":"2026-01-01T00:00:00.000Z","createUser":null,)"
              R"("productId":7,"tariff":12.5,"tariffForecast":13.0})");
    // The copy differs in identifier and creation date and still compares equal. Only the changed
    // forecast, 13 against 13.5, makes it different.
    zavo::TariffBase other = tariff;
    other.id = 2;
    other.createDate.reset();
    EXPECT_EQ(other, tariff);
    other.tariffForecast = 13.5;
    EXPECT_NE(other, tariff);

    const auto link = decode<zavo::DepositProductLink>(nlohmann::json::parse(
        R"({"id": 3, "depositProductId": 40, "quantity": 2, "unitPriceOverride": null,
            "depositProduct": {"id": 40, "code": "CRATE", "actif": true, "unitPrice": 1.5,
                               "unitId": 3, "vatApplianceId": 87}})"));
    // Inside the deposit product a missing name stays null and does not become an empty string,
    // while missing supplier references become an empty list.
    EXPECT_EQ(
        encode(link).dump(),
        R"({"id":3,"createDate":null,"createUser":null,"depositProductId":40,"quantity":2.0,)"
        R"("unitPriceOverride":null,"depositProduct":{"id":40,"createDate":null,"createUser":null,)"
        R"("code":"CRATE","name":null,"complements":null,"actif":true,"unitPrice":1.5,"unitId":3,)"
        R"("vatApplianceId":87,"unit":null,"vatAppliance":null,"supplierReferences":[]}})");
    zavo::DepositProductLink edited = link;
    // The embedded product is left out of the comparison, so a link with it loaded equals the same
    // link without it.
    edited.depositProduct.reset();
    edited.id = 0;
    EXPECT_EQ(edited, link);
    // An unset override differs from a set one.
    edited.unitPriceOverride = 0.5;
    EXPECT_NE(edited, link);
}

} // namespace

#include "models/eu_nomenclature/eu_nomenclature_node.h"

namespace {

// The names decode, encode and DecodeError come from the using lines further up: all unnamed
// namespaces of one source file are the same namespace.
TEST(EuNomenclatureNode, TreesCompareAndHashDeeply)
{
    // The tree is three levels deep, so a comparison or hash that stopped at the direct children
    // would be caught below.
    const char *const tree = R"({"id": 12.0, "code": "03", "label": null, "children": [
        {"id": 30, "code": "0302", "label": "Frais", "children": [{"id": 300, "code": "0302 14", "label": "Saumons"}]}]})";
    const auto a = decode<zavo::EuNomenclatureNode>(nlohmann::json::parse(tree));
    // The text is decoded twice to get two separate trees, so equality and hash must rest on
    // content and not on shared data.
    const auto b = decode<zavo::EuNomenclatureNode>(nlohmann::json::parse(tree));
    EXPECT_EQ(a.id, 12);
    EXPECT_EQ(a.label, "");
    EXPECT_EQ(a, b);
    // Qt hash containers need this rule: values that compare equal must have equal hashes.
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(decode<zavo::EuNomenclatureNode>(nlohmann::json::parse(encode(a).dump())), a);
    EXPECT_EQ(encode(a.children[0].children[0]).dump(),
              R"({"id":300,"code":"0302 14","label":"Saumons","supplementaryUnit":"","children":[]})");

    nlohmann::json changed = nlohmann::json::parse(tree);
    // Only the label of the deepest node changes, from Saumons to Saumon. The root and its child
    // keep their own fields, so the difference is found only by going down the whole tree.
    changed["children"][0]["children"][0]["label"] = "Saumon";
    const auto c = decode<zavo::EuNomenclatureNode>(changed);
    EXPECT_NE(c, a);
    // Unequal values may share a hash in general. For this pair they must not, which shows that
    // the lowest level feeds into the hash.
    EXPECT_NE(qHash(c), qHash(a));
    EXPECT_EQ(zavo::toString(a.children[0].children[0]),
              "EuNomenclatureNode(id: 300, code: 0302 14, label: Saumons, supplementaryUnit: , "
              "children: [])");
    // A null label is accepted, but a missing identifier is not.
    EXPECT_THROW(decode<zavo::EuNomenclatureNode>(nlohmann::json::parse(R"({"code": "03"})")),
                 DecodeError);
}

} // namespace
