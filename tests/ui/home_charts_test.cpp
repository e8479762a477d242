// The chart pieces of the dashboards: the column chart's axis and columns, the
// pie chart's slices with "Autre" and its empty state, and the amount card.
#include "home_fixture.h"
#include "widgets/charts/numeric_axis_chart.h"
#include "widgets/charts/overview_card_widget.h"
#include "widgets/charts/zavo_pie_chart.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using namespace zavo;
using zavo::test::InterfaceLanguage;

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
        EXPECT_NEAR(axis.maximum, c.maximum, 1e-9) << c.data.size();
        EXPECT_NEAR(axis.step, c.step, 1e-9) << c.data.size();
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
    chart.resize(600, 300);
    EXPECT_EQ(NumericAxisChart::seriesName(), QStringLiteral("Sales"));
    const QRectF first = chart.columnRect(0), empty = chart.columnRect(1),
                 half = chart.columnRect(2), highest = chart.columnRect(3);
    EXPECT_NEAR(first.height() * 2, highest.height(), 1.0);
    EXPECT_NEAR(half.height() * 2, first.height(), 1.0);
    EXPECT_DOUBLE_EQ(empty.height(), 0);
    EXPECT_LT(first.right(), empty.left());
    EXPECT_TRUE(chart.columnRect(4).isNull());
    EXPECT_EQ(chart.columnAt(highest.center()), 3);
    EXPECT_EQ(chart.columnAt(QPointF(-5, -5)), -1);

    chart.setData({});
    EXPECT_TRUE(chart.columnRect(0).isNull());
    EXPECT_EQ(chart.columnAt(QPointF(300, 150)), -1);
    // Painting nothing, or columns of zero, must not fail.
    chart.grab();
    chart.setData(points({0, 0}));
    chart.grab();
}

QList<ZavoPieChartData> families(std::initializer_list<std::pair<const char *, double>> items)
{
    QList<ZavoPieChartData> out;
    for (const auto &[name, amount] : items)
        out.append(ZavoPieChartData{QString::fromUtf8(name), amount});
    return out;
}

QStringList names(const QList<ZavoPieChart::Slice> &slices)
{
    QStringList out;
    for (const auto &slice : slices)
        out << slice.name;
    return out;
}

TEST(HomeCharts, PieSlicesLargestFirstWithSmallOnesGatheredInAutre)
{
    const auto data = families(
        {{"Export", 5}, {"Restauration", 700}, {"Hôtellerie", 2}, {"Retail", 293}});
    const auto folded = ZavoPieChart::slicesFor(data, false);
    EXPECT_EQ(names(folded), (QStringList{"Restauration", "Retail", "Autre"}));
    EXPECT_EQ(folded.last().merged, 2);
    EXPECT_DOUBLE_EQ(folded.last().amount, 7);
    EXPECT_NEAR(folded.last().fraction, 0.007, 1e-12);
    const auto detailed = ZavoPieChart::slicesFor(data, true);
    EXPECT_EQ(names(detailed), (QStringList{"Restauration", "Retail", "Export", "Hôtellerie"}));
    double sum = 0;
    for (const auto &slice : detailed)
        sum += slice.fraction;
    EXPECT_NEAR(sum, 1.0, 1e-12);

    // Exactly 1 % is a slice of its own.
    EXPECT_EQ(names(ZavoPieChart::slicesFor(families({{"A", 99}, {"B", 1}}), false)),
              (QStringList{"A", "B"}));
}

TEST(HomeCharts, PieWithNothingToShareShowsAucuneDonnee)
{
    const QList<QList<ZavoPieChartData>> empties = {{},
                                                    families({{"A", 0}, {"B", 0}}),
                                                    families({{"Avoirs", -120}}),
                                                    families({{"A", -5}, {"B", 5}, {"C", 0}})};
    for (const auto &data : empties) {
        ZavoPieChart chart(data);
        if (data.size() == 3) {
            // Only the positive amount has a share.
            ASSERT_EQ(chart.slices().size(), 1);
            EXPECT_DOUBLE_EQ(chart.slices().front().fraction, 1.0);
            EXPECT_FALSE(chart.isEmptyShown());
            continue;
        }
        EXPECT_TRUE(chart.slices().isEmpty());
        EXPECT_TRUE(chart.isEmptyShown());
        EXPECT_EQ(chart.emptyLabel()->text(), QStringLiteral("Aucune donnée"));
        chart.resize(400, 200);
        chart.grab();
    }
}

TEST(HomeCharts, DetaillerAndReduireUnfoldAndFoldTheSmallSlices)
{
    ZavoPieChart chart(families({{"A", 990}, {"B", 4}, {"C", 6}}));
    chart.resize(400, 220);
    QPushButton *toggle = chart.toggleButton();
    EXPECT_FALSE(toggle->isHidden());
    EXPECT_EQ(toggle->text(), QStringLiteral("Détailler"));
    EXPECT_EQ(names(chart.slices()), (QStringList{"A", "Autre"}));
    toggle->click();
    EXPECT_TRUE(chart.isExpanded());
    EXPECT_EQ(toggle->text(), QStringLiteral("Réduire"));
    EXPECT_EQ(names(chart.slices()), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(chart.findChildren<QLabel *>(QStringLiteral("pieLegendName")).size(), 3);
    toggle->click();
    EXPECT_EQ(names(chart.slices()), (QStringList{"A", "Autre"}));
    chart.grab();

    // Without small slices there is nothing to detail.
    chart.setData(families({{"A", 60}, {"B", 40}}));
    EXPECT_TRUE(toggle->isHidden());
}

TEST(HomeCharts, AmountCardWritesTheValueWithItsSuffixAndTheMonthLine)
{
    {
        InterfaceLanguage french(InterfaceLanguage::french());
        OverviewCardWidget card(QStringLiteral("Montant facturé"), 604782.5, 30298.9, Qt::green);
        EXPECT_EQ(card.suffix(), QStringLiteral("€"));
        EXPECT_EQ(card.valueText(), QLocale().toString(604782.5, 'f', 2) + QStringLiteral(" €"));
        EXPECT_TRUE(card.valueText().startsWith(QStringLiteral("604")));
        EXPECT_TRUE(card.valueText().contains(QStringLiteral("782,50")));
        EXPECT_EQ(card.thisMonthText(),
                  QStringLiteral("↑ ") + QLocale().toString(30298.9, 'f', 2)
                      + QStringLiteral(" € ce mois"));
        OverviewCardWidget
            margin(QStringLiteral("Marge %"), 23.5, 0, Qt::blue, QStringLiteral("%"), true, false);
        EXPECT_EQ(margin.valueText(), QStringLiteral("23,50 %"));
    }
    InterfaceLanguage english(InterfaceLanguage::english());
    OverviewCardWidget card(QStringLiteral("Amount invoiced"), 1.005, 2, Qt::green);
    EXPECT_EQ(card.suffix(), QStringLiteral("$"));
    EXPECT_EQ(card.valueText(), QStringLiteral("1.00 $"));
    EXPECT_EQ(card.thisMonthText(), QStringLiteral("↑ 2.00 $ this month"));
    OverviewCardWidget plain(QStringLiteral("Count"), 3, 0, Qt::green, std::nullopt, false, true);
    EXPECT_EQ(plain.valueText(), QStringLiteral("3.00"));
}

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
    EXPECT_TRUE(withLine->thisMonthLabel()->isVisibleTo(withLine));
    EXPECT_FALSE(without->thisMonthLabel()->isVisibleTo(without));
    EXPECT_EQ(withLine->sizeHint().height(), without->sizeHint().height());
}

} // namespace
