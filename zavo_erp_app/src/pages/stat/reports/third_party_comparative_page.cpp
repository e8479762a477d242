/*
 * Compares each third party's amounts for the current year with those of the previous year, in two
 * tables stacked behind a mode dropdown. `startLoad` stores the answer in `m_report`, then
 * `showReport` picks the tables or the failure pane and reloads both controllers, whose lists read
 * `m_report` through one shared function. Changing the mode only flips the inner stack. The static
 * helpers do the arithmetic for the year cells, the month cells and the hover panel, so that the
 * same amounts read the same everywhere. `retranslate` sets the columns and texts and needs the
 * widgets to exist first.
 */
#include "pages/stat/reports/third_party_comparative_page.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "l10n/app_localizations.h"
#include "l10n/tx.h"
#include "pages/stat/reports/stat_ranking_list.h"
#include "pages/stat/reports/stat_report_parts.h"
#include "pages/stat/reports/third_party_palmares_page.h"
#include "services/stat/stat_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"

#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zavo {

namespace {

ZavoDataCell comparativeFigure(double value)
{
    ZavoDataCell cell(ThirdPartyPalmaresPage::revenueText(value));
    cell.bold = true;
    return cell;
}

// Above this many decimals `amountVariation` returns the plain difference instead of rounding it.
constexpr int kMostDecimalsKept = 9;

// Digits after the point in the shortest text of `value`; -1 when that text
// takes an exponent.
int writtenDecimals(double value)
{
    // The shortest form that still reads back as the same double, so 1711.5 gives "1711.5": six
    // characters with the point at index 4, hence 6 - 4 - 1 = 1 decimal. A whole number written
    // without a point gives 0.
    const QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (text.contains(QLatin1Char('e')))
        return -1;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : int(text.size() - point - 1);
}

QString monthName(int month)
{
    return AppLocalizations::current().month(QString::number(month));
}

// One row of the yearly table. The five cells must keep the order of the columns that
// `retranslate` gives `m_yearList`: party, current year, previous year, amount variation,
// percentage.
QList<ZavoDataCell> yearCells(const StatThirdPartyComparativeNN1Item &party)
{
    const double current = party.currentYear.total;
    const double previous = party.previousYear.total;
    return {statLeadCell(party.thirdPartyCode, party.thirdPartyName),
            comparativeFigure(current),
            comparativeFigure(previous),
            comparativeFigure(ThirdPartyComparativeNN1Page::amountVariation(current, previous)),
            comparativeFigure(ThirdPartyComparativeNN1Page::percentVariation(current, previous))};
}

// One row of the monthly table: the party's code, then twelve cells, January to December, matching
// the thirteen columns `retranslate` builds. The cells show the percentage alone; the amounts
// behind it are in the hover card.
QList<ZavoDataCell> monthCells(const StatThirdPartyComparativeNN1Item &party)
{
    ZavoDataCell code(party.thirdPartyCode);
    code.bold = true;
    QList<ZavoDataCell> cells{code};
    for (int month = 1; month <= 12; ++month) {
        ZavoDataCell cell(ThirdPartyComparativeNN1Page::monthCellText(party, month));
        cell.bold = true;
        cell.hoverDelayMs = 300;
        // The card is built later, when the pointer rests on the cell, so it captures its own copy
        // of the party. A reference could dangle once a reload has replaced the report.
        cell.hoverCard = [party, month] {
            return ThirdPartyComparativeNN1Page::monthPanel(party, month);
        };
        cells.append(cell);
    }
    return cells;
}

} // namespace

ThirdPartyComparativeNN1Page::ThirdPartyComparativeNN1Page(QString thirdPartyType, QWidget *parent)
    : StatReportPage(parent)
    , m_thirdPartyType(std::move(thirdPartyType))
    , m_yearController(std::make_unique<ZavoDataListController<StatThirdPartyComparativeNN1Item>>())
    , m_monthController(std::make_unique<ZavoDataListController<StatThirdPartyComparativeNN1Item>>())
{
    setObjectName(QStringLiteral("thirdPartyComparativePage"));
    m_failure = new QLabel;
    m_failure->setAlignment(Qt::AlignCenter);
    m_retry = new ZavoElevatedButton;
    m_retry->setObjectName(QStringLiteral("thirdPartyComparativeRetry"));
    connect(m_retry, &QAbstractButton::clicked, this, [this] { reloadStat(); });
    auto *failure = new QWidget;
    auto *failureColumn = new QVBoxLayout(failure);
    failureColumn->addStretch(1);
    failureColumn->addWidget(m_failure, 0, Qt::AlignCenter);
    failureColumn->addWidget(m_retry, 0, Qt::AlignCenter);
    failureColumn->addStretch(1);
    m_content = new QStackedWidget;
    // The order of these two pages matters: index 0 is the tables and index 1 the failure pane,
    // and both `showReport` and `showsFailure` rely on those numbers.
    m_content->addWidget(buildTables());
    m_content->addWidget(failure);
    setBody(m_content);
    setHeaderControls(nullptr, false);
    // The frame stays hidden until the first load ends; the callback in `startLoad` shows it,
    // whether or not a report came back.
    setFrameShown(false);
    // Has to come last: it sets columns on both lists, entries on the dropdown and texts on the
    // failure pane, all created above.
    retranslate();
}

ThirdPartyComparativeNN1Page::~ThirdPartyComparativeNN1Page()
{
    // The lists work with raw pointers to the two controllers and read `m_report`. Members are
    // destroyed before the base class deletes its child widgets, so the widgets go first, while
    // everything they point to is still alive.
    delete m_content;
}

QWidget *ThirdPartyComparativeNN1Page::buildTables()
{
    // Reads `m_report` at the time of the call, not when the lists are built, so reloading a
    // controller picks up the latest report. Without a report, before the first answer or after a
    // failed load, the list is empty.
    const auto items = [this] {
        return m_report ? m_report->items : QList<StatThirdPartyComparativeNN1Item>();
    };
    m_yearList = makeRankingList<StatThirdPartyComparativeNN1Item>(m_yearController.get(),
                                                                   items,
                                                                   yearCells,
                                                                   QStringLiteral(
                                                                       "comparativeYearList"));
    m_monthList = makeRankingList<StatThirdPartyComparativeNN1Item>(m_monthController.get(),
                                                                    items,
                                                                    monthCells,
                                                                    QStringLiteral(
                                                                        "comparativeMonthList"));
    m_tables = new QStackedWidget;
    m_tables->addWidget(m_yearList);
    m_tables->addWidget(m_monthList);
    m_modeChoice = new ZavoDropdownButton;
    m_modeChoice->setObjectName(QStringLiteral("comparativeMode"));
    m_modeChoice->setFixedWidth(int(Scale::of(this).sw(150)));
    connect(m_modeChoice, &ZavoDropdownButton::chosen, this, [this](const QVariant &value) {
        setDisplayMode(value.toString());
    });
    m_inner = new ZavoShadowContainer;
    m_inner->setHeaderTrailing(m_modeChoice);
    m_inner->setContent(m_tables);
    return m_inner;
}

bool ThirdPartyComparativeNN1Page::showsFailure() const
{
    return m_content->currentIndex() == 1;
}

void ThirdPartyComparativeNN1Page::setDisplayMode(const QString &mode)
{
    // Text other than "Month" falls back to "Year", so `m_mode` holds one of these two values and
    // the table shown agrees with it.
    m_mode = mode == QLatin1String("Month") ? mode : QStringLiteral("Year");
    // Keeps the dropdown in step when the mode is set from code and not by the user's choice.
    m_modeChoice->setValue(m_mode);
    m_tables->setCurrentWidget(m_mode == QLatin1String("Month") ? m_monthList : m_yearList);
}

// The amounts are decimals carried as doubles: their difference keeps the
// decimals they are written with, so 5000.1 - 1711.5 reads 3288.6 and not the
// binary difference's 3288.5999999999995.
double ThirdPartyComparativeNN1Page::amountVariation(double current, double previous)
{
    const double difference = current - previous;
    // The finer of the two amounts sets the rounding: 10.25 - 3.1 has 2 and 1 decimals, so it is
    // rounded to 2 and gives 7.15.
    const int decimals = std::max(writtenDecimals(current), writtenDecimals(previous));
    // Negative when both amounts are written with an exponent; then, as with too many decimals,
    // the difference is returned unrounded.
    if (decimals < 0 || decimals > kMostDecimalsKept)
        return difference;
    // For 5000.1 - 1711.5 there is one decimal and the scale is 10: the difference times 10 is
    // about 32886, rounding makes it exactly that, and dividing by 10 gives 3288.6.
    const double scale = std::pow(10.0, decimals);
    return std::round(difference * scale) / scale;
}

double ThirdPartyComparativeNN1Page::percentVariation(double current, double previous)
{
    // The change relative to the previous amount: 150 against 100 gives 50, and 50 against 100
    // gives -50. The test on `previous` avoids a division by zero, so a party with no amount last
    // year reads 0 whatever it has this year. The result is not rounded.
    return previous != 0 ? (current - previous) / previous * 100 : 0;
}

std::optional<double> ThirdPartyComparativeNN1Page::monthAmount(const StatMonthlyData &data,
                                                                int month)
{
    // Months count from 1 but the list from 0. A list shorter than twelve entries gives no amount
    // for the months it lacks, which callers can tell apart from an amount of 0.
    if (month < 1 || month > data.months.size())
        return std::nullopt;
    return data.months[month - 1];
}

QString ThirdPartyComparativeNN1Page::monthCellText(const StatThirdPartyComparativeNN1Item &party,
                                                    int month)
{
    const auto current = monthAmount(party.currentYear, month);
    const auto previous = monthAmount(party.previousYear, month);
    // An empty cell means that a year has no entry for the month. A month present in both years
    // with a previous amount of 0 reads "0.0" instead.
    if (!current || !previous)
        return {};
    return ThirdPartyPalmaresPage::revenueText(percentVariation(*current, *previous));
}

// Builds a two-row grid, headings above figures, with the same variation helpers as the tables. It
// has no parent when returned, so whoever receives it must take ownership.
QWidget *ThirdPartyComparativeNN1Page::monthPanel(const StatThirdPartyComparativeNN1Item &party,
                                                  int month)
{
    const QString name = monthName(month);
    const auto current = monthAmount(party.currentYear, month);
    const auto previous = monthAmount(party.previousYear, month);
    const QStringList headings{uiIsFrench() ? "CA HT " + name + " N" : name + " revenue ex tax N",
                               uiIsFrench() ? "CA HT " + name + " N-1"
                                            : name + " revenue ex tax N-1",
                               tx("Amount Variation", "Variation Montant"),
                               QStringLiteral("Variation %")};
    QStringList values;
    // Both years are needed for the figures. When one is missing `values` stays empty and the
    // panel keeps its headings over blank cells.
    if (current && previous)
        values = QStringList{ThirdPartyPalmaresPage::revenueText(*current),
                             ThirdPartyPalmaresPage::revenueText(*previous),
                             ThirdPartyPalmaresPage::revenueText(
                                 amountVariation(*current, *previous)),
                             ThirdPartyPalmaresPage::revenueText(
                                 percentVariation(*current, *previous))};
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("comparativeMonthPanel"));
    // Without this a plain child widget would let whatever lies beneath it show through the text.
    panel->setAutoFillBackground(true);
    auto *grid = new QGridLayout(panel);
    for (int column = 0; column < headings.size(); ++column) {
        grid->addWidget(new QLabel(headings[column]), 0, column);
        // `QStringList::value` returns an empty string for an index past the end, so this also
        // works when no figures were filled in.
        auto *value = new QLabel(values.value(column));
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        grid->addWidget(value, 1, column);
    }
    return panel;
}

QString ThirdPartyComparativeNN1Page::frameTitle() const
{
    return tx("Comparison N / N-1", "Comparatif N / N-1");
}

QFuture<void> ThirdPartyComparativeNN1Page::startLoad()
{
    return follow<StatThirdPartyComparativeNN1>(
        StatService::getThirdPartyComparativeNN1(m_thirdPartyType),
        false,
        [this](std::optional<StatThirdPartyComparativeNN1> report) {
            // Must be stored before `showReport`, because the reload there pulls its rows from
            // `m_report`. A failed load arrives as an empty optional and drops the previous
            // report.
            m_report = std::move(report);
            setFrameShown(true);
            showReport();
        },
        true);
}

void ThirdPartyComparativeNN1Page::showReport()
{
    m_content->setCurrentIndex(m_report ? 0 : 1);
    // Both lists are reloaded, including the one out of sight, so that switching the mode later
    // shows current rows without further work.
    m_yearController->reload();
    m_monthController->reload();
}

void ThirdPartyComparativeNN1Page::retranslate()
{
    StatReportPage::retranslate();
    const QString kind = ThirdPartyPalmaresPage::kindLabel(m_thirdPartyType);
    // Same order as the cells of `yearCells`.
    setRankingColumns(m_yearList,
                      {{.label = kind, .size = ZavoColumnSize::large},
                       {.label = tx("Revenue ex tax N", "CA HT N")},
                       {.label = tx("Revenue ex tax N-1", "CA HT N-1")},
                       {.label = tx("Amount Variation", "Variation Montant")},
                       {.label = QStringLiteral("Variation %")}});
    QList<ZavoDataColumn> months{{.label = kind, .size = ZavoColumnSize::small}};
    for (int month = 1; month <= 12; ++month)
        months.append({.label = monthName(month), .size = ZavoColumnSize::small});
    setRankingColumns(m_monthList, months);
    // The first text of each entry is the value handed to `setDisplayMode`, which compares it, so
    // it stays untranslated; only the second changes with the language.
    m_modeChoice->setEntries({{QStringLiteral("Year"), tx("Year", "Année")},
                              {QStringLiteral("Month"), tx("Month", "Mois")}});
    // Selects the current mode again now that the entries have been replaced.
    m_modeChoice->setValue(m_mode);
    m_failure->setText(
        tx("The comparison could not be loaded.", "Le comparatif n'a pas pu être chargé."));
    m_retry->setText(tx("Retry", "Réessayer"));
}

} // namespace zavo

#include "moc_third_party_comparative_page.cpp"
