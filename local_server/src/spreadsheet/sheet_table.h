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

// "A1"-style name of a zero-based column.
std::string columnName(std::size_t column);

} // namespace zavo::server::spreadsheet
