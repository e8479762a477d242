/*
 * Turns the bytes of a spreadsheet into records, and records back into a workbook. runImport reads
 * a SheetTable, has a Run match its header to the entity's columns, then sends the rows through
 * the entity's store function inside a database transaction. Refused cells and rows gather in an
 * ErrorList instead of stopping the run. When a real import meets refused rows, the transaction is
 * rolled back and a second Run stores the rows that passed. Lookups turns codes into ids for the
 * import, and ids into codes for exportWorkbook.
 */
#include "domains/import_runner.h"

#include "auto_code.h"
#include "body_measures.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"
#include "spreadsheet/csv_reader.h"
#include "spreadsheet/xlsx_reader.h"
#include "spreadsheet/xlsx_writer.h"
#include "written_number.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <string_view>

namespace zavo::server::imports {

namespace {

using spreadsheet::Cell;
using spreadsheet::SheetTable;
using Kind = Column::Kind;

// Data rows a file may hold; beyond, it is refused whole.
constexpr std::size_t kMaxDataRows = 200000;

// Errors an answer lists; past them it only counts the others: a file
// whose every cell is wrong would otherwise answer many times its size.
constexpr std::size_t kListedErrors = 300;

// Thrown inside a transaction's callback to have its writes undone, and caught just outside by
// runAll. It carries nothing, since it reports no failure.
struct RolledBack
{};

// The errors of a run: the first ones in full, and how many more there were.
class ErrorList
{
public:
    // With 305 errors, the first 300 are kept in full and unlisted_ ends at 5.
    void add(json error)
    {
        if (listed_.size() < kListedErrors)
            listed_.push_back(std::move(error));
        else
            ++unlisted_;
    }

    // Goes through add, so the limit holds for both lists together: 290 errors joined by 20 others
    // give 300 listed and 10 counted. What the other list had only counted is added to that.
    void append(const ErrorList &other)
    {
        for (const json &error : other.listed_)
            add(error);
        unlisted_ += other.unlisted_;
    }

    // Looking at the listed errors is enough, because an error is only counted once the list is
    // full.
    bool empty() const { return listed_.empty(); }
    long long total() const { return static_cast<long long>(listed_.size()) + unlisted_; }

    // The listed errors, closed by one that says how many are not listed.
    json answer(const RequestContext &context) const
    {
        json out = listed_;
        if (unlisted_ == 0)
            return out;
        const std::string count = std::to_string(unlisted_);
        // unlisted_ is above zero here, so the list is full and back() has an element to read. The
        // closing entry borrows its sheet name.
        const std::string sheet = memberAs<std::string>(listed_.back(), "sheet");
        out.push_back({{"sheet", sheet},
                       {"row", nullptr},
                       {"entityCode", nullptr},
                       {"field", nullptr},
                       {"errorCode", "MORE_ERRORS"},
                       {"message",
                        context.text(count + " more errors are not listed.",
                                     count + " autres erreurs ne sont pas listées.")}});
        return out;
    }

private:
    // Starts as an array so that a run without errors answers [] and not null.
    json listed_ = json::array();
    long long unlisted_ = 0;
};

// The text in small letters, the accented capitals of French and the other
// Latin-1 languages included: "LIBELLÉ" names the column "Libellé".
std::string lowered(std::string text)
{
    // Works on the UTF-8 bytes in place; a letter of two bytes is replaced by one of two bytes, so
    // the length never changes. "É" is C3 89 and becomes C3 A9, which is "é".
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Taken as unsigned because std::tolower is undefined for the negative values a plain char
        // may hold.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            text[i] = static_cast<char>(std::tolower(c));
            continue;
        }
        // C3 and C5 are the lead bytes of the letters handled below. Other characters pass
        // unchanged byte by byte: their continuation bytes lie between 80 and BF and cannot be
        // mistaken for a lead byte.
        if ((c != 0xC3 && c != 0xC5) || i + 1 == text.size())
            continue;
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if (c == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97) // À to Þ, × aside
            text[i + 1] = static_cast<char>(next + 0x20);
        else if (c == 0xC5 && next == 0x92) // Œ
            text[i + 1] = static_cast<char>(0x93);
        else if (c == 0xC5 && next == 0xB8) { // Ÿ is ÿ of Latin-1
            text[i] = static_cast<char>(0xC3);
            text[i + 1] = static_cast<char>(0xBF);
        }
        // Steps over the second byte of the pair, which has been dealt with.
        ++i;
    }
    return text;
}

// The spaces a cell may start or end with that are no part of its value:
// the ordinary ones, the no-break ones a text copied from a web page or a
// French document carries, and the byte-order mark a converted CSV leaves
// in its first cell.
constexpr std::string_view kOuterSpaces[] = {" ", "\t", "\r", "\n", "\xC2\xA0", "\xE2\x80\xAF",
                                             "\xE2\x80\x87", "\xE2\x80\x89", "\xEF\xBB\xBF"};

// The length of the blank that starts at `at`, one of the outer spaces
// above, 0 when none does.
std::size_t blankLength(const std::string &text, std::size_t at)
{
    // Near the end of the text, compare takes the bytes that are left, so a blank cut short
    // matches nothing. The position itself must not lie beyond the end.
    for (const std::string_view blank : kOuterSpaces)
        if (text.compare(at, blank.size(), blank) == 0)
            return blank.size();
    return 0;
}

// A header as a column is known by: in small letters and without its
// accents, since a clerk who types "Libelle" or "PIECES" means the column
// "Libellé" or "Pièces"; a word processor's or a spreadsheet's typographic
// apostrophe ("Unité d’achat") as the plain one the headers are written with;
// its words apart by one space, whatever blanks a header wrapped on two lines
// or typed with a no-break space holds between them.
std::string headerKey(const std::string &header)
{
    // One plain letter for each character from C3 A0 to C3 BF, in code order, so the second byte
    // less A0 is the index: "è" is C3 A8, index 8, an "e". The places of "æ" and "÷" are only
    // there to keep the count, as the branch that reads the table leaves both out.
    static const char *const kLatin1Letters = "aaaaaaaceeeeiiiidnooooo/ouuuuyty";
    const std::string text = lowered(header);
    std::string key;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        const auto third = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
        if (const std::size_t blank = blankLength(text, i)) {
            // A run of blanks adds one space, and leading blanks add none: "PIÈCES", a line break
            // and "PAR  COLIS" give "pieces par colis". A trailing blank would still leave a
            // space, which is why readHeader trims the name first.
            if (!key.empty() && key.back() != ' ')
                key += ' ';
            // The loop's own increment covers the last byte of the blank; the same holds for the
            // shorter steps in the branches below.
            i += blank - 1;
        } else if (c == 0xE2 && next == 0x80 && (third == 0x98 || third == 0x99)) { // ‘ ’
            key += '\'';
            i += 2;
        } else if (c == 0xCA && next == 0xBC) { // ʼ
            key += '\'';
            ++i;
        } else if (c == 0xC3 && next >= 0xA0 && next <= 0xBF && next != 0xA6 && next != 0xB7) {
            key += kLatin1Letters[next - 0xA0];
            ++i;
        } else if (c == 0xC3 && next == 0xA6) { // æ
            key += "ae";
            ++i;
        } else if (c == 0xC5 && next == 0x93) { // œ
            key += "oe";
            ++i;
        } else {
            key += text[i];
        }
    }
    return key;
}

// Strips the outer spaces from both ends and leaves those inside the text alone. A text of nothing
// but blanks gives "".
std::string trimmed(const std::string &text)
{
    std::string_view kept = text;
    // Goes round until a whole pass cuts nothing, because removing one kind of blank can uncover
    // another that was already tried, such as a tab behind a no-break space.
    for (bool cut = true; cut;) {
        cut = false;
        for (const std::string_view space : kOuterSpaces) {
            if (kept.substr(0, space.size()) == space) {
                kept.remove_prefix(space.size());
                cut = true;
            }
            if (kept.size() >= space.size() && kept.substr(kept.size() - space.size()) == space) {
                kept.remove_suffix(space.size());
                cut = true;
            }
        }
    }
    return std::string(kept);
}

// The figure of an amount a spreadsheet program saved as its currency cell
// shows it ("1 234,56 €", "€2,750.50", "-€3.20", "980,00 EUR"): the sign
// or code of the euro before or after the number, not inside it.
std::string withoutEuro(const std::string &text)
{
    std::string figure = trimmed(text);
    for (const std::string mark : {"\xE2\x82\xAC", "EUR"}) {
        // The mark at the end: "980,00 EUR" gives "980,00 ", its inner space kept. The size must
        // be larger than the mark's, so a mark standing alone is left to the test below.
        if (figure.size() > mark.size() && figure.compare(figure.size() - mark.size(), mark.size(), mark) == 0)
            return figure.substr(0, figure.size() - mark.size());
        // Looks past one leading sign and keeps it: in "-€3.20" the mark starts at 1, and erasing
        // it gives "-3.20".
        const std::size_t sign = !figure.empty() && (figure[0] == '-' || figure[0] == '+') ? 1 : 0;
        if (figure.compare(sign, mark.size(), mark) == 0)
            return figure.erase(sign, mark.size());
    }
    return figure;
}

// The codes of the records a code column may name, read once per file.
class Lookups
{
public:
    // Reads nothing yet; a list is fetched from the store when it is first asked for.
    explicit Lookups(ServerState &state)
        : state_(state)
    {}

    // Codes are compared in small letters, so "kg" finds "KG". Accents do count here, unlike in
    // headers.
    std::optional<long long> find(const std::string &lookup, const std::string &code)
    {
        const auto &codes = table(lookup);
        const auto it = codes.find(lowered(code));
        if (it == codes.end())
            return std::nullopt;
        return it->second;
    }
    // Keeps the memory in step with a record made during the run. Without it the next row with the
    // same code would not find the record, since a list already read is not read again.
    void add(const std::string &lookup, const std::string &code, long long id)
    {
        table(lookup)[lowered(code)] = id;
    }
    // The code as the record writes it, capitals included, or "" when no record with a code has
    // this id.
    std::string codeOf(const std::string &lookup, long long id)
    {
        // Called only for its effect: the first call for a list also fills originalCodes_, which
        // is read next.
        table(lookup);
        const auto &codes = originalCodes_[lookup];
        const auto it = codes.find(id);
        return it == codes.end() ? std::string() : it->second;
    }

private:
    // The codes of one list, read from the store the first time and from memory afterwards. The
    // reference stays valid when other lists are added, as std::map does not move its elements.
    std::map<std::string, long long> &table(const std::string &lookup)
    {
        auto it = tables_.find(lookup);
        if (it != tables_.end())
            return it->second;
        auto &codes = tables_[lookup];
        // "ValueItem:COUNTRY" reads the value items whose list is "COUNTRY", the part after the
        // ten characters of the prefix. Other names, such as "Unit", are collections read whole.
        const bool valueList = lookup.rfind("ValueItem:", 0) == 0;
        const std::string collection = valueList ? "ValueItem" : lookup;
        const std::vector<json> rows = valueList ? state_.store.findBy("ValueItem",
                                                                       "listIdentifier",
                                                                       lookup.substr(10))
                                                 : state_.store.all(collection);
        for (const auto &row : rows) {
            const auto id = integerValue(row.value("id", json()));
            // Records without an id or a text code cannot be named by a cell, so they are left
            // out.
            if (!id || !row.value("code", json()).is_string())
                continue;
            codes[lowered(memberAs<std::string>(row, "code"))] = *id;
            originalCodes_[lookup][*id] = memberAs<std::string>(row, "code");
        }
        return codes;
    }

    ServerState &state_;
    std::map<std::string, std::map<std::string, long long>> tables_;
    std::map<std::string, std::map<long long, std::string>> originalCodes_;
};

// One pass of a sheet through the creation rules. readHeader must come before storeRows, which
// finds its columns in positions_. The counters, the codes looked up and the next number follow
// what this pass wrote and are not reset by a rollback, so a new pass needs a new Run. The
// context, entity and sheet are held by reference and must outlive it.
class Run
{
public:
    Run(RequestContext &context, const Entity &entity, const SheetTable &sheet)
        : context_(context)
        , entity_(entity)
        , sheet_(sheet)
        , lookups_(context.state)
    {}

    // Maps the header row to the entity's columns; false when it is unusable.
    bool readHeader()
    {
        if (sheet_.rows.empty() || sheet_.rows.front().empty()) {
            fileError(1,
                      "",
                      "MISSING_HEADER",
                      context_.text("The sheet has no header row.",
                                    "La feuille n'a pas de ligne d'en-tête."));
            return false;
        }
        const auto &header = sheet_.rows.front();
        // Goes on after a wrong column, so one answer lists what is wrong with the whole header.
        // Columns the file does not have are no error here; their fields are simply missing from
        // the bodies.
        for (std::size_t i = 0; i < header.size(); ++i) {
            const std::string name = trimmed(header[i].text);
            if (header[i].empty() || name.empty())
                continue;
            const Column *column = nullptr;
            for (const auto &c : entity_.columns)
                if (headerKey(c.header) == headerKey(name))
                    column = &c;
            if (!column) {
                fileError(1,
                          name,
                          "UNKNOWN_COLUMN",
                          context_.text("The column \"" + name + "\" is not known.",
                                        "La colonne « " + name + " » n'est pas connue."));
                continue;
            }
            // Compared by column and not by the written name, so "Libellé" followed by "LIBELLE"
            // is a duplicate.
            if (std::any_of(positions_.begin(), positions_.end(), [&](const auto &p) {
                    return p.second == column;
                })) {
                fileError(1,
                          name,
                          "DUPLICATE_COLUMN",
                          context_.text("The column \"" + name + "\" appears twice.",
                                        "La colonne « " + name + " » apparaît deux fois."));
                continue;
            }
            // Keeps the cell's position in the file, so the columns may come in another order than
            // the template's.
            positions_.emplace_back(i, column);
        }
        return errors_.empty();
    }

    // Every data row through the creation rules; `only`, when given, limits
    // the run to those rows.
    void storeRows(const std::set<std::size_t> *only)
    {
        for (std::size_t r = 1; r < sheet_.rows.size(); ++r) {
            const auto &cells = sheet_.rows[r];
            // Empty rows are neither counted nor reported, but they keep their place, so the row
            // numbers in errors still match the sheet.
            if (std::all_of(cells.begin(), cells.end(), [](const Cell &c) { return c.empty(); }))
                continue;
            if (only && !only->count(r))
                continue;
            storeRow(r, cells);
        }
    }

    // The data rows no error was reported for. Empty rows are among them, and storeRows passes
    // over them again.
    std::set<std::size_t> goodRows() const
    {
        std::set<std::size_t> good;
        for (std::size_t r = 1; r < sheet_.rows.size(); ++r)
            if (!failedRows_.count(r))
                good.insert(r);
        return good;
    }

    const ErrorList &errors() const { return errors_; }
    bool anyRowFailed() const { return !failedRows_.empty(); }
    // Raised as the rows are stored. After a rollback they tell what the pass would have written.
    long long created = 0;
    long long updated = 0;
    long long itemsCreated = 0;

private:
    // An error of the file's header. It marks no row as failed; readHeader's result is what stops
    // the import.
    void fileError(long long row,
                   const std::string &field,
                   const std::string &code,
                   const std::string &message)
    {
        errors_.add({{"sheet", sheet_.name},
                           {"row", row},
                           {"entityCode", nullptr},
                           {"field", field.empty() ? json() : json(field)},
                           {"errorCode", code},
                           {"message", message}});
    }

    void rowError(std::size_t r,
                  const json &entityCode,
                  const std::string &field,
                  const std::string &code,
                  const std::string &message)
    {
        // Noted apart from the error list, which keeps only the first errors in full: a row
        // refused after the limit must still be left out of goodRows. Several errors of one row
        // count as one failed row.
        failedRows_.insert(r);
        errors_.add({{"sheet", sheet_.name},
                           {"row", static_cast<long long>(r + 1)},
                           {"entityCode", entityCode},
                           {"field", field.empty() ? json() : json(field)},
                           {"errorCode", code},
                           {"message", message}});
    }

    // A cell as a code or text. A postcode stored as the number 75001 reads "75001", and
    // 1.1000000000000001 reads "1.1".
    static std::string cellText(const Cell &cell)
    {
        if (cell.kind == Cell::Kind::Number) {
            // Whole numbers read as codes without their ".0".
            if (std::floor(cell.number) == cell.number && std::fabs(cell.number) < 1e15)
                return std::to_string(static_cast<long long>(cell.number));
            // Others as the spreadsheet shows them, to fifteen digits: Excel
            // writes the 1.1 typed in a cell as "1.1000000000000001".
            char shown[32];
            const auto end = std::to_chars(shown, shown + sizeof shown, cell.number,
                                           std::chars_format::general, 15).ptr;
            return std::string(shown, end);
        }
        return trimmed(cell.text);
    }

    // A number cell as it is, a text cell read as a written amount. Other kinds give no value, so
    // a yes/no cell in a number column is refused rather than read as 1 or 0.
    static std::optional<double> numberOf(const Cell &cell)
    {
        if (cell.kind == Cell::Kind::Number)
            return cell.number;
        if (cell.kind != Cell::Kind::Text)
            return std::nullopt;
        return writtenNumber(withoutEuro(cell.text));
    }

    // No value when the cell is neither yes nor no, so the caller can refuse it instead of taking
    // it as no.
    static std::optional<bool> booleanOf(const Cell &cell)
    {
        if (cell.kind == Cell::Kind::Boolean)
            return cell.boolean;
        if (cell.kind == Cell::Kind::Number && (cell.number == 0 || cell.number == 1))
            return cell.number == 1;
        const std::string text = lowered(trimmed(cell.text));
        for (const char *yes : {"oui", "yes", "true", "vrai", "1", "o", "y", "x"})
            if (text == yes)
                return true;
        for (const char *no : {"non", "no", "false", "faux", "0", "n"})
            if (text == no)
                return false;
        return std::nullopt;
    }

    // The id a code names; an unknown code of a list that grows becomes a
    // new item of it.
    std::optional<long long> idOfCode(const Column &column, const std::string &code)
    {
        if (auto id = lookups_.find(column.lookup, code))
            return id;
        // Limits what may become a new code: 1 to 40 unaccented letters, digits, "_", "/" or "-".
        // "FRUITS_SECS" can be created, while "Fruits secs" is answered as an unknown code because
        // of its space. A code that already exists is found above and need not fit this form.
        static const std::regex codeForm("^[a-zA-Z0-9_/-]{1,40}$");
        if (!column.createsItem || !std::regex_match(code, codeForm))
            return std::nullopt;
        ServerState &state = context_.state;
        // Only a "ValueItem:" lookup may have createsItem set: the list's name is cut from it
        // after ten characters, and a shorter lookup would make substr throw.
        const json item = records::create(state,
                                          state.schema("ValueItem"),
                                          {{"listIdentifier", column.lookup.substr(10)},
                                           {"code", code},
                                           {"name", code},
                                           {"complements", ""},
                                           {"actif", true},
                                           {"valueItemTrads", json::array()}},
                                          context_.userId());
        const long long id = memberAs<long long>(item, "id");
        lookups_.add(column.lookup, code, id);
        ++itemsCreated;
        return id;
    }

    void storeRow(std::size_t r, const std::vector<Cell> &cells)
    {
        json body = json::object();
        json entityCode;
        bool valid = true;
        // Found before any cell is checked, so the errors of a row can name its code even when
        // that column comes last. It stays null when the cell is empty.
        for (const auto &[position, column] : positions_)
            if (column->field == entity_.codeField && position < cells.size()
                && !cells[position].empty())
                entityCode = cellText(cells[position]);
        const auto refuse = [&](const Column &column,
                                const std::string &code,
                                const std::string &en,
                                const std::string &fr) {
            rowError(r, entityCode, column.header, code, context_.text(en, fr));
            valid = false;
        };
        for (const auto &[position, column] : positions_) {
            // A row may be shorter than the header. An empty cell leaves its field out of the
            // body, so the creation rules see a missing value and not an empty text.
            if (position >= cells.size() || cells[position].empty())
                continue;
            const Cell &cell = cells[position];
            const std::string &h = column->header;
            if (cell.kind == Cell::Kind::Formula) {
                refuse(*column,
                       "FORMULA_NOT_ALLOWED",
                       h + ": formulas are not accepted, enter the value itself.",
                       h + " : les formules ne sont pas acceptées, saisissez la valeur elle-même.");
                continue;
            }
            if (cell.kind == Cell::Kind::Error) {
                refuse(*column,
                       "INVALID_VALUE",
                       h + ": the cell holds an error (" + cell.text + ").",
                       h + " : la cellule contient une erreur (" + cell.text + ").");
                continue;
            }
            switch (column->kind) {
            case Kind::Text:
                body[column->field] = cellText(cell);
                break;
            case Kind::Number:
                if (const auto number = numberOf(cell))
                    body[column->field] = *number;
                else
                    refuse(*column,
                           "INVALID_NUMBER",
                           h + ": \"" + cellText(cell) + "\" is not a number.",
                           h + " : « " + cellText(cell) + " » n'est pas un nombre.");
                break;
            case Kind::Boolean:
                if (const auto flag = booleanOf(cell))
                    body[column->field] = *flag;
                else
                    refuse(*column,
                           "INVALID_BOOLEAN",
                           h + ": \"" + cellText(cell) + "\" is neither yes nor no.",
                           h + " : « " + cellText(cell) + " » n'est ni oui ni non.");
                break;
            case Kind::Code: {
                const std::string code = cellText(cell);
                if (const auto id = idOfCode(*column, code))
                    body[column->field] = *id;
                else
                    refuse(*column,
                           "UNKNOWN_CODE",
                           h + ": no record has the code \"" + code + "\".",
                           h + " : aucun enregistrement n'a le code « " + code + " ».");
                break;
            }
            }
        }
        // Checked after the last column, so one pass reports all the wrong cells of the row. A row
        // with any of them never reaches the creation rules, nor does it use up a number.
        if (!valid)
            return;
        numberWhenUncoded(body);
        try {
            // A row holds what the entity's own route would take.
            refuseUnholdableNumbers(body, false);
            // The counters move only once store has returned; when it throws, the row is an error
            // and counts as neither.
            if (entity_.store(context_, body))
                ++updated;
            else
                ++created;
        } catch (const ApiError &e) {
            // Turns the body key an error names into the header the user knows: "tariffId" becomes
            // "Code tarif". When no column matches, the field stays empty and is answered as null.
            std::string field;
            for (const auto &column : entity_.columns)
                if (column.field == e.debug())
                    field = column.header;
            rowError(r, entityCode, field, e.code(), e.message(context_.french));
        }
    }

    // Numbering a file's rows one by one would search the highest code at
    // every row: the next code is found once, then counted on. The creation
    // rule still checks that each code is free.
    void numberWhenUncoded(json &body)
    {
        // Tariff lines have no numbering, and a row that brings its own code keeps it.
        if (!entity_.numbering || !asksForCode(body.value(entity_.numbering->field, json())))
            return;
        const CodeNumbering &numbering = *entity_.numbering;
        if (!nextNumber_) {
            // The number is what follows the prefix in the next free code. It is read once per Run
            // and then counted on in memory.
            const std::string first = nextCode(context_.state, entity_.collection, numbering);
            nextNumber_ = std::stoll(first.substr(numbering.prefix.size()));
        }
        // Pads with zeros up to the numbering's width: with a prefix "C" and five digits, 42 gives
        // "C00042". A longer number is kept whole. The count moves on even if the row is then
        // refused, so refused rows can leave gaps within a pass.
        std::string digits = std::to_string((*nextNumber_)++);
        if (digits.size() < std::size_t(numbering.digits))
            digits.insert(0, std::size_t(numbering.digits) - digits.size(), '0');
        body[numbering.field] = numbering.prefix + digits;
    }

    std::optional<long long> nextNumber_;
    RequestContext &context_;
    const Entity &entity_;
    const SheetTable &sheet_;
    Lookups lookups_;
    // The header's cell positions with their columns. The pointers lead into the entity's own
    // list, which must not change during the run.
    std::vector<std::pair<std::size_t, const Column *>> positions_;
    std::set<std::size_t> failedRows_;
    ErrorList errors_;
};

// The answer has the same shape for a simulation, an import and a refused file. isValid and
// committed are separate: an import that kept 97 rows and refused 3 is committed but not valid.
// The "would" counts are those of the rows really stored when it is committed.
json result(const RequestContext &context,
            bool committed,
            const ErrorList &errors,
            long long created,
            long long updated,
            long long items)
{
    return {{"isValid", errors.empty()},
            {"committed", committed},
            {"errors", errors.answer(context)},
            {"errorCount", errors.total()},
            {"wouldCreate", created},
            {"wouldUpdate", updated},
            {"valueListItemsCreated", items}};
}

// The answer for a file refused before any row is tried: one error tied to no row, and zero
// counts.
json fileRefused(const RequestContext &context,
                 const std::string &sheet,
                 const std::string &code,
                 const std::string &message)
{
    ErrorList errors;
    errors.add({{"sheet", sheet},
                {"row", nullptr},
                {"entityCode", nullptr},
                {"field", nullptr},
                {"errorCode", code},
                {"message", message}});
    return result(context, false, errors, 0, 0, 0);
}

// Only the text is put in small letters, so the ending must be given in them: "STOCK.CSV" ends
// with ".csv".
bool endsWith(const std::string &text, const std::string &end)
{
    return text.size() >= end.size() && lowered(text.substr(text.size() - end.size())) == end;
}

} // namespace

// Checks the file and its header first, then tries the whole sheet. A simulation stops there with
// nothing kept; an import keeps the sheet if it passed whole, and otherwise runs the good rows
// again.
json runImport(RequestContext &context,
               const Entity &entity,
               const std::string &fileName,
               const std::string &bytes,
               bool simulate)
{
    SheetTable sheet;
    try {
        // Delimited text, as spreadsheet programs save it: CSV, and the
        // "Unicode Text" or "Text (Tab delimited)" of Excel, named ".txt".
        if (endsWith(fileName, ".csv") || endsWith(fileName, ".txt") || endsWith(fileName, ".tsv")) {
            // Delimited text has no sheet to choose, so the entity's sheet name is passed along
            // with it.
            sheet = spreadsheet::readCsv(bytes, entity.sheet);
        } else {
            // The sheet is found whatever its capitals and outer spaces: "ARTICLES " serves for
            // "Articles". If several match, the first one returned is used.
            auto sheets = spreadsheet::readXlsx(bytes, [&](const std::string &name) {
                return lowered(trimmed(name)) == lowered(entity.sheet);
            });
            if (sheets.empty())
                return fileRefused(context,
                                   entity.sheet,
                                   "MISSING_SHEET",
                                   context.text("The workbook has no sheet \"" + entity.sheet
                                                    + "\".",
                                                "Le classeur n'a pas de feuille « " + entity.sheet
                                                    + " »."));
            sheet = std::move(sheets.front());
        }
    } catch (const spreadsheet::SpreadsheetError &e) {
        return fileRefused(context, "", "UNREADABLE_FILE", context.french ? e.french() : e.what());
    }
    // One more than the limit because the header is a row too. Empty rows count here, although
    // they are skipped later.
    if (sheet.rows.size() > kMaxDataRows + 1)
        return fileRefused(context,
                           sheet.name,
                           "TOO_MANY_ROWS",
                           context.text("The sheet holds more than 200000 rows.",
                                        "La feuille contient plus de 200000 lignes."));

    ServerState &state = context.state;
    Run first(context, entity, sheet);
    if (!first.readHeader())
        return result(context, false, first.errors(), 0, 0, 0);
    // What a pass leaves behind: nothing for a simulation, the whole sheet or nothing for a first
    // attempt, and whatever was stored for the second.
    enum class Keep { Nothing, AllOrNothing, Everything };
    const auto runAll = [&](Run &run, const std::set<std::size_t> *only, Keep keep) {
        try {
            state.database.transaction([&] {
                run.storeRows(only);
                // Decided after the last row, so the errors of the entire sheet are known even
                // when its writes are undone. The throw has to happen inside the callback, as
                // returning normally would keep them.
                if (keep == Keep::Nothing || (keep == Keep::AllOrNothing && run.anyRowFailed()))
                    throw RolledBack{};
            });
        } catch (const RolledBack &) {
        }
    };
    // A simulation, or an import that meets refused rows, is rolled back
    // whole; the import then keeps the rows that passed, in one transaction.
    runAll(first, nullptr, simulate ? Keep::Nothing : Keep::AllOrNothing);
    if (simulate)
        return result(context, false, first.errors(), first.created, first.updated, first.itemsCreated);
    if (!first.anyRowFailed())
        return result(context, true, first.errors(), first.created, first.updated, first.itemsCreated);
    const std::set<std::size_t> good = first.goodRows();
    // A new Run, because the first one remembers ids of value items that the rollback removed and
    // has counted past numbers that are free again.
    Run kept(context, entity, sheet);
    // Needed to fill the column positions. Its result can be ignored: the same header was accepted
    // by the first pass.
    kept.readHeader();
    runAll(kept, &good, Keep::Everything);
    // The refusals come from the first pass, since the second does not see those rows. Errors it
    // meets itself are added after them.
    ErrorList errors = first.errors();
    errors.append(kept.errors());
    // Value items count as well: a row can create its family and then be refused by the creation
    // rules, and this pass keeps what was written.
    const bool wrote = kept.created + kept.updated + kept.itemsCreated > 0;
    return result(context, wrote, errors, kept.created, kept.updated, kept.itemsCreated);
}

// Writes the headers that readHeader recognises, so the template can be filled in and imported.
// With templateOnly, that first row is the whole sheet.
std::string exportWorkbook(ServerState &state, const Entity &entity, bool templateOnly)
{
    SheetTable sheet{entity.sheet, {}};
    std::vector<Cell> header;
    for (const auto &column : entity.columns)
        header.push_back({Cell::Kind::Text, column.header});
    sheet.rows.push_back(std::move(header));
    if (!templateOnly) {
        Lookups lookups(state);
        for (const auto &record : state.store.all(entity.collection)) {
            std::vector<Cell> cells;
            for (const auto &column : entity.columns) {
                const json &value = record.contains(column.field) ? memberOf(record, column.field)
                                                                  : json();
                // Stays as it is when the record has no value for the column, and is still added,
                // so that later cells keep under their own headers.
                Cell cell;
                if (value.is_string()) {
                    cell = {Cell::Kind::Text, value.get<std::string>()};
                } else if (value.is_boolean()) {
                    cell.kind = Cell::Kind::Boolean;
                    cell.boolean = value.get<bool>();
                } else if (value.is_number() && column.kind == Kind::Code) {
                    // Tested before the plain numbers, or the export would show the record's id
                    // instead of its code. An id no record answers to gives an empty text.
                    cell = {Cell::Kind::Text,
                            lookups.codeOf(column.lookup, integerValue(value).value_or(0))};
                } else if (value.is_number()) {
                    cell.kind = Cell::Kind::Number;
                    cell.number = value.get<double>();
                }
                cells.push_back(std::move(cell));
            }
            sheet.rows.push_back(std::move(cells));
        }
    }
    return spreadsheet::writeXlsx({sheet});
}

} // namespace zavo::server::imports
