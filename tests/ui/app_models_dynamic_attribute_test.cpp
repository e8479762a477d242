/*
 * Checks the JSON form of the parameter in both directions: a table of texts is read and compared
 * with the expected value or with a refusal, and one value is written, read back and shown as
 * text.
 */
#include "models/dynamic_value_list_attribute_parameter.h"

#include <gtest/gtest.h>

namespace {

using zavo::DynamicValueListAttributeParameter;

TEST(AppModelsDynamicAttribute, ReadsWithDefaultsAndTruncationAndRefusesMissingRequiredKeys)
{
    struct Case
    {
        const char *json;
        // nullopt means the whole text must be refused, not read as a parameter with defaults.
        std::optional<DynamicValueListAttributeParameter> expected;
    };
    // An absent or null parent_link reads as no link, and 2.9 becomes 2, cut rather than rounded.
    // A null or absent code list reads as an empty one and an unknown key is ignored, but "yes" is
    // refused where a boolean is required.
    const Case cases[] = {
        {R"({"value_list":"PRODUCT_FISHING_ZONE","parent_dependant":false})",
         DynamicValueListAttributeParameter{"PRODUCT_FISHING_ZONE", std::nullopt, false, {}}},
        {R"({"value_list":"PRODUCT_FISHING_SUB_ZONE","parent_link":3.0,"parent_dependant":true,
             "required_parent_codes":["27","34"]})",
         DynamicValueListAttributeParameter{"PRODUCT_FISHING_SUB_ZONE", 3, true, {"27", "34"}}},
        {R"({"value_list":"X","parent_link":2.9,"parent_dependant":true,"required_parent_codes":null})",
         DynamicValueListAttributeParameter{"X", 2, true, {}}},
        {R"({"value_list":"X","parent_link":null,"parent_dependant":true,"unknown":1})",
         DynamicValueListAttributeParameter{"X", std::nullopt, true, {}}},
        {R"({"value_list":"X"})", std::nullopt},
        {R"({"parent_dependant":true})", std::nullopt},
        {R"({"value_list":"X","parent_dependant":"yes"})", std::nullopt},
        {R"(not json)", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DynamicValueListAttributeParameter::fromText(QString::fromUtf8(c.json)), c.expected)
            << c.json;
}

TEST(AppModelsDynamicAttribute, WritesTheFourKeysInOrderAndShowsItsTextForm)
{
    const DynamicValueListAttributeParameter parameter{"PRODUCT_FISHING_ZONE",
                                                       std::nullopt,
                                                       false,
                                                       {"27"}};
    // Compared as a string, so key order, spacing and the explicit null for a missing link all
    // count.
    EXPECT_EQ(parameter.toText(),
              QStringLiteral(
                  R"({"value_list":"PRODUCT_FISHING_ZONE","parent_link":null,"parent_dependant":false,)"
                  R"("required_parent_codes":["27"]})"));
    // The written null must come back as no link, not as 0.
    EXPECT_EQ(DynamicValueListAttributeParameter::fromText(parameter.toText()), parameter);
    EXPECT_EQ(
        zavo::toString(parameter),
        QStringLiteral(
            "DynamicValueListAttributeParameter(valueList: PRODUCT_FISHING_ZONE, parentLink: null, "
            "parentDependant: false, requiredParentCodes: [27])"));
}

} // namespace
