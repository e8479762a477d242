// A dashboard's workbook as a spreadsheet program shows it: a date or a
// figure wider than its column shows as "########", a name wider than its
// column is cut at the next cell, and a group's key reads as the dashboard
// writes it.
#include "notifier/stat/stat_dashboard_state.h"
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

// A key of several dimensions reads as the dashboard and its printed form
// write it, its day as the clerk reads dates; a day alone stays a date cell.
TEST(StatExcelSheets, AGroupOfSeveralDimensionsNamesItsDayAsTheDashboardDoes)
{
    StatWidget widget;
    widget.id = 1;
    widget.widgetType = QStringLiteral("bar");
    widget.title = QStringLiteral("Ventes");
    widget.valueFields = {StatField{QStringLiteral("total_excl_tax"),
                                    QStringLiteral("sum"),
                                    std::nullopt,
                                    std::nullopt}};
    widget.groupBy = {QStringLiteral("customer_code"), QStringLiteral("date_day")};
    WidgetDataState state;
    state.data = QList<StatGroupValue>{{"C0012 / 2026-12-11", 120.0},
                                       {"C0012 / 2026-12", 8.0},
                                       {"C0014", 3.0}};
    StatSheet sheet = StatExcelHelper::sheetData(widget, state);
    sheet.name = QStringLiteral("Ventes");
    const zavo::testing::XlsxRows cells = zavo::testing::xlsxRows(
        StatExcelHelper::workbookBytes({sheet}).toStdString());
    ASSERT_EQ(cells.size(), 4u);
    const char *keys[] = {"C0012 / 11/12/2026", "C0012 / 2026-12", "C0014"};
    for (std::size_t r = 1; r < 4; ++r) {
        ASSERT_FALSE(cells[r].empty());
        EXPECT_EQ(cells[r][0].value, keys[r - 1]);
    }

    widget.groupBy = {QStringLiteral("date_day")};
    state.data = QList<StatGroupValue>{{"2026-12-11", 120.0}};
    EXPECT_EQ(StatExcelHelper::sheetData(widget, state).rows.value(1).value(0),
              QVariant(QDate(2026, 12, 11)));
}

} // namespace
