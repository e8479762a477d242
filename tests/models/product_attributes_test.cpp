// Dynamic attributes of products: models, attributes, values and the bodies
// of the model operations.
#include "models/json/json_fwd.h"
#include "models/product/product_attribute_model.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using zavo::ProductAttribute;
using zavo::ProductAttributeFilter;
using zavo::ProductAttributeModel;
using zavo::ProductAttributeModelCreate;
using zavo::ProductAttributeModelUpdate;
using zavo::ProductAttributeValue;
using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;

// Most tests of this file share this sample, and some of its oddities are needed: id is 4.0,
// valueInt is 27.9, action is null, and the second attribute lacks copyOnProduction and
// parameters. The value of parameters is itself JSON kept as an escaped string. A change here can
// alter expected results in several tests.
const char *const kModel
    = R"({"id": 4.0, "createDate": "2026-01-05T08:00:00Z", "createUser": 1, "code": "FISH",
    "name": "Seafood", "internal": true, "isProductDefinition": true, "productAttributes": [
      {"id": 11, "code": "ZONE", "title": "Fishing zone", "type": "value_list", "required": true,
       "copyOnProduction": true, "parameters": "{\"value_list\":\"FISHING_ZONE\",\"parent_dependant\":false}",
       "productAttributeModelId": 4,
       "productAttributeValue": {"id": 90, "productAttributeId": 11, "productId": 7, "openText": false,
                                 "valueInt": 27.9, "action": null}},
      {"id": 12, "code": "CAUGHT", "title": "Caught on", "type": "date", "required": false,
       "productAttributeModelId": 4,
       "productAttributeValue": {"id": 91, "productAttributeId": 12, "productId": 7, "openText": true,
                                 "valueDate": "2026-03-01T06:30:00.250Z", "valueDecimal": 12}}]})";

TEST(ProductAttributeModel, DecodesDefaultsAndNestedValues)
{
    const ProductAttributeModel model = decode<ProductAttributeModel>(nlohmann::json::parse(kModel));
    // An identifier written as 4.0 is accepted and read as a whole number.
    EXPECT_EQ(model.id, 4);
    ASSERT_TRUE(model.productAttributes);
    // The size is asserted before the elements are taken by index, since at() needs an index that
    // exists.
    ASSERT_EQ(model.productAttributes->size(), 2);
    const ProductAttribute &zone = model.productAttributes->at(0);
    ASSERT_TRUE(zone.productAttributeValue);
    EXPECT_EQ(zone.productAttributeValue->valueInt, 27); // truncated
    // The action is null in the sample and valueText is absent, and both end up as an empty
    // string.
    EXPECT_EQ(zone.productAttributeValue->action, "");
    EXPECT_EQ(zone.productAttributeValue->valueText, "");
    const ProductAttribute &caught = model.productAttributes->at(1);
    EXPECT_FALSE(caught.copyOnProduction);
    EXPECT_EQ(caught.parameters, "");
    // The sample holds the integer 12, which is accepted for a decimal field.
    EXPECT_EQ(caught.productAttributeValue->valueDecimal, 12.0);
    // The Z suffix of the sample is kept as a property of the date, so the value stays in UTC and
    // is not turned into local time.
    EXPECT_TRUE(caught.productAttributeValue->valueDate->isUtc());

    // The name may be null although its key is present. The list of attributes is absent, and it
    // stays unset instead of becoming an empty list.
    const auto bare = decode<ProductAttributeModel>(nlohmann::json::parse(
        R"({"id": 1, "code": "OWN", "name": null, "internal": false, "isProductDefinition": false})"));
    EXPECT_EQ(bare.name, "");
    EXPECT_FALSE(bare.productAttributes);
    // An unset list is written as null, so the difference between no list and an empty list
    // survives encoding.
    EXPECT_EQ(encode(bare).dump(),
              R"({"id":1,"createDate":null,"createUser":null,"code":"OWN","name":"",)"
              R"("internal":false,"isProductDefinition":false,"productAttributes":null})");
}

// Each case removes one key from a fresh copy of the sample and checks that the error names the
// exact place, even three levels down.
TEST(ProductAttributeModel, RejectsMissingRequiredKeysAtAnyLevel)
{
    // The two columns write the same place in different notations: /productAttributes/0/title is
    // the JSON pointer, productAttributes[0].title the path in the error.
    const struct
    {
        const char *erase; // JSON pointer of the key taken out
        const char *path;  // where the failure is reported
    } cases[] = {
        {"/code", "code"},
        {"/internal", "internal"},
        {"/isProductDefinition", "isProductDefinition"},
        {"/productAttributes/0/title", "productAttributes[0].title"},
        {"/productAttributes/1/required", "productAttributes[1].required"},
        {"/productAttributes/0/productAttributeModelId",
         "productAttributes[0].productAttributeModelId"},
        {"/productAttributes/0/productAttributeValue/openText",
         "productAttributes[0].productAttributeValue.openText"},
        {"/productAttributes/1/productAttributeValue/productId",
         "productAttributes[1].productAttributeValue.productId"},
    };
    for (const auto &c : cases) {
        nlohmann::json j = nlohmann::json::parse(kModel);
        const nlohmann::json::json_pointer pointer(c.erase);
        // The key is erased from its parent object. For /productAttributes/0/title the parent is
        // /productAttributes/0 and the last part is title; for /code the parent is the root.
        j[pointer.parent_pointer()].erase(pointer.back());
        // EXPECT_THROW would only check the type of the error. The catch block is needed to read
        // its path, and ADD_FAILURE covers the case where nothing is thrown.
        try {
            decode<ProductAttributeModel>(j);
            ADD_FAILURE() << c.erase << " accepted";
        } catch (const DecodeError &e) {
            EXPECT_EQ(e.path(), c.path);
        }
    }
    nlohmann::json wrongType = nlohmann::json::parse(kModel);
    // The sample has no valueBool, so this assignment adds the key. The field may be absent, but
    // once present it must be a boolean, and "yes" is not converted.
    wrongType["productAttributes"][0]["productAttributeValue"]["valueBool"] = "yes";
    EXPECT_THROW(decode<ProductAttributeModel>(wrongType), DecodeError);
}

TEST(ProductAttributeModel, ValueWritesTwelveKeysInOrder)
{
    // A created value starts with identifiers 0, openText false and empty texts, while the typed
    // values other than the text start unset and are written as null.
    ProductAttributeValue value = ProductAttributeValue::create();
    value.productAttributeId = 3;
    value.valueDecimal = 2.5;
    EXPECT_EQ(
        encode(value).dump(),
        R"({"id":0,"createDate":null,"createUser":null,"productAttributeId":3,"productId":0,"openText":false,)"
        R"("valueText":"","valueDecimal":2.5,"valueDate":null,"valueBool":null,"valueInt":null,"action":""})");
}

// A model read from the server and not touched compares equal to its copy,
// and the copy is independent.
TEST(ProductAttributeModel, CloneIsEqualAndIndependent)
{
    const ProductAttributeModel model = decode<ProductAttributeModel>(nlohmann::json::parse(kModel));
    ProductAttributeModel copy = model.clone();
    EXPECT_EQ(copy, model);
    // Equality leaves out fields such as the identifiers, as a later test shows. Comparing the
    // encoded form as well proves that the clone carries those over too.
    EXPECT_EQ(encode(copy), encode(model));
    (*copy.productAttributes)[1].productAttributeValue->valueBool = true;
    // The edit reaches through the list into a nested value. If the clone shared that value with
    // its source, both would change and still compare equal.
    EXPECT_NE(copy, model);
    // valueBool is optional, so this checks that the source still holds no value at all, not that
    // it holds false.
    EXPECT_FALSE(model.productAttributes->at(1).productAttributeValue->valueBool);
}

TEST(ProductAttributeModel, EqualityLeavesOutTheRowFields)
{
    const ProductAttributeModel model = decode<ProductAttributeModel>(nlohmann::json::parse(kModel));
    // Each edit works on a new clone, so the cases do not build on each other. The result is true
    // when the edited clone no longer equals the sample.
    const auto changed = [&](auto edit) {
        ProductAttributeModel other = model.clone();
        edit(other);
        return other != model;
    };
    // Identifier, creation user and creation date may all change at once without breaking
    // equality. The next two cases show that the identifiers of an attribute and of its value are
    // left out too.
    EXPECT_FALSE(changed([](ProductAttributeModel &m) {
        m.id = 99;
        m.createUser.reset();
        m.createDate.reset();
    }));
    EXPECT_FALSE(changed([](ProductAttributeModel &m) { (*m.productAttributes)[0].id = 0; }));
    EXPECT_FALSE(changed(
        [](ProductAttributeModel &m) { (*m.productAttributes)[0].productAttributeValue->id = 0; }));
    // The sample has true here, so setting false is a real change.
    EXPECT_TRUE(
        changed([](ProductAttributeModel &m) { (*m.productAttributes)[0].required = false; }));
    // The null action of the sample was decoded as an empty string. Unlike the identifier beside
    // it, the action counts in the comparison.
    EXPECT_TRUE(changed([](ProductAttributeModel &m) {
        (*m.productAttributes)[0].productAttributeValue->action = "UPDATE";
    }));
    EXPECT_TRUE(changed([](ProductAttributeModel &m) { m.productAttributes->removeLast(); }));
    // A missing list differs from a list of two.
    EXPECT_TRUE(changed([](ProductAttributeModel &m) { m.productAttributes.reset(); }));
}

TEST(ProductAttributeModel, OperationBodies)
{
    ProductAttributeModelCreate create = ProductAttributeModelCreate::create();
    create.code = "ORIGIN";
    create.name = "Origin";
    EXPECT_EQ(encode(create).dump(), R"({"code":"ORIGIN","name":"Origin","attributes":null})");

    // The attributes are left unset for a rename, and the body still carries their key, with null.
    ProductAttributeModelUpdate rename = ProductAttributeModelUpdate::create();
    rename.productAttributeModelId = 4;
    rename.name = "Sea products";
    EXPECT_EQ(encode(rename).dump(),
              R"({"productAttributeModelId":4,"name":"Sea products","attributes":null})");

    // Adding one attribute to the two of the model sends the three, the new one with id 0.
    ProductAttributeModel model = decode<ProductAttributeModel>(nlohmann::json::parse(kModel));
    // The new attribute keeps the identifier 0 that create() gives it, and the body carries that
    // on as productAttributeId.
    ProductAttribute added = ProductAttribute::create();
    added.title = "Size";
    // The type is stored as its code string, not as the enum value.
    added.type = zavo::productAttributeTypeCode(zavo::ProductAttributeTypeEnum::number);
    added.required = true;
    // A value is set on purpose: the expected body has no key for it, which shows that fromModel
    // leaves values out.
    added.productAttributeValue = ProductAttributeValue::create();
    model.productAttributes->append(added);
    // The id of each attribute becomes productAttributeId, while code, copyOnProduction and the
    // model identifier are dropped. The parameters stay a string, so their inner quotes are
    // escaped again.
    EXPECT_EQ(
        encode(ProductAttributeModelUpdate::fromModel(model))["attributes"].dump(),
        R"([{"productAttributeId":11,"title":"Fishing zone","type":"value_list","required":true,)"
        R"("parameters":"{\"value_list\":\"FISHING_ZONE\",\"parent_dependant\":false}"},)"
        R"({"productAttributeId":12,"title":"Caught on","type":"date","required":false,"parameters":""},)"
        R"({"productAttributeId":0,"title":"Size","type":"number","required":true,"parameters":""}])");

    // Without a list in the model the request has none either, and not an empty one.
    model.productAttributes.reset();
    EXPECT_FALSE(ProductAttributeModelUpdate::fromModel(model).attributes);
}

TEST(ProductAttributeModel, FilterAndTypeList)
{
    // The filter is read through decodeOrdered because the order of the keys in _SortBy matters.
    // Plain nlohmann::json would sort them and lose it.
    const auto empty = zavo::json::decodeOrdered<ProductAttributeFilter>(
        nlohmann::ordered_json::object());
    EXPECT_EQ(empty.page, 0);
    EXPECT_EQ(empty.take, -1);
    EXPECT_TRUE(empty.sortBy.isEmpty());
    EXPECT_EQ(zavo::toString(empty), "ProductAttributeFilter(page: 0, take: -1, sortBy: [])");
    const auto sorted = zavo::json::decodeOrdered<ProductAttributeFilter>(
        nlohmann::ordered_json::parse(
            R"({"_Page": 2, "_Take": 20, "_SortBy": {"name": "DESC", "code": "ASC"}})"));
    // name stays before code, which alphabetical order would reverse.
    EXPECT_EQ(encode(sorted).dump(),
              R"({"_Page":2,"_Take":20,"_SortBy":{"name":"DESC","code":"ASC"}})");
    // Each sort direction must be a string. Plain decode is enough here, as the order of keys
    // plays no part in the failure.
    EXPECT_THROW(decode<ProductAttributeFilter>(
                     nlohmann::json::parse(R"({"_SortBy": {"name": 1}})")),
                 DecodeError);

    QStringList codes;
    for (auto type : zavo::productAttributeTypes())
        codes << zavo::productAttributeTypeCode(type);
    // value_list is not in this list, although the sample above uses it as a type and decodes, so
    // the list does not cover every type string a model can carry.
    EXPECT_EQ(codes, QStringList({"text", "number", "date", "checkbox"}));
}

} // namespace
