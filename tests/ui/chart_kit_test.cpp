// The rules of the bar and line charts and of the statistics table, as their
// pure functions and as the painted components show them.
#include "home_fixture.h"
#include "wait_for.h"
#include "theme/zavo_theme.h"
#include "widgets/charts/chart_axis.h"
#include "widgets/charts/zavo_bar_chart.h"
#include "widgets/charts/zavo_line_chart.h"
#include "widgets/charts/zavo_stat_table.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace {

using namespace zavo;
using zavo::test::InterfaceLanguage;
using zavo::test::waitUntil;

// Names the entries E0, E1 and so on in order, which the tooltip tests look for; each inner list
// holds one value per series and may be short or empty.
QList<ZavoBarChartEntry> barEntries(std::initializer_list<QList<double>> values)
{
    QList<ZavoBarChartEntry> out;
    int n = 0;
    for (const QList<double> &v : values)
        out.append(ZavoBarChartEntry{QStringLiteral("E%1").arg(n++), v});
    return out;
}

TEST(BarChart, AxisTopBarWidthAndHeights)
{
    // Outside the normalized form the top is 1.2 times the largest absolute value, so -250 gives
    // 300 and 5 gives 6; all zeros give 1.2, so the axis still has a height. The normalized form
    // ends at 100, here with values up to 1000.
    const struct
    {
        QList<ZavoBarChartEntry> entries;
        int series;
        bool normalized;
        double top, width;
    } cases[] = {
        {barEntries({{0}, {0}}), 1, false, 1.2, 18},            // all zero: top 1.2
        {barEntries({{100}, {-250}}), 1, false, 300, 18},       // the largest absolute value
        {barEntries({{5}}), 1, false, 6, 18},                   // one entry: 120 capped at 18
        {barEntries({{10, 1000}, {20, 500}}), 2, true, 100, 9}, // 18 / 2
    };
    for (const auto &c : cases) {
        const QList<double> maxima = ZavoBarChart::seriesMaxima(c.entries, c.series);
        EXPECT_DOUBLE_EQ(ZavoBarChart::axisTop(maxima, c.normalized), c.top) << c.entries.size();
        // The width shares 120 among the entries, stops at 18 and then divides by the series: two
        // entries give 60, cut to 18, and two series make 9 each.
        if (!c.entries.isEmpty())
            EXPECT_DOUBLE_EQ(ZavoBarChart::barWidth(int(c.entries.size()), c.series), c.width);
    }
    EXPECT_DOUBLE_EQ(ZavoBarChart::barWidth(30, 3), 4) << "120 / 30 / 3 is below 4";
    EXPECT_DOUBLE_EQ(ZavoBarChart::barWidth(10, 2), 6);

    // Normalized: each series by its own largest value; an all-zero series divides by 1.
    const auto entries = barEntries({{10, 0, 4}, {-20, 0}});
    const QList<double> maxima = ZavoBarChart::seriesMaxima(entries, 3);
    EXPECT_EQ(maxima, (QList<double>{20, 0, 4}));
    EXPECT_DOUBLE_EQ(ZavoBarChart::barHeight(entries[0], 0, true, maxima), 50);
    // -20 against a maximum of 20: the maximum is absolute but the height keeps its sign.
    EXPECT_DOUBLE_EQ(ZavoBarChart::barHeight(entries[1], 0, true, maxima), -100);
    EXPECT_DOUBLE_EQ(ZavoBarChart::barHeight(entries[0], 1, true, maxima), 0);
    EXPECT_DOUBLE_EQ(ZavoBarChart::barHeight(entries[1], 2, true, maxima), 0) << "a missing value counts as 0";
    EXPECT_DOUBLE_EQ(ZavoBarChart::barHeight(entries[0], 2, false, maxima), 4);
}

TEST(BarChart, LabelsTooltipsAndColours)
{
    // The normalized flag wins over the euro flag: the axis then counts in percent of each series'
    // maximum, so no amount is written.
    EXPECT_EQ(ZavoBarChart::axisLabel(50, true, true, false), QStringLiteral("50%"));
    EXPECT_EQ(ZavoBarChart::axisLabel(15400, false, true, false), QStringLiteral("15k€"));
    EXPECT_EQ(ZavoBarChart::axisLabel(12.5, false, false, true), QStringLiteral("12.50 %"));
    EXPECT_TRUE(ZavoBarChart::categoryLabelAtTop(0));
    EXPECT_FALSE(ZavoBarChart::categoryLabelAtTop(1));
    EXPECT_TRUE(ZavoBarChart::categoryLabelAtTop(2));
    EXPECT_DOUBLE_EQ(ZavoBarChart::barOpacity(true), 1.0);
    EXPECT_DOUBLE_EQ(ZavoBarChart::barOpacity(false), 0.75);
    // The normal axis writes no label at its two ends.
    EXPECT_EQ(chart_axis::innerTicks(0, 100, 25), (QList<double>{25, 50, 75}));
    // Ticks are multiples of the step and not steps from the lower end: from -20 by 50 the first
    // is 0, not 30.
    EXPECT_EQ(chart_axis::innerTicks(-20, 120, 50), (QList<double>{0, 50, 100}));

    // Amounts are expected with English grouping, as in 1,234, so the language is set before the
    // tooltips are built.
    InterfaceLanguage english(InterfaceLanguage::english());
    const QList<ZavoBarChartSeries> two{{QStringLiteral("CA"), Qt::red}, {QStringLiteral("Marge"), Qt::blue}};
    const auto entries = barEntries({{1234.4, 56}});
    // The real value, not the normalized height; the series name only with several series.
    EXPECT_EQ(ZavoBarChart::tooltipFor(entries, two, 0, 1, 100, true, false), QStringLiteral("E0\nMarge: 56 €"));
    EXPECT_EQ(ZavoBarChart::tooltipFor(entries, QList<ZavoBarChartSeries>{two[0]}, 0, 0, 100, true, false),
              QStringLiteral("E0\n1,234 €"));
    EXPECT_EQ(ZavoBarChart::tooltipFor(barEntries({{}}), std::nullopt, 0, 0, 0, false, false),
              QStringLiteral("E0\n0")) << "no value: the drawn height";
    EXPECT_EQ(ZavoBarChart::seriesColor(QList<ZavoBarChartSeries>{two[0]}, 0), QColor(Qt::red))
        << "one series is not a multi-series chart, yet its bars take its colour";
    EXPECT_FALSE(ZavoBarChart::isMultiSeries(QList<ZavoBarChartSeries>{two[0]}));
    EXPECT_TRUE(ZavoBarChart::isMultiSeries(two));
    EXPECT_EQ(ZavoBarChart::seriesColor(std::nullopt, 0), ZavoTheme::current().primary);
}

// The axis ends on a grid line at or above the top of every bar, with a
// line and a label at 0 and at that top.
TEST(BarChart, TheAxisEndsOnALabelledLineAboveEveryBar)
{
    // The range is widened to whole steps: 132 with steps of 50 goes up to 150 and 1.2 with steps
    // of 0.25 to 1.25, while ends already on a step, such as 100 or -300, stay.
    const struct
    {
        double bottom, top;
        QList<double> ticks;
    } cases[] = {
        {0, 132, {0, 50, 100, 150}},         // bars up to 110: 1.2 × 110
        {0, 100, {0, 20, 40, 60, 80, 100}},  // normalized
        {0, 1.2, {0, 0.25, 0.5, 0.75, 1, 1.25}}, // all zero
        {-300, 120, {-300, -200, -100, 0, 100, 200}},
    };
    for (const auto &c : cases) {
        const ZavoBarChart::ValueAxis axis = ZavoBarChart::valueAxis(c.bottom, c.top);
        EXPECT_EQ(axis.ticks, c.ticks) << c.top;
        EXPECT_DOUBLE_EQ(axis.top, c.ticks.last());
        EXPECT_DOUBLE_EQ(axis.bottom, c.ticks.first());
    }

    ZavoBarChart chart(barEntries({{110}, {40}}), std::nullopt, false, true, false);
    chart.resize(400, 300);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    // Bars rise in an animation, so their rectangles are read once it has ended; during it they
    // could be too short.
    ASSERT_TRUE(waitUntil([&] { return !chart.isAnimating(); }));
    const ZavoBarChart::ValueAxis &axis = chart.shownAxis();
    ASSERT_FALSE(axis.ticks.isEmpty());
    EXPECT_EQ(axis.ticks.first(), 0);
    EXPECT_GE(axis.ticks.last(), 110);
    // The top line is the plot's top: the tallest bar stays below it.
    EXPECT_GT(chart.barRect(0, 0).top(), chart.plotRect().top() + 1);
    EXPECT_EQ(ZavoBarChart::axisLabel(axis.ticks.first(), false, true, false), QStringLiteral("0€"));
    EXPECT_EQ(ZavoBarChart::axisLabel(axis.ticks.last(), false, true, false), QStringLiteral("150€"));
}

TEST(BarChart, PaintedBarsHoverAndEmptyState)
{
    ZavoBarChart chart(barEntries({{100}, {50}, {0}}));
    // Read before any event is handled, so the rise that starts with the first data is still
    // running.
    EXPECT_TRUE(chart.isAnimating()) << "new data rises";
    EXPECT_EQ(ChartTransition::kDurationMs, 150);
    chart.resize(400, 300);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    ASSERT_TRUE(waitUntil([&] { return !chart.isAnimating(); }));
    const QRectF first = chart.barRect(0, 0), second = chart.barRect(0 + 1, 0);
    EXPECT_NEAR(first.height(), second.height() * 2, 1.0);
    EXPECT_DOUBLE_EQ(first.width(), 18);
    EXPECT_DOUBLE_EQ(chart.barRect(2, 0).height(), 0);
    EXPECT_NEAR(first.bottom(), chart.plotRect().bottom(), 0.5) << "bars stand on 0";
    QTest::mouseMove(&chart, first.center().toPoint());
    // The hover may show only after events are handled, so the test waits for it instead of
    // reading it at once.
    ASSERT_TRUE(waitUntil([&] { return chart.touchedGroup() == std::optional<int>(0); }));
    EXPECT_EQ(chart.touchedBar(), std::optional<int>(0));
    EXPECT_TRUE(chart.tooltipText().startsWith(QStringLiteral("E0\n")));
    QTest::mouseMove(&chart, QPoint(2, 2));
    ASSERT_TRUE(waitUntil([&] { return !chart.touchedGroup().has_value(); }));
    chart.grab();

    chart.setEntries({});
    const QImage empty = chart.grab().toImage();
    // The index no longer exists after the entries are gone; the chart answers with a null
    // rectangle.
    EXPECT_TRUE(chart.barRect(0, 0).isNull());
    EXPECT_EQ(chart_axis::noDataText(), QStringLiteral("Aucune donnée"));
    EXPECT_FALSE(empty.isNull());
}

// Bars too narrow for rounded corners are plain rectangles, each of its
// series' colour at the resting opacity, over what is behind the chart.
TEST(BarChart, ManyNarrowBarsKeepTheirSeriesColours)
{
    const QList<ZavoBarChartSeries> series{{QStringLiteral("Ventes"), QColor(0x3B82F6)},
                                           {QStringLiteral("Marge"), QColor(0x10B981)},
                                           {QStringLiteral("Colis"), QColor(0xF59E0B)}};
    QList<ZavoBarChartEntry> entries;
    // Forty entries of three series ask for 120 / 40 / 3 = 1 pixel a bar, which the lower limit
    // raises to 4, still under the 6 asserted below.
    for (int i = 0; i < 40; ++i)
        entries.append({QStringLiteral("P%1").arg(i), {100.0, 80.0, 60.0}});
    ZavoBarChart chart(entries, series);
    chart.resize(900, 400);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    ASSERT_TRUE(waitUntil([&] { return !chart.isAnimating(); }));
    ASSERT_LT(chart.barRect(0, 0).width(), 6) << "the bars must be narrow for this test";
    const QImage picture = chart.grab().toImage();
    for (int b = 0; b < series.size(); ++b) {
        QColor colour = series[b].color;
        colour.setAlphaF(float(ZavoBarChart::barOpacity(false)));
        for (int g : {0, 19, 39}) {
            const QPoint centre = chart.barRect(g, b).center().toPoint();
            // On the same row between two groups of bars: what the bar is painted over.
            const QPoint between(int(chart.barRect(g, 2).right()) + 2, centre.y());
            // The expected colour is blended by QPainter itself on one pixel, from the ground
            // beside the bar and the series' colour at 0.75, so the rounding is QPainter's too.
            QImage blended(1, 1, QImage::Format_ARGB32_Premultiplied);
            blended.fill(picture.pixelColor(between));
            // The temporary painter ends with the statement, so the pixel can be read on the next
            // one.
            QPainter(&blended).fillRect(QRect(0, 0, 1, 1), colour);
            EXPECT_EQ(picture.pixelColor(centre).rgb(), blended.pixelColor(0, 0).rgb())
                << "entry " << g << " series " << b;
        }
    }
}

TEST(LineChart, RangeWithItsMargin)
{
    auto points = [](std::initializer_list<double> values) {
        QList<ZavoLineChartPoint> out;
        for (double v : values)
            out.append({QString::number(v), v});
        return out;
    };
    // The expected ranges agree with a margin that is the larger of 10% of the maximum and 15% of
    // the spread: 1000 to 1400 gives 140 against 60, hence 860 and 1540, while -10 to 5 gives 0.5
    // against 2.25, hence 7.25. The grid step fits the larger of a quarter of the spread and 10%
    // of the maximum: 200 / 4 = 50 for 100 to 300. All zeros get a range of 0 to 1.
    const struct
    {
        QList<ZavoLineChartPoint> points;
        ZavoLineChart::Range range;
    } cases[] = {
        {points({50}), {45, 55, 5}},
        {points({0, 0, 0}), {0, 1, 1}},
        {points({1000, 1400, 1200}), {860, 1540, 140}},
        {points({-10, 5}), {0, 7.25, 3.75}}, // the bottom stays at 0
        {points({100, 300}), {70, 330, 50}},
    };
    for (const auto &c : cases) {
        const ZavoLineChart::Range range = ZavoLineChart::rangeFor(c.points);
        EXPECT_DOUBLE_EQ(range.bottom, c.range.bottom) << c.points.size();
        EXPECT_DOUBLE_EQ(range.top, c.range.top) << c.points.size();
        EXPECT_DOUBLE_EQ(range.gridInterval, c.range.gridInterval) << c.points.size();
    }
}

TEST(LineChart, LabelStrategyAndTwoLineSplit)
{
    // A split at a space replaces the space, a split at a hyphen keeps it at the end of the first
    // line. A break at the first character is not taken, so "-x" stays whole. `longer` counts the
    // longer of the two parts with its hyphen: "Saint-" is 6, "Malo" 4.
    const struct
    {
        const char *label, *split;
        int longer;
    } splits[] = {
        {"Poissons frais", "Poissons\nfrais", 8},
        {"Saint-Malo", "Saint-\nMalo", 6},
        {"2024-01", "2024-\n01", 5},
        {"Total", "Total", 5},
        {" Crabe-vert", " Crabe-\nvert", 7}, // the only space at 0: split at the hyphen
        {" Bar", " Bar", 4},
        {"Fruits de mer", "Fruits\nde mer", 6},
        {"-x", "-x", 2},
    };
    for (const auto &c : splits) {
        EXPECT_EQ(ZavoLineChart::splitLabelForTwoLines(QString::fromUtf8(c.label)), QString::fromUtf8(c.split)) << c.label;
        EXPECT_EQ(ZavoLineChart::longerPartLength(QString::fromUtf8(c.label)), c.longer) << c.label;
    }

    // A label takes 5.5 per character plus 12, here 67. Each of the twelve has 300 / 12 = 25, so
    // two places (50) are too few and three (75) are enough: every third label is written.
    const QStringList twelve(12, QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(ZavoLineChart::labelStrategy(twelve, 300), (ZavoLineChart::LabelStrategy{3, false}));
    EXPECT_EQ(ZavoLineChart::labelStrategy({}, 300), (ZavoLineChart::LabelStrategy{1, false}));
    // Exactly 67 for each label: a label that just fits counts as fitting.
    EXPECT_EQ(ZavoLineChart::labelStrategy(twelve, 12 * 67), (ZavoLineChart::LabelStrategy{1, false}));
    // Split labels fit two lines: w1 = 14 * 5.5 + 12 = 89, w2 = 8 * 5.5 + 12 = 56.
    const QStringList fish(4, QStringLiteral("Poissons frais"));
    // 60 a label is too little for 89 on one line but enough for 56 on two.
    EXPECT_EQ(ZavoLineChart::labelStrategy(fish, 4 * 60), (ZavoLineChart::LabelStrategy{1, true}));
    // 40 a label is too little even for two lines, so labels go back to one line and are thinned:
    // two places give 80, three give 120, which holds 89.
    EXPECT_EQ(ZavoLineChart::labelStrategy(fish, 4 * 40), (ZavoLineChart::LabelStrategy{3, false}));
    EXPECT_EQ(ZavoLineChart::labelStrategy(fish, 4 * 10), (ZavoLineChart::LabelStrategy{4, false}))
        << "nothing fits: only the first label";
    EXPECT_DOUBLE_EQ(ZavoLineChart::categoryAxisHeight(true), 36);
    EXPECT_DOUBLE_EQ(ZavoLineChart::categoryAxisHeight(false), 24);
    // The arguments are index, count and step: 9 is a multiple of 3, 10 is not, and 12 and -1 lie
    // outside the twelve labels.
    EXPECT_TRUE(ZavoLineChart::labelShown(9, 12, 3));
    EXPECT_FALSE(ZavoLineChart::labelShown(10, 12, 3));
    EXPECT_FALSE(ZavoLineChart::labelShown(12, 12, 1));
    EXPECT_FALSE(ZavoLineChart::labelShown(-1, 12, 1));
}

// Days, weeks and months stand by their time along the axis; other labels
// are spaced evenly.
TEST(LineChart, PeriodsStandByTheirTime)
{
    const auto points = [](QStringList labels) {
        QList<ZavoLineChartPoint> out;
        for (const QString &label : labels)
            out.append({label, 1});
        return out;
    };
    // Days and months count by days from the first label to the last: January to June 2026 is 31 +
    // 28 + 31 + 30 + 31 = 151 days, so February stands at 31 / 151, not at one half. Weeks count
    // by weeks, 1 of 9. One label that is not a period, or one out of order, puts the whole axis
    // on even spacing, and a lone label stands in the middle.
    const struct
    {
        QStringList labels;
        QList<double> fractions;
    } cases[] = {
        {{"2026-12-01", "2026-12-02", "2026-12-31"}, {0, 1.0 / 30, 1}},
        {{"2026-01", "2026-02", "2026-06"}, {0, 31.0 / 151, 1}},
        {{"2026-W01", "2026-W02", "2026-W10"}, {0, 1.0 / 9, 1}},
        {{"2027-W01", "2027-W53"}, {0, 1}},
        {{"2026-01", "2026-02", "2026-03"}, {0, 31.0 / 59, 1}},
        {{"Nord", "Sud", "Est"}, {0, 0.5, 1}},
        {{"2026-12-01", "Sud"}, {0, 1}},
        {{"2026-12-02", "2026-12-01"}, {0, 1}}, // out of order: evenly
        {{"2026-12-01"}, {0.5}},
    };
    for (const auto &c : cases) {
        const QList<double> fractions = ZavoLineChart::axisFractions(points(c.labels));
        ASSERT_EQ(fractions.size(), c.fractions.size()) << c.labels.join(' ').toStdString();
        for (qsizetype i = 0; i < fractions.size(); ++i)
            EXPECT_NEAR(fractions[i], c.fractions[i], 1e-9) << c.labels.join(' ').toStdString() << " " << i;
    }

    ZavoLineChart chart(points({"2026-12-01", "2026-12-02", "2026-12-31"}), false, false);
    chart.resize(544, 240);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    const double width = chart.plotRect().width();
    EXPECT_NEAR(chart.pointPosition(1).x() - chart.pointPosition(0).x(), width / 30, 0.5);
    EXPECT_NEAR(chart.pointPosition(2).x() - chart.pointPosition(0).x(), width, 0.5);
    const QStringList shown = chart.shownLabels();
    // The list has an entry for each point, and a label left out is an empty string, so indexes
    // match the points.
    EXPECT_EQ(shown[0], QStringLiteral("2026-12-01"));
    EXPECT_TRUE(shown[1].isEmpty()) << "a day beside the first leaves no room for its label";
    EXPECT_EQ(shown[2], QStringLiteral("2026-12-31"));
}

TEST(LineChart, PaintedPointsLabelsAndTooltip)
{
    InterfaceLanguage english(InterfaceLanguage::english());
    // Same labels as in the strategy test: twelve of 67 in 300 give a step of 3, so 0, 3, 6 and 9
    // are written.
    QList<ZavoLineChartPoint> points;
    for (int i = 0; i < 12; ++i)
        points.append({QStringLiteral("ABCDEFGHIJ"), 100.0 * i});
    ZavoLineChart chart(points, true, false);
    chart.resize(344, 240); // 300 for the labels
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    ASSERT_TRUE(waitUntil([&] { return !chart.isAnimating(); }));
    const QStringList shown = chart.shownLabels();
    ASSERT_EQ(shown.size(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(shown[i].isEmpty(), i % 3 != 0) << i;
    EXPECT_LT(chart.pointPosition(0).x(), chart.pointPosition(1).x());
    // Widget y grows downwards, so the smallest value has the largest y.
    EXPECT_GT(chart.pointPosition(0).y(), chart.pointPosition(11).y());
    QTest::mouseMove(&chart, chart.pointPosition(5).toPoint());
    // Point 5 has no label on the axis, as 5 is no multiple of 3, yet its tooltip names it.
    ASSERT_TRUE(waitUntil([&] { return chart.touchedPoint() == std::optional<int>(5); }));
    EXPECT_EQ(chart.tooltipText(), QStringLiteral("ABCDEFGHIJ\n500 €"));
    chart.grab();
    chart.setPoints({});
    EXPECT_TRUE(chart.shownLabels().isEmpty());
    chart.grab();
}

QList<ZavoStatTableRow> tableRows(std::initializer_list<std::pair<const char *, double>> items)
{
    QList<ZavoStatTableRow> out;
    for (const auto &[label, value] : items)
        out.append({QString::fromUtf8(label), {value}});
    return out;
}

QStringList labelsOf(const QList<ZavoStatTableRow> &rows)
{
    QStringList out;
    for (const auto &row : rows)
        out << row.label;
    return out;
}

TEST(StatTable, SortCyclesAndOrdersByCodeUnit)
{
    using Sort = ZavoStatTable::Sort;
    using Column = ZavoStatTable::SortColumn;
    const Sort start;
    EXPECT_EQ(start, (Sort{Column::value, false})) << "largest values first";
    // A tap on another column starts that column in its own first direction, labels ascending and
    // values descending; a tap on the column in use reverses it.
    const Sort byLabel = ZavoStatTable::afterTap(start, Column::label);
    EXPECT_EQ(byLabel, (Sort{Column::label, true}));
    EXPECT_EQ(ZavoStatTable::afterTap(byLabel, Column::label), (Sort{Column::label, false}));
    EXPECT_EQ(ZavoStatTable::afterTap(byLabel, Column::value), (Sort{Column::value, false}));
    EXPECT_EQ(ZavoStatTable::afterTap(start, Column::value), (Sort{Column::value, true}));
    // The arrow follows the label title but precedes the value title, and a column not in use has
    // none.
    EXPECT_EQ(ZavoStatTable::labelHeader(byLabel), QStringLiteral("LIBELLÉ ↑"));
    EXPECT_EQ(ZavoStatTable::labelHeader({Column::label, false}), QStringLiteral("LIBELLÉ ↓"));
    EXPECT_EQ(ZavoStatTable::valueHeader(start), QStringLiteral("↓ VALEUR"));
    EXPECT_EQ(ZavoStatTable::valueHeader(byLabel), QStringLiteral("VALEUR"));

    const auto rows = tableRows({{"abc", 3}, {"Zebra", 1}, {"éclair", 2}, {"zoo", 4}});
    // By code unit and not by the rules of a language: Z (U+005A) comes before a (U+0061), and é
    // (U+00E9) after z (U+007A).
    EXPECT_EQ(labelsOf(ZavoStatTable::sortedRows(rows, byLabel)), (QStringList{"Zebra", "abc", "zoo", "éclair"}));
    EXPECT_EQ(labelsOf(ZavoStatTable::sortedRows(rows, start)), (QStringList{"zoo", "abc", "éclair", "Zebra"}));
    EXPECT_EQ(labelsOf(rows), (QStringList{"abc", "Zebra", "éclair", "zoo"})) << "the caller's rows untouched";
}

TEST(StatTable, SharesOfAbsoluteValues)
{
    // The plain sum would be 0; with absolute values the total is 100, and -50 has a share of
    // half.
    const auto rows = tableRows({{"A", 50}, {"B", -50}});
    EXPECT_DOUBLE_EQ(ZavoStatTable::totalOf(rows), 100);
    EXPECT_EQ(ZavoStatTable::shareText(ZavoStatTable::shareOf(-50, 100)), QStringLiteral("50.0%"));
    // A total of 0 gives a share of 0 instead of a division by zero.
    EXPECT_EQ(ZavoStatTable::shareText(ZavoStatTable::shareOf(0, 0)), QStringLiteral("0.0%"));
    EXPECT_EQ(ZavoStatTable::shareText(1.0 / 3), QStringLiteral("33.3%"));
    EXPECT_TRUE(ZavoStatTable::isTinted(1));
    EXPECT_FALSE(ZavoStatTable::isTinted(0));

    InterfaceLanguage english(InterfaceLanguage::english());
    ZavoStatTable table(rows);
    EXPECT_EQ(table.cellTexts(0), (QStringList{"A", "50", "50.0%"}));
    EXPECT_EQ(table.cellTexts(1), (QStringList{"B", "-50", "50.0%"}));
    ZavoStatTable zeros(tableRows({{"A", 0}, {"B", 0}}), std::nullopt, std::nullopt, std::nullopt, true);
    EXPECT_EQ(zeros.cellTexts(0), (QStringList{"A", "0 €", "0.0%"}));
}

TEST(StatTable, HeaderTapsSortTheShownRows)
{
    // The lone title "Seul" is not shown: the header keeps LIBELLÉ and VALEUR.
    ZavoStatTable table(tableRows({{"b", 1}, {"a", 3}, {"c", 2}}), QStringList{QStringLiteral("Seul")});
    table.resize(420, 300);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    EXPECT_FALSE(table.isMultiColumn()) << "a single title keeps the one-value form";
    EXPECT_EQ(table.headerTexts(), (QStringList{"LIBELLÉ", "↓ VALEUR"}));
    EXPECT_EQ(labelsOf(table.shownRows()), (QStringList{"a", "c", "b"}));
    // The click goes to the viewport, as the cell rectangles are in its coordinates.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.headerCellRect(ZavoStatTable::SortColumn::label).center());
    EXPECT_EQ(labelsOf(table.shownRows()), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(table.headerTexts().first(), QStringLiteral("LIBELLÉ ↑"));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.headerCellRect(ZavoStatTable::SortColumn::label).center());
    EXPECT_EQ(labelsOf(table.shownRows()), (QStringList{"c", "b", "a"}));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.headerCellRect(ZavoStatTable::SortColumn::value).center());
    EXPECT_EQ(labelsOf(table.shownRows()), (QStringList{"a", "c", "b"}));
    // The sort stays by value, largest first, from the last click, so 9 comes before 1.
    table.setRows(tableRows({{"x", 1}, {"y", 9}}));
    EXPECT_EQ(labelsOf(table.shownRows()), (QStringList{"y", "x"})) << "new rows in the current order";
    table.grab();
}

TEST(StatTable, SeveralColumnsByTheFirstMeasure)
{
    InterfaceLanguage english(InterfaceLanguage::english());
    // Row b has one value for three columns; the two missing ones are shown as 0 in the format of
    // their column.
    QList<ZavoStatTableRow> rows{{QStringLiteral("a"), {1, 2}}, {QStringLiteral("b"), {5}}};
    // The first list of flags marks euro columns and is shorter than the titles, so the third
    // column is no amount; the second list makes it a percentage.
    ZavoStatTable table(rows,
                        QStringList{QStringLiteral("Ventes"), QStringLiteral("Marge"), QStringLiteral("Taux")},
                        QList<bool>{true, true},
                        QList<bool>{false, false, true});
    EXPECT_TRUE(table.isMultiColumn());
    EXPECT_EQ(table.headerTexts(), (QStringList{"LIBELLÉ", "VENTES", "MARGE", "TAUX"}));
    EXPECT_EQ(labelsOf(table.shownRows()), (QStringList{"b", "a"}));
    EXPECT_EQ(table.cellTexts(0), (QStringList{"b", "5 €", "0 €", "0.00 %"}));
    EXPECT_EQ(table.cellTexts(1), (QStringList{"a", "1 €", "2 €", "0.00 %"}));
    const auto before = table.sort();
    // With several columns a tap is ignored, so rows stay ordered by the first measure, largest
    // first.
    table.tapHeader(ZavoStatTable::SortColumn::label);
    EXPECT_EQ(table.sort(), before) << "the order cannot be changed";
    table.resize(500, 200);
    table.grab();

    ZavoStatTable empty({}, QStringList{QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_TRUE(empty.shownRows().isEmpty());
    empty.resize(300, 100);
    empty.grab();
}

} // namespace
