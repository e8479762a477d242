#pragma once

// The customers ("C") or suppliers ("S") with the largest revenue excluding
// tax: the server's first N (15 at first) in a list and a column chart, and
// its two breakdowns, by family and by delivery round, in framed pies. The
// kit's loader stands alone until the first answer; from then on the frame
// and its buttons stay, a failed load included, so a new count can be tried.
#include "models/statistic/stat_third_party_reports.h"
#include "pages/stat/reports/stat_report_filters.h"
#include "pages/stat/reports/stat_report_page.h"

#include <memory>
#include <optional>

class QStackedLayout;

namespace zavo {

template<class T>
class ZavoDataList;
template<class T>
class ZavoDataListController;
class StatLoaderSwitch;
class StatRankingBody;

class ThirdPartyPalmaresPage : public StatReportPage
{
    Q_OBJECT
public:
    explicit ThirdPartyPalmaresPage(QString thirdPartyType, QWidget *parent = nullptr);
    ~ThirdPartyPalmaresPage() override;

    const QString &thirdPartyType() const { return m_thirdPartyType; }
    const ThirdPartyPalmaresFilter &filter() const { return m_filter; }
    const std::optional<StatThirdPartyPalmares> &report() const { return m_report; }
    StatRankingBody *body() const { return m_body; }
    ZavoDataList<StatThirdPartyPalmaresItem> *list() const { return m_list; }
    // True while the page waits for its first answer, with nothing but the loader.
    bool showsStartLoader() const;

    // "Client" / "Customer", "Fournisseur" / "Supplier", "N/A" for any other kind.
    static QString kindLabel(const QString &thirdPartyType);
    // The shortest text reading back as `amount`, always with a decimal: "1500.0".
    static QString revenueText(double amount);

protected:
    QString frameTitle() const override;
    QFuture<void> startLoad() override;
    void openFilter() override;
    void retranslate() override;

private:
    void showReport();

    QString m_thirdPartyType;
    ThirdPartyPalmaresFilter m_filter;
    std::optional<StatThirdPartyPalmares> m_report;
    std::unique_ptr<ZavoDataListController<StatThirdPartyPalmaresItem>> m_controller;
    ZavoDataList<StatThirdPartyPalmaresItem> *m_list = nullptr;
    StatRankingBody *m_body = nullptr;
    StatLoaderSwitch *m_start = nullptr;
};

} // namespace zavo
