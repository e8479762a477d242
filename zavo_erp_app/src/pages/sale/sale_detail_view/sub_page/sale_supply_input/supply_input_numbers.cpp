/*
 * Turns optional or non-finite doubles into plain numbers and field texts, so that callers can
 * chain price arithmetic without testing each step. The arithmetic helpers fall back to 0, while
 * toSafeString() keeps a missing value apart from a real zero by giving an empty text.
 */
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/supply_input_numbers.h"

#include "extensions/zavo_double_extension.h"

#include <cmath>

namespace zavo {

namespace {

ZavoNumberTextInputFormatter supplyQuantityFormatter(std::optional<qint64> decimals)
{
    return ZavoNumberTextInputFormatter(int(decimals.value_or(3)),
                                        ZavoNumberFormatterOptions{}.negatives(true));
}

} // namespace

SupplyInputFormatters SupplyInputFormatters::fromDecimals(std::optional<qint64> boxDecimal,
                                                          std::optional<qint64> unitDecimal,
                                                          std::optional<qint64> weightDecimal,
                                                          std::optional<qint64> priceDecimal)
{
    // These fill the struct by position. All five members share one type, so a swapped pair would
    // still compile.
    return SupplyInputFormatters{
        supplyQuantityFormatter(boxDecimal),
        supplyQuantityFormatter(unitDecimal),
        supplyQuantityFormatter(weightDecimal),
        ZavoNumberTextInputFormatter(int(priceDecimal.value_or(3))),
        ZavoNumberTextInputFormatter(2, ZavoNumberFormatterOptions{}.negatives(true)),
    };
}

namespace supply_input_numbers {

double orZero(std::optional<double> value)
{
    return value && std::isfinite(*value) ? *value : 0.0;
}

double safeDivide(double a, double b)
{
    if (b == 0 || std::isnan(b))
        return 0.0;
    // Two finite operands can still overflow: 1e300 / 1e-300 is infinite and gives 0.
    const double quotient = a / b;
    return std::isfinite(quotient) ? quotient : 0.0;
}

double safeAmountRounding(std::optional<double> value)
{
    return ZavoDoubleExtension::amountRounding(orZero(value));
}

QString toSafeString(std::optional<double> value, const ZavoNumberTextInputFormatter &formatter)
{
    if (!value || !std::isfinite(*value))
        return QString();
    return ZavoDoubleExtension::toStringFromFormatter(*value, formatter);
}

double roundTo(int decimals, double value)
{
    if (!std::isfinite(value))
        return 0.0;
    // Rounds the stored binary value, not the decimal one typed: 1.005 lies just under its decimal
    // form, so two decimals give 1.00.
    return QString::number(value, 'f', decimals).toDouble();
}

} // namespace supply_input_numbers

} // namespace zavo
