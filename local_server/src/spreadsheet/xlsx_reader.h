#pragma once

#include "spreadsheet/sheet_table.h"

#include <string>
#include <vector>

namespace zavo::server::spreadsheet {

// The worksheets of an .xlsx file held in memory, in workbook order. Throws
// SpreadsheetError for anything that is not a readable workbook: not a zip,
// a truncated one, missing parts, a part too large, a cell too long.
std::vector<SheetTable> readXlsx(const std::string &bytes);

} // namespace zavo::server::spreadsheet
