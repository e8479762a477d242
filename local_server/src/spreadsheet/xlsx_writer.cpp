#include "spreadsheet/xlsx_writer.h"

#include "envelope.h"
#include "private_temporary_folder.h"
#include "spreadsheet/xlsx_numbers.h"

#include <xlsxwriter.h>
#include <zavo_shared/xlsx_text.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace zavo::server::spreadsheet {

namespace {

SpreadsheetError notWritten()
{
    return {"The spreadsheet could not be written.", "Le classeur n'a pas pu être écrit."};
}

// The characters a spreadsheet program counts in a text: UTF-16 units.
std::size_t utf16Length(const std::string &utf8)
{
    std::size_t length = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        length += (byte & 0xC0) != 0x80; // one a character...
        length += byte >= 0xF0;          // ...and a second beyond the first plane
    }
    return length;
}

// The first characters of a text, to name it.
std::string beginning(const std::string &utf8)
{
    std::size_t end = 0;
    for (std::size_t characters = 0; end < utf8.size(); ++end) {
        const bool starts = (static_cast<unsigned char>(utf8[end]) & 0xC0) != 0x80;
        if (starts && characters++ == 30)
            return utf8.substr(0, end) + "…";
    }
    return utf8;
}

// The formats a sheet's cells are written with.
struct CellFormats
{
    lxw_format *head = nullptr;
    // A whole number as it stands: General would show a long count or an
    // identifier as 1.2E+07 once its column is narrower than its digits.
    lxw_format *whole = nullptr;

    lxw_format *of(const Cell &cell, bool inHead) const
    {
        if (inHead)
            return head;
        const bool isWhole = cell.kind == Cell::Kind::Number
                             && std::trunc(cell.number) == cell.number;
        return isWhole ? whole : nullptr;
    }
};

// The characters a cell shows: a text its longest line, a whole number its
// digits, another number at most the 11 General shows, a flag "FALSE". A
// formula's result is not known until a program computes it.
double shownCharacters(const Cell &cell)
{
    switch (cell.kind) {
    case Cell::Kind::Text:
    case Cell::Kind::Error:
        return static_cast<double>(shared::xlsx::shownCharacters(cell.text));
    case Cell::Kind::Number: {
        // A whole number is written with the format "0": every digit shows.
        const bool whole = std::trunc(cell.number) == cell.number;
        char digits[400];
        const auto written = whole ? std::to_chars(digits, std::end(digits), cell.number, std::chars_format::fixed)
                                   : std::to_chars(digits, std::end(digits), cell.number);
        const auto length = static_cast<double>(written.ptr - digits);
        return written.ec != std::errc() ? 0 : whole ? length : std::min(length, 11.0);
    }
    case Cell::Kind::Boolean:
        return 5;
    case Cell::Kind::Empty:
    case Cell::Kind::Formula:
        break;
    }
    return 0;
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
    requireCellWritten(error, row, column, cell.text,
                       {"shorten it to export the file.", "raccourcissez-le pour exporter le fichier."});
}

} // namespace

void requireCellWritten(int error,
                        std::size_t row,
                        std::size_t column,
                        const std::string &text,
                        const std::pair<std::string, std::string> &remedy)
{
    if (error == LXW_NO_ERROR)
        return;
    if (error != LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
        throw notWritten();
    const std::string cell = columnName(column) + std::to_string(row + 1);
    const std::string length = std::to_string(utf16Length(text));
    const std::string limit = std::to_string(kMaxCellChars);
    throw ApiError(400,
                   "EXPORT_TEXT_TOO_LONG",
                   "The text of cell " + cell + " (\"" + beginning(text) + "\") holds " + length
                       + " characters, more than the " + limit + " a spreadsheet cell holds: "
                       + remedy.first,
                   "Le texte de la cellule " + cell + " (« " + beginning(text) + " ») contient " + length
                       + " caractères, plus que les " + limit
                       + " que contient une cellule de classeur : " + remedy.second);
}

std::string writeXlsx(const std::vector<SheetTable> &sheets)
{
    // libxlsxwriter writes to a path only: a file of a private folder, read
    // back and removed with it, beside the files it works in.
    const PrivateTemporaryFolder folder("zavo-export-");
    const std::filesystem::path file = folder.path() / "workbook.xlsx";
    std::string workFolder = folder.path().string();
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    options.use_zip64 = LXW_FALSE;
    options.tmpdir = workFolder.data();
    lxw_workbook *workbook = workbook_new_opt(file.c_str(), &options);
    if (!workbook)
        throw notWritten();
    CellFormats formats;
    formats.head = workbook_add_format(workbook);
    format_set_bold(formats.head);
    format_set_bg_color(formats.head, 0xE6EBF2);
    formats.whole = workbook_add_format(workbook);
    format_set_num_format(formats.whole, "0");
    std::exception_ptr failure;
    try {
        for (const auto &table : sheets) {
            lxw_worksheet *sheet = workbook_add_worksheet(workbook, table.name.c_str());
            if (!sheet)
                throw notWritten();
            std::vector<double> widest; // characters shown, by column
            for (std::size_t r = 0; r < table.rows.size(); ++r) {
                widest.resize(std::max(widest.size(), table.rows[r].size()));
                for (std::size_t c = 0; c < table.rows[r].size(); ++c) {
                    const Cell &cell = table.rows[r][c];
                    widest[c] = std::max(widest[c], shownCharacters(cell));
                    writeCell(sheet,
                              static_cast<lxw_row_t>(r),
                              static_cast<lxw_col_t>(c),
                              cell,
                              formats.of(cell, r == 0));
                }
            }
            for (std::size_t c = 0; c < widest.size(); ++c)
                worksheet_set_column(sheet,
                                     static_cast<lxw_col_t>(c),
                                     static_cast<lxw_col_t>(c),
                                     shared::xlsx::columnWidth(widest[c]),
                                     nullptr);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    const bool closed = workbook_close(workbook) == LXW_NO_ERROR;
    if (failure)
        std::rethrow_exception(failure);
    if (!closed || !writeShortestNumbers(file))
        throw notWritten();
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace zavo::server::spreadsheet
