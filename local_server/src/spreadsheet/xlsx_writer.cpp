#include "spreadsheet/xlsx_writer.h"

#include "spreadsheet/xlsx_numbers.h"

#include <xlsxwriter.h>
#include <zavo_shared/xlsx_text.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace zavo::server::spreadsheet {

namespace {

// libxlsxwriter writes to a path only: a private temporary file, removed
// once read.
class TemporaryPath
{
public:
    TemporaryPath()
    {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path()
                / ("zavo-export-" + std::to_string(random()) + std::to_string(random()) + ".xlsx");
    }
    ~TemporaryPath()
    {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    const std::filesystem::path &path() const { return path_; }

private:
    std::filesystem::path path_;
};

SpreadsheetError notWritten()
{
    return {"The spreadsheet could not be written.", "Le classeur n'a pas pu être écrit."};
}

void writeCell(
    lxw_worksheet *sheet, lxw_row_t row, lxw_col_t column, const Cell &cell, lxw_format *format)
{
    lxw_error error = LXW_NO_ERROR;
    switch (cell.kind) {
    case Cell::Kind::Empty:
        return;
    case Cell::Kind::Text:
    case Cell::Kind::Error:
        if (cell.text.empty())
            return;
        error = worksheet_write_string(sheet, row, column, shared::xlsx::literalText(cell.text).c_str(), format);
        break;
    case Cell::Kind::Number:
        error = worksheet_write_number(sheet, row, column, cell.number, format);
        break;
    case Cell::Kind::Boolean:
        error = worksheet_write_boolean(sheet, row, column, cell.boolean ? 1 : 0, format);
        break;
    case Cell::Kind::Formula:
        error = worksheet_write_formula(sheet, row, column, cell.text.c_str(), format);
        break;
    }
    if (error != LXW_NO_ERROR)
        throw notWritten();
}

} // namespace

std::string writeXlsx(const std::vector<SheetTable> &sheets)
{
    TemporaryPath file;
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    options.use_zip64 = LXW_FALSE;
    lxw_workbook *workbook = workbook_new_opt(file.path().c_str(), &options);
    if (!workbook)
        throw notWritten();
    lxw_format *head = workbook_add_format(workbook);
    format_set_bold(head);
    format_set_bg_color(head, 0xE6EBF2);
    bool failed = false;
    try {
        for (const auto &table : sheets) {
            lxw_worksheet *sheet = workbook_add_worksheet(workbook, table.name.c_str());
            if (!sheet)
                throw notWritten();
            std::size_t widest = 0;
            for (std::size_t r = 0; r < table.rows.size(); ++r) {
                widest = std::max(widest, table.rows[r].size());
                for (std::size_t c = 0; c < table.rows[r].size(); ++c)
                    writeCell(sheet,
                              static_cast<lxw_row_t>(r),
                              static_cast<lxw_col_t>(c),
                              table.rows[r][c],
                              r == 0 ? head : nullptr);
            }
            if (widest > 0)
                worksheet_set_column(sheet, 0, static_cast<lxw_col_t>(widest - 1), 18, nullptr);
        }
    } catch (const SpreadsheetError &) {
        failed = true;
    }
    if (workbook_close(workbook) != LXW_NO_ERROR || failed || !writeShortestNumbers(file.path()))
        throw notWritten();
    std::ifstream in(file.path(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace zavo::server::spreadsheet
