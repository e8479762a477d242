#pragma once

#include <optional>
#include <string_view>

namespace zavo::server {

// A number as people and spreadsheet programs write it in text: a sign, the
// digits in groups of three kept apart by spaces (the no-break ones of
// French included), dots or commas, and a decimal comma or point. With both
// a dot and a comma the last one is the decimal mark ("1.234,56" and
// "1,234.56"); one mark alone, written once, is decimal ("12,5"), written
// more than once it groups ("1.234.567"). Whole numbers may carry an
// exponent ("1E-05"). None for anything else: groups of another size, a
// mark after the decimal one, hexadecimal, infinity.
std::optional<double> writtenNumber(std::string_view text);

} // namespace zavo::server
