#pragma once

#include "spreadsheet/sheet_table.h"

#include <functional>
#include <string>
#include <vector>

namespace zavo::server::spreadsheet {

// The worksheets of an .xlsx file held in memory, in workbook order. Throws
// SpreadsheetError for anything that is not a readable workbook: not a zip,
// a truncated one, missing parts, a part too large, a cell too long, and a
// workbook of another format (.xls, .ods, .xlsb) or under a password, named
// for what it is.
//
// With `wanted`, only the sheets it takes by their name are read: the others
// are neither unpacked nor parsed.
using SheetChoice = std::function<bool(const std::string &name)>;
std::vector<SheetTable> readXlsx(const std::string &bytes, const SheetChoice &wanted = {});

} // namespace zavo::server::spreadsheet
