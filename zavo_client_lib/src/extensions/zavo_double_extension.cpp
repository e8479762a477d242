#include "extensions/zavo_double_extension.h"

#include <QString>

#include <cmath>
#include <stdexcept>

namespace zavo::ZavoDoubleExtension {

double amountRounding(double value)
{
    const bool negative = value < 0;
    const double a = std::fabs(value);
    const double p = a * 100;
    // Past 2^53 every double is whole, and near DBL_MAX the product overflows:
    // there are no hundredths left to round.
    if (!std::isfinite(p) || p >= 9007199254740992.0)
        return value;
    double t = std::trunc(p);
    if (p - t >= 0.5)
        t += 1;
    const double r = t / 100;
    return negative ? -r : r;
}

double toPrecision(double value, int decimals)
{
    if (decimals < 0 || decimals > 20)
        throw std::out_of_range("toPrecision: decimal count must be between 0 and 20");
    if (!std::isfinite(value) || std::fabs(value) >= 1e21)
        return value;
    // Qt's fixed-point rendering works on the exact binary value and sends exact
    // halves away from zero.
    const QString fixed = QString::number(value, 'f', decimals);
    return fixed.toDouble();
}

} // namespace zavo::ZavoDoubleExtension
