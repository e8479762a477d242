#include "spreadsheet/csv_reader.h"

#include <algorithm>

namespace zavo::server::spreadsheet {

namespace {

bool isUtf8(const std::string &text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        if (c >= 0xF0 && c <= 0xF4)
            extra = 3;
        else if (c >= 0xE0)
            extra = c <= 0xEF ? 2 : 9;
        else if (c >= 0xC2)
            extra = 1;
        else if (c >= 0x80)
            return false;
        if (extra == 9 || i + extra >= text.size() + (extra == 0 ? 1 : 0))
            return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

// The characters Windows-1252 puts at 0x80 to 0x9F (the five it leaves
// free stay the control characters of those codes); above, it is Latin-1.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// A text in Windows-1252, the code page a spreadsheet program of Western
// Europe saves its CSV in, as UTF-8.
std::string fromWindows1252(const std::string &bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        const char16_t code = c >= 0x80 && c < 0xA0 ? kWindows1252High[c - 0x80] : c;
        appendUtf8(out, code);
    }
    return out;
}

// The separator of the first line: the semicolon of French spreadsheet
// programs, the comma of English ones or the tab of a "text" export,
// whichever it holds most, the semicolon when none.
char separatorOf(const std::string &text, std::size_t from)
{
    const std::size_t lineEnd = std::min(text.find('\n', from), text.size());
    const auto first = text.begin() + static_cast<std::ptrdiff_t>(from);
    const auto last = text.begin() + static_cast<std::ptrdiff_t>(lineEnd);
    char separator = ';';
    auto most = std::count(first, last, ';');
    for (const char candidate : {',', '\t'}) {
        const auto count = std::count(first, last, candidate);
        if (count > most) {
            separator = candidate;
            most = count;
        }
    }
    return separator;
}

// The line of the file, from 1, that holds the byte at `at`: a line ends
// at a line feed or at a carriage return of its own.
std::size_t lineAt(const std::string &text, std::size_t at)
{
    std::size_t line = 1;
    for (std::size_t i = 0; i < at; ++i)
        if (text[i] == '\n' || (text[i] == '\r' && text[i + 1] != '\n'))
            ++line;
    return line;
}

} // namespace

SheetTable readCsv(const std::string &file, const std::string &sheetName)
{
    // A NUL is in no text of either code page: UTF-16 or a binary file.
    if (file.find('\0') != std::string::npos)
        throw SpreadsheetError("The CSV file is not text in UTF-8 or Windows-1252.",
                               "Le fichier CSV n'est pas un texte en UTF-8 ou en Windows-1252.");
    const std::string bytes = isUtf8(file) ? file : fromWindows1252(file);
    std::size_t i = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    const char separator = separatorOf(bytes, i);
    SheetTable table{sheetName, {}};
    CellBudget budget;
    std::vector<Cell> row;
    std::string field;
    bool quoted = false;
    std::size_t quoteOpened = 0;
    bool fieldStarted = false;
    const auto endField = [&] {
        if (field.size() > kMaxCellChars * 4
            || std::count_if(field.begin(), field.end(), [](char c) {
                   return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
               }) > static_cast<std::ptrdiff_t>(kMaxCellChars))
            throw SpreadsheetError("Cell " + columnName(row.size())
                                       + std::to_string(table.rows.size() + 1)
                                       + " holds more than 32767 characters.",
                                   "La cellule " + columnName(row.size())
                                       + std::to_string(table.rows.size() + 1)
                                       + " contient plus de 32767 caractères.");
        budget.spend(1);
        Cell cell;
        if (!field.empty()) {
            cell.kind = Cell::Kind::Text;
            cell.text = std::move(field);
        }
        row.push_back(std::move(cell));
        field.clear();
        fieldStarted = false;
    };
    const auto endRow = [&] {
        endField();
        budget.spend(1);
        const bool blank = std::all_of(row.begin(), row.end(), [](const Cell &c) {
            return c.empty();
        });
        table.rows.push_back(blank ? std::vector<Cell>{} : std::move(row));
        row.clear();
    };
    for (; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quoted) {
            if (c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && !fieldStarted) {
            quoteOpened = i;
            quoted = true;
            fieldStarted = true;
        } else if (c == separator) {
            endField();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            endRow();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) {
        const std::string line = std::to_string(lineAt(bytes, quoteOpened));
        throw SpreadsheetError("The CSV file ends inside the quoted field opened on line " + line
                                   + ".",
                               "Le fichier CSV se termine au milieu du champ entre guillemets ouvert "
                               "à la ligne "
                                   + line + ".");
    }
    if (fieldStarted || !row.empty())
        endRow();
    return table;
}

} // namespace zavo::server::spreadsheet
