// The packaging rules: quantities that follow from a typed unit quantity or
// box count, and the packaging triangle of the product sheet.
#include "models/product/product_quantity_helper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using std::nullopt;
using zavo::ProductParamsResult;
using zavo::ProductQuantityHelper;
using zavo::QuantityResult;
using Q = ProductQuantityHelper;

// Halves are rounded away from zero, on both sides of it. Negative decimals round to tens or
// hundreds.
TEST(ProductQuantity, Rounding)
{
    // The value is scaled, rounded and scaled back: 0.875 with 2 decimals gives 87.5, then 88,
    // then 0.88. With -1 decimals 15 gives 1.5, then 2, then 20.
    const struct
    {
        int decimals;
        double value;
        double expected;
    } cases[] = {
        {0, 2.5, 3},
        {0, -2.5, -3},
        {2, 0.875, 0.88},
        {3, 0.8333333, 0.833},
        {2, 1.005, 1.0}, // the double product 100.49999... rounds down
        {-1, 15, 20},
        {-2, 1234, 1200},
        {-1, -15, -20},
        {0, 0.0, 0.0},
        {6, 0.1234565, 0.123457},
    };
    // The comparison allows a few units in the last place, since scaling back can leave a tiny
    // binary error.
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Q::round(c.decimals, c.value), c.expected) << c.decimals << " " << c.value;
}

// Each result is the typed count times a factor per unit or per box. A missing factor leaves its
// result empty, while a factor of 0 gives 0.
TEST(ProductQuantity, TypedUnitsAndBoxes)
{
    // The calls run while the table is being built, and the loop only compares. Results are listed
    // as units, weight, tare: 2.5 boxes give 2.5 * 12 = 30 units, 2.5 * 10.4 = 26 weight and 2.5 *
    // 0.35 = 0.875 tare. The second argument of onBoxChanged is the number of decimals for units,
    // so with 0 the product -7.5 becomes -8.
    const struct
    {
        const char *name;
        QuantityResult result;
        QuantityResult expected;
    } cases[] = {
        {"units, weighed per piece", Q::onUnitChanged(6, 3, 0.2505), {nullopt, 1.503, nullopt}},
        {"units, weight per unit 0 gives 0", Q::onUnitChanged(6, 3, 0.0), {nullopt, 0.0, nullopt}},
        {"units, no weight per unit", Q::onUnitChanged(6, 3, nullopt), Q::emptyQuantity},
        {"units cleared", Q::onUnitChanged(nullopt, 3, 0.25), Q::emptyQuantity},
        {"boxes of 12 pieces, weighed, tare mode",
         Q::onBoxChanged(2.5, 0, 12, 3, 10.4, {.perBox = 0.35}),
         {30, 26.0, 0.875}},
        {"tare to 2 decimals",
         Q::onBoxChanged(2.5, 0, 12, 3, 10.4, {.perBox = 0.35, .decimals = 2}),
         {30, 26.0, 0.88}},
        {"no tare per box: no tare", Q::onBoxChanged(2.5, 0, 12, 3, 10.4), {30, 26.0, nullopt}},
        {"no units per box: weight only",
         Q::onBoxChanged(3, 0, nullopt, 3, 5.0),
         {nullopt, 15.0, nullopt}},
        {"no weight per box: units only",
         Q::onBoxChanged(3, 0, 24, 3, nullopt),
         {72, nullopt, nullopt}},
        {"unknown packaging", Q::onBoxChanged(3, 0, nullopt, 3, nullopt), Q::emptyQuantity},
        {"zero packaging gives zeros",
         Q::onBoxChanged(3, 0, 0.0, 3, 0.0, {.perBox = 0.0}),
         {0.0, 0.0, 0.0}},
        {"zero boxes", Q::onBoxChanged(0, 0, 12, 3, 10.4, {.perBox = 0.35}), {0.0, 0.0, 0.0}},
        {"negative boxes round away from zero",
         Q::onBoxChanged(-2.5, 0, 3, 3, nullopt),
         {-8, nullopt, nullopt}},
        {"half box to whole pieces", Q::onBoxChanged(0.5, 0, 5, 3, nullopt), {3, nullopt, nullopt}},
        {"boxes cleared",
         Q::onBoxChanged(nullopt, 0, 12, 3, 10.4, {.perBox = 0.35}),
         Q::emptyQuantity},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.result, c.expected) << c.name;
    }
    // An empty member is not a 0.
    EXPECT_NE(Q::onUnitChanged(6, 3, 0.0), Q::emptyQuantity);
}

// Weight per box is units per box times weight per unit. When one of the three is typed, at most
// one of the others is worked out from it, in a fixed order of preference.
TEST(ProductQuantity, PackagingTriangle)
{
    // Results are listed as weight per box, units per box, weight per unit. The typed value is the
    // last argument in each of the three functions, but the arguments before it change places, so
    // check the order before adding a row. Units per box are rounded to whole numbers whatever the
    // decimals: 10 / 0.75 = 13.33 gives 13, while 10 / 12 with 3 decimals gives 0.833.
    const struct
    {
        const char *name;
        ProductParamsResult result;
        ProductParamsResult expected;
    } cases[] = {
        // weight per unit typed: units per box first, then weight per box
        {"w typed, u known", Q::onWeightPerUnitChanged(12, 3, 10.0, 0.75), {9.0, nullopt, nullopt}},
        {"w typed, only b known",
         Q::onWeightPerUnitChanged(nullopt, 3, 10.0, 0.75),
         {nullopt, 13.0, nullopt}},
        {"w typed, u 0 is unknown",
         Q::onWeightPerUnitChanged(0.0, 3, 10.0, 0.5),
         {nullopt, 20.0, nullopt}},
        {"w typed, quotient n.5 rounds up",
         Q::onWeightPerUnitChanged(nullopt, 3, 12.5, 5.0),
         {nullopt, 3.0, nullopt}},
        {"w typed, units per box may be 0",
         Q::onWeightPerUnitChanged(nullopt, 3, 0.3, 0.75),
         {nullopt, 0.0, nullopt}},
        {"w typed, nothing known", Q::onWeightPerUnitChanged(nullopt, 3, 0.0, 0.75), Q::emptyParams},
        {"w typed 0, only b known",
         Q::onWeightPerUnitChanged(nullopt, 3, 10.0, 0.0),
         Q::emptyParams},
        {"w typed 0, u known",
         Q::onWeightPerUnitChanged(12, 3, nullopt, 0.0),
         {0.0, nullopt, nullopt}},
        // units per box typed: weight per box first, then weight per unit
        {"u typed, b known", Q::onUnitPerBoxChanged(3, 10.0, 0.5, 12), {nullopt, nullopt, 0.833}},
        {"u typed, only w known",
         Q::onUnitPerBoxChanged(2, nullopt, 0.255, 12),
         {3.06, nullopt, nullopt}},
        {"u typed, b 0 is unknown",
         Q::onUnitPerBoxChanged(3, 0.0, 0.25, 8),
         {2.0, nullopt, nullopt}},
        {"u typed, nothing known", Q::onUnitPerBoxChanged(3, nullopt, 0.0, 8), Q::emptyParams},
        {"u typed 0, b known", Q::onUnitPerBoxChanged(3, 10.0, 0.5, 0.0), Q::emptyParams},
        // weight per box typed: units per box first, then weight per unit
        {"b typed, u known", Q::onWeightPerBoxChanged(6, 3, 0.5, 5.0), {nullopt, nullopt, 0.833}},
        {"b typed, only w known",
         Q::onWeightPerBoxChanged(nullopt, 3, 0.75, 10.0),
         {nullopt, 13.0, nullopt}},
        {"b typed, whole units ignore decimals",
         Q::onWeightPerBoxChanged(nullopt, 3, 0.3, 1.0),
         {nullopt, 3.0, nullopt}},
        {"b typed, nothing known", Q::onWeightPerBoxChanged(0.0, 3, nullopt, 10.0), Q::emptyParams},
        {"b typed 0, u known", Q::onWeightPerBoxChanged(4, 3, 0.5, 0.0), {nullopt, nullopt, 0.0}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.result, c.expected) << c.name;
        // This counts the members that are set. More than one would mean that a single typed field
        // had overwritten both others.
        const int set = int(c.result.weightPerBox.has_value())
                        + int(c.result.unitPerBox.has_value())
                        + int(c.result.weightPerUnit.has_value());
        EXPECT_LE(set, 1) << c.name;
        // A division by zero would give an infinite or undefined number, so the rows with a 0 have
        // to end in an empty member or a plain 0. Empty members are skipped.
        for (const auto &member :
             {c.result.weightPerBox, c.result.unitPerBox, c.result.weightPerUnit})
            if (member)
                EXPECT_TRUE(std::isfinite(*member)) << c.name;
    }
}

} // namespace
