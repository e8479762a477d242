/*
 * Declares the screen's whole state next to its widgets. Two lists live side by side, delivery
 * notes to bill and invoices to reissue, each with its own controller, filter map, columns and
 * counter, and m_reissueMode tells which side is in use. Filters and options are held as plain
 * values with public setters and getters, so the screen can be driven without touching a widget.
 * Loads answer through futures, and the signals ready and runFinished mark the ends of the opening
 * requests and of a run.
 */
#pragma once

// The batch screen that bills confirmed delivery notes: the notes are
// filtered and ticked across pages, the invoicing date and the delivery
// options (e-mail, paper on a picked printer, PDF files) chosen, then one run
// creates the invoices and delivers each of them. Its reissue mode lists
// existing invoices and delivers the ticked ones again.
#include "components/data_list/columns/zavo_table_column_config.h"
#include "components/data_list/zavo_data_list.h"
#include "models/common/invoice_information.h"
#include "models/document/document.h"
#include "models/issuing_options.h"
#include "models/sale/sale_header.h"
#include "models/sale/sale_invoice.h"
#include "pages/common/issuing_run/issuing_options_panel.h"
#include "pages/sale/sale_dashboard_view/sale_invoice_issuing.h"
#include "theme/components/pdf/printer_picker.h"

#include <QDateTime>
#include <QWidget>

#include <memory>
#include <optional>

// These types appear here only as pointers, references or return types, so naming them is enough;
// a source that builds a widget or calls noteListParts() needs their full headers.
class QLabel;
class QRadioButton;
class QStackedWidget;

namespace zavo {

class DocumentIssuingRun;
class ZavoBanner;
class ZavoCheckbox;
class ZavoChip;
class ZavoCustomerSelector;
class ZavoDateFormField;
class ZavoElevatedButton;
class ZavoSwitch;
class ZavoTextFormSelector;

namespace batch_edition {
struct Card;
template<class T>
struct TickedListParts;
} // namespace batch_edition

// QWidget has to stay the first base: moc requires the QObject branch to lead when a class has
// several bases.
class SaleInvoiceEditionView
    : public QWidget
    , public IssuingOptionsAccess
{
    Q_OBJECT
public:
    explicit SaleInvoiceEditionView(QWidget *parent = nullptr);
    ~SaleInvoiceEditionView() override;

    // Tests choose printers without the system dialog.
    static void setPrinterPicker(PrinterPicker picker);

    bool reissueMode() const { return m_reissueMode; }
    void setReissueMode(bool on);

    // The ticked records the footer counts and the runs take.
    QList<SaleHeader> countedDeliveryNotes() const;
    // Same role as countedDeliveryNotes() for the reissue side; the two return different record
    // types, so a caller picks one by mode.
    QList<SaleInvoice> countedInvoices() const;
    double footerTotal() const;

    // An empty optional means that no customer is chosen, which is distinct from a customer with
    // an empty code.
    std::optional<QString> customerCode() const { return m_customerCode; }
    void setCustomerCode(const std::optional<QString> &code);
    // Each end is optional on its own, so a period can be open on one side or on both.
    void setDeliveryDates(const std::optional<QDateTime> &from, const std::optional<QDateTime> &to);
    void setInvoiceDates(const std::optional<QDateTime> &from, const std::optional<QDateTime> &to);

    InvoiceGenerationOption dateOption() const { return m_dateOption; }
    void setDateOption(InvoiceGenerationOption option);
    QDateTime specificDate() const { return m_specificDate; }
    void setSpecificDate(const QDateTime &date);

    bool attachDeliveryNotes() const;
    bool printDeliveryNotes() const;
    bool pdfDeliveryNotes() const;
    // Returns a reference to the member: it is valid only while the view lives and shows later
    // changes to the settings.
    const std::optional<Document> &documentSettings() const { return m_document; }
    std::optional<QDate> lastInvoiceDate() const { return m_lastInvoiceDate; }

    void setSendByMail(bool on);
    void setAttachDeliveryNotes(bool on);
    void setPrintDeliveryNotes(bool on);
    void setPdfDeliveryNotes(bool on);

    // The buttons of the screen.
    void selectAll();
    void deselectAll();
    void see();
    void resetFilters();
    void emitInvoices();
    bool isRunning() const { return m_running; }

    ZavoDataList<SaleHeader> *deliveryNoteList() const { return m_noteList; }
    ZavoDataList<SaleInvoice> *invoiceList() const { return m_invoiceList; }
    // The view keeps ownership of both controllers; callers get a plain pointer that must not be
    // deleted or kept beyond the view.
    ZavoDataListController<SaleHeader> *deliveryNoteController() const { return m_notes.get(); }
    ZavoDataListController<SaleInvoice> *invoiceController() const { return m_invoices.get(); }
    ZavoElevatedButton *issueButton() const { return m_issue; }
    ZavoElevatedButton *reissueButton() const { return m_reissue; }
    QLabel *footerLabel() const { return m_footer; }
    ZavoDateFormField *specificDateField() const { return m_specificDateField; }
    ZavoCheckbox *attachBox() const;

signals:
    // Both opening requests have answered.
    void ready();
    void runFinished();

protected:
    bool event(QEvent *event) override;

private:
    void fetchLastInvoiceDate();
    void fetchDocumentConfig();
    void openingAnswered();

    QWidget *buildModeRow();
    QWidget *buildIssueFilters();
    QWidget *buildBillingCard();
    QWidget *buildReissueFilters();
    QWidget *buildNoteListCard();
    QWidget *buildInvoiceListCard();
    QWidget *buildOptions();
    QWidget *buildFooter();
    ZavoCustomerSelector *customerSelector(QWidget *parent, const QString &name);
    void addFilterButtons(const batch_edition::Card &card, const QString &prefix);
    QLabel *addSelectionHeader(const batch_edition::Card &card, const QString &prefix);
    batch_edition::TickedListParts<SaleHeader> noteListParts();
    batch_edition::TickedListParts<SaleInvoice> invoiceListParts();

    // The optional inside the future leaves room to tell a list that could not be read from one
    // that is empty.
    QFuture<std::optional<ZavoList<SaleHeader>>> loadSales(const ZavoFilterMap &filters);
    QFuture<std::optional<ZavoList<SaleInvoice>>> loadInvoiceList(const ZavoFilterMap &filters);
    void onSortDeliveryNotes();
    void onSortInvoices();
    void refresh();

    bool startChecksPass(bool selected);
    void emitNewInvoices();
    void emitReissue();
    void runEnded(bool invoicesMayExist);

    // Screen state.
    bool m_reissueMode = false;
    std::optional<QString> m_customerCode;
    std::optional<QString> m_deliveryRoundCode;
    std::optional<QString> m_billingPeriodCode;
    std::optional<QDateTime> m_deliveryFrom, m_deliveryTo;
    std::optional<QDateTime> m_invoiceFrom, m_invoiceTo;
    // The starting option is the one with a picked date, so invoiceParameters() sends
    // m_specificDate unless the user switches to deliveryDate.
    InvoiceGenerationOption m_dateOption = InvoiceGenerationOption::invoiceDate;
    // Default constructed, hence an invalid date until one is set.
    QDateTime m_specificDate;
    std::optional<Document> m_document;
    std::optional<QDate> m_lastInvoiceDate;
    bool m_running = false; // from the press of the button to the end of the run
    DocumentIssuingRun *m_run = nullptr;
    // Starts at 2, one for each of the two opening requests that ready() waits for; a further
    // opening request would need a higher start value.
    int m_openingLeft = 2;

    ZavoFilterMap m_noteFilters;
    ZavoFilterMap m_invoiceFilters;
    QList<ZavoTableColumnConfig<SaleHeader>> m_noteColumns;
    QList<ZavoTableColumnConfig<SaleInvoice>> m_invoiceColumns;
    // Held by unique_ptr, unlike the widget pointers below, because the controllers belong to this
    // object directly.
    std::unique_ptr<ZavoDataListController<SaleHeader>> m_notes;
    std::unique_ptr<ZavoDataListController<SaleInvoice>> m_invoices;

    QStackedWidget *m_filterStack = nullptr;
    QStackedWidget *m_listStack = nullptr;
    ZavoChip *m_reissueChip = nullptr;
    ZavoSwitch *m_modeSwitch = nullptr;
    ZavoDataList<SaleHeader> *m_noteList = nullptr;
    ZavoDataList<SaleInvoice> *m_invoiceList = nullptr;
    QLabel *m_noteCounter = nullptr;
    QLabel *m_invoiceCounter = nullptr;
    ZavoCustomerSelector *m_issueCustomer = nullptr;
    ZavoCustomerSelector *m_reissueCustomer = nullptr;
    ZavoTextFormSelector *m_round = nullptr;
    ZavoTextFormSelector *m_billingPeriod = nullptr;
    ZavoDateFormField *m_deliveryFromField = nullptr;
    ZavoDateFormField *m_deliveryToField = nullptr;
    ZavoDateFormField *m_invoiceFromField = nullptr;
    ZavoDateFormField *m_invoiceToField = nullptr;
    ZavoDateFormField *m_specificDateField = nullptr;
    QRadioButton *m_deliveryDateRadio = nullptr;
    QRadioButton *m_specificDateRadio = nullptr;
    QLabel *m_footer = nullptr;
    ZavoElevatedButton *m_issue = nullptr;
    ZavoElevatedButton *m_reissue = nullptr;
};

} // namespace zavo
