#pragma once

// "/arrival/invoice-control": a supplier's invoice recorded against the
// delivery notes it covers. The filter bar chooses the supplier and period,
// section 1 ticks the notes, sections 2 and 3 show (and, once unlocked,
// correct) the accounting breakdown and the VAT the server proposes, section
// 4 takes the supplier's invoice number and dates and posts (Ctrl+Enter).
#include <QFuture>
#include <QWidget>

#include <functional>

class QDate;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace zavo {

class ArrivalInvoiceControlModel;
class ZavoDateFormField;
class ZavoSupplierSelector;
class ZavoTextForm;
struct ArrivalDeliveryNoteToInvoice;

class ArrivalInvoiceControlPage : public QWidget
{
    Q_OBJECT
public:
    explicit ArrivalInvoiceControlPage(QWidget *parent = nullptr);
    ~ArrivalInvoiceControlPage() override;

    ArrivalInvoiceControlModel &model() const { return *m_model; }
    // Every way out asks "Quitter sans sauvegarder ?" while an invoice is in progress.
    QFuture<bool> confirmLeave();

protected:
    bool event(QEvent *event) override;

private:
    // Applies a size taken from the window's scale now and again whenever the
    // window is resized to another scale.
    void keepScaled(std::function<void()> apply);
    void followScale();
    QWidget *buildFilterBar();
    QWidget *buildNotesSection();
    QWidget *buildBreakdownSection();
    QWidget *buildVatSection();
    QWidget *buildInvoiceSection();
    QLabel *scaledTitle(const QString &text, double designWidth);
    void addDeleteButtonRoom(QHBoxLayout *titles);
    QScrollArea *rowsArea(QVBoxLayout *&rows);
    QWidget *noteRow(const ArrivalDeliveryNoteToInvoice &note);
    QWidget *groupRow(const QDate &day, const QList<ArrivalDeliveryNoteToInvoice> &notes);
    void installPrompts();
    void refresh();
    void rebuildNotes();
    void chainNoteRows();
    void rebuildBreakdownRows();
    void rebuildVatRows();
    void chainAccountRows();
    void openOrder(qint64 id);

    ArrivalInvoiceControlModel *m_model = nullptr;
    ZavoSupplierSelector *m_supplier = nullptr;
    ZavoDateFormField *m_start = nullptr;
    ZavoDateFormField *m_end = nullptr;
    ZavoTextForm *m_search = nullptr;
    QPushButton *m_byDueDate = nullptr;
    QPushButton *m_byDeliveryDate = nullptr;
    QPushButton *m_modify = nullptr;
    QLabel *m_notesCount = nullptr;
    QLabel *m_selection = nullptr;
    QPushButton *m_selectAll = nullptr;
    QPushButton *m_unselectAll = nullptr;
    QVBoxLayout *m_noteRows = nullptr;
    QString m_notesShown; // what the note rows were last built from
    QLabel *m_breakdownState = nullptr;
    QPushButton *m_breakdownRecalculate = nullptr;
    QVBoxLayout *m_breakdownRows = nullptr;
    QPushButton *m_addBreakdown = nullptr;
    QLabel *m_breakdownFooter = nullptr;
    QLabel *m_vatState = nullptr;
    QPushButton *m_vatRecalculate = nullptr;
    QVBoxLayout *m_vatRowsLayout = nullptr;
    QLabel *m_vatRegimeTitle = nullptr;
    QPushButton *m_addVat = nullptr;
    QLabel *m_vatFooter = nullptr;
    QLabel *m_internalNumber = nullptr;
    ZavoTextForm *m_invoiceNumber = nullptr;
    ZavoDateFormField *m_invoiceDate = nullptr;
    ZavoDateFormField *m_dueDate = nullptr;
    QLabel *m_countValue = nullptr;
    QLabel *m_excludingValue = nullptr;
    QLabel *m_vatValue = nullptr;
    QLabel *m_includingValue = nullptr;
    QPushButton *m_post = nullptr;
    QWidget *m_noteHeader = nullptr;
    QList<std::function<void()>> m_scaledSizes;
    double m_scaledWidth = 0; // the window width the sizes were last taken for
    // Rows being dropped may still report a focus loss: it is ignored.
    bool m_droppingRows = false;
};

} // namespace zavo
