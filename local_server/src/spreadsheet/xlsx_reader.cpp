#include "spreadsheet/xlsx_reader.h"

#include "spreadsheet/xml_elements.h"

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

namespace zavo::server::spreadsheet {

namespace {

// Bounds that keep a hostile file from taking the server's memory and time:
// each part of the workbook once unpacked, all the parts read together (a
// few kilobytes of a part of zeros unpack to 64 MB, and a workbook may name
// one part for thousands of sheets), and the columns a row may use.
constexpr zip_uint64_t kMaxPartBytes = 64ull * 1024 * 1024;
constexpr zip_uint64_t kMaxWorkbookBytes = 4 * kMaxPartBytes;
// Past its first megabyte, a part unpacks to at most a hundred times the
// bytes it is packed in: a sheet, even of a million formatted empty rows,
// packs some 25 times: 100 kB of empty items would otherwise keep the server
// unpacking and walking 64 MB.
constexpr zip_uint64_t kUncheckedPartBytes = 1024 * 1024;
constexpr zip_uint64_t kMaxUnpackingRatio = 100;
constexpr std::size_t kMaxColumns = 512;
constexpr std::size_t kMaxRows = 1048576;

SpreadsheetError notAWorkbook()
{
    return {"The file is not a readable .xlsx workbook (damaged or truncated).",
            "Le fichier n'est pas un classeur .xlsx lisible (endommagé ou tronqué)."};
}

// The refusal of a file that another spreadsheet format than .xlsx saved:
// what it is and how to save it so that it is read.
SpreadsheetError savedInAnotherFormat(const std::string &english, const std::string &french)
{
    return {"The file is " + english
                + ", not an .xlsx workbook: save it as an Excel workbook (.xlsx) and import it "
                  "again.",
            "Le fichier est " + french
                + ", et non un classeur .xlsx : enregistrez-le au format Classeur Excel (.xlsx) et "
                  "importez-le de nouveau."};
}

// A compound file (Excel 97-2003's .xls, or an .xlsx its password protects,
// which is kept in one) is refused for what it is.
void refuseCompoundFile(const std::string &bytes)
{
    if (bytes.rfind("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 0) != 0)
        return;
    // The stream of an encrypted package is named in UTF-16 in the directory.
    const std::string encrypted("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
    if (bytes.find(encrypted) != std::string::npos)
        throw SpreadsheetError("The workbook is protected by a password: save it without its "
                               "password and import it again.",
                               "Le classeur est protégé par un mot de passe : enregistrez-le sans "
                               "mot de passe et importez-le de nouveau.");
    throw savedInAnotherFormat("an Excel 97-2003 workbook (.xls)",
                               "un classeur Excel 97-2003 (.xls)");
}

struct ZipCloser
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ZipCloser>;

Archive openArchive(const std::string &bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        throw notAWorkbook();
    }
    zip_t *archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(source);
        throw notAWorkbook();
    }
    return Archive(archive);
}

SpreadsheetError tooLarge()
{
    return {"The workbook is too large to be read.",
            "Le classeur est trop volumineux pour être lu."};
}

// The parts of one archive, unpacked within the bounds above.
class Parts
{
public:
    explicit Parts(zip_t *archive)
        : archive_(archive)
    {}

    // The unpacked bytes of one part, or nothing when the archive has no such part.
    std::optional<std::string> read(const std::string &name)
    {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(archive_, name.c_str(), ZIP_FL_ENC_GUESS, &stat) != 0)
            return std::nullopt;
        const zip_uint64_t bound = std::min(unpackedBound(stat), left_);
        if ((stat.valid & ZIP_STAT_SIZE) && stat.size > bound)
            throw tooLarge();
        zip_file_t *file = zip_fopen(archive_, name.c_str(), 0);
        if (!file)
            throw notAWorkbook();
        std::string out;
        if (stat.valid & ZIP_STAT_SIZE) // within the bound: the text is not copied as it grows
            out.reserve(stat.size);
        char buffer[64 * 1024];
        for (;;) {
            const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
            if (n < 0) {
                zip_fclose(file);
                throw notAWorkbook();
            }
            if (n == 0)
                break;
            out.append(buffer, static_cast<std::size_t>(n));
            // The directory may understate a part's size: the bounds hold anyway.
            if (out.size() > bound) {
                zip_fclose(file);
                throw tooLarge();
            }
        }
        if (zip_fclose(file) != 0)
            throw notAWorkbook();
        left_ -= out.size();
        return out;
    }

private:
    static zip_uint64_t unpackedBound(const zip_stat_t &stat)
    {
        const zip_uint64_t packed = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
        if (packed >= kMaxPartBytes / kMaxUnpackingRatio)
            return kMaxPartBytes;
        return std::max(kUncheckedPartBytes, packed * kMaxUnpackingRatio);
    }

    zip_t *archive_;
    zip_uint64_t left_ = kMaxWorkbookBytes;
};

// Gives `each` every element at `path` of a part, parsed one at a time. A
// text of blanks alone is kept: a space run between two runs of rich text,
// or a cell of a space.
void forEachElementOf(const std::string &xml,
                      std::initializer_list<std::string_view> path,
                      const std::function<void(const pugi::xml_node &)> &each)
{
    try {
        forEachElement(xml, path, pugi::parse_default | pugi::parse_ws_pcdata_single, each);
    } catch (const MalformedXml &) {
        throw notAWorkbook();
    } catch (const XmlElementTooLarge &) {
        throw tooLarge();
    }
}

// Element names without their namespace prefix ("x:row" is "row").
std::string_view localName(const pugi::xml_node &node)
{
    return unprefixedName(node.name());
}

pugi::xml_node child(const pugi::xml_node &node, std::string_view name)
{
    for (pugi::xml_node c : node.children())
        if (localName(c) == name)
            return c;
    return {};
}

// The attribute `name`, whatever prefix it carries ("r:id").
pugi::xml_attribute attribute(const pugi::xml_node &node, std::string_view name)
{
    for (pugi::xml_attribute a : node.attributes()) {
        std::string_view n = a.name();
        const auto colon = n.find(':');
        if ((colon == std::string_view::npos ? n : n.substr(colon + 1)) == name)
            return a;
    }
    return {};
}

// A text as written in a workbook, its "_xHHHH_" escapes read: spreadsheet
// programs write so the characters XML cannot hold (a control character, a
// carriage return) and a text's own "_x" ("_x005F_x").
std::string unescapedText(const std::string &text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool escape = text.compare(i, 2, "_x") == 0 && i + 7 <= text.size() && text[i + 6] == '_'
                            && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i + 2),
                                           text.begin() + static_cast<std::ptrdiff_t>(i + 6),
                                           [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        if (!escape) {
            out += text[i];
            continue;
        }
        const auto code = static_cast<unsigned>(std::stoul(text.substr(i + 2, 4), nullptr, 16));
        if (code >= 0xD800 && code <= 0xDFFF) { // half of a pair: no character of its own
            out += text[i];
            continue;
        }
        appendUtf8(out, code);
        i += 6;
    }
    return out;
}

// The text of a string item: its <t> pieces, rich runs included, phonetic
// guides left out.
std::string itemText(const pugi::xml_node &item)
{
    std::string out;
    for (pugi::xml_node c : item.children()) {
        const auto name = localName(c);
        if (name == "t")
            out += c.text().get();
        else if (name == "r")
            out += child(c, "t").text().get();
    }
    return unescapedText(out);
}

std::size_t characterCount(const std::string &text)
{
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

void checkLength(const std::string &text, const std::string &where)
{
    if (characterCount(text) > kMaxCellChars)
        throw SpreadsheetError("Cell " + where + " holds more than 32767 characters.",
                               "La cellule " + where + " contient plus de 32767 caractères.");
}

// The shared strings, kept end to end in one text: a part of millions of
// empty items would otherwise hold a string of its own for each, 32 bytes
// for every 5 bytes of the part.
class SharedStrings
{
public:
    void add(const std::string &text)
    {
        texts_ += text;
        ends_.push_back(static_cast<std::uint32_t>(texts_.size()));
    }
    std::size_t size() const { return ends_.size(); }
    std::string operator[](std::size_t index) const
    {
        const std::size_t start = index == 0 ? 0 : ends_[index - 1];
        return texts_.substr(start, ends_[index] - start);
    }

private:
    std::string texts_;
    // Where each string ends in the text, which is no longer than its part.
    static_assert(kMaxPartBytes <= UINT32_MAX);
    std::vector<std::uint32_t> ends_;
};

SharedStrings sharedStrings(Parts &parts)
{
    SharedStrings strings;
    const auto part = parts.read("xl/sharedStrings.xml");
    if (!part)
        return strings;
    forEachElementOf(*part, {"sst", "si"}, [&](const pugi::xml_node &item) {
        strings.add(itemText(item));
    });
    return strings;
}

// Zero-based column and row of a reference such as "AB12"; nothing when it
// is not one.
std::optional<std::pair<std::size_t, std::size_t>> parseReference(std::string_view ref)
{
    std::size_t column = 0;
    std::size_t i = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && i < 3)
        column = column * 26 + static_cast<std::size_t>(ref[i++] - 'A' + 1);
    if (i == 0 || i == ref.size())
        return std::nullopt;
    std::size_t row = 0;
    for (; i < ref.size(); ++i) {
        if (ref[i] < '0' || ref[i] > '9' || row > kMaxRows)
            return std::nullopt;
        row = row * 10 + static_cast<std::size_t>(ref[i] - '0');
    }
    if (row == 0)
        return std::nullopt;
    return std::make_pair(column - 1, row - 1);
}

Cell readCell(const pugi::xml_node &c, const SharedStrings &strings, const std::string &where)
{
    Cell cell;
    const std::string type = attribute(c, "t").value();
    const pugi::xml_node formula = child(c, "f");
    const std::string value = child(c, "v").text().get();
    if (formula) {
        cell.kind = Cell::Kind::Formula;
        cell.text = formula.text().get();
    } else if (type == "s") {
        char *end = nullptr;
        const unsigned long index = std::strtoul(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || index >= strings.size())
            throw notAWorkbook();
        cell.kind = Cell::Kind::Text;
        cell.text = strings[index];
    } else if (type == "inlineStr") {
        cell.kind = Cell::Kind::Text;
        cell.text = itemText(child(c, "is"));
    } else if (type == "str" || type == "d") {
        // A date of type "d" is written as its ISO 8601 text.
        cell.kind = Cell::Kind::Text;
        cell.text = value;
    } else if (type == "b") {
        cell.kind = Cell::Kind::Boolean;
        cell.boolean = value == "1";
        cell.text = cell.boolean ? "TRUE" : "FALSE";
    } else if (type == "e") {
        cell.kind = Cell::Kind::Error;
        cell.text = value;
    } else if (!value.empty()) {
        char *end = nullptr;
        cell.number = std::strtod(value.c_str(), &end);
        if (*end != '\0')
            throw notAWorkbook();
        cell.kind = Cell::Kind::Number;
        cell.text = value;
    }
    checkLength(cell.text, where);
    return cell;
}

// One <row>: its cells that hold something, at their columns.
std::vector<Cell> readRow(const pugi::xml_node &r,
                          std::size_t rowIndex,
                          const std::string &sheetName,
                          const SharedStrings &strings,
                          CellBudget &budget)
{
    std::vector<Cell> cells;
    std::size_t nextColumn = 0;
    for (pugi::xml_node c : r.children()) {
        if (localName(c) != "c")
            continue;
        std::size_t column = nextColumn;
        if (const auto ref = attribute(c, "r")) {
            const auto parsed = parseReference(ref.value());
            if (!parsed || parsed->second != rowIndex)
                throw notAWorkbook();
            column = parsed->first;
        }
        if (column >= kMaxColumns)
            throw SpreadsheetError("Sheet \"" + sheetName + "\" uses too many columns.",
                                   "La feuille \"" + sheetName + "\" utilise trop de colonnes.");
        nextColumn = column + 1;
        Cell cell = readCell(c, strings, columnName(column) + std::to_string(rowIndex + 1));
        // Spreadsheet programs write the blank cells and rows that only
        // carry a format: they hold nothing to read.
        if (cell.kind == Cell::Kind::Empty)
            continue;
        budget.spendText(cell.text.size());
        if (cells.size() <= column) {
            budget.spend(column + 1 - cells.size());
            cells.resize(column + 1);
        }
        cells[column] = std::move(cell);
    }
    return cells;
}

SheetTable readSheet(const std::string &name,
                     const std::string &xml,
                     const SharedStrings &strings,
                     CellBudget &budget)
{
    SheetTable table{name, {}};
    std::size_t nextRow = 0;
    forEachElementOf(xml, {"worksheet", "sheetData", "row"}, [&](const pugi::xml_node &r) {
        std::size_t rowIndex = nextRow;
        if (const auto number = attribute(r, "r")) {
            const long long n = number.as_llong(0);
            if (n < 1 || n > static_cast<long long>(kMaxRows))
                throw notAWorkbook();
            rowIndex = static_cast<std::size_t>(n - 1);
        }
        nextRow = rowIndex + 1;
        std::vector<Cell> cells = readRow(r, rowIndex, name, strings, budget);
        if (cells.empty())
            return;
        if (table.rows.size() <= rowIndex) {
            budget.spend(rowIndex + 1 - table.rows.size());
            table.rows.resize(rowIndex + 1);
        }
        table.rows[rowIndex] = std::move(cells);
    });
    return table;
}

// Part names of the relationships of the workbook: id to part.
std::map<std::string, std::string> workbookTargets(Parts &parts)
{
    std::map<std::string, std::string> targets;
    const auto part = parts.read("xl/_rels/workbook.xml.rels");
    if (!part)
        throw notAWorkbook();
    forEachElementOf(*part, {"Relationships", "Relationship"}, [&](const pugi::xml_node &rel) {
        std::string target = attribute(rel, "Target").value();
        if (target.empty())
            return;
        target = target.front() == '/' ? target.substr(1) : "xl/" + target;
        targets[attribute(rel, "Id").value()] = target;
    });
    return targets;
}

// An archive without the workbook part of an .xlsx: an OpenDocument
// spreadsheet or an Excel binary workbook is refused for what it is.
SpreadsheetError withoutWorkbookPart(Parts &parts)
{
    const auto mimetype = parts.read("mimetype");
    if (mimetype && mimetype->rfind("application/vnd.oasis.opendocument.spreadsheet", 0) == 0)
        return savedInAnotherFormat("an OpenDocument spreadsheet (.ods)",
                                    "un classeur OpenDocument (.ods)");
    if (parts.read("xl/workbook.bin"))
        return savedInAnotherFormat("an Excel binary workbook (.xlsb)",
                                    "un classeur Excel binaire (.xlsb)");
    return notAWorkbook();
}

} // namespace

std::string columnName(std::size_t column)
{
    std::string name;
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

std::vector<SheetTable> readXlsx(const std::string &bytes, const SheetChoice &wanted)
{
    refuseCompoundFile(bytes);
    const Archive archive = openArchive(bytes);
    Parts parts(archive.get());
    const auto workbookXml = parts.read("xl/workbook.xml");
    if (!workbookXml)
        throw withoutWorkbookPart(parts);
    const auto targets = workbookTargets(parts);
    CellBudget budget;
    const SharedStrings strings = sharedStrings(parts);
    std::vector<SheetTable> sheets;
    bool anySheet = false;
    const auto readListed = [&](const pugi::xml_node &sheet) {
        anySheet = true;
        const std::string name = attribute(sheet, "name").value();
        if (wanted && !wanted(name))
            return;
        const auto target = targets.find(attribute(sheet, "id").value());
        if (target == targets.end())
            throw notAWorkbook();
        const auto xml = parts.read(target->second);
        if (!xml)
            throw notAWorkbook();
        sheets.push_back(readSheet(name, *xml, strings, budget));
    };
    forEachElementOf(*workbookXml, {"workbook", "sheets", "sheet"}, readListed);
    if (!anySheet)
        throw SpreadsheetError("The workbook holds no sheet.",
                               "Le classeur ne contient aucune feuille.");
    return sheets;
}

} // namespace zavo::server::spreadsheet
