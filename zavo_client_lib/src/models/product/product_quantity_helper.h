#pragma once

// The packaging rules that turn one typed quantity into the quantities that
// follow from a product's packaging (boxes, units, weight, tare), and keep the
// three packaging figures of a product consistent. Pure functions.
#include <optional>

namespace zavo {

// What follows from a typed unit quantity or box count. An empty member means
// "nothing follows": the caller leaves its field as it is (0 is a value).
struct QuantityResult
{
    std::optional<double> unit;
    std::optional<double> weight;
    std::optional<double> tare;

    bool operator==(const QuantityResult &) const = default;
};

// The packaging figure that follows when one figure of the triangle
// weight per box = units per box x weight per unit is typed; at most one is set.
struct ProductParamsResult
{
    std::optional<double> weightPerBox;
    std::optional<double> unitPerBox;
    std::optional<double> weightPerUnit;

    bool operator==(const ProductParamsResult &) const = default;
};

// The tare part of a box entry: given only in tare mode.
struct TarePerBox
{
    std::optional<double> perBox;
    int decimals = 3;
};

class ProductQuantityHelper
{
public:
    ProductQuantityHelper() = delete;

    static const QuantityResult emptyQuantity;
    static const ProductParamsResult emptyParams;

    // Units typed: the weight follows when the weight of one unit is known.
    static QuantityResult onUnitChanged(std::optional<double> units,
                                        int weightDecimals,
                                        std::optional<double> weightPerUnit);
    // Boxes typed: units, weight and tare follow, each from its own per-box figure.
    static QuantityResult onBoxChanged(std::optional<double> boxes,
                                       int unitDecimals,
                                       std::optional<double> unitPerBox,
                                       int weightDecimals,
                                       std::optional<double> weightPerBox,
                                       TarePerBox tare = {});

    // The triangle. A partner figure that is empty or 0 is unknown.
    static ProductParamsResult onWeightPerUnitChanged(std::optional<double> unitPerBox,
                                                      int decimals,
                                                      std::optional<double> weightPerBox,
                                                      double weightPerUnit);
    static ProductParamsResult onUnitPerBoxChanged(int decimals,
                                                   std::optional<double> weightPerBox,
                                                   std::optional<double> weightPerUnit,
                                                   double unitPerBox);
    static ProductParamsResult onWeightPerBoxChanged(std::optional<double> unitPerBox,
                                                     int decimals,
                                                     std::optional<double> weightPerUnit,
                                                     double weightPerBox);

    // `value` rounded to `decimals` (negative: to tens, hundreds...), halves away
    // from zero, on the double-precision product (1.005 to 2 decimals is 1.0).
    static double round(int decimals, double value);
};

} // namespace zavo
