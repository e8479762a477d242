#pragma once

// Bulk printing of sales documents of one kind: the documents are narrowed by
// filters, ticked (across pages) and sent, one after the other, to one printer.
#include "components/data_list/zavo_data_list.h"
#include "models/sale/sale_filters.h"
#include "models/sale/sale_header.h"
#include "pages/sale/sale_dashboard_view/sale_mass_document_kind.h"

#include <QDateTime>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;

namespace zavo {

class ZavoCustomerSelector;
class ZavoDatePicker;
class ZavoDropdownButton;
class ZavoElevatedButton;
class ZavoTextFormSelector;

class SaleMassDocumentEditionView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 6;

    explicit SaleMassDocumentEditionView(QWidget *parent = nullptr);
    ~SaleMassDocumentEditionView() override;

    SaleMassDocumentKind kind() const { return m_kind; }
    std::optional<QString> status() const { return m_status; }
    SaleEditionPrintState printState() const { return m_printState; }
    const SaleFilter &filter() const { return m_filter; }
    const std::optional<QString> &printer() const { return m_printer; }
    QList<SaleHeader> selection() const;
    bool isPrinting() const { return m_printing; }

    void setKind(SaleMassDocumentKind kind);
    // None: every status of the kind.
    void setStatus(const std::optional<QString> &status);
    void setPrintState(SaleEditionPrintState state);
    void setDeliveryDates(const std::optional<QDateTime> &from, const std::optional<QDateTime> &to);
    void setCustomerCode(const std::optional<QString> &code);
    void setCustomerFamilyCode(const std::optional<QString> &code);
    void setDeliveryRoundCode(const std::optional<QString> &code);
    void setPrinter(const std::optional<QString> &printer);

    void reload();
    void resetFilters();
    void selectAll();
    void deselectAll();
    void selectPrinter();
    void print();

    ZavoDataList<SaleHeader> *list() const { return m_list; }
    ZavoDropdownButton *kindField() const { return m_kindField; }
    ZavoDropdownButton *statusField() const { return m_statusField; }
    ZavoDropdownButton *printStateField() const { return m_printStateField; }
    ZavoElevatedButton *printButton() const { return m_printButton; }
    QLabel *counter() const { return m_counter; }
    QLabel *printerLabel() const { return m_printerLabel; }

signals:
    // After a print run, once its summary is closed and the list reloads.
    void printed(const QStringList &notPrinted);

protected:
    bool event(QEvent *event) override;

private:
    QWidget *buildFilters();
    QWidget *buildListCard();
    QWidget *buildActionBar();
    void buildList();
    QFuture<std::optional<ZavoList<SaleHeader>>> loadSales(const ZavoFilterMap &map);
    void refreshList();
    void refresh();
    void fillStatusEntries();

    SaleMassDocumentKind m_kind = SaleMassDocumentKind::deliveryNote;
    std::optional<QString> m_status;
    SaleEditionPrintState m_printState = SaleEditionPrintState::all;
    SaleFilter m_filter;
    std::optional<QString> m_customerCode;
    std::optional<QString> m_familyCode;
    std::optional<QString> m_roundCode;
    std::optional<QDateTime> m_from;
    std::optional<QDateTime> m_to;
    std::optional<QString> m_printer;
    bool m_printing = false;

    std::unique_ptr<ZavoDataListController<SaleHeader>> m_controller;
    QList<ZavoTableColumnConfig<SaleHeader>> m_columns;
    QWidget *m_listHolder = nullptr;
    ZavoDataList<SaleHeader> *m_list = nullptr;
    ZavoDropdownButton *m_kindField = nullptr;
    ZavoDropdownButton *m_statusField = nullptr;
    ZavoDropdownButton *m_printStateField = nullptr;
    ZavoDatePicker *m_fromField = nullptr;
    ZavoDatePicker *m_toField = nullptr;
    ZavoCustomerSelector *m_customerField = nullptr;
    ZavoTextFormSelector *m_familyField = nullptr;
    ZavoTextFormSelector *m_roundField = nullptr;
    QLabel *m_counter = nullptr;
    QLabel *m_printerLabel = nullptr;
    ZavoElevatedButton *m_printButton = nullptr;
};

} // namespace zavo
