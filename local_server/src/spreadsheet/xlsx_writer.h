#pragma once

#include "spreadsheet/sheet_table.h"

#include <string>
#include <vector>

namespace zavo::server::spreadsheet {

// An .xlsx workbook of the given sheets, as bytes. The first row of each
// sheet is drawn as a header. Text, number, boolean and formula cells are
// written as such; texts longer than kMaxCellChars are refused.
std::string writeXlsx(const std::vector<SheetTable> &sheets);

} // namespace zavo::server::spreadsheet
