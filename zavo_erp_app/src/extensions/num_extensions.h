#pragma once

#include <QString>

namespace zavo::NumExtensions {

// Amounts and quantities as tables show them: at least 2 and at most 10 decimals,
// as many as the value needs, "." as the point, no grouping ("1.50", "0.125").
// Zero gives "" when emptyIfZero, else "0.00".
QString formatToString(double value, bool emptyIfZero = true);

} // namespace zavo::NumExtensions

namespace zavo::NumExtensions {

// The plain text of a number as line fields show it unformatted: "." as the
// point and at least one decimal ("0.0", "12.5", "10.0").
QString plainText(double value);

} // namespace zavo::NumExtensions

namespace zavo::NumExtensions {

// An amount in the French currency format whatever the interface language:
// two decimals, decimal comma, grouped thousands, "€" after it ("1 234,50 €").
QString frenchCurrency(double value);

} // namespace zavo::NumExtensions
