// Gallery page of the chart kit: bars, lines, the donut, the statistics
// table, the tiles and the key-figure cards, with fake figures.
#include "gallery_registry.h"
#include "theme/components/dashboard/zavo_animated_digit.h"
#include "widgets/charts/numeric_axis_chart.h"
#include "widgets/charts/overview_card_widget.h"
#include "widgets/charts/overview_tile_widget.h"
#include "widgets/charts/zavo_bar_chart.h"
#include "widgets/charts/zavo_line_chart.h"
#include "widgets/charts/zavo_pie_chart.h"
#include "widgets/charts/zavo_stat_table.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace zavo;

namespace {

// Puts a caption above the content and takes ownership of it: the chart functions return widgets
// without a parent, and setParent() is what ties their lifetime to the cell, which itself belongs
// to the given parent. Content must not be null, as it is used without a check.
QWidget *galleryChartCell(const QString &caption, QWidget *content, QWidget *parent)
{
    auto *cell = new QWidget(parent);
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(new QLabel(caption, cell));
    content->setParent(cell);
    content->setMinimumHeight(200);
    // Only the content has a stretch factor, so it gets the height the cell has to spare while the
    // caption keeps its own.
    column->addWidget(content, 1);
    return cell;
}

QWidget *galleryBars()
{
    QList<ZavoBarChartEntry> entries;
    const char *months[] = {"Jan", "Fév", "Mar", "Avr", "Mai", "Juin", "Juil", "Août"};
    const double sales[] = {18200, 22400, 19850, 25100, 27400, 21300, 16900, 23800};
    // Pairs the two arrays by position, "Jan" with 18200 up to "Août" with 23800, so both need as
    // many entries as the loop has turns. The names go through fromUtf8() because some carry
    // accents.
    for (int i = 0; i < 8; ++i)
        entries.append({QString::fromUtf8(months[i]), {sales[i]}});
    return new ZavoBarChart(entries, std::nullopt, false, true, false);
}

QWidget *galleryNormalizedBars()
{
    const QList<ZavoBarChartSeries> series{{QStringLiteral("Chiffre d'affaires"), QColor(0x3B82F6)},
                                           {QStringLiteral("Marge"), QColor(0x10B981)},
                                           {QStringLiteral("Colis"), QColor(0xF59E0B)}};
    // The values of an entry follow the order of the series: for "Poissons frais" 48200 is the
    // turnover, 9800 the margin and 420 the parcels. The magnitudes lie far apart on purpose of
    // the normalized display: on one common scale a bar of 420 would have less than a hundredth of
    // the height of one of 48200.
    QList<ZavoBarChartEntry> entries{{QStringLiteral("Poissons frais"), {48200, 9800, 420}},
                                     {QStringLiteral("Crustacés"), {31800, 7100, 260}},
                                     {QStringLiteral("Coquillages"), {12500, 3900, 310}},
                                     {QStringLiteral("Surgelés"), {22100, 4100, 150}},
                                     {QStringLiteral("Épicerie"), {6400, 1800, 90}}};
    return new ZavoBarChart(entries, series, true);
}

QWidget *galleryLine()
{
    QList<ZavoLineChartPoint> points;
    const double values[] = {1240, 1380, 1105, 1520, 1610, 1475, 1830, 1720, 1950, 2105, 1880, 2240};
    // The month is padded to two digits, "01" to "12", so the labels have equal length and sort as
    // text in calendar order.
    for (int i = 0; i < 12; ++i)
        points.append({QStringLiteral("2026-%1").arg(i + 1, 2, 10, QLatin1Char('0')), values[i]});
    return new ZavoLineChart(points, true, false);
}

QWidget *galleryPie()
{
    // The parts add up to 112800. The last two, 640 and 310, are each below one percent of it,
    // while "Export" with 9600 is about 8.5 percent, so the data holds clearly small parts for the
    // grouping that the cell's caption announces.
    return new ZavoPieChart({{QStringLiteral("Restauration"), 48250},
                             {QStringLiteral("Poissonnerie"), 31200},
                             {QStringLiteral("Grande distribution"), 22800},
                             {QStringLiteral("Export"), 9600},
                             {QStringLiteral("Traiteurs"), 640},
                             {QStringLiteral("Particuliers"), 310}},
                            220);
}

QWidget *galleryTable()
{
    // The labels are in alphabetical order but the values are not: -1250 stands before 6420, so
    // sorting by value gives a visibly different order. The rows also mix whole, fractional and
    // negative figures.
    return new ZavoStatTable({{QStringLiteral("Bar de ligne"), {18250.4}},
                              {QStringLiteral("Cabillaud"), {12400}},
                              {QStringLiteral("Dorade royale"), {9875.6}},
                              {QStringLiteral("Huîtres n°3"), {-1250}},
                              {QStringLiteral("Langoustines"), {6420}}},
                             std::nullopt,
                             std::nullopt,
                             std::nullopt,
                             true);
}

QWidget *galleryMultiTable()
{
    // Both lists of flags have one entry per heading, in the same order: the first marks "Ventes"
    // and "Marge", the second only "Taux". The rate is the margin in percent of the sales, 9800 /
    // 48200 giving 20.33. The last row has one value for three headings and so shows a row with
    // measures left out.
    return new ZavoStatTable({{QStringLiteral("Poissons frais"), {48200, 9800, 20.33}},
                              {QStringLiteral("Crustacés"), {31800, 7100, 22.33}},
                              {QStringLiteral("Coquillages"), {12500}}},
                             QStringList{QStringLiteral("Ventes"), QStringLiteral("Marge"), QStringLiteral("Taux")},
                             QList<bool>{true, true, false},
                             QList<bool>{false, false, true});
}

QWidget *galleryTiles(QWidget *parent)
{
    auto *row = new QWidget(parent);
    // A fixed vertical policy holds the row at the height its tiles ask for, so the page grid does
    // not stretch it.
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(row);
    layout->addWidget(new OverviewTileWidget(KitIcon::inventory, QStringLiteral("Liste des produits"), row));
    auto *total = new OverviewTileWidget(KitIcon::money, QStringLiteral("Total HT"), row);
    // The tile receives finished text, so the grouping, the decimal comma and the currency sign
    // are written out here.
    total->setValueText(QStringLiteral("12 480,50 €"));
    total->setValueAlign(Qt::AlignRight);
    layout->addWidget(total);
    auto *count = new OverviewTileWidget(KitIcon::orders, QStringLiteral("Commandes"), row);
    count->setValueText(QStringLiteral("34 en cours"));
    layout->addWidget(count);
    auto *disabled = new OverviewTileWidget(QStringLiteral("Export comptable"), false, {}, row);
    // The constructor used for this tile is given no icon, unlike the others, so it is set
    // afterwards.
    disabled->setIcon(KitIcon::print);
    layout->addWidget(disabled);
    return row;
}

QWidget *galleryCards(QWidget *parent)
{
    // The figures are shown as rolled: the page is a still picture.
    ZavoAnimatedDigit::setRollDuration(0);
    auto *row = new QWidget(parent);
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); // the cards' whole height
    auto *layout = new QHBoxLayout(row);
    layout->addWidget(new OverviewCardWidget(QStringLiteral("Montant facturé"), 604782.5, 30298.9, QColor(0x3B82F6), QStringLiteral("€"), true, true, row));
    auto *customers = new OverviewCardWidget(QStringLiteral("Clients actifs"), 128, 7, QColor(0x10B981), std::nullopt, false, true, row);
    // A number of customers is a whole number, so this card is set to show no decimals.
    customers->setDecimals(0);
    customers->setPeriodText(QStringLiteral("sur 7 jours (glissant)"));
    layout->addWidget(customers);
    layout->addWidget(new OverviewCardWidget(QStringLiteral("Marge"), 23.5, 0, QColor(0x8B5CF6), QStringLiteral("%"), true, false, row));
    return row;
}

} // namespace

// Two columns: the first three rows hold two captioned cells each, the rows below span both
// columns. The page owns every cell and row, and through the cells the charts, so the caller has
// only the returned page to look after.
ZAVO_GALLERY_PAGE(charts, "charts")
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->addWidget(galleryChartCell(QStringLiteral("ZavoBarChart — one series, money"), galleryBars(), page), 0, 0);
    grid->addWidget(galleryChartCell(QStringLiteral("ZavoBarChart — three series, normalized"), galleryNormalizedBars(), page), 0, 1);
    grid->addWidget(galleryChartCell(QStringLiteral("ZavoLineChart — money"), galleryLine(), page), 1, 0);
    grid->addWidget(galleryChartCell(QStringLiteral("ZavoPieChart — small parts in « Autre »"), galleryPie(), page), 1, 1);
    grid->addWidget(galleryChartCell(QStringLiteral("ZavoStatTable — one value, sortable"), galleryTable(), page), 2, 0);
    grid->addWidget(galleryChartCell(QStringLiteral("ZavoStatTable — several measures"), galleryMultiTable(), page), 2, 1);
    // The lambda builds its box without a parent, as the chart functions do, because
    // galleryChartCell() gives it one. The widgets inside become children of the box when they are
    // added to its layout.
    grid->addWidget(galleryChartCell(QStringLiteral("NumericAxisChart / empty charts"), [] {
        auto *box = new QWidget;
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        // Month 03 and the months from 07 on are zero, so the chart is seen with a gap between
        // values and with an empty end.
        QList<ChartData> months;
        const double values[] = {1840.5, 2310, 0, 3340, 2875, 1990, 0, 0, 0, 0, 0, 0};
        for (int i = 0; i < 12; ++i)
            months.append({QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), values[i]});
        row->addWidget(new NumericAxisChart(months), 2);
        // This chart and the pie after it are created without any data, to show what they look
        // like when there is nothing to draw. The stretch factors 2, 1 and 2 share the width in
        // fifths.
        row->addWidget(new ZavoBarChart(), 1);
        row->addWidget(new ZavoPieChart({}, 120), 2);
        return box;
    }(), page), 3, 0, 1, 2);
    grid->addWidget(galleryTiles(page), 4, 0, 1, 2);
    grid->addWidget(galleryCards(page), 5, 0, 1, 2);
    return page;
}
