// Folder and the product/customer records the foundation needs.
#include "models/core/folder.h"
#include "models/json/json_fwd.h"
#include "models/product/product.h"
#include "models/product/product_attribute_model.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using zavo::json::decode;
using zavo::json::DecodeError;
using zavo::json::encode;

TEST(Folder, DefaultsWhenAbsentOrNull)
{
    const zavo::Folder expected{"", false, "", ""};
    // A missing key and a key set to null lead to the same record: empty texts and a false flag.
    EXPECT_EQ(decode<zavo::Folder>(nlohmann::json::object()), expected);
    EXPECT_EQ(decode<zavo::Folder>(nlohmann::json::parse(
                  R"({"api": null, "isUp": null, "zavoId": null, "name": null})")),
              expected);
}

TEST(Folder, TypeErrorsAndRoundTrip)
{
    // Defaults stand in for absent or null values only. A value of the wrong type throws, and
    // neither "true" nor 1 is converted to a boolean.
    for (const char *text : {R"({"api": 1})",
                             R"({"isUp": "true"})",
                             R"({"isUp": 1})",
                             R"({"zavoId": 5})",
                             R"({"name": []})"})
        EXPECT_THROW(decode<zavo::Folder>(nlohmann::json::parse(text)), DecodeError) << text;
    const zavo::Folder f{"https://erp.example", true, "42", "Société"};
    EXPECT_EQ(encode(f).dump(),
              R"({"api":"https://erp.example","isUp":true,"zavoId":"42","name":"Société"})");
    // Goes through text to get from the encoded value to the plain JSON that decode is given here,
    // and checks that no field is lost on the way.
    EXPECT_EQ(decode<zavo::Folder>(nlohmann::json::parse(encode(f).dump())), f);
    EXPECT_EQ(zavo::toString(f),
              "Folder(api: https://erp.example, isUp: true, zavoId: 42, name: Société)");
}

TEST(ProductCustomerRecords, ReadAndWrite)
{
    // The attribute has no productAttributeValue and is still accepted, so a model can be read
    // without any value filled in.
    const auto module = decode<zavo::ProductAttributeModel>(nlohmann::json::parse(
        R"({"id": 1, "code": "SEAFOOD", "name": "Seafood", "internal": false, "isProductDefinition": true,
            "productAttributes": [{"id": 2, "code": "zone", "title": "Zone", "type": "text", "required": true,
                                   "productAttributeModelId": 1}]})"));
    EXPECT_EQ(module.code, "SEAFOOD");
    // Stops the test if the list is missing, since the next line reads its first element.
    ASSERT_TRUE(module.productAttributes);
    EXPECT_EQ(encode(module)["productAttributes"][0]["title"], "Zone");

    // A product is a full record: a code alone is not one.
    EXPECT_THROW(decode<zavo::Product>(nlohmann::json::parse(R"({"code": "P1", "other": 1})")),
                 DecodeError);
}

} // namespace
