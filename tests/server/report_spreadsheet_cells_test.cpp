// The journals and histories open in a spreadsheet program as figures: days
// are date cells in the reader's format, amounts rounded numbers with a
// number format, so that they sort and add up.
#include "print_test_support.h"
#include "xlsx_cells.h"

#include <cmath>

namespace zavo::server::testing {
namespace {

using zavo::testing::XlsxCell;
using zavo::testing::XlsxRows;
using zavo::testing::xlsxRows;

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
                EXPECT_EQ(std::stod(cellOf(table, row, "HT").value), 68.4);
        }
    }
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

} // namespace
} // namespace zavo::server::testing
