// The chart pieces of the dashboards: the column chart's axis and columns, the
// pie chart's slices with "Autre" and its empty state, and the amount card.
#include "home_fixture.h"
#include "wait_for.h"
#include "widgets/charts/numeric_axis_chart.h"
#include "theme/components/dashboard/zavo_animated_digit.h"
#include "widgets/charts/overview_card_widget.h"
#include "widgets/charts/zavo_pie_chart.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace zavo;
using zavo::test::InterfaceLanguage;

// Labels the values "1", "2" and so on in the order given, since the chart tests look at values
// and not at names.
QList<ChartData> points(std::initializer_list<double> values)
{
    QList<ChartData> out;
    int n = 1;
    for (double v : values)
        out.append(ChartData{QString::number(n++), v});
    return out;
}

TEST(HomeCharts, ColumnAxisCoversEveryValueInRoundSteps)
{
    struct Case
    {
        QList<ChartData> data;
        double minimum, maximum, step;
    };
    // The maximum is the first multiple of a round step that covers the data: 3340 with steps of
    // 1000 gives 4000, and 7 with steps of 2 gives 8. With -250 and 1000 the step of 250 meets
    // both ends exactly.
    const Case cases[] = {
        {{}, 0, 1, 1},                                    // nothing to show
        {points({0, 0, 0}), 0, 1, 1},                     // all zero: no division by an empty range
        {points({1840.5, 2310, 0, 3340}), 0, 4000, 1000}, // a month of income
        {points({7}), 0, 8, 2},
        {points({-250, 1000}), -250, 1000, 250}, // a negative day stays on the axis
        {points({0.3, 0.05}), 0, 0.3, 0.1},
    };
    for (const Case &c : cases) {
        const NumericAxisChart::Axis axis = NumericAxisChart::axisFor(c.data);
        EXPECT_DOUBLE_EQ(axis.minimum, c.minimum) << c.data.size();
        // Steps such as 0.1 have no exact binary form, so a small tolerance is allowed where
        // multiples are summed.
        EXPECT_NEAR(axis.maximum, c.maximum, 1e-9) << c.data.size();
        EXPECT_NEAR(axis.step, c.step, 1e-9) << c.data.size();
        // The ticks must begin and end on the axis limits, for example 0, 1000, 2000, 3000 and
        // 4000. At most nine keep the labels readable.
        const QList<double> ticks = axis.ticks();
        ASSERT_FALSE(ticks.isEmpty());
        EXPECT_NEAR(ticks.front(), axis.minimum, 1e-9);
        EXPECT_NEAR(ticks.back(), axis.maximum, 1e-9);
        EXPECT_LE(ticks.size(), 9);
    }
}

TEST(HomeCharts, OneColumnPerPointHeightFollowsTheValue)
{
    NumericAxisChart chart(points({100, 0, 50, 200}));
    // The column geometry follows from the size, so the chart need not be shown.
    chart.resize(600, 300);
    EXPECT_EQ(NumericAxisChart::seriesName(), QStringLiteral("Sales"));
    const QRectF first = chart.columnRect(0), empty = chart.columnRect(1),
                 half = chart.columnRect(2), highest = chart.columnRect(3);
    // 200 is twice 100 and 100 is twice 50, so the heights double as well; one pixel is left for
    // rounding.
    EXPECT_NEAR(first.height() * 2, highest.height(), 1.0);
    EXPECT_NEAR(half.height() * 2, first.height(), 1.0);
    EXPECT_DOUBLE_EQ(empty.height(), 0);
    EXPECT_LT(first.right(), empty.left());
    // Four points have the indexes 0 to 3. An index past the end gives a null rectangle instead of
    // failing.
    EXPECT_TRUE(chart.columnRect(4).isNull());
    // columnAt is the inverse of columnRect: the centre of column 3 leads back to 3, and a point
    // outside gives -1.
    EXPECT_EQ(chart.columnAt(highest.center()), 3);
    EXPECT_EQ(chart.columnAt(QPointF(-5, -5)), -1);

    // Clearing the data must also clear the geometry, so neither an old rectangle nor an old hit
    // remains.
    chart.setData({});
    EXPECT_TRUE(chart.columnRect(0).isNull());
    EXPECT_EQ(chart.columnAt(QPointF(300, 150)), -1);
    // Painting nothing, or columns of zero, must not fail.
    chart.grab();
    chart.setData(points({0, 0}));
    chart.grab();
}

// The names are read as UTF-8 because some carry accents.
QList<ZavoPieChartData> families(std::initializer_list<std::pair<const char *, double>> items)
{
    QList<ZavoPieChartData> out;
    for (const auto &[name, amount] : items)
        out.append(ZavoPieChartData{QString::fromUtf8(name), amount});
    return out;
}

// Reduces the slices to their names, so order and grouping can be compared in one line.
QStringList names(const QList<ZavoPieChart::Slice> &slices)
{
    QStringList out;
    for (const auto &slice : slices)
        out << slice.name;
    return out;
}

TEST(HomeCharts, PieSlicesLargestFirstWithSmallOnesGatheredInAutre)
{
    // The amounts add up to 1000, so Export is 0.5 % and Hôtellerie 0.2 %. Both are below the 1 %
    // limit and become one slice of 7, or 0.007 of the whole.
    const auto data = families(
        {{"Export", 5}, {"Restauration", 700}, {"Hôtellerie", 2}, {"Retail", 293}});
    const auto folded = ZavoPieChart::slicesFor(data, false);
    EXPECT_EQ(names(folded), (QStringList{"Restauration", "Retail", "Autre"}));
    // The grouped slice remembers how many parts it stands for.
    EXPECT_EQ(folded.last().merged, 2);
    EXPECT_DOUBLE_EQ(folded.last().amount, 7);
    EXPECT_NEAR(folded.last().fraction, 0.007, 1e-12);
    // The second argument asks for the detailed form, where small parts stay separate and follow
    // the same order by amount.
    const auto detailed = ZavoPieChart::slicesFor(data, true);
    EXPECT_EQ(names(detailed), (QStringList{"Restauration", "Retail", "Export", "Hôtellerie"}));
    double sum = 0;
    for (const auto &slice : detailed)
        sum += slice.fraction;
    // The fractions must cover the full circle, with room for rounding in the sum.
    EXPECT_NEAR(sum, 1.0, 1e-12);

    // Exactly 1 % is a part of its own.
    EXPECT_EQ(names(ZavoPieChart::slicesFor(families({{"A", 99}, {"B", 1}}), false)),
              (QStringList{"A", "B"}));
    // 500, 300, 195, 4 and 1 of 1000: the last two are "Autre" 5.
    const auto five = families({{"e", 1}, {"a", 500}, {"d", 4}, {"b", 300}, {"c", 195}});
    const auto shown = ZavoPieChart::slicesFor(five, false);
    EXPECT_EQ(names(shown), (QStringList{"a", "b", "c", "Autre"}));
    EXPECT_DOUBLE_EQ(shown.last().amount, 5);
    // The question is put to the sorted amounts and their total; the parts of 4 and 1 are below 1
    // % of 1000.
    EXPECT_TRUE(ZavoPieChart::hasMergedItems(ZavoPieChart::sortedByAmount(five), 1000));
    EXPECT_EQ(names(ZavoPieChart::slicesFor(five, true)), (QStringList{"a", "b", "c", "d", "e"}));
    // A part named "Autre" in the data comes before the grouped one.
    EXPECT_EQ(names(ZavoPieChart::slicesFor(families({{"Autre", 300}, {"x", 697}, {"y", 3}}), false)),
              (QStringList{"x", "Autre", "Autre"}));
    // Small parts summing to 0 or less add no "Autre".
    EXPECT_EQ(names(ZavoPieChart::slicesFor(families({{"x", 1000}, {"y", -5}, {"z", 2}}), false)),
              (QStringList{"x"}));
}

TEST(HomeCharts, PieColoursComeFromTheNames)
{
    // The name's 30-bit hash, its three bytes mixed with 0x98, 0x74 and 0x98.
    EXPECT_EQ(ZavoPieChart::colorFromName(QStringLiteral("Autre")), QColor(0x9E, 0x9E, 0x9E));
    EXPECT_EQ(ZavoPieChart::colorFromName(QString()), QColor(0x98, 0x74, 0x99)) << "an empty name hashes to 1";
    EXPECT_EQ(ZavoPieChart::colorFromName(QStringLiteral("a")), QColor(0xB6, 0xE0, 0xDA));
    // The colour depends on the name alone, so a family keeps its colour when its amount or place
    // changes.
    EXPECT_EQ(ZavoPieChart::colorFromName(QStringLiteral("Restauration")),
              ZavoPieChart::colorFromName(QStringLiteral("Restauration")));
    EXPECT_NE(ZavoPieChart::colorFromName(QStringLiteral("Restauration")),
              ZavoPieChart::colorFromName(QStringLiteral("Retail")));
    // The slices are opaque whatever the hash gives.
    EXPECT_EQ(ZavoPieChart::colorFromName(QStringLiteral("x")).alpha(), 255);
}

TEST(HomeCharts, PieTextsAndGeometry)
{
    // One decimal is written even when it is zero, so the shares line up as 12.5% and 25.0%.
    EXPECT_EQ(ZavoPieChart::percentText(0.125), QStringLiteral("12.5%"));
    EXPECT_EQ(ZavoPieChart::percentText(0.25), QStringLiteral("25.0%"));
    // The arc at 0.425 r must be at least 40 long: 0.15 * 2 pi * 0.425 * 100 = 40.06.
    EXPECT_TRUE(ZavoPieChart::showsInsideLabel(15, 100, 100));
    // A part of 14 gives an arc of 0.14 * 2 pi * 42.5 = 37.4, which is under 40.
    EXPECT_FALSE(ZavoPieChart::showsInsideLabel(14, 100, 100));
    // A zero in either of the last two arguments gives no label, so an empty chart or one without
    // a size is no special case for the caller.
    EXPECT_FALSE(ZavoPieChart::showsInsideLabel(15, 0, 100));
    EXPECT_FALSE(ZavoPieChart::showsInsideLabel(15, 100, 0));
    const auto wide = ZavoPieChart::layoutFor(1000, 300, 250, 30);
    EXPECT_DOUBLE_EQ(wide.legendWidth, 300);
    EXPECT_DOUBLE_EQ(wide.diameter, 285) << "at most 0.95 of the height";
    // The height would allow 0.95 * 500 = 475, so it is not the height that holds the ring at 270
    // here.
    const auto medium = ZavoPieChart::layoutFor(600, 500, 250, 30);
    EXPECT_DOUBLE_EQ(medium.legendWidth, 270);
    EXPECT_DOUBLE_EQ(medium.diameter, 270);
    const auto narrow = ZavoPieChart::layoutFor(100, 300, 250, 30);
    EXPECT_DOUBLE_EQ(narrow.diameter, 100) << "no room: the smaller of size and width";
    // The language is a named local so that it stays in force until the end of the test; the text
    // below depends on its separators.
    InterfaceLanguage english(InterfaceLanguage::english());
    // The amount is rounded to whole euros, and 1234.5 goes up.
    EXPECT_EQ(ZavoPieChart::formatAmountString(1234.5), QStringLiteral("1,235 €"));
}

TEST(HomeCharts, PieWithoutPartsShowsThePlaceholderRing)
{
    InterfaceLanguage english(InterfaceLanguage::english());
    // Built without data, which must give the same placeholder as a chart that was emptied.
    ZavoPieChart chart;
    chart.resize(600, 260);
    EXPECT_TRUE(chart.isPlaceholderShown());
    // The placeholder is a slice like the others, so the legend, the highlight and the painting
    // need no second path.
    ASSERT_EQ(chart.slices().size(), 1);
    EXPECT_EQ(chart.slices().front().name, QStringLiteral("Aucune donnée"));
    EXPECT_EQ(chart.legendValues(), (QStringList{"0 €"}));
    EXPECT_TRUE(chart.toggleButton()->isHidden());
    const auto rows = chart.findChildren<QWidget *>(QStringLiteral("pieLegendRow"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.front()->toolTip(), QStringLiteral("Aucune donnée")) << "its name in full";
    // Highlighting works on the placeholder too, and as the single slice it has the whole ring.
    chart.setHighlighted(0);
    EXPECT_EQ(chart.centreLabel(), (QStringList{"100.0%", "Aucune donnée"}));
    chart.grab();

    // All zero: equal sections, no label inside, no grouping.
    chart.setData(families({{"A", 0}, {"B", 0}, {"C", 0}, {"D", 0}}));
    EXPECT_FALSE(chart.isPlaceholderShown());
    EXPECT_TRUE(chart.isAllZero());
    EXPECT_TRUE(chart.toggleButton()->isHidden());
    // Zero amounts have no total to divide by, so the four parts share the ring equally, at 25 %
    // each.
    chart.setHighlighted(2);
    EXPECT_EQ(chart.centreLabel().first(), QStringLiteral("25.0%"));
    chart.grab();
}

TEST(HomeCharts, HoveringASliceWritesItsShareInTheHole)
{
    ZavoPieChart chart(families({{"A", 750}, {"B", 250}}));
    chart.resize(700, 300);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    // The ring gets its size from the layout, and the points below are computed from that size.
    ASSERT_TRUE(zavo::test::waitUntil([&] { return chart.donut()->width() > 0; }));
    QWidget *donut = chart.donut();
    const double r = donut->width() / 2.0;
    // A is drawn clockwise from the top over three quarters: its middle is at the bottom.
    const QPoint inA(donut->width() / 2, int(donut->height() / 2.0 + r * 0.6));
    // B fills the last quarter, at the upper left. A step of 0.45 r both ways is about 0.64 r from
    // the centre, between the hole and the rim.
    const QPoint inB(int(donut->width() / 2.0 - r * 0.45), int(donut->height() / 2.0 - r * 0.45));
    // Time for the opening animation to end, so that the pointer meets the slices in their final
    // places.
    zavo::test::processEventsFor(std::chrono::milliseconds(200)); // the sweep
    QTest::mouseMove(donut, inA);
    // Mouse moves pass through the event loop, so the highlight is waited for.
    ASSERT_TRUE(zavo::test::waitUntil([&] { return chart.highlighted() == std::optional<int>(0); }));
    EXPECT_EQ(chart.centreLabel(), (QStringList{"75.0%", "A"}));
    QTest::mouseMove(donut, inB);
    ASSERT_TRUE(zavo::test::waitUntil([&] { return chart.highlighted() == std::optional<int>(1); }));
    EXPECT_EQ(chart.centreLabel(), (QStringList{"25.0%", "B"}));
    QTest::mouseMove(donut, QPoint(donut->width() / 2, donut->height() / 2)); // the hole
    // The hole belongs to no slice, so entering it clears the highlight and the text.
    ASSERT_TRUE(zavo::test::waitUntil([&] { return !chart.highlighted(); }));
    EXPECT_TRUE(chart.centreLabel().isEmpty());
    // The legend rows highlight too.
    QWidget *row = chart.findChildren<QWidget *>(QStringLiteral("pieLegendRow")).at(1);
    // The event is sent straight to the row and handled before the call returns, so no wait is
    // needed.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(row, &enter);
    EXPECT_EQ(chart.highlighted(), std::optional<int>(1));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(row, &leave);
    EXPECT_FALSE(chart.highlighted());
}

// New figures while a legend row has the keys (a report answering as the
// clerk Tabs through it): the old rows go, nothing they lit stays behind,
// and the keys stay in the legend, on the row in the same place or the last
// one of a shorter legend, lit as the keys light it.
TEST(HomeCharts, NewFiguresWhileALegendRowHasTheFocus)
{
    // The amounts run from 100 down to 71 and are already in order, so row i is part i. They total
    // 2565, and 71 is well above 1 % of that, so nothing is grouped and 30 rows appear.
    QList<ZavoPieChartData> many;
    for (int i = 0; i < 30; ++i)
        many.append(ZavoPieChartData{QStringLiteral("Part %1").arg(i), 100.0 - i});
    // keysOn is the row expected to have the focus afterwards: the old row if it still exists,
    // otherwise the last one. From row 29 to two rows that is 1; from row 4 to the placeholder it
    // is 0.
    struct Case
    {
        int focusedRow;
        QList<ZavoPieChartData> next;
        int rowsAfter;
        int keysOn;
    };
    const Case cases[] = {
        {29, families({{"A", 750}, {"B", 250}}), 2, 1},
        {1, families({{"A", 500}, {"B", 300}, {"C", 200}}), 3, 1},
        {4, {}, 1, 0}, // the placeholder's row
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.focusedRow);
        ZavoPieChart chart(many);
        chart.resize(700, 300);
        chart.show();
        // Without an active window the application has no focus widget to ask for.
        QApplication::setActiveWindow(&chart);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&chart));
        const auto rows = chart.findChildren<QWidget *>(QStringLiteral("pieLegendRow"));
        ASSERT_EQ(rows.size(), 30);
        // Focus given as by the Tab key lights the row, which is the state the new data has to
        // carry over.
        rows[c.focusedRow]->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(chart.highlighted(), std::optional<int>(c.focusedRow));

        chart.setData(c.next);
        const auto now = chart.findChildren<QWidget *>(QStringLiteral("pieLegendRow"));
        // Read at once after setData: the exact count shows that old rows are already out of the
        // chart's children.
        ASSERT_EQ(now.size(), c.rowsAfter);
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << "the keys went nowhere";
        // The property holds the index of the slice a row stands for, which ties the focused
        // widget to the highlight.
        EXPECT_EQ(focused->property("pieIndex"), QVariant(c.keysOn));
        EXPECT_TRUE(now.contains(focused));
        EXPECT_EQ(chart.highlighted(), std::optional<int>(c.keysOn));
        // Cleaning up after the old rows may continue in the event loop; the focus must still be
        // on the same visible row afterwards.
        QApplication::processEvents();
        EXPECT_TRUE(focused->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), focused);
    }
}

TEST(HomeCharts, DetaillerAndReduireUnfoldAndFoldTheSmallSlices)
{
    // Of 1000 in all, B is 0.4 % and C 0.6 %, so both are folded into "Autre". Unfolded they come
    // by amount, C before B.
    ZavoPieChart chart(families({{"A", 990}, {"B", 4}, {"C", 6}}));
    chart.resize(600, 260);
    QPushButton *toggle = chart.toggleButton();
    EXPECT_FALSE(toggle->isHidden());
    EXPECT_EQ(toggle->text(), QStringLiteral("Détailler"));
    EXPECT_EQ(names(chart.slices()), (QStringList{"A", "Autre"}));
    // Index 1 is "Autre" while folded and would be C once unfolded, so a highlight kept across the
    // toggle would point at another part.
    chart.setHighlighted(1);
    toggle->click();
    EXPECT_TRUE(chart.isExpanded());
    EXPECT_FALSE(chart.highlighted()) << "the toggle empties the highlight";
    EXPECT_EQ(toggle->text(), QStringLiteral("Réduire"));
    EXPECT_FALSE(toggle->isHidden()) << "the way back stays";
    EXPECT_EQ(names(chart.slices()), (QStringList{"A", "C", "B"}));
    // The count shows that the legend was rebuilt and that no folded row was left over.
    EXPECT_EQ(chart.findChildren<QLabel *>(QStringLiteral("pieLegendName")).size(), 3);
    toggle->click();
    EXPECT_EQ(names(chart.slices()), (QStringList{"A", "Autre"}));
    chart.grab();

    // Without small slices there is nothing to detail.
    chart.setData(families({{"A", 60}, {"B", 40}}));
    // The button follows the data: it goes away when no part is small enough to be grouped.
    EXPECT_TRUE(toggle->isHidden());
    // A value builder writes the legend amounts.
    chart.setValueBuilder([](double amount) { return QString::number(amount) + QStringLiteral(" kg"); });
    // The new builder rewrites the legend of the data already shown, without another setData.
    EXPECT_EQ(chart.legendValues(), (QStringList{"60 kg", "40 kg"}));
}

TEST(HomeCharts, AmountCardWritesTheValueWithItsSuffixAndTheMonthLine)
{
    {
        // The block ends the French setting before the English one starts, and each card is built
        // under the language it is read in.
        InterfaceLanguage french(InterfaceLanguage::french());
        OverviewCardWidget card(QStringLiteral("Montant facturé"), 604782.5, 30298.9, Qt::green);
        EXPECT_EQ(card.suffix(), QStringLiteral("€"));
        // The expected text is built with the current locale because the French thousands
        // separator is a special space; the two checks below look at the digits on either side of
        // it.
        EXPECT_EQ(card.valueText(), QLocale().toString(604782.5, 'f', 2) + QStringLiteral(" €"));
        EXPECT_TRUE(card.valueText().startsWith(QStringLiteral("604")));
        EXPECT_TRUE(card.valueText().contains(QStringLiteral("782,50")));
        EXPECT_EQ(card.thisMonthText(),
                  QStringLiteral("↑ ") + QLocale().toString(30298.9, 'f', 2)
                      + QStringLiteral(" € ce mois"));
        // A suffix given by the caller replaces the currency of the language.
        OverviewCardWidget
            margin(QStringLiteral("Marge %"), 23.5, 0, Qt::blue, QStringLiteral("%"), true, false);
        EXPECT_EQ(margin.valueText(), QStringLiteral("23,50 %"));
    }
    InterfaceLanguage english(InterfaceLanguage::english());
    OverviewCardWidget card(QStringLiteral("Amount invoiced"), 1.005, 2, Qt::green);
    // Without a suffix of its own the card takes one from the interface language: the euro in
    // French, the dollar in English.
    EXPECT_EQ(card.suffix(), QStringLiteral("$"));
    // 1.005 is stored as slightly less than that, so two decimals give 1.00 and not 1.01.
    EXPECT_EQ(card.valueText(), QStringLiteral("1.00 $"));
    EXPECT_EQ(card.thisMonthText(), QStringLiteral("↑ 2.00 $ this month"));
    // The first of the two flags turns the suffix off, so the bare number remains.
    OverviewCardWidget plain(QStringLiteral("Count"), 3, 0, Qt::green, std::nullopt, false, true);
    EXPECT_EQ(plain.valueText(), QStringLiteral("3.00"));
}

TEST(HomeCharts, CardFiguresCountUpFromZeroAndRollOnlyOnAChange)
{
    InterfaceLanguage english(InterfaceLanguage::english());
    OverviewCardWidget card(QStringLiteral("Amount invoiced"), 1250.5, 320, Qt::green);
    // The shown text is the state of the animation, while valueText gives the final figure at
    // once.
    EXPECT_EQ(card.shownValueText(), QStringLiteral("0.00 $")) << "before the first frame";
    EXPECT_EQ(card.shownThisMonthText(), QStringLiteral("↑ 0.00 $ this month"));
    card.show();
    ASSERT_TRUE(zavo::test::waitUntil([&] { return card.shownValueText() == QStringLiteral("1,250.50 $"); }));
    // The value may reach its end before the month line does, so the month line is read after all
    // rolling has stopped.
    ASSERT_TRUE(zavo::test::waitUntil([&] { return !card.isRolling(); }));
    EXPECT_EQ(card.shownThisMonthText(), QStringLiteral("↑ 320.00 $ this month"));
    card.setValues(1250.5, 320);
    EXPECT_FALSE(card.isRolling()) << "the same figures do not roll again";
    // One changed figure is enough to start the roll, and it starts within the call.
    card.setValues(1300, 320);
    EXPECT_TRUE(card.isRolling());
    ASSERT_TRUE(zavo::test::waitUntil([&] { return !card.isRolling(); }));
    EXPECT_EQ(card.shownValueText(), QStringLiteral("1,300.00 $"));

    // A value text is written instead of the rolling figure.
    card.setValueText(QStringLiteral("n/a"));
    EXPECT_EQ(card.valueText(), QStringLiteral("n/a"));
    EXPECT_EQ(card.shownValueText(), QStringLiteral("n/a"));
    // The label and the rolling digits take turns: one is hidden when the other is shown.
    EXPECT_TRUE(card.valueTextLabel()->isVisibleTo(&card));
    EXPECT_FALSE(card.valueDigit()->isVisibleTo(&card));
}

// Figures that could not be read are a dash and a line saying so, in the
// user's language and whatever the card would write otherwise, until values come.
TEST(HomeCharts, AnUnreadCardShowsADashAndSaysSoUntilItsValuesCome)
{
    InterfaceLanguage french(InterfaceLanguage::french());
    // Owns both cards as their parent, and showing it shows them.
    QWidget row;
    auto *amount = new OverviewCardWidget(QStringLiteral("Montant"), 0, 0, Qt::green, std::nullopt,
                                          true, true, &row);
    auto *margin = new OverviewCardWidget(QStringLiteral("Marge"), 0, 0, Qt::blue, QStringLiteral("%"),
                                          true, false, &row);
    // Set before the card becomes unread, to see that the dash takes precedence over a fixed text.
    margin->setValueText(QStringLiteral("n/a"));
    row.show();
    for (OverviewCardWidget *card : {amount, margin}) {
        card->setUnread();
        // Compared as UTF-8 strings, so a failure prints the dash itself.
        EXPECT_EQ(card->shownValueText().toStdString(), "—");
        EXPECT_EQ(card->valueText().toStdString(), "—");
        EXPECT_EQ(card->shownThisMonthText().toStdString(), "Lecture impossible");
        // The dash is written by the digit widget, even on the card whose value text had hidden
        // it.
        EXPECT_TRUE(card->valueDigit()->isVisible());
        EXPECT_TRUE(card->thisMonthLabel()->isVisible()) << "even a card without a month line";
    }
    // Values end the unread state, and the figure rolls to 12 with the suffix it had before.
    amount->setValues(12, 3);
    ASSERT_TRUE(zavo::test::waitUntil([&] { return !amount->isRolling(); }));
    EXPECT_EQ(amount->shownValueText(), QLocale().toString(12.0, 'f', 2) + QStringLiteral(" €"));
    EXPECT_TRUE(amount->shownThisMonthText().startsWith(QStringLiteral("↑ 3")));
    margin->setValues(0, 0);
    // The fixed text was kept while the card was unread and comes back with the values, and the
    // month line is hidden again.
    EXPECT_EQ(margin->shownValueText().toStdString(), "n/a");
    EXPECT_FALSE(margin->thisMonthLabel()->isVisible());
}

// Cards side by side must be equally high whether or not they show the month line.
TEST(HomeCharts, AHiddenMonthLineKeepsTheCardHeight)
{
    QWidget row;
    auto *withLine = new OverviewCardWidget(QStringLiteral("Amount"),
                                            10,
                                            5,
                                            Qt::green,
                                            std::nullopt,
                                            true,
                                            true,
                                            &row);
    auto *without = new OverviewCardWidget(QStringLiteral("Margin"),
                                           10,
                                           0,
                                           Qt::blue,
                                           QStringLiteral("%"),
                                           true,
                                           false,
                                           &row);
    // The row is not shown in this test, so visibility is asked relative to the card.
    EXPECT_TRUE(withLine->thisMonthLabel()->isVisibleTo(withLine));
    EXPECT_FALSE(without->thisMonthLabel()->isVisibleTo(without));
    // The hidden line still counts in the size hint.
    EXPECT_EQ(withLine->sizeHint().height(), without->sizeHint().height());

    // A font given after the card was built (the application's, once loaded)
    // writes the period line too: the line has the room of its text.
    QFont larger = withLine->font();
    larger.setPixelSize(24);
    withLine->setFont(larger);
    // A line lower than the new font's height would cut off its text.
    EXPECT_GE(withLine->thisMonthLabel()->sizeHint().height(), QFontMetrics(larger).height());
}

} // namespace
