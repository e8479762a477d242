// The rows of the tariff price engine's reference table that price by the
// tariff alone: coefficient and fixed tariffs, fees, the dynamic reference
// with the margin cost basis, and lots. Inputs and prices worked out by hand
// from the pricing rules, one row per rule.
#include "tariff_engine_cases.h"

#include <iterator>

namespace zavo::tariff_engine_test {

namespace {

// The rows use the same value order as the condition table. Without conditions the three prices
// differ only by the final rounding, so most rows here repeat one number. The starting point is a
// base price of 10 and a coefficient of 1.2, hence 12.
const EngineCase kTariffCases[] = {
    // Coefficient tariffs on the base price.
    {"coef tariff times the base price, units differ: no fees", [](Inputs &) {}, 12, 12, 12},
    {"coef tariff without coefficient: the base price",
     [](Inputs &in) { in.tariff = coefTariff(std::nullopt); },
     10,
     10,
     10},
    {"coef line with its own coefficient",
     [](Inputs &in) {
         auto l = line("COEF");
         // The line's coefficient replaces the tariff's: 10 x 1.5 = 15. Multiplying by both would
         // give 18.
         l.specificCoefficient = 1.5;
         setLine(in, l);
     },
     15,
     15,
     15},
    {"coef line without coefficient falls back to the tariff's",
     [](Inputs &in) { setLine(in, line("COEF")); },
     12,
     12,
     12},
    {"coef line without any coefficient multiplies by exactly 1",
     [](Inputs &in) {
         // Neither the tariff nor the line has a coefficient, so the basis of 10 must come through
         // unchanged rather than become 0.
         in.tariff = coefTariff(std::nullopt);
         setLine(in, line("COEF"));
     },
     10,
     10,
     10},
    {"fix line under a coef tariff ignores the basis",
     [](Inputs &in) {
         auto l = line("FIX");
         // The fixed price is taken as it stands. Neither the base price of 10 nor the coefficient
         // of 1.2 touches it.
         l.fixedTariff = 8.8;
         setLine(in, l);
     },
     8.8,
     8.8,
     8.8},
    {"amount line adds to the basis, not multiplied",
     [](Inputs &in) {
         auto l = line("AMOUNT");
         // 0.1 + 0.2 must equal 0.3 exactly, which plain double addition does not give. The
         // tariff's coefficient of 1.2 is not applied to an amount line, otherwise the result
         // would not be 0.3.
         l.addedAmount = 0.2;
         in.product.basePrice = 0.1;
         setLine(in, l);
     },
     0.3,
     0.3,
     0.3},
    {"line of an unknown specific type follows the tariff's rule",
     [](Inputs &in) {
         auto l = line("PERCENT");
         // A coefficient is present but the line's type is unknown, so it must be ignored: 10 x
         // 1.2 = 12, where using it would give 30.
         l.specificCoefficient = 3;
         setLine(in, l);
     },
     12,
     12,
     12},
    {"a line of another product is not the product's line",
     [](Inputs &in) {
         // The second argument is the product id. The priced product has id 1, so this line is
         // passed over and the fixed price of 1 is not used.
         auto l = line("FIX", 2);
         l.fixedTariff = 1;
         setLine(in, l);
     },
     12,
     12,
     12},
    {"the first line of the product wins",
     [](Inputs &in) {
         auto first = line("FIX");
         first.fixedTariff = 3;
         auto second = line("FIX");
         second.fixedTariff = 4;
         // The line of product 9 comes first to show that the search skips other products before
         // it takes the first match. The later line with price 4 is never reached.
         in.tariff->tariffProducts = {line("FIX", 9), first, second};
     },
     3,
     3,
     3},
    {"products are exact: 1.1 x 3.3 is 3.63",
     [](Inputs &in) {
         in.tariff = coefTariff(1.1);
         // The result is compared with no tolerance, so the product must be worked out without
         // binary rounding noise.
         in.product.basePrice = 3.3;
     },
     3.63,
     3.63,
     3.63},

    // Fixed tariffs.
    {"fix tariff without line: base price", [](Inputs &in) { in.tariff = fixTariff(); }, 10, 10, 10},
    {"fix tariff, no line, no base price: the fees alone",
     [](Inputs &in) {
         in.tariff = fixTariff();
         // With no line and no base price the basis counts as 0, and matching units then add the
         // fees of 0.75. The price is present, not absent.
         in.product.basePrice.reset();
         sameUnits(in);
     },
     0.75,
     0.75,
     0.75},
    {"fix tariff does not multiply a coef line",
     [](Inputs &in) {
         in.tariff = fixTariff();
         auto l = line("COEF");
         // The line's coefficient of 2 is ignored and the base price stays 10, because a fixed
         // tariff never multiplies.
         l.specificCoefficient = 2;
         setLine(in, l);
     },
     10,
     10,
     10},
    {"fix tariff adds the amount of any line that is not fixed",
     [](Inputs &in) {
         in.tariff = fixTariff();
         // A line without a specific type still has its amount added: 10 + 1.05 = 11.05.
         auto l = line(nullptr);
         l.addedAmount = 1.05;
         setLine(in, l);
     },
     11.05,
     11.05,
     11.05},
    {"fix line without fixed price: the fees alone",
     [](Inputs &in) {
         in.tariff = fixTariff();
         sameUnits(in);
         // An empty fixed price counts as 0 and does not fall back to the base price, which would
         // give 10.75 with the fees.
         setLine(in, line("FIX"));
     },
     0.75,
     0.75,
     0.75},
    {"fix line under a fix tariff, plus fees",
     [](Inputs &in) {
         in.tariff = fixTariff();
         sameUnits(in);
         auto l = line("FIX");
         // Fees are added to a fixed line as well: 9.1 + 0.75 = 9.85.
         l.fixedTariff = 9.1;
         setLine(in, l);
     },
     9.85,
     9.85,
     9.85},

    // Fees.
    {"fees added when the sale unit base is the tariff's",
     [](Inputs &in) { sameUnits(in); },
     12.75,
     12.75,
     12.75},
    {"fees added when both unit bases are absent",
     [](Inputs &in) {
         sameUnits(in);
         // Two absent unit bases count as equal, so the fees stay. The reset has to follow
         // `sameUnits`, which sets the units up.
         in.tariff->unitBase.reset();
         in.product.sellUnitBase.reset();
     },
     12.75,
     12.75,
     12.75},
    {"no fees when only the product's unit base is absent",
     [](Inputs &in) {
         sameUnits(in);
         // One absent and one present are different units, so the 0.75 is left out. The next row
         // checks the same with the sides swapped.
         in.product.sellUnitBase.reset();
     },
     12,
     12,
     12},
    {"no fees when only the tariff's unit base is absent",
     [](Inputs &in) {
         sameUnits(in);
         in.tariff->unitBase.reset();
     },
     12,
     12,
     12},

    // Dynamic reference and the margin cost basis.
    {"dynamic with pmpa: weighted average purchase price",
     [](Inputs &in) {
         // The second argument is the tariff's reference. A dynamic one takes its basis from the
         // cost code: 6.5 x 2 = 13.
         in.tariff = coefTariff(2, "DYNAMIC");
         in.marginCostBase = QStringLiteral("pmpa");
     },
     13,
     13,
     13},
    {"dynamic with pmps: weighted average stock price",
     [](Inputs &in) {
         in.tariff = coefTariff(2, "DYNAMIC");
         // 7.25 x 2 = 14.5.
         in.marginCostBase = QStringLiteral("pmps");
     },
     14.5,
     14.5,
     14.5},
    {"dynamic with prix_revient: weighted average cost price",
     [](Inputs &in) {
         in.tariff = coefTariff(2, "DYNAMIC");
         // 8.125 x 2 = 16.25.
         in.marginCostBase = QStringLiteral("prix_revient");
     },
     16.25,
     16.25,
     16.25},
    {"dynamic with tarif_base: the base price",
     [](Inputs &in) {
         in.tariff = coefTariff(2, "DYNAMIC");
         in.marginCostBase = QStringLiteral("tarif_base");
     },
     20,
     20,
     20},
    {"dynamic with tarif_base and no base price: basis 0",
     [](Inputs &in) {
         in.tariff = coefTariff(2, "DYNAMIC");
         in.marginCostBase = QStringLiteral("tarif_base");
         // The missing basis becomes 0 and the line is still priced. The table test requires all
         // three prices to be present, so an absent result would fail.
         in.product.basePrice.reset();
     },
     0,
     0,
     0},
    {"dynamic with an unknown code: weighted average stock price",
     [](Inputs &in) {
         in.tariff = coefTariff(2, "DYNAMIC");
         // Codes are compared with their case. `PMPA` is not `pmpa`, so the basis is 7.25 and not
         // 6.5.
         in.marginCostBase = QStringLiteral("PMPA");
     },
     14.5,
     14.5,
     14.5},
    {"dynamic without a code: the base price",
     [](Inputs &in) { in.tariff = coefTariff(2, "DYNAMIC"); },
     20,
     20,
     20},
    {"an unknown reference behaves as dynamic",
     [](Inputs &in) {
         // Only a recognised base reference leads to the base price. Any other text follows the
         // cost code: 6.5 x 2 = 13, not 20.
         in.tariff = coefTariff(2, "OTHER");
         in.marginCostBase = QStringLiteral("pmpa");
     },
     13,
     13,
     13},
    {"base reference ignores the margin cost basis",
     [](Inputs &in) {
         in.tariff = coefTariff(2, "BASE");
         // A cost code is set and must have no effect, otherwise the price would be 13.
         in.marginCostBase = QStringLiteral("pmpa");
     },
     20,
     20,
     20},
    {"an unknown tariff type follows the coefficient rules",
     [](Inputs &in) { in.tariff->type = QStringLiteral("fix"); },
     12,
     12,
     12},

    // Lots.
    {"lot mode: coefficient times the lot price",
     [](Inputs &in) {
         // A lot is used only when the tariff is a coefficient one on a dynamic reference. Its
         // price of 4.4 then replaces the cost basis: 4.4 x 2 = 8.8, where `pmpa` would give 13.
         in.tariff = coefTariff(2, "DYNAMIC");
         in.marginCostBase = QStringLiteral("pmpa");
         in.lot = lot();
     },
     8.8,
     8.8,
     8.8},
    {"lot mode: fees by the lot's unit base",
     [](Inputs &in) {
         in.tariff = coefTariff(2, "DYNAMIC");
         sameUnits(in);
         // This comes after `sameUnits` and replaces the product's unit, so the product no longer
         // matches the tariff. The fees in 8.8 + 0.75 = 9.55 can then only come from the lot's own
         // unit.
         in.product.sellUnitBase = QStringLiteral("B");
         in.lot = lot();
     },
     9.55,
     9.55,
     9.55},
    {"lot mode: amount line on the lot price",
     [](Inputs &in) {
         in.tariff = coefTariff(2, "DYNAMIC");
         auto l = line("AMOUNT");
         // 4.4 + 1 = 5.4. The amount goes on the lot price and the coefficient of 2 is left out.
         l.addedAmount = 1;
         setLine(in, l);
         in.lot = lot();
     },
     5.4,
     5.4,
     5.4},
    {"lot mode: fixed line",
     [](Inputs &in) {
         in.tariff = coefTariff(2, "DYNAMIC");
         auto l = line("FIX");
         // The lot does not override a fixed line: the price is 7, whatever the lot price.
         l.fixedTariff = 7;
         setLine(in, l);
         in.lot = lot();
     },
     7,
     7,
     7},
    {"lot mode: a family condition matches through the lot's own family",
     [](Inputs &in) {
         in.tariff = coefTariff(2, "DYNAMIC");
         in.lot = lot();
         auto onLot = additional(1, "DISCOUNT_AMOUNT", 1);
         onLot.productApplicationType = QStringLiteral("PRODUCT_FAMILY");
         // 900 is the lot's family and 200 the product's. In lot mode only the lot's counts, so 1
         // comes off 8.8. Matching through the product would take off 2 instead.
         onLot.productFamilyId = 900;
         auto onProduct = additional(2, "DISCOUNT_AMOUNT", 2);
         onProduct.productApplicationType = QStringLiteral("PRODUCT_FAMILY");
         onProduct.productFamilyId = 200;
         in.conditions = {onLot, onProduct};
     },
     8.8,
     8.8,
     7.8,
     {},
     {1},
     {7.8}},
    {"a lot under a fix tariff is ignored, conditions matched on the product",
     [](Inputs &in) {
         in.tariff = fixTariff();
         // A fixed tariff never enters lot mode. The basis stays at 10 and the condition on the
         // product's family 200 matches, which gives 8.
         in.lot = lot();
         auto onProduct = additional(2, "DISCOUNT_AMOUNT", 2);
         onProduct.productApplicationType = QStringLiteral("PRODUCT_FAMILY");
         onProduct.productFamilyId = 200;
         in.conditions = {onProduct};
     },
     10,
     10,
     8,
     {},
     {2},
     {8}},
    {"a lot under a coef tariff on the base price is ignored",
     [](Inputs &in) {
         in.lot = lot();
         auto onLot = additional(1, "DISCOUNT_AMOUNT", 1);
         onLot.productApplicationType = QStringLiteral("PRODUCT_FAMILY");
         // This condition matches only through the lot's family. The price staying at 12 shows
         // that both the lot's price and its family are ignored here.
         onLot.productFamilyId = 900;
         in.conditions = {onLot};
     },
     12,
     12,
     12},
    {"lot mode without its product's data: no classification condition matches",
     [](Inputs &in) {
         in.tariff = coefTariff(2, "DYNAMIC");
         // Only the product id and price are filled in, so the lot has no category, family or unit
         // of its own.
         TariffCalcLot bare;
         bare.productId = 1;
         bare.price = 3;
         in.lot = bare;
         auto byCategory = additional(1, "DISCOUNT_AMOUNT", 1);
         byCategory.productApplicationType = QStringLiteral("PRODUCT_CATEGORY");
         // The product itself is in category 100, but the engine must not fall back to it when the
         // lot lacks a category.
         byCategory.productCategoryId = 100;
         auto byProduct = additional(2, "DISCOUNT_AMOUNT", 2);
         byProduct.productApplicationType = QStringLiteral("PRODUCT");
         // The id is known on the lot, so this one matches: 3 x 2 = 6, less 2 = 4.
         byProduct.productId = 1;
         in.conditions = {byCategory, byProduct};
     },
     6,
     6,
     4,
     {},
     {2},
     {4}},
};

} // namespace

std::vector<EngineCase> tariffCases()
{
    // Returns a copy, which `allCases` extends with the condition rows.
    return {std::begin(kTariffCases), std::end(kTariffCases)};
}

} // namespace zavo::tariff_engine_test
