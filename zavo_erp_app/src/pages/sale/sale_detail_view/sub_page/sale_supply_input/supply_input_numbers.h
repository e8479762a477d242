#pragma once
// Number helpers of the supply-input editor: missing or non-finite inputs
// count as 0, divisions by zero give 0, and a value a field's formatter
// refuses is shown as an empty text.
#include "components/formatter/zavo_number_text_input_formatter.h"

#include <QString>

#include <optional>

namespace zavo {

// The five formatters of the editor's fields. Quantities take negatives,
// prices do not, percentages and totals always show two decimals.
struct SupplyInputFormatters
{
    ZavoNumberTextInputFormatter boxFormatter;
    ZavoNumberTextInputFormatter unitFormatter;
    ZavoNumberTextInputFormatter weightFormatter;
    ZavoNumberTextInputFormatter priceFormatter;
    ZavoNumberTextInputFormatter amountFormatter;

    // A missing count of decimals gives 3.
    static SupplyInputFormatters fromDecimals(std::optional<qint64> boxDecimal = std::nullopt,
                                              std::optional<qint64> unitDecimal = std::nullopt,
                                              std::optional<qint64> weightDecimal = std::nullopt,
                                              std::optional<qint64> priceDecimal = std::nullopt);
};

namespace supply_input_numbers {

double orZero(std::optional<double> value);
double safeDivide(double a, double b);
// Money rounding (2 decimals, halves away from zero) of orZero(value).
double safeAmountRounding(std::optional<double> value);
// "" for a missing or non-finite value; else the formatter's text.
QString toSafeString(std::optional<double> value, const ZavoNumberTextInputFormatter &formatter);
// Fixed notation with `decimals` decimals read back; 0 for a non-finite value.
double roundTo(int decimals, double value);

} // namespace supply_input_numbers

} // namespace zavo
