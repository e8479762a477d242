// What a widget card draws from its result, and the sheets its spreadsheet
// holds: KPI texts in French patterns, the choice of content, the order of
// bars and pies, measure headings, sheet and file names.
#include "pages/stat/stat_widget_content.h"

#include "components/toast.h"
#include "dialog_fixture.h"
#include "helpers/utils.h"
#include "notifier/stat/stat_dashboard_state.h"
#include "pages/stat/stat_dashboards/stat_excel_helper.h"
#include "pages/stat/stat_dashboards/widget_common.h"
#include "time_zone_guard.h"
#include "translations/zavo_stat_labels.h"
#include "wait_for.h"
#include "widgets/charts/zavo_bar_chart.h"
#include "widgets/charts/zavo_line_chart.h"
#include "widgets/charts/zavo_pie_chart.h"
#include "widgets/charts/zavo_stat_table.h"
#include "xlsx_cells.h"
#include "xml_schema.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace zavo;

namespace {

StatWidget widgetOf(const char *type, QList<StatField> measures)
{
    StatWidget widget;
    widget.id = 1;
    widget.widgetType = QString::fromLatin1(type);
    widget.title = QStringLiteral("Ventes");
    widget.valueFields = std::move(measures);
    return widget;
}

StatField field(std::optional<QString> path, const char *aggregator = "sum")
{
    return StatField{std::move(path), QString::fromLatin1(aggregator), std::nullopt, std::nullopt};
}

QString fr(const char *text)
{
    // The French locale groups thousands with a narrow no-break space.
    return QString::fromUtf8(text).replace(QLatin1Char('_'), QChar(0x202F));
}

TEST(StatWidgetContent, KpiFiguresUseFrenchPatternsInEveryLanguage)
{
    const QList<StatGroupValue> groups{{"a", 1234.5}, {"b", 10}};
    const struct
    {
        std::optional<QString> measure;
        QString text;
    } cases[] = {
        {QStringLiteral("total_excl_tax"), fr("1_244,50 €")},
        {std::nullopt, fr("1_245")},
        {QStringLiteral("margin_gross_percent"), fr("1_234,50 %")},
        {QStringLiteral("mark_percent"), fr("1_234,50 %")},
        {QStringLiteral("customer.total_excl_tax"), fr("1_245")},
        {QStringLiteral("quantity"), fr("1_245")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.measure.value_or("row count").toStdString());
        EXPECT_EQ(statKpiText(widgetOf("kpi", {field(c.measure)}), groups), c.text);
    }
    EXPECT_EQ(statKpiText(widgetOf("kpi", {}), {{"total", 3}}), "3") << "the row count of the older list";
}

TEST(StatWidgetContent, TheStateChoosesTheContentInRuleOrder)
{
    WidgetDataState reloading = WidgetDataState::loadingState();
    reloading.error = QStringLiteral("old");
    WidgetDataState failed;
    failed.error = QStringLiteral("Erreur inconnue");
    WidgetDataState emptyRaw;
    emptyRaw.rawRows = QList<StatRawRow>{};
    WidgetDataState emptyMulti;
    emptyMulti.multiData = QList<StatGroupValues>{};
    emptyMulti.data = QList<StatGroupValue>{{"a", 1}};
    WidgetDataState emptyData;
    emptyData.data = QList<StatGroupValue>{};
    EXPECT_EQ(statContentKind(&reloading), StatContentKind::loading);
    EXPECT_EQ(statContentKind(&failed), StatContentKind::error);
    EXPECT_EQ(statContentKind(&emptyRaw), StatContentKind::raw);
    EXPECT_EQ(statContentKind(&emptyMulti), StatContentKind::single) << "an empty multi-measure map falls through";
    EXPECT_EQ(statContentKind(&emptyData), StatContentKind::placeholder) << "no zero for no data";
    EXPECT_EQ(statContentKind(nullptr), StatContentKind::placeholder);

    QWidget parent;
    std::unique_ptr<QWidget> raw(buildStatWidgetContent(widgetOf("table", {}), &emptyRaw, &parent));
    EXPECT_NE(dynamic_cast<StatNoDataBox *>(raw.release()), nullptr);
    WidgetDataState kpiData;
    kpiData.data = QList<StatGroupValue>{{"x", 2}};
    auto *kpi = dynamic_cast<StatKpiFigure *>(buildStatWidgetContent(widgetOf("unknown", {}), &kpiData, &parent));
    ASSERT_NE(kpi, nullptr) << "an unknown kind draws a KPI";
    EXPECT_EQ(kpi->text(), "2");
}

TEST(StatWidgetContent, BarsSortByLabelPiesKeepTheServersOrderAndSeriesCycleThePalette)
{
    WidgetDataState state;
    state.data = QList<StatGroupValue>{{"9 kg", 1}, {"10 kg", 2}, {"Z", 3}, {"A", 4}};
    QWidget parent;
    auto *bar = dynamic_cast<ZavoBarChart *>(buildStatWidgetContent(widgetOf("bar", {field("total_excl_tax")}),
                                                                    &state, &parent));
    ASSERT_NE(bar, nullptr);
    QStringList labels;
    for (const ZavoBarChartEntry &entry : bar->entries())
        labels.append(entry.label);
    EXPECT_EQ(labels, (QStringList{"10 kg", "9 kg", "A", "Z"}));
    auto *pie = dynamic_cast<ZavoPieChart *>(buildStatWidgetContent(widgetOf("pie", {field("total_excl_tax")}),
                                                                    &state, &parent));
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->data().first().name, "9 kg");

    QList<StatField> nine;
    for (int i = 0; i < 9; ++i)
        nine.append(field(QStringLiteral("f%1").arg(i)));
    EXPECT_EQ(seriesColour(8), seriesColour(0));
    WidgetDataState multi;
    multi.multiData = QList<StatGroupValues>{{"b", {1, 2}}, {"a", {3, 4}}};
    StatWidget table = widgetOf("table", {field(std::nullopt, "count"), field("margin_gross_percent", "max")});
    auto *stat = dynamic_cast<ZavoStatTable *>(buildStatWidgetContent(table, &multi, &parent));
    ASSERT_NE(stat, nullptr);
    EXPECT_EQ(measureHeading(table.valueFields->at(0), true), "Count (COUNT)");
    EXPECT_EQ(measureHeading(table.valueFields->at(1), true), statMeasureLabel("margin_gross_percent"))
        << "a percent maximum keeps the bare label";
    EXPECT_EQ(measureHeading(field(std::nullopt), true), "Count");
}

// A day series' charts and table read their days as the clerk reads dates,
// in the order of the days and placed by time; a month keeps its key.
TEST(StatWidgetContent, ADaySeriesShowsItsDaysAsDatesInDayOrder)
{
    WidgetDataState state;
    state.data = QList<StatGroupValue>{{"2026-12-16", 2}, {"2027-01-02", 3}, {"2026-12-14", 1}};
    QWidget parent;
    StatWidget line = widgetOf("line", {field("total_excl_tax")});
    line.groupBy = {QStringLiteral("date_day")};
    auto *chart = dynamic_cast<ZavoLineChart *>(buildStatWidgetContent(line, &state, &parent));
    ASSERT_NE(chart, nullptr);
    QStringList labels;
    for (const ZavoLineChartPoint &point : chart->points())
        labels.append(point.label);
    EXPECT_EQ(labels.join(", ").toStdString(), "14/12/2026, 16/12/2026, 02/01/2027");
    const QList<double> placed = ZavoLineChart::axisFractions(chart->points());
    ASSERT_EQ(placed.size(), 3);
    EXPECT_NEAR(placed[1], 2.0 / 19.0, 1e-9) << "two days of nineteen";

    StatWidget table = widgetOf("table", {field("total_excl_tax")});
    table.groupBy = {QStringLiteral("date_day")};
    auto *days = dynamic_cast<ZavoStatTable *>(buildStatWidgetContent(table, &state, &parent));
    ASSERT_NE(days, nullptr);
    days->tapHeader(ZavoStatTable::SortColumn::label);
    QStringList rows;
    for (int row = 0; row < 3; ++row)
        rows.append(days->cellTexts(row).value(0));
    EXPECT_EQ(rows.join(", ").toStdString(), "14/12/2026, 16/12/2026, 02/01/2027")
        << "sorted on the label, the days come in day order";

    StatWidget bars = widgetOf("bar", {field("total_excl_tax")});
    bars.groupBy = {QStringLiteral("date_day")};
    state.data = QList<StatGroupValue>{{"2026-12-15", 2}, {"2026-12", 1}};
    auto *bar = dynamic_cast<ZavoBarChart *>(buildStatWidgetContent(bars, &state, &parent));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->entries().size(), 2);
    EXPECT_EQ(bar->entries()[0].label.toStdString(), "2026-12");
    EXPECT_EQ(bar->entries()[1].label.toStdString(), "15/12/2026");
}

// A day grouped under another dimension reads as a day grouped alone does;
// the other values of the key, a month or a name holding " / ", as they came.
TEST(StatWidgetContent, ADayUnderAnotherGroupingShowsAsADate)
{
    WidgetDataState state;
    state.data = QList<StatGroupValue>{{"FROM02 / 2026-12-14", 2},
                                       {"FROM02 / 2026-12", 1},
                                       {"Gros / Détail / 2026-12-15", 3}};
    QWidget parent;
    StatWidget table = widgetOf("table", {field("total_excl_tax")});
    table.groupBy = {QStringLiteral("customer_code"), QStringLiteral("date_day")};
    auto *rows = dynamic_cast<ZavoStatTable *>(buildStatWidgetContent(table, &state, &parent));
    ASSERT_NE(rows, nullptr);
    const QStringList expected{"FROM02 / 14/12/2026",
                               "FROM02 / 2026-12",
                               "Gros / Détail / 15/12/2026"};
    QStringList labels;
    for (int row = 0; row < 3; ++row)
        labels.append(rows->cellTexts(row).value(0));
    labels.sort();
    EXPECT_EQ(labels.join(", ").toStdString(), expected.join(", ").toStdString());

    StatWidget pie = widgetOf("pie", {field("total_excl_tax")});
    pie.groupBy = table.groupBy;
    auto *chart = dynamic_cast<ZavoPieChart *>(buildStatWidgetContent(pie, &state, &parent));
    ASSERT_NE(chart, nullptr);
    QStringList names;
    for (const auto &slice : chart->slices())
        names.append(slice.name);
    names.sort();
    EXPECT_EQ(names.join(", ").toStdString(), expected.join(", ").toStdString());
}

TEST(StatWidgetContent, TheBuildersPreviewDrawsPlainNumbersAndNoKeyFigure)
{
    WidgetDataState state;
    state.data = QList<StatGroupValue>{{"A", 1234.5}};
    QWidget parent;
    const auto draw = [&](const char *type, const char *measure, StatContentStyle style) {
        return buildStatWidgetContent(widgetOf(type, {field(QString::fromLatin1(measure))}), &state,
                                      &parent, style);
    };
    using Style = StatContentStyle;
    EXPECT_NE(dynamic_cast<StatKpiFigure *>(draw("kpi", "total_excl_tax", Style::dashboard)), nullptr);
    EXPECT_NE(dynamic_cast<StatNoDataBox *>(draw("kpi", "total_excl_tax", Style::builderPreview)), nullptr)
        << "the figure itself is drawn only on the dashboard";

    const auto cell = [&](Style style) {
        auto *table = dynamic_cast<ZavoStatTable *>(draw("table", "total_excl_tax", style));
        return table ? table->cellTexts(0).join('|') : QString();
    };
    EXPECT_TRUE(cell(Style::dashboard).contains(QStringLiteral("€"))) << cell(Style::dashboard).toStdString();
    EXPECT_FALSE(cell(Style::builderPreview).contains(QStringLiteral("€")))
        << cell(Style::builderPreview).toStdString();

    // A pie's legend: the measure's own format on the dashboard, the chart's money one in the preview.
    const auto legend = [&](Style style) {
        auto *pie = dynamic_cast<ZavoPieChart *>(draw("pie", "margin_gross_percent", style));
        return pie ? pie->legendValues().join('|') : QString();
    };
    EXPECT_TRUE(legend(Style::dashboard).contains(QLatin1Char('%'))) << legend(Style::dashboard).toStdString();
    EXPECT_FALSE(legend(Style::builderPreview).contains(QLatin1Char('%')))
        << legend(Style::builderPreview).toStdString();
}

// A raw row's moments read as the export writes them, in local time, and the
// rows stay in the order the server sorted them by; other texts as stored.
TEST(StatWidgetContent, RawMomentsShowAsTheExportWritesThem)
{
    const test::TimeZoneGuard paris("Europe/Paris");
    WidgetDataState state;
    state.rawRows = QList<StatRawRow>{StatRawRow{{{"order_date", "2026-12-23T10:00:04.665115Z"},
                                                  {"delivery_date", "2026-12-18T00:00:00.000"},
                                                  {"order_ref", "2026-12"}}},
                                      StatRawRow{{{"order_date", "2026-06-30T22:30:00Z"},
                                                  {"delivery_date", "2026-07-02"},
                                                  {"order_ref", "A-7"}}}};
    QWidget parent;
    buildStatWidgetContent(widgetOf("table", {}), &state, &parent);
    auto *table = parent.findChild<QTableView *>(QStringLiteral("statRawRows"));
    ASSERT_NE(table, nullptr);
    const QAbstractItemModel *rows = table->model();
    ASSERT_EQ(rows->rowCount(), 2);
    ASSERT_EQ(rows->columnCount(), 3);
    const auto shown = [rows](int row) {
        QStringList texts;
        for (int column = 0; column < rows->columnCount(); ++column)
            texts.append(rows->index(row, column).data().toString());
        return texts.join(QStringLiteral(" | ")).toStdString();
    };
    EXPECT_EQ(shown(0), "23/12/2026 11:00 | 18/12/2026 | 2026-12");
    EXPECT_EQ(shown(1), "01/07/2026 00:30 | 02/07/2026 | A-7");
}

TEST(StatExcelSheets, NamesAreCleanedCutAndNumberedWithoutCaseOrLimit)
{
    StatSheetNames names;
    EXPECT_EQ(names.unique("Ventes"), "Ventes");
    EXPECT_EQ(names.unique("Ventes"), "Ventes (2)");
    EXPECT_EQ(names.unique("VENTES"), "VENTES (3)") << "names differing only in case collide";
    EXPECT_EQ(names.unique("CA [2024]: a/b\\c*?"), "CA _2024__ a_b_c__");
    const QString thirtyOne(31, QLatin1Char('x'));
    EXPECT_EQ(names.unique(thirtyOne), thirtyOne);
    EXPECT_EQ(names.unique(thirtyOne + "yyyy"), QString(27, QLatin1Char('x')) + " (2)");
    StatSheetNames many;
    QSet<QString> seen;
    for (int i = 0; i < 120; ++i)
        seen.insert(many.unique("Ventes").toLower());
    EXPECT_EQ(seen.size(), 120) << "the hundredth and later sheets get names of their own";
    EXPECT_TRUE(seen.contains("ventes (100)"));
    EXPECT_EQ(StatExcelHelper::fileNameFor("CA 2024/2025: total"), "CA 2024_2025_ total.xlsx");
    EXPECT_EQ(StatExcelHelper::fileNameFor("..\\..\\etc/passwd"), ".._.._etc_passwd.xlsx")
        << "no directory part survives";
}

// A widget's title with a line break or another control character in it
// names a sheet the workbook's XML holds, and a file Windows can write; one
// cut to a sheet name's 31 UTF-16 units keeps no half of an emoji, and none
// takes the name Excel keeps for itself.
TEST(StatExcelSheets, ATitleOfAnyCharactersLeavesAWorkbookThatOpens)
{
    const QString glass = QString::fromUtf8("\xF0\x9F\x8D\xB7");
    const struct
    {
        QString title;
        QString sheet;
        QString file;
    } cases[] = {
        {QStringLiteral("Ventes\x01Nord"), QStringLiteral("Ventes_Nord"), QStringLiteral("Ventes_Nord.xlsx")},
        {QStringLiteral("Ventes\r\nNord\t2026"), QStringLiteral("Ventes__Nord_2026"),
         QStringLiteral("Ventes__Nord_2026.xlsx")},
        {QString(30, QLatin1Char('x')) + glass, QString(30, QLatin1Char('x')),
         QString(30, QLatin1Char('x')) + glass + QStringLiteral(".xlsx")},
        {QString(29, QLatin1Char('x')) + glass, QString(29, QLatin1Char('x')) + glass,
         QString(29, QLatin1Char('x')) + glass + QStringLiteral(".xlsx")},
        // Excel's reserved name, in any case, would be repaired on opening.
        {QStringLiteral("History"), QStringLiteral("History_"), QStringLiteral("History.xlsx")},
        {QStringLiteral("hIsToRy"), QStringLiteral("hIsToRy_"), QStringLiteral("hIsToRy.xlsx")},
        {QStringLiteral("History 26"), QStringLiteral("History 26"), QStringLiteral("History 26.xlsx")},
        // No XML part holds U+FFFF.
        {QString::fromUtf8("Ventes\xEF\xBF\xBF" "Nord"), QStringLiteral("Ventes_Nord"),
         QString::fromUtf8("Ventes\xEF\xBF\xBF" "Nord.xlsx")},
    };
    StatWidget widget = widgetOf("kpi", {});
    WidgetDataState data;
    // A group's name holding U+FFFF, which no XML part holds as it is.
    data.data = QList<StatGroupValue>{{QString::fromUtf8("a\xEF\xBF\xBF" "b"), 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        widget.title = c.title;
        const QList<StatSheet> sheets = StatExcelHelper::dashboardSheets({widget}, {{widget.id, data}});
        ASSERT_EQ(sheets.size(), 1);
        EXPECT_EQ(sheets[0].name.toStdString(), c.sheet.toStdString());
        const std::string bytes = StatExcelHelper::workbookBytes(sheets).toStdString();
        const auto parts = zavo::testing::xlsxXmlParts(bytes);
        ASSERT_TRUE(parts.count("xl/workbook.xml"));
        for (const auto &[part, xml] : parts)
            EXPECT_EQ(zavo::testing::xmlFormFaults(xml), "") << part;
        EXPECT_EQ(zavo::testing::xlsxSheetNames(bytes), std::vector<std::string>{c.sheet.toStdString()});
        EXPECT_EQ(StatExcelHelper::fileNameFor(c.title).toStdString(), c.file.toStdString());
    }
}

TEST(StatExcelSheets, HeadingsAndRowsFollowTheMeasures)
{
    StatWidget widget = widgetOf("table",
                                 {field("total_excl_tax"),
                                  field(std::nullopt, "count"),
                                  field("total_excl_tax", "avg")});
    widget.groupBy = {QStringLiteral("family"), QStringLiteral("date_month")};
    WidgetDataState multi;
    multi.multiData = QList<StatGroupValues>{{"F1 / 2025-01", {10, 2, 5}}};
    StatSheet sheet = StatExcelHelper::sheetData(widget, multi);
    ASSERT_EQ(sheet.rows.size(), 2);
    // The grouping heading names the dimensions as the dashboard does; the measures by their texts.
    EXPECT_EQ(sheet.rows[0],
              (QList<QVariant>{statColumnLabel("family") + " | " + statColumnLabel("date_month"),
                               statMeasureLabel("total_excl_tax"),
                               "Count (COUNT)",
                               statMeasureLabel("total_excl_tax") + " (AVG)"}));
    EXPECT_NE(statMeasureLabel("total_excl_tax"), "total_excl_tax");
    EXPECT_EQ(sheet.rows[1], (QList<QVariant>{"F1 / 2025-01", 10.0, 2.0, 5.0}));
    widget.groupBy = {QStringLiteral("customer.family")};
    EXPECT_NE(statColumnLabel("date_month"), "date_month");
    EXPECT_EQ(StatExcelHelper::sheetData(widget, multi).rows[0][0], statColumnLabel("customer.family"));

    StatWidget kpi = widgetOf("kpi", {});
    WidgetDataState data;
    data.data = QList<StatGroupValue>{{"a", 1}, {"b", 2}};
    sheet = StatExcelHelper::sheetData(kpi, data);
    EXPECT_EQ(sheet.rows[0], (QList<QVariant>{"Regroupement", "Valeur"}));
    EXPECT_EQ(sheet.rows.size(), 3) << "a KPI is exported group by group";

    StatWidget raw = widgetOf("table", {});
    raw.rawMode = true;
    WidgetDataState rows;
    rows.rawRows = QList<StatRawRow>{
        StatRawRow{{{"code", "A1"}, {"label1", "Pomme"}, {"total_excl_tax", "68.4"}, {"box", "-3"}}},
        StatRawRow{{{"code", "01000"}, {"total_excl_tax", "1.2.3"}}}};
    sheet = StatExcelHelper::sheetData(raw, rows);
    ASSERT_EQ(sheet.rows.size(), 3);
    EXPECT_EQ(sheet.rows[0], (QList<QVariant>{statDimensionLabel("code"), statDimensionLabel("label1"),
                                              statMeasureLabel("total_excl_tax"), statColumnLabel("box")}))
        << "the first row's keys, a measure by its measure's text";
    // Plain decimals are number cells a spreadsheet sums; codes stay texts.
    EXPECT_EQ(sheet.rows[1], (QList<QVariant>{"A1", "Pomme", 68.4, -3.0}));
    EXPECT_EQ(sheet.rows[1][2].typeId(), QMetaType::Double);
    EXPECT_EQ(sheet.rows[2], (QList<QVariant>{"01000", "", "1.2.3", ""}));
    EXPECT_EQ(sheet.rows[2][0].typeId(), QMetaType::QString) << "a code keeps its leading zero";

    WidgetDataState loading = WidgetDataState::loadingState();
    WidgetDataState failed;
    failed.error = QStringLiteral("x");
    EXPECT_TRUE(StatExcelHelper::dashboardSheets({widget, kpi}, {{1, loading}}).isEmpty());
    StatWidget second = kpi;
    second.id = 2;
    const auto sheets = StatExcelHelper::dashboardSheets({widget, second}, {{1, failed}, {2, data}});
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_FALSE(StatExcelHelper::workbookBytes(sheets).isEmpty());
}

// A NUL in a text (a "_x0000_" of an imported workbook) is written as a
// space: what follows it stays in the cell.
TEST(StatExcelSheets, ACellHoldingANulKeepsWhatFollowsIt)
{
    StatSheet sheet;
    sheet.name = QStringLiteral("Clients");
    sheet.rows = {{QStringLiteral("Caves") + QChar(0) + QStringLiteral("Dupont")}};
    const zavo::testing::XlsxRows cells
        = zavo::testing::xlsxRows(StatExcelHelper::workbookBytes({sheet}).toStdString());
    ASSERT_FALSE(cells.empty() || cells[0].empty());
    EXPECT_EQ(cells[0][0].value, "Caves Dupont");
}

// A series of days leaves the server largest first: the workbook lists it in
// day order, each day a date cell in the reader's format, each figure rounded
// to its decimals with a number format (a count to none).
TEST(StatExcelSheets, ADaySeriesIsWrittenInDayOrderAsDatesAndRoundedFigures)
{
    StatWidget line = widgetOf("line", {field("total_excl_tax")});
    line.groupBy = {QStringLiteral("date_day")};
    WidgetDataState days;
    days.data = QList<StatGroupValue>{{"2026-12-14", 120.0}, {"2026-12-16", 68.40000000000001},
                                      {"2026-12-15", 7.126}};
    StatSheet sheet = StatExcelHelper::sheetData(line, days);
    ASSERT_EQ(sheet.rows.size(), 4);
    EXPECT_EQ(sheet.rows[1], (QList<QVariant>{QDate(2026, 12, 14), 120.0}));
    EXPECT_EQ(sheet.rows[2], (QList<QVariant>{QDate(2026, 12, 15), 7.13}));
    EXPECT_EQ(sheet.rows[3], (QList<QVariant>{QDate(2026, 12, 16), 68.4}));
    sheet.name = QStringLiteral("Jours");

    StatWidget counted = widgetOf("bar", {field(std::nullopt, "count")});
    counted.groupBy = {QStringLiteral("product_code")};
    WidgetDataState products;
    products.data = QList<StatGroupValue>{{"SAUM01", 12}, {"BEUR01", 3}};
    StatSheet ranking = StatExcelHelper::sheetData(counted, products);
    ASSERT_EQ(ranking.rows.size(), 3);
    EXPECT_EQ(ranking.rows[1][0], "SAUM01") << "other groupings keep the server's order";
    ranking.name = QStringLiteral("Articles");

    const QByteArray bytes = StatExcelHelper::workbookBytes({sheet, ranking});
    const zavo::testing::XlsxRows cells = zavo::testing::xlsxRows(bytes.toStdString());
    ASSERT_EQ(cells.size(), 4u);
    for (std::size_t r = 1; r < 4; ++r) {
        SCOPED_TRACE(r);
        ASSERT_EQ(cells[r].size(), 2u);
        EXPECT_TRUE(cells[r][0].isDate()) << cells[r][0].kind << " " << cells[r][0].format;
        EXPECT_EQ(cells[r][0].format, "dd/mm/yyyy");
        EXPECT_TRUE(cells[r][1].isNumber());
        EXPECT_EQ(cells[r][1].format, "#,##0.00");
    }
    // The figure the cell shows is the text it stores: no binary remainder.
    EXPECT_EQ(cells[3][1].value, "68.4");
    EXPECT_EQ(cells[2][1].value, "7.13");
    EXPECT_EQ(cells[0][0].value, statColumnLabel("date_day").toStdString()) << "not \"date_day\"";
    // 14 December 2026 is day 46 370 of the spreadsheets' calendar.
    EXPECT_EQ(cells[1][0].value, "46370");
}

// A raw table's figures as the dashboard's workbook and the widget's own
// export write them: amounts rounded to the cent with the cents' format,
// whole ones included; other figures to the decimals their column carries.
TEST(StatExcelSheets, RawRowsAreWrittenRoundedWithTheirColumnsFormat)
{
    StatWidget series = widgetOf("line", {field("total_excl_tax")});
    series.groupBy = {QStringLiteral("date_day")};
    WidgetDataState days;
    days.data = QList<StatGroupValue>{{"2026-12-14", 120.0}};
    StatWidget raw = widgetOf("table",
                              {field("product_code"), field("total_excl_tax"), field("weight")});
    raw.id = 2;
    raw.rawMode = true;
    raw.title = QStringLiteral("Dernières lignes");
    WidgetDataState rows;
    rows.rawRows = QList<StatRawRow>{StatRawRow{{{"product_code", "SAUM01"},
                                                 {"total_excl_tax", "68.40000000000001"},
                                                 {"weight", "5.5"}}},
                                     StatRawRow{{{"product_code", "THON01"},
                                                 {"total_excl_tax", "96"},
                                                 {"weight", "10.125"}}}};
    const auto expectRawSheet = [](const zavo::testing::XlsxRows &cells) {
        ASSERT_EQ(cells.size(), 3u);
        const struct
        {
            std::size_t row, column;
            const char *value; // as stored, no binary remainder
            const char *format;
        } figures[] = {{1, 1, "68.4", "#,##0.00"},
                       {2, 1, "96", "#,##0.00"},
                       {1, 2, "5.5", "#,##0.000"},
                       {2, 2, "10.125", "#,##0.000"}};
        for (const auto &figure : figures) {
            SCOPED_TRACE(std::to_string(figure.row) + "," + std::to_string(figure.column));
            ASSERT_GT(cells[figure.row].size(), figure.column);
            const zavo::testing::XlsxCell &cell = cells[figure.row][figure.column];
            EXPECT_TRUE(cell.isNumber()) << cell.kind;
            EXPECT_EQ(cell.value, figure.value);
            EXPECT_EQ(cell.format, figure.format);
        }
        EXPECT_EQ(cells[1][0].kind, "s") << "a code stays a text";
    };
    const QList<StatSheet> sheets = StatExcelHelper::dashboardSheets({series, raw},
                                                                     {{1, days}, {2, rows}});
    ASSERT_EQ(sheets.size(), 2);
    {
        SCOPED_TRACE("the dashboard's workbook, sheet 2");
        expectRawSheet(
            zavo::testing::xlsxRows(StatExcelHelper::workbookBytes(sheets).toStdString(), 2));
    }
    {
        SCOPED_TRACE("the widget's own workbook");
        StatSheet own = StatExcelHelper::sheetData(raw, rows);
        own.name = raw.title;
        expectRawSheet(zavo::testing::xlsxRows(StatExcelHelper::workbookBytes({own}).toStdString()));
    }
}

// A grouped sheet's weights and quantities are the figures the server summed:
// a weight to the gram and a quantity keep their decimals beside an amount in
// cents and a count without any.
TEST(StatExcelSheets, AGroupedSheetKeepsWeightsAndQuantitiesAsSummed)
{
    StatWidget table = widgetOf("table",
                                {field("weight"), field("box"), field("total_excl_tax"),
                                 field(std::nullopt, "count")});
    table.groupBy = {QStringLiteral("product_code")};
    WidgetDataState multi;
    multi.multiData = QList<StatGroupValues>{{"SAUM01", {12.345, 1.125, 68.40000000000001, 3}},
                                             {"THON01", {10.2, 2.0, 96.0, 1}}};
    StatSheet sheet = StatExcelHelper::sheetData(table, multi);
    ASSERT_EQ(sheet.rows.size(), 3);
    EXPECT_EQ(sheet.rows[1], (QList<QVariant>{"SAUM01", 12.345, 1.125, 68.4, 3.0}));
    EXPECT_EQ(sheet.rows[2], (QList<QVariant>{"THON01", 10.2, 2.0, 96.0, 1.0}));
    sheet.name = QStringLiteral("Articles");
    const zavo::testing::XlsxRows cells
        = zavo::testing::xlsxRows(StatExcelHelper::workbookBytes({sheet}).toStdString());
    ASSERT_EQ(cells.size(), 3u);
    const struct
    {
        std::size_t column;
        const char *value;
        const char *format;
    } figures[] = {{1, "12.345", "#,##0.000"},
                   {2, "1.125", "#,##0.000"},
                   {3, "68.4", "#,##0.00"},
                   {4, "3", "#,##0"}};
    for (const auto &figure : figures) {
        SCOPED_TRACE(figure.column);
        ASSERT_GT(cells[1].size(), figure.column);
        EXPECT_EQ(cells[1][figure.column].value, figure.value);
        EXPECT_EQ(cells[1][figure.column].format, figure.format);
    }

    StatWidget kpi = widgetOf("kpi", {field("weight")});
    WidgetDataState data;
    data.data = QList<StatGroupValue>{{"a", 7.5}, {"b", 0.1 + 0.2}};
    sheet = StatExcelHelper::sheetData(kpi, data);
    ASSERT_EQ(sheet.rows.size(), 3);
    EXPECT_EQ(sheet.rows[1][1], 7.5);
    EXPECT_EQ(sheet.rows[2][1], 0.3) << "to the gram, without the binary remainder";
    EXPECT_EQ(sheet.decimals.value(1), 1);
}

// A dimension's values are names, whatever their characters: a spreadsheet
// reads a postal code, a product coded in digits or a phone number as the
// text it is, beside the figures it sums; a day is a date cell.
TEST(StatExcelSheets, RawDimensionsStayTextsBesideTheirFigures)
{
    StatWidget raw = widgetOf("table", {});
    raw.rawMode = true;
    raw.title = QStringLiteral("Livraisons");
    WidgetDataState rows;
    rows.rawRows = QList<StatRawRow>{StatRawRow{{{"product_code", "1001"},
                                                 {"header.delivery_zipcode", "75001"},
                                                 {"contact_phone", "612345678"},
                                                 {"lot_code", "-4"},
                                                 {"quantity", "12"},
                                                 {"total_excl_tax", "68.4"},
                                                 {"date_day", "2026-12-14"},
                                                 {"label1", "Lot _x0041_"}}}};
    StatSheet sheet = StatExcelHelper::sheetData(raw, rows);
    sheet.name = raw.title;
    const zavo::testing::XlsxRows cells
        = zavo::testing::xlsxRows(StatExcelHelper::workbookBytes({sheet}).toStdString());
    ASSERT_EQ(cells.size(), 2u);
    ASSERT_EQ(cells[1].size(), 8u);
    const struct
    {
        const char *kind;
        const char *value;
    } expected[] = {{"s", "1001"}, {"s", "75001"}, {"s", "612345678"}, {"s", "-4"}, {"n", "12"}, {"n", "68.4"}, {"n", "46370"}};
    for (std::size_t c = 0; c < std::size(expected); ++c) {
        SCOPED_TRACE(cells[0][c].value);
        EXPECT_EQ(cells[1][c].kind, expected[c].kind);
        EXPECT_EQ(cells[1][c].value, expected[c].value);
    }
    EXPECT_TRUE(cells[1][6].isDate()) << cells[1][6].format;
    EXPECT_EQ(cells[1][6].format, "dd/mm/yyyy");
    // A text's own "_x0041_" is stored with its underscore escaped: a
    // spreadsheet program would read the bare form as "A".
    EXPECT_EQ(cells[1][7].value, "Lot _x005F_x0041_");
}

// A raw row's moment, as the server stores it, is a date cell a spreadsheet
// sorts and filters by: in local time with its hour and minute, or its day
// alone at midnight; a text shaped like neither stays that text.
TEST(StatExcelSheets, RawMomentsAreWrittenAsLocalDates)
{
    StatWidget raw = widgetOf("table", {});
    raw.rawMode = true;
    const QDateTime ordered
        = QDateTime(QDate(2026, 12, 23), QTime(10, 0, 4, 665), Qt::UTC).toLocalTime();
    WidgetDataState rows;
    rows.rawRows = QList<StatRawRow>{StatRawRow{{{"order_date", "2026-12-23T10:00:04.665115Z"},
                                                 {"delivery_date", "2026-12-18T00:00:00.000"},
                                                 {"order_ref", "2026-12"}}}};
    StatSheet sheet = StatExcelHelper::sheetData(raw, rows);
    ASSERT_EQ(sheet.rows.size(), 2);
    EXPECT_EQ(sheet.rows[1],
              (QList<QVariant>{ordered, QDate(2026, 12, 18), QStringLiteral("2026-12")}));
    sheet.name = QStringLiteral("Commandes");
    const zavo::testing::XlsxRows cells = zavo::testing::xlsxRows(
        StatExcelHelper::workbookBytes({sheet}).toStdString());
    ASSERT_EQ(cells.size(), 2u);
    ASSERT_EQ(cells[1].size(), 3u);
    EXPECT_TRUE(cells[1][0].isDate()) << cells[1][0].kind << " " << cells[1][0].value;
    EXPECT_EQ(cells[1][0].format, "dd/mm/yyyy hh:mm");
    // Its serial counts the local day and the part of it gone.
    const double serial = double(QDate(1899, 12, 30).daysTo(ordered.date()))
                          + ordered.time().msecsSinceStartOfDay() / 86400000.0;
    EXPECT_NEAR(std::stod(cells[1][0].value), serial, 1e-6);
    EXPECT_TRUE(cells[1][1].isDate()) << cells[1][1].kind << " " << cells[1][1].value;
    EXPECT_EQ(cells[1][1].format, "dd/mm/yyyy");
    EXPECT_EQ(cells[1][1].value, "46374");
    EXPECT_EQ(cells[1][2].kind, "s");
    EXPECT_EQ(cells[1][2].value, "2026-12");
}

// The spreadsheets' calendar starts on 1 January 1900, day 1: a day or moment
// before it goes in as the text its date cell would show, since a date cell
// of no day of that calendar shows "####"; from that day on it stays a date.
TEST(StatExcelSheets, AMomentBeforeTheSpreadsheetCalendarIsWrittenAsItsText)
{
    const struct
    {
        QVariant moment;
        std::string kind;
        std::string value;
    } cases[] = {
        {QDate(1899, 12, 31), "s", "31/12/1899"},
        {QDateTime(QDate(1850, 6, 1), QTime(8, 30)), "s", "01/06/1850 08:30"},
        {QDate(1900, 1, 1), "n", "1"},
        {QDate(2026, 12, 14), "n", "46370"},
    };
    StatSheet sheet{QStringLiteral("Jours"), {}, {}};
    for (const auto &c : cases)
        sheet.rows.append({c.moment});
    const zavo::testing::XlsxRows cells = zavo::testing::xlsxRows(
        StatExcelHelper::workbookBytes({sheet}).toStdString());
    ASSERT_EQ(cells.size(), std::size(cases));
    for (std::size_t r = 0; r < std::size(cases); ++r) {
        SCOPED_TRACE(cases[r].value);
        ASSERT_EQ(cells[r].size(), 1u);
        EXPECT_EQ(cells[r][0].kind, cases[r].kind);
        EXPECT_EQ(cells[r][0].value, cases[r].value);
        // A strict reader takes no date cell before the calendar's first day.
        if (cells[r][0].isDate())
            EXPECT_GE(std::stod(cells[r][0].value), 1.0);
    }
}

class StatExcelExport : public test::DialogWindowTest
{};

// The workbook is written in a private temporary folder: with none to be had,
// the export says it failed instead of doing nothing.
TEST_F(StatExcelExport, AWorkbookThatCannotBeWrittenIsReported)
{
    StatWidget kpi = widgetOf("kpi", {});
    WidgetDataState data;
    data.data = QList<StatGroupValue>{{"a", 1}};
    // A file where the temporary folder should be: no folder can be made in it.
    QTemporaryFile notAFolder;
    ASSERT_TRUE(notAFolder.open());
    const QByteArray temporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(notAFolder.fileName()));
    auto exported = StatExcelHelper::exportWidget(first, kpi, data);
    qputenv("TMPDIR", temporary);
    EXPECT_TRUE(exported.isFinished());
    QApplication::processEvents();
    ToastHost *host = ToastHost::existing(first);
    ASSERT_NE(host, nullptr);
    ASSERT_EQ(host->toasts().size(), 1);
    EXPECT_EQ(host->toasts().first()->kind(), ToastKind::error);
    EXPECT_EQ(host->toasts().first()->title(), "Le tableau Excel n'a pas pu être écrit.");
}

// A workbook saved where it cannot be written (in a folder that is a file)
// is told; a save dialog cancelled before it says nothing.
TEST_F(StatExcelExport, AWorkbookSavedWhereItCannotBeWrittenIsTold)
{
    StatWidget kpi = widgetOf("kpi", {});
    WidgetDataState data;
    data.data = QList<StatGroupValue>{{"a", 1}};
    QTemporaryFile notAFolder;
    ASSERT_TRUE(notAFolder.open());
    const struct
    {
        std::optional<QString> path;
        QStringList told;
    } cases[] = {
        {std::nullopt, {}},
        {notAFolder.fileName() + QStringLiteral("/ventes.xlsx"),
         {QStringLiteral("Le tableau Excel n'a pas pu être écrit.")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.value_or(QStringLiteral("cancelled")).toStdString());
        Utils::setSavePathPicker(
            [&](QWidget *, const QString &, const QString &, const QStringList &) {
                return QtFuture::makeReadyFuture(c.path);
            });
        auto exported = StatExcelHelper::exportWidget(first, kpi, data);
        const bool finished = test::waitUntil([&] { return exported.isFinished(); });
        Utils::setSavePathPicker(nullptr);
        ASSERT_TRUE(finished);
        QApplication::processEvents();
        QStringList told;
        if (ToastHost *host = ToastHost::existing(first))
            for (const ZavoToast *toast : host->toasts()) {
                EXPECT_EQ(toast->kind(), ToastKind::error);
                told << toast->subtitle().value_or(toast->title());
            }
        EXPECT_EQ(told.join(" | ").toStdString(), c.told.join(" | ").toStdString());
    }
}

// A text longer than a spreadsheet cell holds is kept to what the cell holds,
// never cutting a character in two, and the user is told, instead of the
// cell being left empty in a workbook that says nothing.
TEST_F(StatExcelExport, ATextLongerThanACellHoldsIsCutToItAndTold)
{
    StatWidget raw = widgetOf("table", {});
    raw.rawMode = true;
    raw.title = QStringLiteral("Remarques");
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    WidgetDataState rows;
    rows.rawRows = QList<StatRawRow>{StatRawRow{{{"lot_code", "L1"},
                                                 {"comment", QString(40000, QLatin1Char('x'))},
                                                 {"notes", QString(32766, QLatin1Char('a')) + emoji + "b"}}}};
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("remarques.xlsx"));
    Utils::setSavePathPicker([&](QWidget *, const QString &, const QString &, const QStringList &) {
        return QtFuture::makeReadyFuture(std::optional<QString>(path));
    });
    StatExcelHelper::exportWidget(first, raw, rows);
    const bool saved = zavo::test::waitUntil([&] { return QFile::exists(path); });
    Utils::setSavePathPicker(nullptr);
    ASSERT_TRUE(saved);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const zavo::testing::XlsxRows cells = zavo::testing::xlsxRows(file.readAll().toStdString());
    ASSERT_EQ(cells.size(), 2u);
    ASSERT_EQ(cells[1].size(), 3u);
    EXPECT_EQ(cells[1][0].value, "L1");
    EXPECT_EQ(cells[1][1].value, std::string(32767, 'x'));
    EXPECT_EQ(cells[1][2].value, std::string(32766, 'a')) << "the emoji left out whole";
    ASSERT_TRUE(zavo::test::waitUntil([&] {
        ToastHost *host = ToastHost::existing(first);
        return host && host->toasts().size() == 2;
    }));
    QStringList warnings;
    for (const auto *toast : ToastHost::existing(first)->toasts())
        if (toast->kind() == ToastKind::warning)
            warnings << toast->title();
    EXPECT_EQ(warnings,
              QStringList{"2 textes de plus de 32 767 caractères, ce que tient une cellule, y ont été "
                          "coupés à cette longueur."});
}

} // namespace
