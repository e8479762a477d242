// The product record, its sub-records, the request bodies and the filter.
#include "models/json/json_fwd.h"
#include "models/product/product.h"
#include "models/product/product_bodies.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using zavo::Product;
using zavo::ProductCreate;
using zavo::ProductFilter;
using zavo::ProductUpdate;
using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;

// A product as the server sends it, every list and nested record filled.
const char *const kProduct
    = R"({"id": 7, "createDate": "2026-01-05T08:00:00.123456Z", "createUser": 1,
  "code": "SAUM01", "label1": "Saumon Atlantique entier", "label2": null, "description": "Frais, Norvège",
  "categoryId": 65.0, "familyId": 56, "subFamilyId": 60, "originId": 68, "brandId": 63, "vatApplianceId": 86,
  "taxProfileId": 81, "tariffSegmentId": 75, "euNomenclatureId": 12, "state": "1", "sellable": true,
  "buyable": true, "batchManagement": true, "priceDecimal": 2, "weightDecimal": 3, "unitDecimal": 0,
  "durationType": "DLC", "durationManagement": "REQUIRED", "durationApplication": "ARRIVAL",
  "splitable": false, "unitPerBox": 1, "tarePerBox": 0.6, "weightPerBox": 5.5, "weightPerUnit": 5.5,
  "defaultWarehouseId": 2, "defaultAisleId": 3, "defaultSellUnitId": 1, "defaultOrderUnitId": 4,
  "defaultBuyUnitId": 1, "defaultSupplierId": 3, "printBuyLabel": false, "printSellLabel": true,
  "printTraceabilityLabel": "YES", "productDefinitionCode": "FISH", "euNomenclatureCode": "0302 14 00",
  "euNomenclatureLabel": "Poissons\nSaumons", "weightedAveragePurchasePrice": 9.8,
  "weightedAverageStockPrice": 9.9, "weightedAverageCostPrice": 10.4, "weightedAveragePricesCorrect": true,
  "stockReal": 83.2, "lotOpened": 2,
  "brand": {"id": 63, "code": "OCEANE", "name": "Océane", "actif": true},
  "defaultSellUnit": {"id": 1, "code": "KG", "name": "Kilogramme", "actif": true, "baseUnit": "W"},
  "defaultSupplier": {"id": 3, "code": "F0003", "companyName": "Pêcheries du Nord"},
  "defaultWarehouse": {"id": 2, "code": "COLD", "name": "Chambre froide", "warehouseType": "COLD"},
  "customerPrices": [{"id": 1, "productId": 7, "customerId": 4, "price": 11.5, "startDate": "2026-02-01T00:00:00"}],
  "productSupplierReferences": [{"id": 2, "productId": 7, "supplierId": 3, "supplierReference": null,
      "label1": "Saumon entier 5-6 kg", "buyUnitId": 1, "buyTariff": 9, "deliveryTime": 2,
      "buyUnit": {"id": 1, "code": "KG", "actif": true, "baseUnit": "W"},
      "supplier": {"id": 3, "code": "F0003"}}],
  "productTags": [{"id": 70, "code": "NEW", "name": "Nouveauté"}],
  "productTrads": [{"id": 5, "productId": 7, "label1": "Whole Atlantic salmon", "langIdentifier": 2,
      "language": {"id": 2, "identifier": 2, "name": "English"}}],
  "productAttributeModels": [{"id": 4, "code": "FISH", "name": "Seafood", "internal": true,
      "isProductDefinition": true, "productAttributes": [{"id": 11, "code": "ZONE", "title": "Zone",
      "type": "value_list", "required": true, "productAttributeModelId": 4,
      "productAttributeValue": {"id": 90, "productAttributeId": 11, "productId": 7, "openText": false,
                                "valueInt": 94}}]}],
  "tariffBase": {"id": 7, "productId": 7, "tariff": 14.9, "tariffForecast": 15.5},
  "depositProductLinks": [{"id": 1, "depositProductId": 124, "quantity": 1}],
  "productBarcodes": [{"id": 3, "productId": 7, "identifier": "3760123450017", "barcodeType": "BARCODE"}],
  "stocks": [{"id": 5, "productId": 7, "productCode": "SAUM01", "arrivalBox": 10, "arrivalUnit": 10,
      "arrivalWeight": 55, "arrivalVolume": 0, "salesBox": 2, "salesUnit": 2, "salesWeight": 11,
      "salesVolume": 0, "invCorrectionBox": 0, "invCorrectionUnit": 0, "invCorrectionWeight": 0,
      "invCorrectionVolume": 0, "totalBox": 8, "totalUnit": 8, "totalWeight": 44, "totalVolume": 0}],
  "someFutureKey": {"ignored": true}})";

// Every call parses the fixture text again and decodes it, so each test gets a record of its own
// to edit. A change to the fixture that breaks a decoding rule throws here, before any check in
// the calling test has run.
Product product()
{
    return decode<Product>(nlohmann::json::parse(kProduct));
}

// Checks the values decoded from the full fixture first, then alters that fixture one key at a
// time, so that an acceptance or a refusal can be put down to a single key.
TEST(ProductRecord, DecodingRulesKeyByKey)
{
    const Product p = product();
    // The fixture holds a null here. Decoding turns it into an empty string, so null and "" can no
    // longer be told apart afterwards.
    EXPECT_EQ(p.label2, "");
    // The fixture writes 65.0: a number with a zero fraction is taken for an integer identifier,
    // while the quoted "65" in the table below is refused.
    EXPECT_EQ(p.categoryId, 65);
    // The opposite case: the JSON integer 1 is taken for a floating-point field.
    EXPECT_EQ(p.unitPerBox, 1.0);
    // None of these four keys is in the fixture, so the check is on the value used for a missing
    // key, which is true. For stockAvailable, also missing, it is false.
    EXPECT_TRUE(p.cuttable && p.appAvailability && p.crmAvailability && p.b2bAvailability);
    EXPECT_FALSE(p.stockAvailable);
    EXPECT_EQ(p.productSupplierReferences->front().supplierReference, "");
    EXPECT_EQ(p.productSupplierReferences->front().buyTariff, 9.0);
    EXPECT_EQ(p.productTrads->front().label2, "");

    // Each row replaces or removes one top-level key. The list rows show that decoding goes down
    // into the elements: one barcode without its barcodeType is enough to refuse the whole
    // product. An unfamiliar barcodeType such as "EAN" is accepted, because only the presence of
    // the text matters there.
    const struct
    {
        const char *key;
        nlohmann::json value; // null: the key is taken out
        bool accepted;
    } cases[] = {
        {"durationManagement", nullptr, false},
        {"durationType", nullptr, true},
        {"label1", nullptr, false},
        {"code", 12, false},
        {"sellable", 1, false},
        {"categoryId", "65", false},
        {"createDate", "yesterday", false},
        {"brand", "OCEANE", false},
        {"cuttable", false, true},
        {"productTags", nullptr, true},
        {"weightedAveragePricesCorrect", nullptr, false},
        {"productBarcodes",
         nlohmann::json::parse(R"([{"id": 1, "productId": 7}])"),
         false}, // barcodeType is required
        {"productBarcodes",
         nlohmann::json::parse(R"([{"id": 1, "productId": 7, "barcodeType": "EAN"}])"),
         true},
        {"productTrads",
         nlohmann::json::parse(R"([{"id": 1, "productId": 7, "label1": "x"}])"),
         false},
        {"productSupplierReferences",
         nlohmann::json::parse(R"([{"id": 1, "productId": 7, "supplierId": 3, "label1": "x"}])"),
         false},
        {"productTags", nlohmann::json::parse(R"(["NEW"])"), false},
    };
    for (const auto &c : cases) {
        // Parsed anew for each row. If one document served all rows, the first refused change
        // would stay in it and make the later accepted rows fail.
        nlohmann::json j = nlohmann::json::parse(kProduct);
        // A null in the table means removal, so a row cannot express a key that is present and
        // null. That case rests on label2 and supplierReference, which are null in the fixture.
        if (c.value.is_null())
            j.erase(c.key);
        else
            j[c.key] = c.value;
        // The key and value are added to the message because all rows share these two checks, and
        // the line number alone would not tell which row failed.
        if (c.accepted)
            EXPECT_NO_THROW(decode<Product>(j)) << c.key << " " << c.value.dump();
        else
            EXPECT_THROW(decode<Product>(j), DecodeError) << c.key << " " << c.value.dump();
    }
    nlohmann::json noFlags = nlohmann::json::parse(kProduct);
    noFlags["cuttable"] = false;
    noFlags.erase("productTags");
    const Product bare = decode<Product>(noFlags);
    // The fixture has no such key and the default is true, so a false here proves that the value
    // was read from the document.
    EXPECT_FALSE(bare.cuttable);
    // A missing list stays unset instead of becoming an empty list, and it is written back as
    // null, with its key still present.
    EXPECT_FALSE(bare.productTags);
    EXPECT_TRUE(encode(bare)["productTags"].is_null());
}

TEST(ProductRecord, WritesEveryKeyInTableOrder)
{
    // Going through text gives a plain nlohmann::json, which sorts its keys by name. It serves for
    // lookups and for the size; the order has to be read from the value that encode returns, as
    // done below.
    const nlohmann::json written = nlohmann::json::parse(encode(product()).dump());
    // The count includes keys that the fixture lacks, such as stockInOrder, which go out as null.
    // Adding a key to the record changes this number and the one below.
    EXPECT_EQ(written.size(), 87u);
    std::vector<std::string> keys;
    const auto ordered = encode(product());
    for (const auto &[key, value] : ordered.items())
        keys.push_back(key);
    EXPECT_EQ(keys.size(), 87u);
    EXPECT_EQ(keys.front(), "id");
    // Positions count from zero, so this is the 21st key. A key inserted before it shifts this
    // check and the next one, even if everything else is right.
    EXPECT_EQ(keys[20], "appAvailability");
    EXPECT_EQ(keys[66], "lotOpened");
    EXPECT_EQ(keys.back(), "stocks");
    EXPECT_FALSE(written.contains("someFutureKey"));
    EXPECT_EQ(written["label2"], "");
    EXPECT_TRUE(written["stockInOrder"].is_null());
    // A fraction finer than a millisecond keeps its six digits. The times below have no fraction
    // and are written with three.
    EXPECT_EQ(written["createDate"], "2026-01-05T08:00:00.123456Z");

    // Local times stay local, UTC times keep their Z; three digits of milliseconds.
    for (const auto &[in, out] :
         std::vector<std::pair<std::string, std::string>>{{"2026-03-01T10:15:00",
                                                           "2026-03-01T10:15:00.000"},
                                                          {"2026-03-01T10:15:00Z",
                                                           "2026-03-01T10:15:00.000Z"},
                                                          {"2026-03-01T12:15:00+02:00",
                                                           "2026-03-01T10:15:00.000Z"}}) {
        nlohmann::json j = nlohmann::json::parse(kProduct);
        j["createDate"] = in;
        // An offset is converted and not kept: 12:15 at +02:00 comes back as 10:15 with a Z. The
        // time without any zone is left at 10:15 and gets no Z.
        EXPECT_EQ(encode(decode<Product>(j))["createDate"], out) << in;
    }
}

// Each check edits one clone and compares it with the untouched product. EXPECT_TRUE marks a field
// that equality ignores, EXPECT_FALSE one that it compares. A field added to the record needs a
// decision on which side it belongs.
TEST(ProductRecord, EqualityIsOverWhatUsersEdit)
{
    const Product p = product();
    const auto equalAfter = [&](auto edit) {
        // The clone must own its nested lists. If it shared them with p, an edit inside a list
        // would change both sides and the comparison would say nothing.
        Product other = p.clone();
        edit(other);
        return other == p;
    };
    EXPECT_TRUE(equalAfter([](Product &o) { o.stockReal = 1; }));
    EXPECT_TRUE(equalAfter([](Product &o) { o.defaultAisleId = 9; }));
    // Two ignored fields are changed together: the check fails if either one is compared, but does
    // not tell which.
    EXPECT_TRUE(equalAfter([](Product &o) {
        o.createDate.reset();
        o.id = 8;
    }));
    EXPECT_TRUE(equalAfter([](Product &o) { o.euNomenclatureLabel = "other"; }));
    // The nested brand and supplier records and the stock list may be missing on one side only,
    // and the products still compare equal.
    EXPECT_TRUE(equalAfter([](Product &o) {
        o.brand.reset();
        o.defaultSupplier.reset();
        o.stocks.reset();
    }));
    // Only the identifier of the barcode row is ignored. The barcode text itself is compared, as
    // the check on "3760123450024" shows.
    EXPECT_TRUE(equalAfter([](Product &o) { (*o.productBarcodes)[0].id = 0; }));
    EXPECT_TRUE(equalAfter([](Product &o) { (*o.productSupplierReferences)[0].supplier.reset(); }));
    EXPECT_TRUE(equalAfter([](Product &o) { (*o.productTrads)[0].language.reset(); }));
    EXPECT_FALSE(equalAfter([](Product &o) { o.tarePerBox = 0.5; }));
    EXPECT_FALSE(
        equalAfter([](Product &o) { (*o.productBarcodes)[0].identifier = "3760123450024"; }));
    // Tags are compared down to their name, unlike the nested brand, which can be dropped
    // altogether.
    EXPECT_FALSE(equalAfter([](Product &o) { (*o.productTags)[0].name = "New"; }));
    // Although it is a nested record, tariffBase takes part in equality: 14.9 against 15 makes the
    // products differ.
    EXPECT_FALSE(equalAfter([](Product &o) { o.tariffBase->tariff = 15; }));
    // The comparison reaches through model, attribute and value: changing valueInt from 94 to 95
    // at the innermost level is enough.
    EXPECT_FALSE(equalAfter([](Product &o) {
        (*(*o.productAttributeModels)[0].productAttributes)[0].productAttributeValue->valueInt = 95;
    }));
}

// A product read from the server and not touched is not "modified": its
// clone compares equal, and editing the clone leaves the source alone.
TEST(ProductRecord, CloneOfAnUntouchedProductIsEqualAndIndependent)
{
    const Product source = product();
    Product copy = source.clone();
    EXPECT_EQ(copy, source);
    // Equality skips many fields, so the check above would pass even if the clone had lost its
    // stocks or its brand. Comparing the encoded forms covers those fields too.
    EXPECT_EQ(encode(copy), encode(source));
    EXPECT_EQ(copy.clone(), source);

    (*copy.productSupplierReferences)[0].supplier.reset();
    (*copy.productTags)[0].code = "PROMO";
    // The edits were made inside the lists of the copy, where shared storage would show. The
    // source still has its supplier and its "NEW" tag.
    EXPECT_TRUE(source.productSupplierReferences->front().supplier);
    EXPECT_EQ(source.productTags->front().code, "NEW");

    // The same two promises, equal and independent, checked on a sub-record cloned by itself.
    const auto reference = source.productSupplierReferences->front();
    auto referenceCopy = reference.clone();
    EXPECT_EQ(referenceCopy, reference);
    referenceCopy.buyUnit.reset();
    EXPECT_EQ(referenceCopy, reference); // the nested unit does not count
    EXPECT_TRUE(reference.buyUnit);
}

TEST(ProductRecord, SubRecordsOfTheLists)
{
    // The full text fixes key order and the choice between null and empty: a blank barcode has a
    // null identifier and label1 but an empty barcodeType.
    EXPECT_EQ(
        encode(zavo::ProductBarcode::create()).dump(),
        R"({"id":0,"createDate":null,"createUser":null,"productId":0,"identifier":null,"label1":null,"barcodeType":""})");
    EXPECT_EQ(zavo::barcodeTypeForCode("BARCODE"), zavo::BarcodeTypeEnum::BarCode);
    // An unknown or empty code gives QRCode and no error. The conversion therefore loses
    // information: "EAN13" turned into the enum and back becomes "QR_CODE".
    EXPECT_EQ(zavo::barcodeTypeForCode("EAN13"), zavo::BarcodeTypeEnum::QRCode);
    EXPECT_EQ(zavo::barcodeTypeForCode(""), zavo::BarcodeTypeEnum::QRCode);
    EXPECT_EQ(zavo::barcodeTypeCode(zavo::BarcodeTypeEnum::QRCode), "QR_CODE");
    EXPECT_EQ(zavo::toString(zavo::BarcodeTypeEnum::BarCode), "BarcodeTypeEnum.BarCode");

    // Unset texts of this record go out as "" and buyTariff as 0.0, while the optional numbers and
    // nested records go out as null. The blank barcode above writes null for its label1, so the
    // two records differ on this point.
    EXPECT_EQ(
        encode(zavo::ProductSupplierReference::create()).dump(),
        R"({"id":0,"createDate":null,"createUser":null,"productId":0,"supplierId":0,"supplierReference":"",)"
        R"("label1":"","label2":"","buyUnitId":null,"buyTariff":0.0,"minimumOrderQuantity":null,)"
        R"("deliveryTime":null,"buyUnit":null,"supplier":null})");
    // The printed form shows unset fields as null and puts a space between date and time, where
    // the JSON form has a T.
    EXPECT_EQ(zavo::toString(product().customerPrices->front()),
              "ProductCustomerPrice(id: 1, createDate: null, createUser: null, productId: 7, "
              "customerId: 4, "
              "price: 11.5, startDate: 2026-02-01 00:00:00.000)");
}

TEST(ProductBodies, CreationBody)
{
    // In a blank body some identifiers start at 0, such as categoryId and vatApplianceId, and
    // others at null, such as familyId and brandId. A 0 here means that nothing has been chosen
    // yet, and it is written like any other number.
    ProductCreate empty = ProductCreate::create();
    EXPECT_EQ(
        encode(empty).dump(),
        R"({"code":null,"label1":"","label2":"","categoryId":0,"familyId":null,"subFamilyId":null,)"
        R"("originId":null,"brandId":null,"batchManagement":false,"sellable":true,"crmAvailability":true,)"
        R"("b2bAvailability":true,"defaultSellUnitId":0,"defaultOrderUnitId":0,"defaultBuyUnitId":0,)"
        R"("vatApplianceId":0,"taxProfileId":null,"accountingChargeId":null,"euNomenclatureId":null,)"
        R"("module":null,"unitPerBox":null,"tarePerBox":null,"weightPerBox":null,"weightPerUnit":null})");
    // The placeholder of a code left to the server is never sent.
    ProductCreate automatic = empty;
    automatic.code = "<AUTO>";
    EXPECT_TRUE(encode(automatic)["code"].is_null());
    automatic.code = "SAUM02";
    EXPECT_EQ(encode(automatic)["code"], "SAUM02");
    // The placeholder is replaced under newCode as well, while the source identifier and the new
    // label go out unchanged.
    zavo::ProductClone copy{7, QStringLiteral("<AUTO>"), "Copie"};
    EXPECT_EQ(encode(copy).dump(), R"({"sourceProductId":7,"newCode":null,"newLabel1":"Copie"})");

    // Packing figures are not part of the equality of this body: 12 units and a weight of 6 leave
    // it equal to the blank one, and a label does not. Code that compares bodies to detect a
    // change will miss an edit made to these two fields alone.
    ProductCreate packed = empty;
    packed.unitPerBox = 12;
    packed.weightPerBox = 6;
    EXPECT_EQ(packed, empty);
    packed.label1 = "Beurre";
    EXPECT_NE(packed, empty);
}

TEST(ProductBodies, UpdateBodyFromAProduct)
{
    const Product source = product();
    const auto body = ProductUpdate::fromProduct(source, true);
    // Stops the test when there is no body, since the next line dereferences it.
    ASSERT_TRUE(body);
    const auto written = encode(*body);
    EXPECT_EQ(written.size(), 54u);
    EXPECT_EQ(written.begin().key(), "productId");
    EXPECT_EQ(written["productId"], 7);
    EXPECT_EQ(written["vatApplianceId"], 86);
    // The second argument of fromProduct ends up under this key.
    EXPECT_EQ(written["updateOrders"], true);
    // These keys have no place in the update body. A changed tariffBase makes two products
    // unequal, yet it does not travel with this request.
    EXPECT_FALSE(written.contains("sellable") || written.contains("stocks")
                 || written.contains("tariffBase"));
    // References go by their identifiers; the product keeps its own whole.
    EXPECT_TRUE(written["productSupplierReferences"][0]["supplier"].is_null());
    EXPECT_TRUE(written["productSupplierReferences"][0]["buyUnit"].is_null());
    EXPECT_EQ(written["productSupplierReferences"][0]["supplierId"], 3);
    EXPECT_TRUE(source.productSupplierReferences->front().supplier);
    EXPECT_TRUE(source.productSupplierReferences->front().buyUnit);
    // Other lists are sent as they are, nested records included.
    EXPECT_EQ(written["productTrads"][0]["language"]["name"], "English");

    // Works on a clone because source is compared again further down and must still have its
    // lists.
    Product bare = source.clone();
    bare.productSupplierReferences.reset();
    bare.productBarcodes.reset();
    const auto bareBody = encode(*ProductUpdate::fromProduct(bare, false));
    // The two missing lists are treated differently: supplier references become an empty array,
    // barcodes stay null.
    EXPECT_EQ(bareBody["productSupplierReferences"].dump(), "[]");
    EXPECT_TRUE(bareBody["productBarcodes"].is_null());

    // The flag is not compared, yet it is sent.
    EXPECT_EQ(*ProductUpdate::fromProduct(source, false), *body);
    // Two bodies can be equal and still encode differently, so equality does not prove that the
    // same request would be sent.
    EXPECT_NE(encode(*ProductUpdate::fromProduct(source, false)), written);

    // Without a VAT identifier there is no body at all, so callers must test the result before
    // using it. The lists removed above are not the cause, as the same product gave a body a few
    // lines earlier.
    bare.vatApplianceId.reset();
    EXPECT_FALSE(ProductUpdate::fromProduct(bare, false));
}

TEST(ProductBodies, FilterReadAndWritten)
{
    // An empty object is accepted, so no key of this filter is required.
    const auto empty = zavo::json::decodeOrdered<ProductFilter>(nlohmann::ordered_json::object());
    EXPECT_EQ(empty.page, 0);
    EXPECT_EQ(empty.take, -1);
    const auto written = encode(empty);
    // Unset criteria are written as null and not left out, so all 17 keys are there even for an
    // empty filter.
    EXPECT_EQ(written.size(), 17u);
    EXPECT_EQ(
        written.dump(),
        R"({"_Page":0,"_Take":-1,"_SortBy":null,"search":null,"code":null,"sellable":null,"brand":null,)"
        R"("origin":null,"category":null,"family":null,"supplier":null,"tariff_id":null,"supplier_id":null,)"
        R"("ordered_by_supplier_id":null,"ordered_by_customer_id":null,"_create_date_from":null,)"
        R"("_create_date_to":null})");

    // Parsing as ordered_json keeps object keys as written, where plain nlohmann::json would sort
    // them by name. That matters for _SortBy as soon as it names several columns.
    const auto full = zavo::json::decodeOrdered<ProductFilter>(nlohmann::ordered_json::parse(
        R"({"_Page": 2, "_Take": 50, "_SortBy": {"code": "ASC"}, "search": "saumon", "sellable": true,
            "family": ["FISH", "MEAT"], "supplier_id": 3.0, "_create_date_from": "2026-01-01T00:00:00Z"})"));
    const auto again = encode(full);
    EXPECT_EQ(again["_SortBy"].dump(), R"({"code":"ASC"})");
    EXPECT_EQ(again["family"].dump(), R"(["FISH","MEAT"])");
    EXPECT_EQ(again["supplier_id"], 3);
    EXPECT_EQ(again["_create_date_from"], "2026-01-01T00:00:00.000Z");
    // Only the two ends of the text are checked, which leaves the printed form of the sort and of
    // the lists open.
    EXPECT_TRUE(zavo::toString(full).startsWith("ProductFilter(page: 2, take: 50, sortBy: "));
    EXPECT_TRUE(zavo::toString(full).endsWith(", createDateTo: null)"));

    // One fault per document: a sort direction that is not text, a single wrong element in a list,
    // a quoted number and an unreadable date. None of them is converted or skipped.
    for (const char *bad : {R"({"_SortBy": {"code": 1}})",
                            R"({"family": ["FISH", 3]})",
                            R"({"_Page": "1"})",
                            R"({"_create_date_to": "soon"})"})
        EXPECT_THROW(decode<ProductFilter>(nlohmann::json::parse(bad)), DecodeError) << bad;
}

} // namespace
