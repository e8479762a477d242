#pragma once

// This year's amount excluding tax of every customer ("C") or supplier ("S")
// against last year's: as yearly totals or month by month, with each month's
// figures in a panel under the pointer. The mode changes without a request.
// The loader stands alone until the first answer; a failed load leaves its
// message and a retry button in place.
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
class ZavoElevatedButton;
class ZavoShadowContainer;

class ThirdPartyComparativeNN1Page : public StatReportPage
{
    Q_OBJECT
public:
    explicit ThirdPartyComparativeNN1Page(QString thirdPartyType, QWidget *parent = nullptr);
    ~ThirdPartyComparativeNN1Page() override;

    const QString &thirdPartyType() const { return m_thirdPartyType; }
    const std::optional<StatThirdPartyComparativeNN1> &report() const { return m_report; }
    // "Year" or "Month".
    const QString &displayMode() const { return m_mode; }
    void setDisplayMode(const QString &mode);
    ZavoDataList<StatThirdPartyComparativeNN1Item> *yearList() const { return m_yearList; }
    ZavoDataList<StatThirdPartyComparativeNN1Item> *monthList() const { return m_monthList; }
    ZavoDropdownButton *modeChoice() const { return m_modeChoice; }
    ZavoElevatedButton *retryButton() const { return m_retry; }
    bool showsFailure() const;

    static double amountVariation(double current, double previous);
    // 0 when the previous amount is 0.
    static double percentVariation(double current, double previous);
    // The amount of month `month` (1 to 12): entry month - 1, January first; none past the list.
    static std::optional<double> monthAmount(const StatMonthlyData &data, int month);
    // The month cell's text: the percentage variation, empty when a year lacks the month.
    static QString monthCellText(const StatThirdPartyComparativeNN1Item &party, int month);
    // The panel under the pointer on a month cell.
    static QWidget *monthPanel(const StatThirdPartyComparativeNN1Item &party, int month);

protected:
    QString frameTitle() const override;
    QFuture<void> startLoad() override;
    void openFilter() override {}
    void retranslate() override;

private:
    QWidget *buildTables();
    void showReport();

    QString m_thirdPartyType;
    QString m_mode = QStringLiteral("Year");
    std::optional<StatThirdPartyComparativeNN1> m_report;
    std::unique_ptr<ZavoDataListController<StatThirdPartyComparativeNN1Item>> m_yearController;
    std::unique_ptr<ZavoDataListController<StatThirdPartyComparativeNN1Item>> m_monthController;
    ZavoDataList<StatThirdPartyComparativeNN1Item> *m_yearList = nullptr;
    ZavoDataList<StatThirdPartyComparativeNN1Item> *m_monthList = nullptr;
    ZavoShadowContainer *m_inner = nullptr;
    ZavoDropdownButton *m_modeChoice = nullptr;
    QStackedWidget *m_tables = nullptr;
    QStackedWidget *m_content = nullptr;
    QLabel *m_failure = nullptr;
    ZavoElevatedButton *m_retry = nullptr;
};

} // namespace zavo
