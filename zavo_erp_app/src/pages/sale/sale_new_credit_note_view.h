#pragma once
// The dialog content that creates a customer credit note, either blank (the
// user picks the customer; the created credit note is handed back to open it)
// or from the sale being edited, crediting all its lines ("Avoir total") or
// the ticked ones ("Avoir partiel"); the latter reports the new number and
// hands nothing back.
#include "models/sale/sale_detail.h"
#include "models/sale/sale_header.h"
#include "models/sale/sale_requests.h"
#include "models/value_list/value_item.h"
#include "pages/document_editor/credit_note_form.h"

#include <QFuture>
#include <QWidget>

#include <memory>
#include <optional>

class QRadioButton;
class QStackedWidget;

namespace zavo {

class SaleCreditNoteScopeButton;
class ZavoCustomerSelector;
class ZavoDateFormField;
class ZavoElevatedButton;
class ZavoTextFormSelector;
template<class T>
class ZavoDataList;
template<class T>
class ZavoDataListController;

class SaleNewCreditNoteView
    : public QWidget
    , public credit_note_form::Fields
{
    Q_OBJECT
public:
    explicit SaleNewCreditNoteView(std::optional<qint64> sourceId = std::nullopt,
                                   QWidget *parent = nullptr);
    ~SaleNewCreditNoteView() override;

    // From a sale: under the header "Faire un avoir"; ends when the dialog closes.
    static QFuture<void> showFromSale(QWidget *context, qint64 sourceId);
    // Blank: under "New credit note"; the created credit note, or none.
    static QFuture<std::optional<SaleHeader>> showBlank(QWidget *context);

    bool fromDocument() const { return m_sourceId.has_value(); }
    bool isPartial() const { return m_partial; }
    bool isSending() const { return m_sending; }
    bool canConfirm() const;
    // The bodies "Valider" sends in each mode.
    SaleCreditNoteCreate blankBody() const;
    SaleNewCreditNoteFromSale fromSaleBody() const;

    // Form entries, as the controls report them.
    void setCustomerId(std::optional<qint64> id);
    void setPartial(bool partial);

    ZavoCustomerSelector *customerSelector() const { return m_customer; }
    QWidget *totalScopeButton() const;
    QWidget *partialScopeButton() const;
    ZavoDataList<SaleDetail> *lineList() const { return m_lines; }
    ZavoDataListController<SaleDetail> *lineController() const { return m_controller.get(); }

    void onConfirm();

private:
    QWidget *buildForm();
    QWidget *buildScopeToggle();
    void showLinePanel(bool shown);
    void refresh() override;
    void formBack();

    std::optional<qint64> m_sourceId;
    std::optional<qint64> m_customerId;
    bool m_sending = false;
    bool m_partial = false;
    std::unique_ptr<ZavoDataListController<SaleDetail>> m_controller;

    QStackedWidget *m_pages = nullptr; // form (and lines), loader
    QWidget *m_formPage = nullptr;
    QWidget *m_form = nullptr;
    QWidget *m_divider = nullptr;
    QWidget *m_panelSlot = nullptr;
    ZavoCustomerSelector *m_customer = nullptr;
    SaleCreditNoteScopeButton *m_total = nullptr;
    SaleCreditNoteScopeButton *m_partialButton = nullptr;
    ZavoDataList<SaleDetail> *m_lines = nullptr;
};

} // namespace zavo
