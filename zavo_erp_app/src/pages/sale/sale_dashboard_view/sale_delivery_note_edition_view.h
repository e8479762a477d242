#pragma once

// Issuing the delivery notes of confirmed sales in bulk: the confirmed
// documents, narrowed by delivery dates, customer and round and sorted by the
// delivery-note sort, are ticked across pages, then one run mails, prints and
// saves them.
#include "components/data_list/zavo_data_list.h"
#include "models/sale/sale_header.h"
#include "models/sale_batch/delivery_note_sort.h"
#include "pages/common/issuing_run/batch_issuing_view.h"

#include <QDateTime>
#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;

namespace zavo {

class ZavoCustomerSelector;
class ZavoDatePicker;
class ZavoElevatedButton;
class ZavoTextFormSelector;
struct Document;

class SaleDeliveryNoteEditionView : public BatchIssuingView
{
    Q_OBJECT
public:
    explicit SaleDeliveryNoteEditionView(QWidget *parent = nullptr);
    ~SaleDeliveryNoteEditionView() override;

    // The run's member for delivery notes, in the current language.
    static IssuingRunMember deliveryNoteMember();
    // "Total HT" of a document: its total less VAT and deposits.
    static double amountExcludingTax(const SaleHeader &header);
    // The row the list shows for a document; its delivery day is the local day.
    static ZavoDataRow rowOf(const SelectionItem<SaleHeader> &item);

    bool isReady() const { return m_ready; }
    const DeliveryNoteSort &sort() const { return m_sort; }
    QList<SaleHeader> selection() const;
    ZavoDataList<SaleHeader> *list() const { return m_list; }
    ZavoDataListController<SaleHeader> *controller() const { return m_controller.get(); }
    QLabel *counter() const { return m_counter; }
    ZavoDatePicker *dateFrom() const { return m_dateFromPicker; }
    ZavoDatePicker *dateTo() const { return m_dateToPicker; }
    ZavoCustomerSelector *customerField() const { return m_customer; }

    void setDeliveryDates(std::optional<QDateTime> from, std::optional<QDateTime> to);
    void setCustomerCode(const std::optional<QString> &code);
    void setRoundCode(const std::optional<QString> &code);
    void setSort(const DeliveryNoteSort &sort);

    void see();
    void resetFilters();
    void selectAll();
    void deselectAll();
    void editSort();
    // The issue button; completes when the run and the reload are done.
    QFuture<IssuingRunResult> emitDeliveryNotes();

signals:
    void ready();
    void selectionChanged();

private:
    QWidget *buildFilterCard();
    QWidget *buildListCard();
    void createList();
    void loadDefaultSort();
    void applySortToFilters();
    QFuture<std::optional<ZavoList<SaleHeader>>> loadSales(const ZavoFilterMap &filters);
    void refresh() override;
    void reloadList() override;

    ZavoFilterMap m_filters;
    DeliveryNoteSort m_sort;
    bool m_ready = false;
    std::optional<QString> m_customerCode;
    std::optional<QString> m_roundCode;
    std::optional<QDateTime> m_dateFrom, m_dateTo;
    std::unique_ptr<ZavoDataListController<SaleHeader>> m_controller;

    QStackedWidget *m_listArea = nullptr;
    ZavoDataList<SaleHeader> *m_list = nullptr;
    QLabel *m_counter = nullptr;
    ZavoDatePicker *m_dateFromPicker = nullptr;
    ZavoDatePicker *m_dateToPicker = nullptr;
    ZavoCustomerSelector *m_customer = nullptr;
    ZavoTextFormSelector *m_round = nullptr;
    class QLineEdit *m_roundId = nullptr;
};

} // namespace zavo
