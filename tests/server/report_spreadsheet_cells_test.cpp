// The journals and histories open in a spreadsheet program as figures: days
// are date cells in the reader's format, amounts rounded numbers with a
// number format, so that they sort and add up.
#include "print_test_support.h"
#include "xlsx_cells.h"
#include "xml_schema.h"

#include <charconv>
#include <cmath>

namespace zavo::server::testing {
namespace {

using zavo::testing::XlsxCell;
using zavo::testing::XlsxRows;
using zavo::testing::xlsxColumnWidths;
using zavo::testing::xlsxRows;
using zavo::testing::xlsxSheetNames;
using zavo::testing::xlsxXmlParts;

class ReportSpreadsheetCellsTest : public PrintTest
{
protected:
    ReportSpreadsheetCellsTest()
        : PrintTest({}, demoDayOptions())
    {}

    XlsxRows spreadsheet(const std::string &path, const json &body)
    {
        const PrintedAnswer answer = fetch("POST", path, {}, body, "fr-FR");
        EXPECT_EQ(answer.status, 200) << answer.body.dump().substr(0, 300);
        EXPECT_TRUE(answer.filename.ends_with(".xlsx")) << answer.filename;
        return xlsxRows(answer.bytes);
    }
};

// The columns of a table whose head row holds `first`, and its rows up to the
// next blank row.
struct Table
{
    std::map<std::string, std::size_t> columns;
    std::vector<std::vector<XlsxCell>> rows;
};

Table tableAfter(const XlsxRows &sheet, const std::string &first)
{
    Table table;
    std::size_t r = 0;
    for (; r < sheet.size(); ++r)
        if (!sheet[r].empty() && sheet[r][0].value == first)
            break;
    if (r == sheet.size())
        return table;
    for (std::size_t c = 0; c < sheet[r].size(); ++c)
        table.columns[sheet[r][c].value] = c;
    for (++r; r < sheet.size() && !sheet[r].empty(); ++r)
        table.rows.push_back(sheet[r]);
    return table;
}

const XlsxCell &cellOf(const Table &table, const std::vector<XlsxCell> &row, const std::string &column)
{
    static const XlsxCell none;
    const auto found = table.columns.find(column);
    return found == table.columns.end() || found->second >= row.size() ? none : row[found->second];
}

// A money cell: a number, rounded to the cent, shown with two decimals.
void expectMoneyCell(const XlsxCell &cell, const std::string &what)
{
    EXPECT_TRUE(cell.isNumber()) << what << " kind " << cell.kind;
    EXPECT_EQ(cell.format, "#,##0.00") << what;
    const double value = cell.value.empty() ? 0 : std::stod(cell.value);
    EXPECT_EQ(value, std::round(value * 100) / 100) << what << " " << cell.value;
}

// A number cell stores the shortest text of its figure: 74.4, never the
// binary remainder 74.40000000000001.
void expectShortestText(const XlsxCell &cell, const std::string &what)
{
    double value = 0;
    const auto parsed = std::from_chars(cell.value.data(), cell.value.data() + cell.value.size(), value);
    ASSERT_EQ(parsed.ec, std::errc()) << what << " " << cell.value;
    char shortest[32];
    const auto written = std::to_chars(shortest, shortest + sizeof shortest, value);
    EXPECT_EQ(cell.value, std::string(shortest, written.ptr)) << what;
}

void expectDay(const XlsxCell &cell, const std::string &what)
{
    EXPECT_TRUE(cell.isDate()) << what << " kind " << cell.kind << " format " << cell.format
                               << " value " << cell.value;
    EXPECT_EQ(cell.format, "dd/mm/yyyy") << what;
}

TEST_F(ReportSpreadsheetCellsTest, JournalsWriteDaysAsDatesAndAmountsAsRoundedFigures)
{
    // An amount as a sum of prices leaves it: 68.40000000000001.
    json invoice = engine.state().store.all("SaleInvoice").front();
    invoice["amountExcludingTax"] = 68.4 + 1e-14;
    invoice["amount"] = 68.4 + 1e-14 + invoice["vatAmount"].get<double>();
    ASSERT_NE(json(invoice["amountExcludingTax"].get<double>()).dump(), "68.4");
    engine.state().store.put("SaleInvoice", invoice);

    const struct
    {
        const char *path;
        const char *partner;
    } journals[] = {{"/Print/Sale/Journal/XLSX", "customer"},
                    {"/Print/Arrival/Journal/XLSX", "supplier"}};
    for (const auto &journal : journals) {
        SCOPED_TRACE(journal.path);
        const Table table = tableAfter(spreadsheet(journal.path, json::object()), "Numéro");
        ASSERT_FALSE(table.rows.empty());
        for (const auto &row : table.rows) {
            const std::string number = cellOf(table, row, "Numéro").value;
            expectDay(cellOf(table, row, "Date"), number);
            for (const char *amount : {"HT", "TVA", "TTC"})
                expectMoneyCell(cellOf(table, row, amount), number + " " + amount);
            if (number == invoice["invoiceReference"].get<std::string>())
                EXPECT_EQ(cellOf(table, row, "HT").value, "68.4");
        }
    }
}

// The spreadsheets' calendar starts on 1 January 1900, day 1: a day before
// it goes in as the text the paper shows, since a date cell of no day of
// that calendar shows "####"; from that day on it stays a date.
TEST_F(ReportSpreadsheetCellsTest, ADayBeforeTheSpreadsheetCalendarIsWrittenAsItsText)
{
    std::vector<json> invoices = engine.state().store.all("SaleInvoice");
    ASSERT_GE(invoices.size(), 2u);
    invoices[0]["invoiceDate"] = "1899-12-31T00:00:00.000";
    invoices[1]["invoiceDate"] = "1900-01-01T00:00:00.000";
    for (const json &invoice : {invoices[0], invoices[1]})
        engine.state().store.put("SaleInvoice", invoice);
    const Table table = tableAfter(spreadsheet("/Print/Sale/Journal/XLSX", json::object()),
                                   "Numéro");
    std::map<std::string, XlsxCell> days;
    for (const auto &row : table.rows)
        days[cellOf(table, row, "Numéro").value] = cellOf(table, row, "Date");
    const XlsxCell &early = days[invoices[0]["invoiceReference"].get<std::string>()];
    EXPECT_EQ(early.kind, "s");
    EXPECT_EQ(early.value, "31/12/1899");
    const XlsxCell &first = days[invoices[1]["invoiceReference"].get<std::string>()];
    expectDay(first, "1 January 1900");
    EXPECT_EQ(first.value, "1");
}

TEST_F(ReportSpreadsheetCellsTest, HistoriesWriteDaysAsDatesAndQuantitiesAsFigures)
{
    for (const char *path : {"/Print/Sale/History/XLSX", "/Print/Arrival/History/XLSX"}) {
        SCOPED_TRACE(path);
        const XlsxRows sheet = spreadsheet(path,
                                           {{"dateFrom", "2026-12-01T00:00:00.000"},
                                            {"dateTo", "2026-12-31T00:00:00.000"}});
        const Table table = tableAfter(sheet, "Date");
        ASSERT_FALSE(table.rows.empty());
        for (const auto &row : table.rows) {
            const std::string document = cellOf(table, row, "Document").value;
            expectDay(row.front(), document);
            expectMoneyCell(cellOf(table, row, "Montant HT"), document);
            const XlsxCell &weight = cellOf(table, row, "Poids");
            if (weight.kind != "")
                EXPECT_TRUE(weight.isNumber()) << document;
        }
    }
}

// A text longer than a spreadsheet cell holds is refused, naming where it is
// and what to do, instead of its cell being left out of the workbook.
TEST_F(ReportSpreadsheetCellsTest, ATextLongerThanACellHoldsRefusesTheWorkbookNamingIt)
{
    json invoice = engine.state().store.all("SaleInvoice").front();
    invoice["customerCompanyName"] = "Maison " + std::string(40000, 'x');
    engine.state().store.put("SaleInvoice", invoice);
    const json body{{"dateFrom", "2026-01-01T00:00:00.000"}, {"dateTo", "2026-12-31T00:00:00.000"},
                    {"customerCodeFrom", ""}, {"customerCodeTo", ""}};
    const PrintedAnswer refused = fetch("POST", "/Print/Sale/Journal/XLSX", {}, body, "fr-FR");
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.cause(), "EXPORT_TEXT_TOO_LONG");
    const std::string message = refused.body["error"]["error"]["errorMessage"].get<std::string>();
    for (const char *named : {"(« Maison xxxxxxxxxxxxxxxxxxxxxxx… »)", "40007 caractères", "en PDF"})
        EXPECT_NE(message.find(named), std::string::npos) << named << " in " << message;
    EXPECT_EQ(fetch("POST", "/Print/Sale/Journal", {}, body, "fr-FR").status, 200)
        << "the PDF holds it";
}

// The texts a number format writes as they stand, its quoted literals
// joined ("#,##0.00\" EUR\"" writes " EUR").
std::string formatLiterals(const std::string &format)
{
    std::string literals;
    bool quoted = false;
    for (char c : format)
        if (c == '"')
            quoted = !quoted;
        else if (quoted)
            literals += c;
    return literals;
}

// A format a spreadsheet program takes: its literals closed, and outside them
// only the characters of a number's or a day's format.
void expectWellFormedFormat(const std::string &format, const std::string &what)
{
    bool quoted = false;
    std::string stray;
    for (char c : format)
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && std::string("#0.,dmy/ ").find(c) == std::string::npos)
            stray += c;
    EXPECT_EQ(stray, "") << what << ": outside a literal in " << format;
    EXPECT_FALSE(quoted) << what << ": a literal left open in " << format;
}

// Every report workbook opens as its report: its sheet named after it, its
// figures and totals number cells that add up, shown with a number format,
// stored without binary remainders, each column as wide as its texts.
TEST_F(ReportSpreadsheetCellsTest, EveryWorkbookIsNamedSizedAndTotalledInFigures)
{
    const json year{{"dateFrom", "2026-01-01T00:00:00.000"}, {"dateTo", "2026-12-31T00:00:00.000"}};
    const auto with = [&year](json body) {
        body.update(year);
        return body;
    };
    const QueryMap registry{{"year", "2026"}, {"month", "12"}, {"tax_code", "ACC-VIN"},
                            {"groupByArticle", "false"}, {"includeConfirmedOrders", "true"}};
    struct Case
    {
        const char *method;
        const char *path;
        QueryMap query;
        json body;
        const char *total; // the label of a total, empty for none
        const char *unit;  // shown after the total's figure by its format
    };
    const Case cases[] = {
        {"POST", "/Print/Sale/Journal/XLSX", {}, with({{"customerCodeFrom", ""}, {"customerCodeTo", ""}}), "Total TTC", "EUR"},
        {"POST", "/Print/Arrival/Journal/XLSX", {}, with({{"supplierCodeFrom", ""}, {"supplierCodeTo", ""}}), "Total TTC", "EUR"},
        {"POST", "/Print/Sale/History/XLSX", {}, with({{"groupingMode", "PRODUCT"}}), "Total HT", "EUR"},
        {"POST", "/Print/Arrival/History/XLSX", {}, with({{"groupingMode", "PRODUCT"}}), "Total HT", "EUR"},
        {"POST", "/Print/Stock/MaterialBalance/XLSX", {},
         with({{"familyId", nullptr}, {"subFamilyId", nullptr}, {"productId", nullptr},
               {"warehouseId", nullptr}, {"detailed", false}}), "Entrées (kg)", ""},
        {"GET", "/Print/DRM/Registry/Entry/XLSX", registry, nullptr, "Poids entré", "kg"},
        {"GET", "/Print/DRM/Registry/Exit/XLSX", registry, nullptr, "Poids sorti", "kg"},
        {"GET", "/Print/Tariff/XLSX", {{"tariff_id", "88"}}, nullptr, "", ""},
        {"GET", "/Print/Tariff/Customer/XLSX", {{"customer_id", "1"}}, nullptr, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const PrintedAnswer answer = fetch(c.method, c.path, c.query, c.body, "fr-FR");
        ASSERT_EQ(answer.status, 200) << answer.body.dump().substr(0, 300);
        const XlsxRows sheet = xlsxRows(answer.bytes);
        ASSERT_FALSE(sheet.empty() || sheet[0].empty());
        const std::string title = sheet[0][0].value;
        EXPECT_EQ(xlsxSheetNames(answer.bytes), std::vector<std::string>{title.substr(0, 31)});
        std::map<std::size_t, std::size_t> longest; // characters, by column, below the title
        bool totalSeen = false;
        // General shows a long figure as 1.2E+07 once its column is narrow.
        std::size_t general = 0;
        std::string firstGeneral;
        for (std::size_t r = 1; r < sheet.size(); ++r)
            for (std::size_t col = 0; col < sheet[r].size(); ++col) {
                const XlsxCell &cell = sheet[r][col];
                if (cell.isNumber() && !cell.value.empty())
                    expectShortestText(cell, "row " + std::to_string(r + 1));
                if (cell.isNumber()) {
                    expectWellFormedFormat(cell.format, "row " + std::to_string(r + 1));
                    if (cell.format.empty() && general++ == 0)
                        firstGeneral = "row " + std::to_string(r + 1) + ": " + cell.value;
                } else if (!cell.value.empty())
                    longest[col] = std::max(longest[col], cell.value.size());
                if (col == 0 && *c.total && cell.value == c.total) {
                    totalSeen = true;
                    ASSERT_GT(sheet[r].size(), 1u);
                    const XlsxCell &figure = sheet[r][1];
                    EXPECT_TRUE(figure.isNumber()) << c.total << ": " << figure.kind << " " << figure.value;
                    EXPECT_FALSE(figure.format.empty()) << c.total << " has a number format";
                    EXPECT_EQ(formatLiterals(figure.format), *c.unit ? std::string(" ") + c.unit : "")
                        << c.total << " shows its unit after its figure: " << figure.format;
                }
            }
        EXPECT_EQ(totalSeen, *c.total != '\0') << c.total;
        EXPECT_EQ(general, 0u) << "figures in General, the first " << firstGeneral;
        const auto widths = xlsxColumnWidths(answer.bytes);
        for (const auto &[col, characters] : longest) {
            ASSERT_TRUE(widths.count(col)) << "column " << col << " keeps the default width";
            // Texts count their bytes here: an accent makes a text look longer than it is.
            EXPECT_GE(widths.at(col) + 2, std::min<double>(60, characters * 0.8)) << "column " << col;
        }
    }
}

// A data export's whole numbers (a count of pieces, an identifier) keep
// their digits however narrow their column: never General, which shows
// 12345678 as 1.2E+07.
TEST_F(ReportSpreadsheetCellsTest, ADataExportsWholeNumbersNeverTurnToAnExponent)
{
    json product = engine.state().store.all("Product").front();
    product["unitPerBox"] = 12345678;
    engine.state().store.put("Product", product);
    for (const char *path :
         {"/DataManagement/Export/Products", "/DataManagement/Export/Customers"}) {
        SCOPED_TRACE(path);
        const PrintedAnswer answer = get(path, {}, "fr-FR");
        ASSERT_EQ(answer.status, 200) << answer.body.dump().substr(0, 300);
        const XlsxRows sheet = xlsxRows(answer.bytes);
        std::map<std::string, std::size_t> formats; // of the whole numbers
        bool longOneSeen = false;
        for (std::size_t r = 1; r < sheet.size(); ++r)
            for (const XlsxCell &cell : sheet[r])
                if (cell.isNumber() && !cell.value.empty()
                    && cell.value.find_first_not_of("-0123456789") == std::string::npos) {
                    ++formats[cell.format];
                    longOneSeen = longOneSeen || cell.value == "12345678";
                }
        EXPECT_EQ(formats.size(), 1u);
        EXPECT_GT(formats["0"], 0u) << "every whole number as it stands";
        EXPECT_EQ(longOneSeen, std::string(path).ends_with("Products"));
    }
}

// A data export opens with every column as wide as what it shows, as a
// spreadsheet program lays it out: a long label or name whole up to the
// widest column, a short code's column not stretched to it.
TEST_F(ReportSpreadsheetCellsTest, ADataExportsColumnsAreAsWideAsWhatTheyShow)
{
    const std::string label = "Saumon fum\xC3\xA9 d'\xC3\x89" "cosse tranch\xC3\xA9 \xC3\xA0 la main, 48 tranches";
    json product = engine.state().store.all("Product").front();
    product["label1"] = label;
    product["unitPerBox"] = 1234567890123LL;
    engine.state().store.put("Product", product);
    json customer = *engine.state().store.find("Customer", 1);
    customer["companyName"] = "Les Caves d'\xC3\x89pernay\nSoci\xC3\xA9t\xC3\xA9 anonyme";
    engine.state().store.put("Customer", customer);
    const auto shown = [](const XlsxCell &cell) {
        std::size_t longest = 0, line = 0;
        for (const char c : cell.kind == "b" ? std::string("FALSE") : cell.value) {
            line = c == '\n' ? 0 : line + ((static_cast<unsigned char>(c) & 0xC0) != 0x80);
            longest = std::max(longest, line);
        }
        return static_cast<double>(longest);
    };
    for (const char *path : {"/DataManagement/Export/Products",
                             "/DataManagement/Export/Products/Template",
                             "/DataManagement/Export/Customers"}) {
        SCOPED_TRACE(path);
        const PrintedAnswer answer = get(path, {}, "fr-FR");
        ASSERT_EQ(answer.status, 200) << answer.body.dump().substr(0, 300);
        std::map<std::size_t, double> widest;
        for (const auto &row : xlsxRows(answer.bytes))
            for (std::size_t c = 0; c < row.size(); ++c)
                widest[c] = std::max(widest[c], shown(row[c]));
        const auto widths = xlsxColumnWidths(answer.bytes);
        for (const auto &[column, characters] : widest) {
            ASSERT_TRUE(widths.count(column)) << "column " << column << " keeps the default width";
            EXPECT_GE(widths.at(column), std::min(characters, 58.0) + 1) << "column " << column;
            // The file's widths hold a cell's padding, under a character.
            EXPECT_LE(widths.at(column), std::max(characters + 2, 8.0) + 1) << "column " << column;
        }
    }
}

// A sheet named after a customer opens whatever the name holds: a line
// break or another control character pasted into it, a character a sheet
// name may not hold or one no XML holds leaves a space in its place; a name
// is cut to the 31 UTF-16 units spreadsheet programs count.
TEST_F(ReportSpreadsheetCellsTest, ACustomersTariffOpensWhateverCharactersItsNameHolds)
{
    const struct
    {
        const char *name;
        const char *sheet;
    } cases[] = {
        {"Caves\x01" "Dupont", "Tarif client Caves Dupont"},
        {"Caves\nDupont & Fils", "Tarif client Caves Dupont & Fil"},
        {"Caves\r\n\tDupont", "Tarif client Caves   Dupont"},
        {"[Caves]: A/B\\C*?", "Tarif client  Caves   A B C"},
        // U+FFFF and U+FFFE, which no XML part may hold, in the sheet's name and its title cell.
        {"Caves\xEF\xBF\xBF" "Dupont\xEF\xBF\xBE" "Fils", "Tarif client Caves Dupont Fils"},
        // A glass is one character of two UTF-16 units: as the 32nd unit it
        // is left out, as the 31st it stays.
        {"Caves Dupont 1234\xF0\x9F\x8D\xB7", "Tarif client Caves Dupont 1234"},
        {"Caves Dupont 123\xF0\x9F\x8D\xB7", "Tarif client Caves Dupont 123\xF0\x9F\x8D\xB7"},
    };
    json customer = *engine.state().store.find("Customer", 1);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sheet);
        customer["companyName"] = c.name;
        customer["commercialName"] = c.name;
        engine.state().store.put("Customer", customer);
        const PrintedAnswer answer = get("/Print/Tariff/Customer/XLSX", {{"customer_id", "1"}}, "fr-FR");
        ASSERT_EQ(answer.status, 200) << answer.body.dump().substr(0, 300);
        const auto parts = xlsxXmlParts(answer.bytes);
        ASSERT_TRUE(parts.count("xl/workbook.xml"));
        for (const auto &[part, xml] : parts)
            EXPECT_EQ(zavo::testing::xmlFormFaults(xml), "") << part;
        EXPECT_EQ(xlsxSheetNames(answer.bytes), std::vector<std::string>{c.sheet});
    }
}

// A NUL in a name (a "_x0000_" of an imported workbook) is written as a
// space: the text after it stays in its cell.
TEST_F(ReportSpreadsheetCellsTest, ATextHoldingANulKeepsWhatFollowsIt)
{
    json customer = *engine.state().store.find("Customer", 1);
    customer["companyName"] = std::string("Caves\0Dupont", 12);
    engine.state().store.put("Customer", customer);
    const PrintedAnswer answer = get("/Print/Tariff/Customer/XLSX", {{"customer_id", "1"}}, "fr-FR");
    ASSERT_EQ(answer.status, 200) << answer.body.dump().substr(0, 300);
    const XlsxRows sheet = xlsxRows(answer.bytes);
    ASSERT_FALSE(sheet.empty() || sheet[0].empty());
    EXPECT_EQ(sheet[0][0].value, "Tarif client Caves Dupont");
}

} // namespace
} // namespace zavo::server::testing
