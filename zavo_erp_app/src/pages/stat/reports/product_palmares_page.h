#pragma once

// The best-selling products: the server's first N (15 at first) in a list,
// one column per product, and two pies over the same products, by category
// and by product type.
#include "models/common/zavo_pie_chart_data.h"
#include "models/statistic/stat_product_palmares.h"
#include "pages/stat/reports/stat_report_filters.h"
#include "pages/stat/reports/stat_report_page.h"

#include <memory>
#include <optional>

namespace zavo {

template<class T>
class ZavoDataList;
template<class T>
class ZavoDataListController;
class StatRankingBody;

class ProductPalmaresPage : public StatReportPage
{
    Q_OBJECT
public:
    explicit ProductPalmaresPage(QWidget *parent = nullptr);
    ~ProductPalmaresPage() override;

    const ProductPalmaresFilter &filter() const { return m_filter; }
    const std::optional<StatProductPalmares> &report() const { return m_report; }
    StatRankingBody *body() const { return m_body; }
    ZavoDataList<StatProductPalmaresItem> *list() const { return m_list; }

    // The pies' slices, in the order their names first appear in the ranking.
    static QList<ZavoPieChartData> slicesByCategory(const QList<StatProductPalmaresItem> &products);
    static QList<ZavoPieChartData> slicesByType(const QList<StatProductPalmaresItem> &products);
    // "1234.50 €".
    static QString amountText(double amount);

protected:
    QString frameTitle() const override;
    QFuture<void> startLoad() override;
    void openFilter() override;
    void retranslate() override;

private:
    void showReport();

    ProductPalmaresFilter m_filter;
    std::optional<StatProductPalmares> m_report;
    std::unique_ptr<ZavoDataListController<StatProductPalmaresItem>> m_controller;
    ZavoDataList<StatProductPalmaresItem> *m_list = nullptr;
    StatRankingBody *m_body = nullptr;
};

} // namespace zavo
