#pragma once

// "/sale/remainder-generation": the planned back-orders of sale lines, by
// customer and order. The user narrows them (search on the loaded list,
// delivery dates and planned or abandoned lines on the server), ticks lines on
// any page of the list, then generates their back-orders or abandons them,
// each in one request. The server is asked for every line at once; the list
// pages through what came back, and the ticks stay from page to page and
// through searches until the next load.
#include "components/data_list/zavo_data_list.h"
#include "models/sale/sale_remainder.h"
#include "pages/sale/remainder_generation/remainder_generation_rules.h"

#include <QWidget>

#include <memory>

class QLabel;

namespace zavo {

class ZavoDateFormField;
class ZavoElevatedButton;
class ZavoTextForm;

class SaleRemainderGenerationPage : public QWidget
{
    Q_OBJECT
public:
    using Entry = remainder_generation::RemainderGenerationEntry;
    static constexpr int kPageSize = 10;
    // Page columns of the list (after the kit's check box column).
    enum Column { stateColumn, customerColumn, orderColumn, productColumn, labelColumn,
                  quantityColumn, motifColumn, dateColumn };

    explicit SaleRemainderGenerationPage(QWidget *parent = nullptr);
    ~SaleRemainderGenerationPage() override;

    const RemainderGenerationFilter &filter() const { return m_filter; }
    const QList<RemainderGenerationCustomer> &customers() const { return m_customers; }
    // The customers as the search leaves them.
    QList<RemainderGenerationCustomer> shownCustomers() const;
    // The ticked line ids, in the order they were ticked.
    QList<qint64> selectedIds() const;
    bool isLoading() const { return m_loading; }

    ZavoDataList<Entry> *list() const { return m_list; }
    ZavoDataListController<Entry> &controller() const { return *m_controller; }
    ZavoTextForm *searchField() const { return m_search; }
    ZavoDateFormField *fromField() const { return m_from; }
    ZavoDateFormField *toField() const { return m_to; }
    ZavoElevatedButton *cancelledSwitch() const { return m_cancelledSwitch; }
    ZavoElevatedButton *refreshButton() const { return m_refresh; }
    ZavoElevatedButton *selectAllButton() const { return m_selectAll; }
    ZavoElevatedButton *abandonButton() const { return m_abandon; }
    ZavoElevatedButton *generateButton() const { return m_generate; }
    QLabel *customersCount() const { return m_customersCount; }
    QLabel *linesCount() const { return m_linesCount; }
    QLabel *selectionCount() const { return m_selectionCount; }
    QLabel *emptyText() const { return m_empty; }

    // Asks the server again with the current filter; the ticks are dropped.
    QFuture<void> loadData();
    void setSearchText(const QString &text);
    void toggleCancelled();
    void toggleSelectAll();
    void toggleLine(const Entry &entry);
    void generateSelected();
    void cancelSelected();
    void openOrder(qint64 headerId);

signals:
    void dataLoaded();
    void runFinished();

protected:
    void changeEvent(QEvent *event) override;

private:
    ZavoDataListConfig<Entry> config();
    QList<ZavoDataColumn> columns() const;
    ZavoDataRow rowOf(const SelectionItem<Entry> &item, int index) const;
    QFuture<std::optional<ZavoList<Entry>>> loadPage(const ZavoFilterMap &filters);
    QWidget *buildStats();
    QWidget *buildFilterRow();
    QWidget *buildActions();
    void setDate(bool from, const std::optional<QDateTime> &date);
    void showList();
    void cellClicked(int row, int column);
    QFuture<std::optional<QVariant>> showFailures(const QList<RemainderGenerationResult> &failures);
    void refreshChrome();
    void retranslate();

    RemainderGenerationFilter m_filter;
    QList<RemainderGenerationCustomer> m_customers;
    QList<Entry> m_shown; // the rows the search leaves
    QString m_searchText;
    bool m_loading = false;
    bool m_fetchPending = true;
    bool m_running = false;

    ZavoFilterMap m_filters;
    std::unique_ptr<ZavoDataListController<Entry>> m_controller;
    ZavoDataList<Entry> *m_list = nullptr;
    ZavoTextForm *m_search = nullptr;
    ZavoDateFormField *m_from = nullptr;
    ZavoDateFormField *m_to = nullptr;
    ZavoElevatedButton *m_cancelledSwitch = nullptr;
    ZavoElevatedButton *m_refresh = nullptr;
    ZavoElevatedButton *m_selectAll = nullptr;
    ZavoElevatedButton *m_abandon = nullptr;
    ZavoElevatedButton *m_generate = nullptr;
    QLabel *m_customersTitle = nullptr;
    QLabel *m_linesTitle = nullptr;
    QLabel *m_selectionTitle = nullptr;
    QLabel *m_customersCount = nullptr;
    QLabel *m_linesCount = nullptr;
    QLabel *m_selectionCount = nullptr;
    QLabel *m_empty = nullptr;
};

} // namespace zavo
