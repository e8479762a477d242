/*
 * Shows a sells report as a body widget wrapped around a column that holds the current list.
 * `showGroups` swaps in a new list and passes the ready flag and pie slices to the body; closing
 * the period dialog reloads the report.
 */
#include "pages/stat/reports/stat_report_parts.h"
#include "pages/stat/reports/stat_sells_pages.h"
#include "widgets/charts/zavo_pie_chart.h"

#include <QVBoxLayout>

namespace zavo {

StatSellsReportPage::StatSellsReportPage(QWidget *parent)
    : StatReportPage(parent)
{
    auto *holder = new QWidget;
    m_listHolder = new QVBoxLayout(holder);
    m_listHolder->setContentsMargins(0, 0, 0, 0);
    m_body = new StatSellsBody(holder);
    setBody(m_body);
}

StatSellsReportPage::~StatSellsReportPage()
{
    delete m_body;
}

void StatSellsReportPage::openFilter()
{
    auto *view = new StatPeriodFilterView(m_filter);
    // The dates chosen count however the dialog is closed.
    showFilterDialog(view, periodDialogSize()).then(this, [this](std::optional<QVariant>) {
        reloadStat();
    });
}

void StatSellsReportPage::showGroups(QWidget *list, bool ready, QList<ZavoPieChartData> slices)
{
    // Deleting the old list also takes it out of `m_listHolder`, so the column holds one list at a
    // time. `list` must be a new widget, not the one already shown.
    delete m_list;
    m_list = list;
    m_listHolder->addWidget(list);
    m_body->setReady(ready);
    m_body->pie()->setData(std::move(slices));
}

} // namespace zavo

#include "moc_stat_sells_pages.cpp"
