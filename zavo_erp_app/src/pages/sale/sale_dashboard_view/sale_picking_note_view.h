#pragma once

// "Édition des bons de préparation": the picking notes of the orders of a
// delivery-date range, open or confirmed, never printed or (reprint) already
// printed, sent one by one to one printer in the list's sort order.
#include "components/data_list/columns/zavo_table_column_config.h"
#include "components/data_list/zavo_data_list.h"
#include "models/sale/sale_filters.h"
#include "models/sale/sale_header.h"

#include <QDateTime>
#include <QWidget>

#include <memory>
#include <optional>

namespace zavo {

class ZavoDateFormField;
class ZavoElevatedButton;
class ZavoSwitch;

class SalePickingNoteView : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kDocumentType = QStringLiteral("PICKING_NOTE");
    static constexpr int kPageSize = 7;

    explicit SalePickingNoteView(QWidget *parent = nullptr);
    ~SalePickingNoteView() override;

    static SaleFilter initialFilter();
    // The list's filter: the stored dates, the switches, the current sort.
    void applyFilters();
    // Count, confirmation, order search, printer, notes, summary; ignored
    // while a run is under way.
    void print();

    const SaleFilter &filter() const { return m_filter; }
    bool isRunning() const { return m_running; }
    bool confirmed() const { return m_confirmed; }
    bool reprint() const { return m_reprint; }
    void setConfirmed(bool on);
    void setReprint(bool on);
    void setDeliveryDates(std::optional<QDateTime> from, std::optional<QDateTime> to);
    ZavoDataList<SaleHeader> *list() const { return m_list; }
    ZavoDataListController<SaleHeader> &controller() const { return *m_controller; }
    ZavoElevatedButton *printButton() const { return m_printButton; }
    ZavoElevatedButton *okButton() const { return m_ok; }
    ZavoSwitch *confirmedSwitch() const { return m_confirmedSwitch; }
    ZavoSwitch *reprintSwitch() const { return m_reprintSwitch; }

signals:
    void runFinished();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildFilterRow();
    QList<ZavoDataColumn> headerCells();
    QList<QString> activeStatuses() const;
    SortBy currentSort() const;
    void searchOrders();
    void processPickingNotePrinting(const QList<SaleHeader> &orders);
    void runNotes(const QList<SaleHeader> &orders, const QString &printer);
    void endRun();
    void retranslate();

    SaleFilter m_filter;
    ZavoFilterMap m_filters;
    std::optional<QDateTime> m_from;
    std::optional<QDateTime> m_to;
    bool m_confirmed = false;
    bool m_reprint = false;
    bool m_running = false;
    std::unique_ptr<ZavoDataListController<SaleHeader>> m_controller;
    QList<ZavoTableColumnConfig<SaleHeader>> m_columns;
    ZavoDataList<SaleHeader> *m_list = nullptr;
    ZavoDateFormField *m_fromField = nullptr;
    ZavoDateFormField *m_toField = nullptr;
    ZavoSwitch *m_confirmedSwitch = nullptr;
    ZavoSwitch *m_reprintSwitch = nullptr;
    ZavoElevatedButton *m_ok = nullptr;
    ZavoElevatedButton *m_printButton = nullptr;
};

} // namespace zavo
