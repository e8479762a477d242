#pragma once

// How much each customer ("C") or supplier ("S") did in each week of a month,
// each week coloured against that week's average, with the days of a week on
// demand. The month, the year and the invoiced switch sit in the frame's
// header line and every change reloads. The loader stands alone until the
// first answer; after that the filters stay, a failed load included, and the
// table says the report could not be loaded until a change loads it again.
#include "models/statistic/stat_third_party_reports.h"
#include "pages/stat/reports/stat_report_page.h"

#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;

namespace zavo {

template<class T>
class ZavoDataList;
template<class T>
class ZavoDataListController;
class ZavoDropdownButton;
class ZavoNumberForm;
class ZavoSwitch;

struct ThirdPartyFidelityFilter
{
    int month = 1;
    int year = 2000;
    bool invoiced = true;
};

class ThirdPartyFidelityStatePage : public StatReportPage
{
    Q_OBJECT
public:
    explicit ThirdPartyFidelityStatePage(QString thirdPartyType, QWidget *parent = nullptr);
    ~ThirdPartyFidelityStatePage() override;

    const QString &thirdPartyType() const { return m_thirdPartyType; }
    const ThirdPartyFidelityFilter &filter() const { return m_filter; }
    const std::optional<StatThirdPartyFidelity> &report() const { return m_report; }
    ZavoDataList<StatThirdPartyFidelityItem> *list() const { return m_list; }
    ZavoDropdownButton *monthChoice() const { return m_month; }
    ZavoNumberForm *yearField() const { return m_year; }
    ZavoSwitch *invoicedSwitch() const { return m_invoiced; }
    // The text shown instead of the table after a failed load; hidden otherwise.
    QLabel *failureText() const { return m_failure; }

    void chooseMonth(const QString &monthName);
    void submitYear(const QString &text);
    void setInvoiced(bool invoiced);
    // The dialog listing the days of week `week` (1 to 4) of `party`.
    void displayWeekStat(const StatThirdPartyFidelityItem &party, int week);

    // "Janvier" or "January" gives 1 ... "Décembre" or "December" 12; any other text 0.
    static int stringToMonth(const QString &name);
    // Green above the week's average, red below, none when equal.
    static std::optional<QColor> weekColour(double amount, double average);
    // The detail lines of a week: "Jour 8 : 12,50 €" / "Day 8: €12.50".
    static QStringList weekDayLines(const QList<double> &amounts, int week);

protected:
    QString frameTitle() const override;
    QFuture<void> startLoad() override;
    void openFilter() override {}
    void retranslate() override;

private:
    QWidget *buildControls();
    void showReport();

    QString m_thirdPartyType;
    ThirdPartyFidelityFilter m_filter;
    std::optional<StatThirdPartyFidelity> m_report;
    std::unique_ptr<ZavoDataListController<StatThirdPartyFidelityItem>> m_controller;
    ZavoDataList<StatThirdPartyFidelityItem> *m_list = nullptr;
    QStackedWidget *m_content = nullptr;
    QLabel *m_failure = nullptr;
    ZavoDropdownButton *m_month = nullptr;
    ZavoNumberForm *m_year = nullptr;
    ZavoSwitch *m_invoiced = nullptr;
};

} // namespace zavo
