#pragma once

// What left the warehouse by sale, or came in by purchase, over a period,
// grouped by product or by partner: one page built for both sides. The
// filter bar holds the period (the current month at first), the grouping and
// a search that only narrows what is shown (whole groups, never sent). Four
// key figures, the grouped table and two pies follow the shown groups; "PDF"
// and "Excel" ask the server for the whole period and grouping. Only the
// answer of the latest request is shown.
#include "helpers/queued_read.h"
#include "pages/stat/reports/product_history_rules.h"

#include <QWidget>

class QLabel;

namespace zavo {

template<class T>
class ZavoExpansionDataList;
class HistoryHeaderRow;
class HistoryKpiCard;
class ZavoDateFormField;
class ZavoElevatedButton;
class ZavoPieChart;
class ZavoSegmentedChoice;
class ZavoShadowContainer;
class ZavoTextForm;
struct ProductHistorySide;

class ProductHistoryPage : public QWidget
{
    Q_OBJECT
public:
    ~ProductHistoryPage() override;

    const HistoryFilter &filter() const { return m_filter; }
    // The groups of the last answer (none before it and after a failure).
    const QList<HistoryGroup> &groups() const { return m_groups; }
    // The last answer was a failure: the figures show "—" and the table says
    // the history could not be read, never that the period holds nothing.
    bool isUnread() const { return m_unread; }
    // The groups that pass the search, as the table and the pies show them.
    const QList<HistoryGroup> &shownGroups() const { return m_shown; }
    HistoryKeyFigures keyFigures() const { return keyFiguresOf(m_shown); }
    const QString &searchText() const { return m_search; }

    void onStartDateSelected(const std::optional<QDateTime> &date);
    void onEndDateSelected(const std::optional<QDateTime> &date);
    void onGroupingModeChanged(StatHistoryGroupingModeEnum mode);
    void setSearchText(const QString &text);
    void reloadStat();
    void printStatPdf();
    void printStatXlsx();

    int loadsStarted() const { return int(m_latest); }
    int loadsApplied() const { return m_applied; }
    // A request is on its way, or the first one is asked on the next turn
    // (which asks nothing while the period is incomplete).
    bool isLoading() const { return m_waiting || m_firstLoad.pending(); }

    ZavoShadowContainer *frame() const { return m_frame; }
    ZavoElevatedButton *pdfButton() const { return m_pdf; }
    ZavoElevatedButton *excelButton() const { return m_excel; }
    ZavoDateFormField *startField() const { return m_start; }
    ZavoDateFormField *endField() const { return m_end; }
    ZavoSegmentedChoice *groupingChoice() const { return m_grouping; }
    ZavoTextForm *searchField() const { return m_searchField; }
    HistoryHeaderRow *headerRow() const { return m_header; }
    ZavoExpansionDataList<HistoryGroup> *list() const { return m_list; }
    QLabel *emptyMessage() const { return m_empty; }
    // 0 products, 1 lines, 2 partners, 3 amount.
    HistoryKpiCard *keyFigureCard(int index) const { return m_cards.value(index); }
    ZavoPieChart *familyPie() const { return m_familyPie; }
    ZavoPieChart *partnerPie() const { return m_partnerPie; }

    // The ten header labels of the current grouping and language.
    QStringList headerLabels() const;
    // "12 sorties": the line count of a group with the side's noun.
    QString lineCountText(int count) const;

signals:
    // An answer (a history, or nothing after a failure) is now shown.
    void reportApplied();
    // An export's answer has been read; `ok` when a file came back.
    void exportAnswered(bool ok);

protected:
    ProductHistoryPage(const ProductHistorySide &side, QWidget *parent);

    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildFilterBar();
    QWidget *buildLeftPanel();
    QWidget *buildChartsPanel();
    QWidget *buildChartCard(QLabel *&title, ZavoPieChart *&pie);
    void retranslate();
    void showFilter();
    void redraw();
    QString emptyText() const;
    void exportFile(bool spreadsheet);
    // The same groups of one answer, in the same order.
    static bool sameGroups(const QList<HistoryGroup> &a, const QList<HistoryGroup> &b);

    const ProductHistorySide &m_side;
    HistoryFilter m_filter;
    QList<HistoryGroup> m_groups;
    bool m_unread = false;
    QList<HistoryGroup> m_shown;
    QString m_search;
    quint64 m_latest = 0;
    int m_applied = 0;
    bool m_waiting = false;
    bool m_firstLoadScheduled = false;
    QueuedRead m_firstLoad;

    ZavoShadowContainer *m_frame = nullptr;
    ZavoElevatedButton *m_pdf = nullptr;
    ZavoElevatedButton *m_excel = nullptr;
    QLabel *m_periodLabel = nullptr;
    QLabel *m_fromLabel = nullptr;
    QLabel *m_toLabel = nullptr;
    QLabel *m_groupingLabel = nullptr;
    ZavoDateFormField *m_start = nullptr;
    ZavoDateFormField *m_end = nullptr;
    ZavoSegmentedChoice *m_grouping = nullptr;
    ZavoTextForm *m_searchField = nullptr;
    QList<HistoryKpiCard *> m_cards;
    HistoryHeaderRow *m_header = nullptr;
    ZavoExpansionDataList<HistoryGroup> *m_list = nullptr;
    QLabel *m_empty = nullptr;
    QLabel *m_familyTitle = nullptr;
    QLabel *m_partnerTitle = nullptr;
    ZavoPieChart *m_familyPie = nullptr;
    ZavoPieChart *m_partnerPie = nullptr;
};

// "/sale/stat/product/sale_history": outflows by product or by customer.
class ProductSalesHistoryPage : public ProductHistoryPage
{
    Q_OBJECT
public:
    explicit ProductSalesHistoryPage(QWidget *parent = nullptr);
};

// "/arrival/stat/product/arrival_history": arrivals by product or by supplier.
class ProductArrivalsHistoryPage : public ProductHistoryPage
{
    Q_OBJECT
public:
    explicit ProductArrivalsHistoryPage(QWidget *parent = nullptr);
};

} // namespace zavo
