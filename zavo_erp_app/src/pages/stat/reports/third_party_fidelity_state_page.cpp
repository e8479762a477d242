/*
 * Shows the amount of each third party in the four weeks of a month, coloured against the week's
 * average, with a dialog for the days of one week. The month, year and invoiced controls each
 * write to `m_filter` and call `reloadStat`; `startLoad` sends the filter's values and stores the
 * answer in `m_report`. `showReport` then shows the table or the failure text and reloads the
 * controller, whose list reads `m_report` back. Week numbers run from 1 to 4 throughout and equal
 * the table's column numbers, column 0 being the third party.
 */
#include "pages/stat/reports/third_party_fidelity_state_page.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/small/zavo_switch.h"
#include "components/zavo_number_form.h"
#include "core/client_clock.h"
#include "helpers/dialog_helper.h"
#include "l10n/app_localizations.h"
#include "l10n/tx.h"
#include "pages/stat/reports/stat_ranking_list.h"
#include "pages/stat/reports/stat_report_parts.h"
#include "pages/stat/reports/third_party_palmares_page.h"
#include "services/stat/stat_service.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace zavo {

namespace {

constexpr QRgb kAboveAverage = 0xFF16A34A;
constexpr QRgb kBelowAverage = 0xFFDC2626;

// French name first, English second, in calendar order, so that the index plus one is the month
// number. The names the dropdown handler passes to `chooseMonth` have to be spelled as here to be
// found.
const std::array<std::pair<const char *, const char *>, 12> &fidelityMonthNames()
{
    static const std::array<std::pair<const char *, const char *>, 12> names{{
        {"Janvier", "January"},
        {"Février", "February"},
        {"Mars", "March"},
        {"Avril", "April"},
        {"Mai", "May"},
        {"Juin", "June"},
        {"Juillet", "July"},
        {"Août", "August"},
        {"Septembre", "September"},
        {"Octobre", "October"},
        {"Novembre", "November"},
        {"Décembre", "December"},
    }};
    return names;
}

// `week` must be 1 to 4; it indexes the array without a check here and in the two functions below.
// The callers keep to that range, through the loop over the weeks and the column test in
// `onCellTap`.
double weekAmountOf(const StatThirdPartyFidelityItem &party, int week)
{
    const double amounts[]
        = {party.week1Amount, party.week2Amount, party.week3Amount, party.week4Amount};
    return amounts[week - 1];
}

QList<double> weekDaysOf(const StatThirdPartyFidelityItem &party, int week)
{
    // Holds pointers so that choosing one week does not copy the lists of the other three.
    const QList<double> *days[]
        = {&party.week1Amounts, &party.week2Amounts, &party.week3Amounts, &party.week4Amounts};
    return *days[week - 1];
}

double weekAverageOf(const StatThirdPartyFidelity &report, int week)
{
    const double averages[] = {report.week1AverageAmount,
                               report.week2AverageAmount,
                               report.week3AverageAmount,
                               report.week4AverageAmount};
    return averages[week - 1];
}

} // namespace

ThirdPartyFidelityStatePage::ThirdPartyFidelityStatePage(QString thirdPartyType, QWidget *parent)
    : StatReportPage(parent)
    , m_thirdPartyType(std::move(thirdPartyType))
    , m_controller(std::make_unique<ZavoDataListController<StatThirdPartyFidelityItem>>())
{
    setObjectName(QStringLiteral("thirdPartyFidelityStatePage"));
    const QDate today = ClientClock::today();
    // Starts on the current month. This has to precede `buildControls`, which puts the year and
    // the invoiced state into the controls, and `retranslate`, which selects the month.
    m_filter.month = today.month();
    m_filter.year = today.year();
    m_list = makeRankingList<StatThirdPartyFidelityItem>(
        m_controller.get(),
        [this] {
            return m_report ? m_report->thirdPartyFidelityItems
                            : QList<StatThirdPartyFidelityItem>();
        },
        [this](const StatThirdPartyFidelityItem &party) {
            QList<ZavoDataCell> cells{statLeadCell(party.thirdPartyCode, party.thirdPartyName)};
            for (int week = 1; week <= 4; ++week) {
                ZavoDataCell cell(ThirdPartyPalmaresPage::revenueText(weekAmountOf(party, week)));
                cell.bold = true;
                cell.button = true; // opens the week's days
                // The averages belong to the report, one per week across all parties, not to the
                // row. With a week's average of 100, an amount of 120 turns green and 80 red.
                if (m_report)
                    cell.foreground = weekColour(weekAmountOf(party, week),
                                                 weekAverageOf(*m_report, week));
                cells.append(cell);
            }
            return cells;
        },
        QStringLiteral("thirdPartyFidelityList"));
    // Takes the configuration the list already has and adds the tap handler, so that what
    // `makeRankingList` set up is kept.
    auto config = m_list->config();
    config.onCellTap = [this](int item, int column) {
        const auto &items = m_list->items();
        // The column doubles as the week number; column 0 has no days to show. The item is checked
        // against the list's present rows before it is used as an index.
        if (column >= 1 && column <= 4 && item >= 0 && item < items.size())
            displayWeekStat(items[item].item, column);
        return false; // the row's own tap follows
    };
    m_list->setConfig(std::move(config));
    m_failure = new QLabel;
    m_failure->setObjectName(QStringLiteral("thirdPartyFidelityFailure"));
    m_failure->setAlignment(Qt::AlignCenter);
    m_content = new QStackedWidget;
    m_content->addWidget(m_list);
    m_content->addWidget(m_failure);
    setBody(m_content);
    // The controls must be built before `retranslate`, which fills the month entries and sets the
    // labels of the year field and the switch.
    setHeaderControls(buildControls(), false);
    setFrameShown(false);
    retranslate();
}

ThirdPartyFidelityStatePage::~ThirdPartyFidelityStatePage()
{
    // The list uses `m_controller` through a raw pointer and its functions read `m_report`. Both
    // members are destroyed before the base class deletes child widgets, so the list has to go
    // first.
    delete m_content;
}

QWidget *ThirdPartyFidelityStatePage::buildControls()
{
    const Scale scale = Scale::of(this);
    auto *controls = new QWidget;
    auto *row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    m_month = new ZavoDropdownButton;
    m_month->setObjectName(QStringLiteral("thirdPartyFidelityMonth"));
    m_month->setFixedWidth(int(scale.sw(150)));
    connect(m_month, &ZavoDropdownButton::chosen, this, [this](const QVariant &value) {
        // The entry's value is the month number, while `chooseMonth` takes a name. The number is
        // turned into the interface language's name here and back into a number by
        // `stringToMonth`.
        chooseMonth(AppLocalizations::current().month(QString::number(value.toInt())));
    });
    m_year = new ZavoNumberForm;
    m_year->setObjectName(QStringLiteral("thirdPartyFidelityYear"));
    m_year->setFixedWidth(int(scale.sw(150)));
    // Whole years only: no decimals and no negative numbers.
    m_year->setFormatter(
        std::make_shared<ZavoNumberTextInputFormatter>(0,
                                                       ZavoNumberFormatterOptions{}.negatives(
                                                           false)));
    // Leaving the field submits the year as well, so a typed year takes effect without a press of
    // Enter.
    m_year->setSubmitOnFocusChange(true);
    m_year->setText(QString::number(m_filter.year));
    connect(m_year, &ZavoTextForm::submitted, this, &ThirdPartyFidelityStatePage::submitYear);
    m_invoiced = new ZavoSwitch(QString(), m_filter.invoiced, [this](bool on) { setInvoiced(on); });
    m_invoiced->setObjectName(QStringLiteral("thirdPartyFidelityInvoiced"));
    row->addWidget(m_month);
    row->addWidget(m_year);
    row->addWidget(m_invoiced);
    return controls;
}

int ThirdPartyFidelityStatePage::stringToMonth(const QString &name)
{
    const auto &names = fidelityMonthNames();
    // Both languages are tried whatever the interface language. The match is exact, capitals and
    // accents included: "Août" and "August" sit at index 7 and give 8, while "august" gives 0.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (name == QString::fromUtf8(names[i].first) || name == QString::fromUtf8(names[i].second))
            return int(i) + 1;
    return 0;
}

std::optional<QColor> ThirdPartyFidelityStatePage::weekColour(double amount, double average)
{
    if (amount > average)
        return QColor::fromRgba(kAboveAverage);
    if (amount < average)
        return QColor::fromRgba(kBelowAverage);
    // Equal to the average: the cell's foreground is left unset and keeps its default colour.
    return std::nullopt;
}

QStringList ThirdPartyFidelityStatePage::weekDayLines(const QList<double> &amounts, int week)
{
    QStringList lines;
    const QLocale locale;
    for (int i = 0; i < amounts.size(); ++i) {
        // Turns the position within the week into the day of the month: the first entry of week 2
        // is 0 + 1 + 7 = 8, that of week 4 is 0 + 1 + 21 = 22. The last week may hold more than
        // seven entries, its tenth being day 31.
        const int day = i + 1 + 7 * (week - 1);
        // The folder's amounts are euros, whatever the interface locale's own currency.
        const QString amount = locale.toCurrencyString(amounts[i], QStringLiteral("€"), 2);
        lines << (uiIsFrench() ? QStringLiteral("Jour %1 : %2") : QStringLiteral("Day %1: %2"))
                     .arg(day)
                     .arg(amount);
    }
    return lines;
}

void ThirdPartyFidelityStatePage::chooseMonth(const QString &monthName)
{
    m_filter.month = stringToMonth(monthName);
    reloadStat();
}

void ThirdPartyFidelityStatePage::submitYear(const QString &text)
{
    // The field's own formatter reads the text, so the year is parsed under the rules it was typed
    // with. Text without a number gives 0, and a fraction would be cut off, not rounded.
    m_filter.year = int(std::trunc(m_year->formatter().formatToDouble(text).value_or(0)));
    reloadStat();
}

void ThirdPartyFidelityStatePage::setInvoiced(bool invoiced)
{
    m_filter.invoiced = invoiced;
    // Brings the switch in line when the state is set from code.
    m_invoiced->setValue(invoiced);
    // The switch's label names the current state, "Invoiced" or "Confirmed", so it is written anew
    // once `m_filter` has changed.
    retranslate();
    reloadStat();
}

void ThirdPartyFidelityStatePage::displayWeekStat(const StatThirdPartyFidelityItem &party, int week)
{
    const Scale scale = Scale::of(this);
    auto *days = new QWidget;
    days->setObjectName(QStringLiteral("thirdPartyFidelityWeek"));
    days->setMinimumWidth(int(scale.sw(100)));
    days->setFixedHeight(int(scale.sh(400)));
    auto *column = new QVBoxLayout(days);
    // The week is needed twice: to pick the party's list of days and to number its lines within
    // the month.
    for (const QString &line : weekDayLines(weekDaysOf(party, week), week))
        column->addWidget(new QLabel(line));
    column->addStretch(1);
    auto *header = new ZavoDialogModalHeader(tx("Weekly detail", "Détail semaine"));
    DialogHelper::customDialog(this, header, days);
}

QString ThirdPartyFidelityStatePage::frameTitle() const
{
    const QString kind = ThirdPartyPalmaresPage::kindLabel(m_thirdPartyType);
    return uiIsFrench() ? QStringLiteral("État fidélité ") + kind
                        : kind + QStringLiteral(" loyalty status");
}

QFuture<void> ThirdPartyFidelityStatePage::startLoad()
{
    // The filter is read when the load starts, so a handler must update `m_filter` before it calls
    // `reloadStat`.
    return follow<StatThirdPartyFidelity>(StatService::getThirdPartyFidelity(m_thirdPartyType,
                                                                             m_filter.month,
                                                                             m_filter.year,
                                                                             m_filter.invoiced),
                                          false,
                                          [this](std::optional<StatThirdPartyFidelity> report) {
                                              // Stored first, since `showReport` and the list's
                                              // functions read it. An empty optional stands for a
                                              // failed load and clears the former report.
                                              m_report = std::move(report);
                                              setFrameShown(true);
                                              showReport();
                                          });
}

void ThirdPartyFidelityStatePage::showReport()
{
    // The cast gives both branches a common type, as a list pointer and a label pointer do not
    // convert to each other.
    m_content->setCurrentWidget(m_report ? static_cast<QWidget *>(m_list) : m_failure);
    // A message from the load itself takes the place of the general text set by `retranslate`.
    if (!m_report && !loadFailure().isEmpty())
        m_failure->setText(loadFailure());
    m_controller->reload();
}

void ThirdPartyFidelityStatePage::retranslate()
{
    StatReportPage::retranslate();
    const QString kind = ThirdPartyPalmaresPage::kindLabel(m_thirdPartyType);
    QList<ZavoDataColumn> columns{{.label = kind, .size = ZavoColumnSize::large}};
    // One column per week after the party, in the order in which the row's cells are built;
    // `onCellTap` depends on this numbering.
    for (int week = 1; week <= 4; ++week)
        columns.append({.label = tx("Week %1", "Semaine %1").arg(week)});
    setRankingColumns(m_list, columns);
    QList<DropdownEntry> months;
    for (int month = 1; month <= 12; ++month)
        months.append({month, AppLocalizations::current().month(QString::number(month))});
    m_month->setEntries(months);
    // Selects the filter's month again after the entries have been replaced.
    m_month->setValue(m_filter.month);
    m_year->setLabel(tx("Year", "Année"));
    m_invoiced->setLabel(m_filter.invoiced ? tx("Invoiced", "Facturé")
                                           : tx("Confirmed", "Confirmé"));
    m_failure->setText(tx("The report could not be loaded.", "Le rapport n'a pas pu être chargé."));
}

} // namespace zavo

#include "moc_third_party_fidelity_state_page.cpp"
