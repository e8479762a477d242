#pragma once

// The state of the supplier-invoice control page and its exchanges with the
// server: the supplier's notes still to invoice, the selection, the preview
// the server makes of it (asked 300 ms after the last change), the edited
// breakdown and VAT lines, the due date and the posting. Late answers are
// dropped: a note list for another supplier or period, a preview for another
// selection, a due date for another invoice date.
#include "helpers/type_ahead.h"
#include "models/arrival/arrival_invoice.h"
#include "models/arrival/arrival_invoice_preview.h"
#include "models/supplier/supplier.h"
#include "models/tax/vat_rate.h"
#include "models/value_list/value_item.h"
#include "pages/arrival/arrival_invoice_control/invoice_control_rules.h"

#include <QDate>
#include <QFuture>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QTimer;
class QWidget;

namespace zavo {

class ArrivalInvoiceControlModel : public QObject
{
    Q_OBJECT
public:
    // What the model asks of the user; the page installs dialogs, tests answer directly.
    struct Prompts
    {
        std::function<QFuture<bool>()> confirmDiscardEdits;
        std::function<QFuture<bool>()> confirmModify;
        std::function<QFuture<bool>()> confirmPosting;
        // A product VAT regime among those ids, or none.
        std::function<QFuture<std::optional<ValueItem>>(const QSet<qint64> &)> productAppliance;
        std::function<QFuture<std::optional<ValueItem>>()> account;
        std::function<void(const QString &)> error;
        std::function<void(const QString &)> warning;
        std::function<void(const QString &)> success;
    };

    // `context` carries the server's error notifications.
    explicit ArrivalInvoiceControlModel(QWidget *context, QObject *parent = nullptr);
    ~ArrivalInvoiceControlModel() override;

    void setPrompts(Prompts prompts) { m_prompts = std::move(prompts); }
    void setPreviewDelay(int milliseconds);

    // ---- filter ----
    const std::optional<Supplier> &supplier() const { return m_supplier; }
    std::optional<QDate> startDate() const { return m_startDate; }
    std::optional<QDate> endDate() const { return m_endDate; }
    QString searchText() const { return m_searchText; }
    bool groupByDueDate() const { return m_groupByDueDate; }
    void setSupplier(const std::optional<Supplier> &supplier);
    void setStartDate(std::optional<QDate> date);
    void setEndDate(std::optional<QDate> date);
    void setSearchText(const QString &text);
    void setGroupByDueDate(bool group);

    // ---- notes and selection ----
    const QList<ArrivalDeliveryNoteToInvoice> &notes() const { return m_notes; }
    QList<ArrivalDeliveryNoteToInvoice> filteredNotes() const;
    QList<ArrivalDeliveryNoteToInvoice> selectedNotes() const;
    const QList<qint64> &selectedIds() const { return m_selectedIds; }
    bool isSelected(qint64 id) const { return m_selectedIds.contains(id); }
    bool loadingNotes() const { return m_loadingNotes; }
    // The last read of the notes failed: the list is unknown, not empty.
    bool notesUnread() const { return m_notesUnread; }
    QFuture<void> loadNotes();
    QFuture<void> toggleNote(qint64 id);
    QFuture<void> toggleGroup(const QList<qint64> &ids);
    QFuture<void> selectAll(bool select);

    // ---- preview and lines ----
    const std::optional<ArrivalInvoicePreview> &preview() const { return m_preview; }
    bool loadingPreview() const { return m_loadingPreview; }
    bool previewPending() const;
    const QList<invoice_control::BreakdownRow> &breakdownRows() const { return m_breakdown; }
    const QList<invoice_control::VatRow> &vatRows() const { return m_vat; }
    const QList<VatRate> &vatRates() const { return m_vatRates; }
    bool editMode() const { return m_editMode; }
    bool breakdownEdited() const;
    bool vatEdited() const;
    bool manuallyModified() const { return breakdownEdited() || vatEdited(); }
    invoice_control::Totals totals() const;
    bool vatBaseMatchesBreakdown() const;
    bool breakdownMatchesTotal() const;
    QSet<int> duplicateVatRows() const;
    QString productApplianceCode(qint64 vatRateId) const;
    QString productApplianceLabel(qint64 vatRateId) const;
    QFuture<bool> loadVatRates();
    QFuture<bool> vatRatesRead();
    QFuture<void> modify();
    void rebuildBreakdownRows();
    void rebuildVatRows();
    // Text edits of a line (no redraw of the lines themselves).
    void setBreakdownAccount(int row, const QString &text);
    void setBreakdownAmount(int row, const QString &text);
    QFuture<void> submitBreakdownAmount(int row);
    void removeBreakdownRow(int row);
    QFuture<void> addBreakdownRow();
    void setVatAccount(int row, const QString &text);
    void setVatBase(int row, const QString &text);
    void setVatAmount(int row, const QString &text);
    void removeVatRow(int row);
    QFuture<void> addVatRow();

    // ---- invoice ----
    QString invoiceNumber() const { return m_invoiceNumber; }
    void setInvoiceNumber(const QString &text);
    QDate invoiceDate() const { return m_invoiceDate; }
    void setInvoiceDate(std::optional<QDate> date);
    std::optional<QDate> dueDate() const { return m_dueDate; }
    void setDueDate(std::optional<QDate> date);
    bool loadingDueDate() const { return m_loadingDueDate; }
    bool posting() const { return m_posting; }
    bool canPost() const;
    // Notes ticked, an invoice number typed or a figure corrected: work
    // that goes only with a posting.
    bool holdsInvoiceInProgress() const;
    QFuture<void> post();
    void reset();

signals:
    // Anything shown changed; the line editors keep their widgets.
    void changed();
    // The lines were replaced, added or removed: their editors are made anew.
    void rowsReset();
    // A line's text was changed by the model (a computed VAT amount).
    void vatRowTextChanged(int row);

private:
    void schedulePreview();
    void loadPreview();
    void clearPreview();
    void recomputeDueDate();
    void replaceRows(QList<invoice_control::BreakdownRow> breakdown,
                     QList<invoice_control::VatRow> vat);
    QFuture<bool> confirmDiscard();
    qint64 thirdPartyAppliance() const;
    QSet<qint64> productAppliancesOfSupplier() const;

    QPointer<QWidget> m_context;
    Prompts m_prompts;
    std::optional<Supplier> m_supplier;
    std::optional<QDate> m_startDate;
    std::optional<QDate> m_endDate;
    QString m_searchText;
    bool m_groupByDueDate = true;
    QList<ArrivalDeliveryNoteToInvoice> m_notes;
    bool m_notesUnread = false;
    QList<qint64> m_selectedIds;
    bool m_loadingNotes = false;
    quint64 m_notesRequest = 0; // the note list answer to apply
    std::optional<ArrivalInvoicePreview> m_preview;
    bool m_loadingPreview = false;
    QTimer *m_previewTimer = nullptr;
    // The keys typed while the preview of a new selection is on its way wait for it.
    TypeAhead::Hold m_previewHold;
    QList<invoice_control::BreakdownRow> m_breakdown;
    QList<invoice_control::VatRow> m_vat;
    QList<VatRate> m_vatRates;
    bool m_editMode = false;
    QString m_invoiceNumber;
    QDate m_invoiceDate;
    std::optional<QDate> m_dueDate;
    bool m_loadingDueDate = false;
    bool m_posting = false;
};

} // namespace zavo
