#pragma once

#include <filesystem>

namespace zavo::server::spreadsheet {

// Rewrites, in the workbook libxlsxwriter wrote at `workbook`, the number
// cells of every worksheet in their shortest form (74.4, not
// 74.40000000000001); false when the file cannot be rewritten.
bool writeShortestNumbers(const std::filesystem::path &workbook);

} // namespace zavo::server::spreadsheet
