#pragma once

namespace zavo::ZavoDoubleExtension {

// Money rounding to 2 decimals, halves away from zero. The half is judged on the
// double product |v| * 100, so 1.005 gives 1.00 and 1.115 gives 1.12; a negative
// value that rounds to nothing stays negative zero. NaN and infinities come back
// unchanged.
double amountRounding(double value);

// The value rounded to `decimals` places (0 to 20) by rendering it in fixed-point
// notation from its exact binary value, ties away from zero, and reading it back:
// 0.125 gives 0.13, 1.115 gives 1.11. NaN, infinities and magnitudes of 1e21 or more
// come back unchanged. Throws std::out_of_range for a decimal count outside 0 to 20.
double toPrecision(double value, int decimals);

} // namespace zavo::ZavoDoubleExtension
