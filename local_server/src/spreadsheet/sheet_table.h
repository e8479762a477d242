#pragma once

// A worksheet read from an uploaded file, as plain cells.
#include <stdexcept>
#include <string>
#include <vector>

namespace zavo::server::spreadsheet {

struct Cell
{
    enum class Kind { Empty, Text, Number, Boolean, Formula, Error };

    Kind kind = Kind::Empty;
    std::string text; // Text: the text; Number: the written form; Formula: the formula
    double number = 0;
    bool boolean = false;

    bool empty() const { return kind == Kind::Empty || (kind == Kind::Text && text.empty()); }
};

struct SheetTable
{
    std::string name;
    // rows[i][j] is row i + 1, column j + 1 of the sheet; short rows end early.
    std::vector<std::vector<Cell>> rows;
};

// Why a file could not be read, in both languages, for the user.
class SpreadsheetError : public std::runtime_error
{
public:
    SpreadsheetError(std::string english, std::string french)
        : std::runtime_error(english)
        , french_(std::move(french))
    {}
    const std::string &french() const { return french_; }

private:
    std::string french_;
};

// The longest text a cell may hold, as in the spreadsheet programs.
inline constexpr std::size_t kMaxCellChars = 32767;

// The cells and rows a whole file may lay out, the empty ones in between
// counted: a few bytes can place a value at row 1048576 or in column 512,
// and a table holds every cell before it. Eight million (some 450 MB once
// read) hold a sheet of the largest import, 200000 rows, forty columns wide.
//
// A workbook's cell names its text among the shared strings, and each cell
// that names it holds a copy once read: a string of 32767 characters named
// by thousands of cells of a few bytes each would take the server's memory.
// What the cells hold together, a cell's 56 bytes and its text, is bounded
// too: 512 MB hold the largest import's cells and its texts, and a file of a
// few hundred kilobytes laying out millions of empty cells and a string
// named by thousands of them read as both bounds' sum.
class CellBudget
{
public:
    void spend(std::size_t cells)
    {
        if (cells > left_ || cells > bytesLeft_ / sizeof(Cell))
            throw SpreadsheetError("The file holds more cells than can be read.",
                                   "Le fichier contient plus de cellules qu'il n'en peut être lu.");
        left_ -= cells;
        bytesLeft_ -= cells * sizeof(Cell);
    }

    void spendText(std::size_t bytes)
    {
        if (bytes > bytesLeft_)
            throw SpreadsheetError("The file holds more text than can be read.",
                                   "Le fichier contient plus de texte qu'il n'en peut être lu.");
        bytesLeft_ -= bytes;
    }

private:
    std::size_t left_ = 8u * 1024 * 1024;
    std::size_t bytesLeft_ = 512u * 1024 * 1024;
};

// A character written in UTF-8 after `out`.
inline void appendUtf8(std::string &out, unsigned code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// "A1"-style name of a zero-based column.
std::string columnName(std::size_t column);

} // namespace zavo::server::spreadsheet
