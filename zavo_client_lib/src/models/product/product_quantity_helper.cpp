/*
 * Derives the figures that follow from a typed quantity or packaging figure, by one multiplication
 * or division and a shared rounding step. Entries of units or boxes treat 0 as a real value, while
 * the packaging triangle treats a partner of 0 as unknown and tries the next one. Each call builds
 * its result from its arguments alone, so the methods need no order of calls.
 */
#include "models/product/product_quantity_helper.h"

#include <cmath>

namespace zavo {

namespace {

// Also guards the divisions below: a partner figure that passes can be divided by, since it is
// neither empty nor 0.
bool known(const std::optional<double> &figure)
{
    return figure && *figure != 0.0;
}

// A derived count of units per box is whole, whatever the decimals asked.
double wholeUnits(double quotient)
{
    // 10 / 3 gives 3 units. A positive quotient under 0.5 gives 0, which known() later reads as
    // unknown.
    return std::round(quotient);
}

} // namespace

const QuantityResult ProductQuantityHelper::emptyQuantity{};
const ProductParamsResult ProductQuantityHelper::emptyParams{};

double ProductQuantityHelper::round(int decimals, double value)
{
    double factor = 1.0;
    if (decimals >= 0) {
        for (int i = 0; i < decimals; ++i)
            factor *= 10.0; // exact up to 10^22
    } else {
        // A negative count makes the factor a fraction: 1234 to -2 decimals is scaled to 12.34,
        // rounded to 12 and scaled back to 1200.
        factor = std::pow(10.0, decimals);
    }
    return std::round(value * factor) / factor;
}

QuantityResult ProductQuantityHelper::onUnitChanged(std::optional<double> units,
                                                    int weightDecimals,
                                                    std::optional<double> weightPerUnit)
{
    // Only an empty operand stops here; 0 units pass and give a weight of 0.
    if (!units || !weightPerUnit)
        return emptyQuantity;
    // Filled by position as unit, weight, tare, so reordering the members of QuantityResult would
    // silently move the weight. The unit stays empty because it is the figure just typed.
    return {std::nullopt, round(weightDecimals, *units * *weightPerUnit), std::nullopt};
}

QuantityResult ProductQuantityHelper::onBoxChanged(std::optional<double> boxes,
                                                   int unitDecimals,
                                                   std::optional<double> unitPerBox,
                                                   int weightDecimals,
                                                   std::optional<double> weightPerBox,
                                                   TarePerBox tare)
{
    if (!boxes)
        return emptyQuantity;
    QuantityResult result;
    // The three figures are independent: 4 boxes of 6 units with no weight per box give unit 24
    // and leave the weight empty.
    if (unitPerBox)
        result.unit = round(unitDecimals, *boxes * *unitPerBox);
    if (weightPerBox)
        result.weight = round(weightDecimals, *boxes * *weightPerBox);
    if (tare.perBox)
        result.tare = round(tare.decimals, *boxes * *tare.perBox);
    return result;
}

// Where the typed figure is a divisor, a typed 0 derives nothing: no infinite
// or undefined figure may reach the product.
ProductParamsResult ProductQuantityHelper::onWeightPerUnitChanged(std::optional<double> unitPerBox,
                                                                  int decimals,
                                                                  std::optional<double> weightPerBox,
                                                                  double weightPerUnit)
{
    ProductParamsResult result;
    // Units per box is preferred when both partners are known: 0.5 typed with 12 units gives 6 per
    // box. Without it, a known 6 per box gives 6 / 0.5 = 12 units.
    if (known(unitPerBox))
        result.weightPerBox = round(decimals, weightPerUnit * *unitPerBox);
    else if (known(weightPerBox) && weightPerUnit != 0.0)
        result.unitPerBox = wholeUnits(*weightPerBox / weightPerUnit);
    return result;
}

ProductParamsResult ProductQuantityHelper::onUnitPerBoxChanged(int decimals,
                                                               std::optional<double> weightPerBox,
                                                               std::optional<double> weightPerUnit,
                                                               double unitPerBox)
{
    ProductParamsResult result;
    if (known(weightPerBox)) {
        // Nested rather than joined to the outer test, so a typed 0 ends here and does not fall
        // through to the branch that would recompute the weight per box.
        if (unitPerBox != 0.0)
            result.weightPerUnit = round(decimals, *weightPerBox / unitPerBox);
    } else if (known(weightPerUnit)) {
        result.weightPerBox = round(decimals, *weightPerUnit * unitPerBox);
    }
    return result;
}

ProductParamsResult ProductQuantityHelper::onWeightPerBoxChanged(std::optional<double> unitPerBox,
                                                                 int decimals,
                                                                 std::optional<double> weightPerUnit,
                                                                 double weightPerBox)
{
    ProductParamsResult result;
    // Both divisors have passed known(), so the typed figure needs no check: as a numerator, 0
    // simply gives 0.
    if (known(unitPerBox))
        result.weightPerUnit = round(decimals, weightPerBox / *unitPerBox);
    else if (known(weightPerUnit))
        result.unitPerBox = wholeUnits(weightPerBox / *weightPerUnit);
    return result;
}

} // namespace zavo
