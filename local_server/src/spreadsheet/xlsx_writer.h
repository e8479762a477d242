#pragma once

#include "spreadsheet/sheet_table.h"

#include <string>
#include <utility>
#include <vector>

namespace zavo::server::spreadsheet {

// An .xlsx workbook of the given sheets, as bytes. The first row of each
// sheet is drawn as a header. Text, number, boolean and formula cells are
// written as such; texts longer than kMaxCellChars are refused.
std::string writeXlsx(const std::vector<SheetTable> &sheets);

// Throws for a cell libxlsxwriter did not write (`error` is its lxw_error):
// a text longer than a cell holds is refused naming its cell
// ("EXPORT_TEXT_TOO_LONG", 400), which `remedy` (English, French) tells how
// to avoid; anything else is a workbook that could not be written.
void requireCellWritten(int error,
                        std::size_t row,
                        std::size_t column,
                        const std::string &text,
                        const std::pair<std::string, std::string> &remedy);

} // namespace zavo::server::spreadsheet
