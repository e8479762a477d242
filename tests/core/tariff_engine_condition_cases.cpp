// The rows of the tariff price engine's reference table that price by
// conditions: BASE and ADDITIONAL conditions, their customer and product
// targets, their validity, and the rounding of the final price. Inputs and
// prices worked out by hand from the pricing rules, one row per rule.
#include "tariff_engine_cases.h"

#include <iterator>

namespace zavo::tariff_engine_test {

namespace {

// One target of a condition: its type, the field that names it and the id there.
struct ConditionTarget
{
    // Type text written to the field that the caller's `side` picks, either the customer or the
    // product application type.
    const char *type;
    // Pointer to the optional id field that receives `value`. A null pointer makes a condition
    // that has a type but no target id, and `value` is then ignored.
    std::optional<qint64> TariffCalcCondition::*target;
    qint64 value;
};

// A one-euro discount per target, numbered from 1, typed on `side`.
void addTargetedDiscounts(Inputs &in,
                          QString TariffCalcCondition::*side,
                          std::initializer_list<ConditionTarget> targets)
{
    // The id advances for rows meant to miss as well, so an id in the expected steps is the
    // one-based position of its target in the list. No priority is passed, so the engine takes
    // these conditions in id order and each match lowers the price by exactly 1.
    qint64 id = 1;
    for (const ConditionTarget &t : targets) {
        auto c = additional(id++, "DISCOUNT_AMOUNT", 1);
        // `side` is a pointer to member, so one helper serves both halves of a condition. The half
        // not named keeps what `additional` gave it.
        c.*side = QString::fromLatin1(t.type);
        // Writing through a null pointer to member is undefined behaviour, so a row without a
        // target must skip the assignment.
        if (t.target)
            c.*t.target = t.value;
        in.conditions.append(c);
    }
}

// Values after the set-up are, in order: gross price, price after the base condition, final price,
// id of the winning base condition, ids of the additional steps and the price after each step. An
// empty `{}` in the base place means that no base condition is expected. Members left out at the
// end of a row expect no base step and no additional steps. A set-up changes only what its row
// needs, and an unchanged tariff and product give a gross price of 12.
const EngineCase kConditionCases[] = {
    // BASE conditions.
    {"base fix 9.90 on 12, then 10 per cent off",
     [](Inputs &in) {
         // The base condition acts first and its result feeds the additional one: 12 becomes 9.9,
         // and 10 per cent off that is 8.91. Taking the percentage from the gross price would give
         // a different result.
         in.conditions = {base(1, "FIX", 9.9), additional(2, "DISCOUNT_PERCENT", 10)};
     },
     12,
     9.9,
     8.91,
     1,
     {2},
     {8.91}},
    {"the lowest base price wins, whatever the order",
     [](Inputs &in) {
         // Each base condition is tried on the gross 12, not on the result of the one before:
         // 11.4, 10.8 and 11. The winner stands in the middle of the list, so taking either the
         // first or the last one would fail.
         in.conditions = {base(1, "DISCOUNT_PERCENT", 5),
                          base(2, "COEFFICIENT", 0.9),
                          base(3, "FIX", 11)};
     },
     12,
     10.8,
     10.8,
     2},
    {"two base conditions giving the same price: the first in the list",
     [](Inputs &in) {
         // Both give 11, since 12 - 1 equals the fixed price. Id 4 is listed before id 3, so the
         // expected 4 shows that list position settles a tie, not the lower id.
         in.conditions = {base(4, "FIX", 11), base(3, "DISCOUNT_AMOUNT", 1)};
     },
     12,
     11,
     11,
     4},
    {"a base condition may raise the price when it is the only one",
     [](Inputs &in) { in.conditions = {base(1, "COEFFICIENT", 1.5)}; },
     12,
     18,
     18,
     1},

    // ADDITIONAL conditions.
    {"additional order: priority ascending, equal priorities by id, absent last",
     [](Inputs &in) {
         // The last argument is the priority. Id 9 has priority 1, ids 4 and 7 share priority 2,
         // and id 3 has none, which gives 9, 4, 7, 3. List order and plain id order both differ
         // from this, so neither can pass by accident.
         in.conditions = {additional(7, "DISCOUNT_AMOUNT", 1, 2),
                          additional(3, "DISCOUNT_AMOUNT", 1),
                          additional(9, "DISCOUNT_AMOUNT", 1, 1),
                          additional(4, "DISCOUNT_AMOUNT", 1, 2)};
     },
     12,
     12,
     8,
     {},
     {9, 4, 7, 3},
     {11, 10, 9, 8}},
    {"two conditions without priority by id",
     [](Inputs &in) {
         // Listed as 8 then 6 but applied as 6 then 8. With fixed prices the order decides the
         // result: the final price is 5 from id 8, where list order would end on 6.
         in.conditions = {additional(8, "FIX", 5), additional(6, "FIX", 6)};
     },
     12,
     12,
     5,
     {},
     {6, 8},
     {6, 5}},
    {"the last fix in the order wins",
     [](Inputs &in) {
         // A fixed price replaces the running price and does not end the chain. The 50 per cent
         // still acts on 5 and gives 2.5, then the second fixed price discards both and sets 7.
         in.conditions = {additional(1, "FIX", 5, 1),
                          additional(2, "DISCOUNT_PERCENT", 50, 2),
                          additional(3, "FIX", 7, 3)};
     },
     12,
     12,
     7,
     {},
     {1, 2, 3},
     {5, 2.5, 7}},
    {"coefficient, then percent, then amount",
     [](Inputs &in) {
         // 12 x 1.1 = 13.2, less 12.5 per cent = 11.55, less 0.05 = 11.5. The table compares
         // doubles exactly, and 12 * 1.1 in plain double arithmetic is slightly above 13.2, so
         // binary error must not reach the reported steps.
         in.conditions = {additional(1, "COEFFICIENT", 1.1, 1),
                          additional(2, "DISCOUNT_PERCENT", 12.5, 2),
                          additional(3, "DISCOUNT_AMOUNT", 0.05, 3)};
     },
     12,
     12,
     11.5,
     {},
     {1, 2, 3},
     {13.2, 11.55, 11.5}},
    {"percent of 12.34: step unrounded, final rounded",
     [](Inputs &in) {
         in.product.basePrice = 12.34;
         // Without a coefficient the base price passes through as the gross price, so the decimals
         // under test are not changed by a multiplication.
         in.tariff = coefTariff(std::nullopt);
         // 12.34 less 10 per cent is 11.106. The step must report that value in full, and only the
         // final price is cut to 11.11.
         in.conditions = {additional(1, "DISCOUNT_PERCENT", 10)};
     },
     12.34,
     12.34,
     11.11,
     {},
     {1},
     {11.106}},
    {"an amount discount larger than the price gives a negative price",
     [](Inputs &in) { in.conditions = {additional(1, "DISCOUNT_AMOUNT", 15)}; },
     12,
     12,
     -3,
     {},
     {1},
     {-3}},
    {"absent values leave the price unchanged",
     [](Inputs &in) {
         // The builder is given a value and the field is then emptied, so the price type remains
         // but has nothing to apply. An absent value must not be read as 0, which would turn the
         // price to 0 for the fixed price and the coefficient.
         auto fix = additional(1, "FIX", 0);
         fix.fixedPrice.reset();
         auto coef = additional(2, "COEFFICIENT", 0);
         coef.coefficient.reset();
         auto percent = additional(3, "DISCOUNT_PERCENT", 0);
         percent.discountPercent.reset();
         auto amount = additional(4, "DISCOUNT_AMOUNT", 0);
         amount.discountAmount.reset();
         // All four still appear as steps with the price unchanged at 12. A condition that applies
         // is reported even when it changes nothing.
         in.conditions = {fix, coef, percent, amount};
     },
     12,
     12,
     12,
     {},
     {1, 2, 3, 4},
     {12, 12, 12, 12}},
    {"an unknown price type leaves the price; an unknown condition type takes no part",
     [](Inputs &in) {
         // The unknown price type keeps its place as a step, while an unknown condition type drops
         // the whole condition.
         auto odd = additional(1, "MARKUP", 3);
         auto other = condition(2, "EXTRA", "FIX", 1);
         // Condition types are compared with their case: `additional` in lower case is not the
         // known type. Had this or the row above it taken part, its fixed price would have set the
         // price to 1.
         auto lower = condition(3, "additional", "FIX", 1);
         in.conditions = {odd, other, lower};
     },
     12,
     12,
     12,
     {},
     {1},
     {12}},

    // Customer side.
    {"customer side ALL applies without a customer",
     [](Inputs &in) {
         // The condition keeps the customer side that the builder gives it, which accepts a line
         // with no customer at all.
         in.customer.reset();
         in.conditions = {additional(1, "DISCOUNT_AMOUNT", 1)};
     },
     12,
     12,
     11,
     {},
     {1},
     {11}},
    {"customer side CUSTOMER needs a customer",
     [](Inputs &in) {
         // With no customer there is no id to compare with 5, so the condition is left out. The
         // row ends after the three prices because no step is expected.
         in.customer.reset();
         auto c = additional(1, "DISCOUNT_AMOUNT", 1);
         c.customerApplicationType = QStringLiteral("CUSTOMER");
         c.customerId = 5;
         in.conditions = {c};
     },
     12,
     12,
     12},
    {"each customer target against its own field",
     [](Inputs &in) {
         // The five hits take ids 1 to 5 and bring 12 down to 7. The four misses take ids 6 to 9,
         // so a wrong match would show up as an extra step id as well as a lower price. In the
         // second miss the customer's group number 51 sits in the family field, which must not
         // satisfy a group condition.
         addTargetedDiscounts(
             in,
             &TariffCalcCondition::customerApplicationType,
             {{"CUSTOMER", &TariffCalcCondition::customerId, 5},
              {"CUSTOMER_GROUP", &TariffCalcCondition::customerGroupId, 51},
              {"CUSTOMER_FAMILY", &TariffCalcCondition::customerFamilyId, 52},
              {"CUSTOMER_SUB_FAMILY", &TariffCalcCondition::customerSubFamilyId, 53},
              {"CUSTOMER_TARIFF_SEGMENT", &TariffCalcCondition::customerTariffSegmentId, 54},
              // misses: a wrong target, a target in another field, no target, unknown type
              {"CUSTOMER", &TariffCalcCondition::customerId, 6},
              {"CUSTOMER_GROUP", &TariffCalcCondition::customerFamilyId, 51},
              {"CUSTOMER_FAMILY", nullptr, 0},
              {"CLIENT", &TariffCalcCondition::customerId, 5}});
     },
     12,
     12,
     7,
     {},
     {1, 2, 3, 4, 5},
     {11, 10, 9, 8, 7}},
    {"a customer without family never matches a family condition",
     [](Inputs &in) {
         // The condition names the family that the customer normally has, so only the missing
         // value on the customer prevents the match.
         in.customer->familyId.reset();
         auto c = additional(1, "DISCOUNT_AMOUNT", 1);
         c.customerApplicationType = QStringLiteral("CUSTOMER_FAMILY");
         c.customerFamilyId = 52;
         in.conditions = {c};
     },
     12,
     12,
     12},
    {"an excluding customer condition skips exactly the customer it excludes",
     [](Inputs &in) {
         // This one would match the customer, so the exclusion turns it into a miss.
         auto exceptMe = additional(1, "DISCOUNT_AMOUNT", 1);
         exceptMe.customerApplicationType = QStringLiteral("CUSTOMER");
         exceptMe.customerId = 5;
         exceptMe.customerApplicationExcluding = true;
         // Group 99 is not the customer's group, so the exclusion turns a miss into a match. The
         // different amounts tell the two apart: only this one applying gives 10, only the other
         // would give 11, and both would give 9.
         auto exceptOther = additional(2, "DISCOUNT_AMOUNT", 2);
         exceptOther.customerApplicationType = QStringLiteral("CUSTOMER_GROUP");
         exceptOther.customerGroupId = 99;
         exceptOther.customerApplicationExcluding = true;
         in.conditions = {exceptMe, exceptOther};
     },
     12,
     12,
     10,
     {},
     {2},
     {10}},
    {"excluding customer side: ALL matches nobody, a missing value is outside the target",
     [](Inputs &in) {
         auto none = additional(1, "DISCOUNT_AMOUNT", 1);
         // Everybody is inside ALL, so excluding it leaves no one to match.
         none.customerApplicationExcluding = true;
         // The customer exists but has no sub-family, so it counts as outside sub-family 53 and
         // the excluding condition applies. This differs from a line with no customer, where an
         // excluding customer condition does not apply.
         in.customer->subFamilyId.reset();
         auto outside = additional(2, "DISCOUNT_AMOUNT", 2);
         outside.customerApplicationType = QStringLiteral("CUSTOMER_SUB_FAMILY");
         outside.customerSubFamilyId = 53;
         outside.customerApplicationExcluding = true;
         in.conditions = {none, outside};
     },
     12,
     12,
     10,
     {},
     {2},
     {10}},
    {"an excluding customer condition does not apply to a line without customer",
     [](Inputs &in) {
         // The exclusion is not a plain negation of the match. No customer is not a customer other
         // than 5, so the price stays at 12.
         in.customer.reset();
         auto c = additional(1, "DISCOUNT_AMOUNT", 1);
         c.customerApplicationType = QStringLiteral("CUSTOMER");
         c.customerId = 5;
         c.customerApplicationExcluding = true;
         in.conditions = {c};
     },
     12,
     12,
     12},

    // Product side.
    {"each product target against its own field",
     [](Inputs &in) {
         // Same pattern as the customer targets: ids 1 to 5 match and give 7, ids 6 to 9 must not
         // appear. The second miss puts family number 200 in the sub-family field, which leaves
         // the family target empty.
         addTargetedDiscounts(
             in,
             &TariffCalcCondition::productApplicationType,
             {{"PRODUCT", &TariffCalcCondition::productId, 1},
              {"PRODUCT_CATEGORY", &TariffCalcCondition::productCategoryId, 100},
              {"PRODUCT_FAMILY", &TariffCalcCondition::productFamilyId, 200},
              {"PRODUCT_SUB_FAMILY", &TariffCalcCondition::productSubFamilyId, 300},
              {"PRODUCT_TARIFF_SEGMENT", &TariffCalcCondition::productTariffSegmentId, 400},
              // misses: a wrong target, a target in another field, no target, unknown type
              {"PRODUCT", &TariffCalcCondition::productId, 2},
              {"PRODUCT_FAMILY", &TariffCalcCondition::productSubFamilyId, 200},
              {"PRODUCT_CATEGORY", nullptr, 0},
              {"ARTICLE", &TariffCalcCondition::productId, 1}});
     },
     12,
     12,
     7,
     {},
     {1, 2, 3, 4, 5},
     {11, 10, 9, 8, 7}},
    {"product ALL with exclusion never matches",
     [](Inputs &in) {
         // A base condition is used here, so a wrong match would show in the price after base,
         // which would drop from 12 to 1.
         auto c = base(1, "FIX", 1);
         c.productApplicationExcluding = true;
         in.conditions = {c};
     },
     12,
     12,
     12},
    {"excluding family: other families and products without family match, the family does not",
     [](Inputs &in) {
         // The product is in family 200, so only the condition that excludes 201 applies and takes
         // off 2.
         auto mine = additional(1, "DISCOUNT_AMOUNT", 1);
         mine.productApplicationType = QStringLiteral("PRODUCT_FAMILY");
         mine.productFamilyId = 200;
         mine.productApplicationExcluding = true;
         auto other = additional(2, "DISCOUNT_AMOUNT", 2);
         other.productApplicationType = QStringLiteral("PRODUCT_FAMILY");
         other.productFamilyId = 201;
         other.productApplicationExcluding = true;
         in.conditions = {mine, other};
     },
     12,
     12,
     10,
     {},
     {2},
     {10}},
    {"a product without family matches an excluding family condition",
     [](Inputs &in) {
         // A missing family lies outside family 200, so the excluding condition applies, the same
         // rule as for a customer without a sub-family.
         in.product.familyId.reset();
         auto c = additional(1, "DISCOUNT_AMOUNT", 1);
         c.productApplicationType = QStringLiteral("PRODUCT_FAMILY");
         c.productFamilyId = 200;
         c.productApplicationExcluding = true;
         in.conditions = {c};
     },
     12,
     12,
     11,
     {},
     {1},
     {11}},

    // Validity, by calendar day, both ends inclusive.
    {"valid to today, valid from today, open ends: all apply; tomorrow and yesterday do not",
     [](Inputs &in) {
         // The pricing day is 15 March 2026. The times in this row are chosen to mislead: an end
         // at 00:00 and a start at 23:59 on that day must both count for the whole day.
         auto toToday = additional(1, "DISCOUNT_AMOUNT", 1);
         toToday.validTo = ZavoDateTime::local(2026, 3, 15, 0, 0);
         auto fromToday = additional(2, "DISCOUNT_AMOUNT", 1);
         fromToday.validFrom = ZavoDateTime::local(2026, 3, 15, 23, 59);
         auto window = additional(3, "DISCOUNT_AMOUNT", 1);
         window.validFrom = ZavoDateTime::local(2026, 1, 1);
         window.validTo = ZavoDateTime::local(2026, 12, 31);
         auto fromTomorrow = additional(4, "DISCOUNT_AMOUNT", 1);
         fromTomorrow.validFrom = ZavoDateTime::local(2026, 3, 16);
         auto toYesterday = additional(5, "DISCOUNT_AMOUNT", 1);
         // One second before midnight is still the day before, so this condition has ended.
         toYesterday.validTo = ZavoDateTime::local(2026, 3, 14, 23, 59, 59);
         // Validity is checked for base conditions too. If this one were accepted, the price after
         // base would be 1.
         auto baseTomorrow = base(6, "FIX", 1);
         baseTomorrow.validFrom = ZavoDateTime::local(2026, 3, 16);
         in.conditions = {toToday, fromToday, window, fromTomorrow, toYesterday, baseTomorrow};
     },
     12,
     12,
     9,
     {},
     {1, 2, 3},
     {11, 10, 9}},
    {"a UTC validity date counts by the day it was written",
     [](Inputs &in) {
         auto c = additional(1, "DISCOUNT_AMOUNT", 1);
         // The day as written in UTC is 15 March, the pricing day, and the end day is included.
         c.validTo = ZavoDateTime::utc(2026, 3, 15, 23, 30);
         in.conditions = {c};
     },
     12,
     12,
     11,
     {},
     {1},
     {11}},

    // Rounding of the final price only.
    {"half away from zero to the price decimals",
     [](Inputs &in) {
         // This tariff has no coefficient, so the base price reaches the rounding unmultiplied.
         // The first two prices keep 2.345 and only the final price is rounded.
         in.tariff = coefTariff(std::nullopt);
         in.product.basePrice = 2.345;
     },
     2.345,
     2.345,
     2.35},
    {"negative halves away from zero",
     [](Inputs &in) {
         in.tariff = coefTariff(std::nullopt);
         // -2.345 goes to -2.35, away from zero. Rounding halves upwards would give -2.34.
         in.product.basePrice = -2.345;
     },
     -2.345,
     -2.345,
     -2.35},
    {"without price decimals: up to 5 decimals",
     [](Inputs &in) {
         in.tariff = coefTariff(std::nullopt);
         in.product.basePrice = 1.1234567;
         // With no decimals set on the product the limit is five: 1.1234567 becomes 1.12346.
         in.product.priceDecimal.reset();
     },
     1.1234567,
     1.1234567,
     1.12346},
    {"without price decimals: fewer decimals are kept",
     [](Inputs &in) {
         in.tariff = coefTariff(std::nullopt);
         in.product.basePrice = 1.5;
         in.product.priceDecimal.reset();
     },
     1.5,
     1.5,
     1.5},
    {"price decimals 0",
     [](Inputs &in) {
         in.tariff = coefTariff(std::nullopt);
         in.product.basePrice = 12.5;
         // Zero is a real setting and differs from an absent one, which would leave 12.5 as it is.
         // The half goes up to 13, where rounding to the even number would give 12.
         in.product.priceDecimal = 0;
     },
     12.5,
     12.5,
     13},
    {"price decimals 3 on an exact product",
     [](Inputs &in) {
         // 3.3333 x 1.15 is 3.833295, which the gross price must keep in full. Three decimals then
         // give 3.833.
         in.tariff = coefTariff(1.15);
         in.product.basePrice = 3.3333;
         in.product.priceDecimal = 3;
     },
     3.833295,
     3.833295,
     3.833},
    {"a negative price decimals counts as none after the point",
     [](Inputs &in) {
         in.tariff = coefTariff(std::nullopt);
         in.product.basePrice = 12.5;
         // -1 is treated as 0 and gives 13. Rounding to tens would give 10.
         in.product.priceDecimal = -1;
     },
     12.5,
     12.5,
     13},
    {"a tiny negative price rounds to zero, not negative zero",
     [](Inputs &in) {
         in.tariff = coefTariff(std::nullopt);
         in.product.basePrice = 1;
         // 1 - 1.004 is -0.004, which the step keeps. Rounded to two decimals it is zero, and the
         // table test also checks the sign bit, because -0.0 compares equal to 0.
         in.conditions = {additional(1, "DISCOUNT_AMOUNT", 1.004)};
     },
     1,
     1,
     0,
     {},
     {1},
     {-0.004}},
};

} // namespace

std::vector<EngineCase> conditionCases()
{
    // The rows are copied into the vector, so the caller may append to it or reorder it without
    // changing this table.
    return {std::begin(kConditionCases), std::end(kConditionCases)};
}

} // namespace zavo::tariff_engine_test
