#pragma once

// The two sales reports of a period (both bounds open at first): sales per
// customer family and, inside each, per customer with a total row; sales per
// product category and, inside each, per product. Each shows one pie slice
// per group. Closing the period dialog, however, always reloads.
#include "models/common/zavo_pie_chart_data.h"
#include "models/statistic/stat_sells_reports.h"
#include "pages/stat/reports/stat_report_filters.h"
#include "pages/stat/reports/stat_report_page.h"

#include <optional>

class QVBoxLayout;

namespace zavo {

template<class T>
class ZavoDataList;
template<class T>
class ZavoExpansionDataList;
class StatSellsBody;

class StatSellsReportPage : public StatReportPage
{
    Q_OBJECT
public:
    const StatPeriodFilter &filter() const { return m_filter; }
    StatSellsBody *body() const { return m_body; }

protected:
    explicit StatSellsReportPage(QWidget *parent = nullptr);
    ~StatSellsReportPage() override;

    void openFilter() override;
    // The list part shows `list` (the previous one is deleted); the pie shows `slices`.
    void showGroups(QWidget *list, bool ready, QList<ZavoPieChartData> slices);

    StatPeriodFilter m_filter;

private:
    StatSellsBody *m_body = nullptr;
    QVBoxLayout *m_listHolder = nullptr;
    QWidget *m_list = nullptr;
};

class CustomerSellsByFamilyPage : public StatSellsReportPage
{
    Q_OBJECT
public:
    explicit CustomerSellsByFamilyPage(QWidget *parent = nullptr);

    const std::optional<StatCustomerSellsByFamily> &report() const { return m_report; }
    ZavoDataList<StatCustomerSellsByFamilyItem> *list() const { return m_familyList; }

    static QList<ZavoPieChartData> familySlices(const StatCustomerSellsByFamily &report);

protected:
    QString frameTitle() const override;
    QFuture<void> startLoad() override;
    void retranslate() override;

private:
    void showReport();

    std::optional<StatCustomerSellsByFamily> m_report;
    ZavoDataList<StatCustomerSellsByFamilyItem> *m_familyList = nullptr;
};

class ProductSellsByCategoryPage : public StatSellsReportPage
{
    Q_OBJECT
public:
    explicit ProductSellsByCategoryPage(QWidget *parent = nullptr);

    const std::optional<StatProductSellsByCategory> &report() const { return m_report; }
    ZavoExpansionDataList<StatProductSellsByCategoryItem> *list() const { return m_categoryList; }

    static QList<ZavoPieChartData> categorySlices(const StatProductSellsByCategory &report);

protected:
    QString frameTitle() const override;
    QFuture<void> startLoad() override;
    void retranslate() override;

private:
    void showReport();

    std::optional<StatProductSellsByCategory> m_report;
    ZavoExpansionDataList<StatProductSellsByCategoryItem> *m_categoryList = nullptr;
};

} // namespace zavo
