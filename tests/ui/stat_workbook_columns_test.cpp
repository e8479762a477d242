// The columns of a dashboard's workbook as a spreadsheet program lays them
// out: a date or a figure wider than its column shows as "########", and a
// name wider than its column is cut at the next cell.
#include "pages/stat/stat_dashboards/stat_excel_helper.h"
#include "xlsx_cells.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

using namespace zavo;

namespace {

TEST(StatExcelSheets, EachColumnIsAsWideAsWhatItShows)
{
    const QString longName = QStringLiteral(
        "\u00C9picerie fine Maison Roux et Fils, Halles de Lyon");
    StatSheet sheet;
    sheet.name = QStringLiteral("Ventes");
    sheet.rows = {
        {QStringLiteral("Jour"),
         QStringLiteral("Moment"),
         QStringLiteral("CA HT"),
         QStringLiteral("Nb"),
         QStringLiteral("Client"),
         QStringLiteral("Code")},
        {QDate(2026, 12, 14),
         QDateTime(QDate(2026, 12, 14), QTime(10, 5)),
         1234567.89,
         12345678.0,
         longName,
         QStringLiteral("C1")},
        {QDate(2026, 12, 15),
         QDateTime(QDate(2026, 12, 15), QTime(9, 0)),
         -98765.4,
         3.0,
         QStringLiteral("Roux"),
         QStringLiteral("C2")},
        {QVariant(), QVariant(), QVariant(), QVariant(), QString(longName).repeated(3)},
    };
    sheet.decimals = {{2, 2}}; // the amounts' cents; the count left in General
    const std::string bytes = StatExcelHelper::workbookBytes({sheet}).toStdString();
    const auto widths = zavo::testing::xlsxColumnWidths(bytes);
    const struct
    {
        std::size_t column;
        double least; // characters the widest cell shows
        double most;  // with the margin the stored width adds
    } cases[] = {
        {0, 10, 14}, // "14/12/2026"
        {1, 16, 20}, // "14/12/2026 10:05"
        {2, 12, 16}, // "1,234,567.89"
        {3, 8, 12},  // "12345678"
        {4, 60, 61}, // the longest name, to a screen's reach
        {5, 8, 9},   // a spreadsheet's default at least
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        ASSERT_TRUE(widths.count(c.column)) << "the column keeps the default width";
        EXPECT_GE(widths.at(c.column), c.least);
        EXPECT_LE(widths.at(c.column), c.most);
    }
    const zavo::testing::XlsxRows cells = zavo::testing::xlsxRows(bytes);
    ASSERT_GE(cells.size(), 2u);
    ASSERT_GE(cells[1].size(), 5u);
    EXPECT_TRUE(cells[1][0].isDate()) << "a sized column keeps its cells as they were";
    EXPECT_EQ(cells[1][4].value, longName.toStdString());
}

} // namespace
