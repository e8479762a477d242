/*
 * Lists sales as printable rows and prints the current one or all the checked ones. reload fills
 * the printer box and the list, storing a PrintableDocument in each row; both print methods read
 * it back through documentOf and get the file through requestFile. printCurrent sends the job to
 * the backend itself and emits printed, while printChecked leaves the loop to MassPrintHelper and
 * shows only the names that failed. Continuations run with the page as context and check a
 * QPointer before touching its widgets.
 */
#include "pages/test/print_test_page_documents.h"

#include "components/zavo_loader.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/mass_print_helper.h"
#include "l10n/tx.h"
#include "models/sale/sale_filters.h"
#include "printing/printer_backend.h"
#include "services/print/print_service.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// What a row prints: the sale's own document, or its invoice once invoiced.
struct PrintableDocument
{
    QString number;
    QString status;
    qint64 saleId = 0;
    // When set, it outweighs the status in both the row's label and the file requested.
    std::optional<qint64> invoiceId;
};

// The whole document travels with its row under this role, so no separate list has to be kept in
// step with the widget.
constexpr int kDocumentRole = Qt::UserRole + 1;

PrintableDocument documentOf(const QListWidgetItem *item)
{
    // The item must not be null. A row without this data would give a default document, with sale
    // id 0.
    return item->data(kDocumentRole).value<PrintableDocument>();
}

QFuture<ZavoResponseDTO<FileResponse>> requestFile(const PrintableDocument &document)
{
    // The invoice is tested before the status: a sale with status "C" and an invoice id prints its
    // invoice, not its delivery note. Without an invoice id, a status other than "Q" or "C" falls
    // through to the order.
    if (document.invoiceId)
        return PrintService::printSaleInvoice(*document.invoiceId);
    if (document.status == QLatin1String("Q"))
        return PrintService::printSaleQuote(document.saleId);
    if (document.status == QLatin1String("C"))
        return PrintService::printSaleDeliveryNote(document.saleId);
    return PrintService::printSaleOrder(document.saleId);
}

QString statusText(const QString &status)
{
    if (status == QLatin1String("Q"))
        return tx("Quote", "Devis");
    if (status == QLatin1String("C"))
        return tx("Delivery note", "Bon de livraison");
    if (status == QLatin1String("F"))
        return tx("Invoice", "Facture");
    return tx("Order", "Commande");
}

} // namespace

} // namespace zavo

// The macro specialises a Qt template and has to stand at global scope, which is why the namespace
// is closed before it and reopened after.
Q_DECLARE_METATYPE(zavo::PrintableDocument)

namespace zavo {

DocumentPrintTestPage::DocumentPrintTestPage(QWidget *parent)
    : QWidget(parent)
    , m_printers(new QComboBox(this))
    , m_documents(new QListWidget(this))
    , m_print(new ZavoElevatedButton(tx("Print", "Imprimer"), this))
    , m_printChecked(
          new ZavoElevatedButton(tx("Print the checked documents", "Imprimer les documents cochés"),
                                 this))
    , m_status(new QLabel(this))
    , m_loader(new ZavoLoader(this))
{
    setObjectName(QStringLiteral("DocumentPrintTestPage"));
    m_printers->setObjectName(QStringLiteral("printerBox"));
    m_documents->setObjectName(QStringLiteral("documentList"));
    m_status->setObjectName(QStringLiteral("printStatus"));

    auto *column = new QVBoxLayout(this);
    auto *title = new QLabel(tx("Printing documents", "Impression de documents"), this);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    column->addWidget(title);
    auto *printerRow = new QHBoxLayout;
    printerRow->addWidget(new QLabel(tx("Printer", "Imprimante"), this));
    printerRow->addWidget(m_printers, 1);
    column->addLayout(printerRow);
    column->addWidget(m_documents, 1);
    column->addWidget(m_loader, 0, Qt::AlignCenter);
    m_loader->hide();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_print);
    buttons->addWidget(m_printChecked);
    buttons->addStretch();
    column->addLayout(buttons);
    column->addWidget(m_status);

    connect(m_print, &QAbstractButton::clicked, this, &DocumentPrintTestPage::printCurrent);
    connect(m_printChecked, &QAbstractButton::clicked, this, &DocumentPrintTestPage::printChecked);
    // Loading waits for the event loop, so whoever creates the page can connect to documentsLoaded
    // before the first load ends.
    QTimer::singleShot(0, this, &DocumentPrintTestPage::reload);
}

void DocumentPrintTestPage::reload()
{
    // Read before the box is cleared, so that a reload keeps the user's printer.
    const QString current = m_printers->currentText();
    m_printers->clear();
    m_printers->addItems(PrinterBackend::instance().printerNames());
    // The earlier printer wins if it is still installed, then the default one. With neither, the
    // box stays on its first entry, which Qt selects when items are added to an empty box.
    if (!current.isEmpty() && m_printers->findText(current) >= 0)
        m_printers->setCurrentText(current);
    else if (const auto preferred = PrinterBackend::instance().defaultPrinterName())
        m_printers->setCurrentText(*preferred);

    SaleFilter filter;
    filter.page = 1;
    m_loader->show();
    QPointer<DocumentPrintTestPage> self(this);
    SaleService::getSales(filter)
        .then(this,
              [self](const ZavoResponseDTO<ZavoList<SaleHeader>> &answer) {
                  // readResponse gives a future of its own; unwrap flattens the nesting, so the
                  // next step receives the optional list directly.
                  return ApiHelpers::readResponse(answer, self, false, true);
              })
        .unwrap()
        .then(this, [self](const std::optional<ZavoList<SaleHeader>> &sales) {
            if (!self)
                return;
            self->m_loader->hide();
            self->m_documents->clear();
            // Several sales can share one invoice. If sales 1 and 2 both carry invoice 7, only
            // sale 1 gets a row, under its own number; sales without an invoice are never merged.
            QSet<qint64> invoices;
            // A failed read counts as an empty list: the old rows are gone, none replace them, and
            // documentsLoaded is still emitted.
            for (const SaleHeader &sale : sales ? sales->dataList : QList<SaleHeader>()) {
                PrintableDocument document{sale.header, sale.status, sale.id, sale.invoiceId};
                if (document.invoiceId && invoices.contains(*document.invoiceId))
                    continue; // one row per invoice
                if (document.invoiceId)
                    invoices.insert(*document.invoiceId);
                const QString kind = statusText(document.invoiceId ? QStringLiteral("F")
                                                                   : document.status);
                // The call with three arguments fills the places in one pass, so a "%1" inside a
                // customer's name is kept as text.
                auto *item = new QListWidgetItem(QStringLiteral("%1 — %2 — %3")
                                                     .arg(document.number,
                                                          kind,
                                                          sale.customerCompanyName.value_or(
                                                              QString())),
                                                 self->m_documents);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                // The flag alone draws no check box; the item needs a check state as well.
                item->setCheckState(Qt::Unchecked);
                item->setData(kDocumentRole, QVariant::fromValue(document));
            }
            if (self->m_documents->count() > 0)
                self->m_documents->setCurrentRow(0);
            emit self->documentsLoaded();
        });
}

std::optional<QString> DocumentPrintTestPage::chosenPrinter() const
{
    // An empty box has index -1, which becomes an empty optional rather than an empty printer
    // name.
    if (m_printers->currentIndex() < 0)
        return std::nullopt;
    return m_printers->currentText();
}

void DocumentPrintTestPage::printCurrent()
{
    QListWidgetItem *item = m_documents->currentItem();
    const auto printer = chosenPrinter();
    if (!item || !printer)
        return;
    const PrintableDocument document = documentOf(item);
    QPointer<DocumentPrintTestPage> self(this);
    // The one way out for success and failure: status line, notification, then the printed signal.
    // The number is captured by value because the local document is gone by the time this runs;
    // the reason appears only in the notification.
    const auto report = [self, number = document.number](bool ok, const QString &why) {
        if (!self)
            return;
        self->m_status->setText(
            ok ? tx("%1 sent to the printer", "%1 envoyé à l'imprimante").arg(number)
               : tx("%1 not printed", "%1 non imprimé").arg(number));
        if (ok)
            DialogHelper::showNotification(self, self->m_status->text(), ToastKind::success);
        else
            DialogHelper::showNotification(self, self->m_status->text(), ToastKind::error, why);
        emit self->printed(ok);
    };
    requestFile(document)
        .then(this,
              [self](const ZavoResponseDTO<FileResponse> &answer) {
                  return ApiHelpers::readResponse(answer, self, false, true);
              })
        .unwrap()
        .then(this, [this, printer = *printer, report](const std::optional<FileResponse> &file) {
            // A refused request and a file without content are handled alike, and nothing reaches
            // the printer.
            if (!file || file->content.isEmpty()) {
                report(false,
                       tx("The server made no document", "Le serveur n'a fait aucun document"));
                return;
            }
            PrintJob job;
            job.printerName = printer;
            job.jobName = file->filename.isEmpty() ? QStringLiteral("document.pdf")
                                                   : file->filename;
            job.document = file->content;
            job.pageLayout = PrinterBackend::a4Layout();
            // The continuation takes the future, not its value, so that it also runs after a
            // failed print and can report why.
            PrinterBackend::instance().print(job).then(this, [report](QFuture<void> sent) {
                try {
                    sent.waitForFinished();
                } catch (const std::exception &e) {
                    report(false, QString::fromUtf8(e.what()));
                    // Without this return a failure would be reported a second time, as a success.
                    return;
                }
                report(true, QString());
            });
        });
}

void DocumentPrintTestPage::printChecked()
{
    QList<PrintableDocument> documents;
    // The checked documents are copied out first, so a reload that clears the rows does not
    // disturb a run under way.
    for (int i = 0; i < m_documents->count(); ++i)
        if (m_documents->item(i)->checkState() == Qt::Checked)
            documents.append(documentOf(m_documents->item(i)));
    QPointer<DocumentPrintTestPage> self(this);
    MassPrintHelper::printDocuments<PrintableDocument>(
        this,
        [](const PrintableDocument &document) {
            // Notifications off: a refused request is counted, not shown.
            return requestFile(document).then([](const ZavoResponseDTO<FileResponse> &answer) {
                // An answer with an error becomes an empty optional, whatever response it carries.
                return answer.error ? std::optional<FileResponse>() : answer.response;
            });
        },
        documents,
        [](const PrintableDocument &document) { return document.number; },
        chosenPrinter())
        .then(this, [self](QFuture<QStringList> done) {
            if (!self)
                return;
            try {
                // result() rethrows a failure of the whole run, whose text then replaces the list
                // of names in the status line.
                const QStringList notPrinted = done.result();
                self->m_status->setText(
                    notPrinted.isEmpty()
                        ? tx("Every document was printed", "Tous les documents sont imprimés")
                        : tx("Not printed: ", "Non imprimés : ") + notPrinted.join(", "));
            } catch (const std::exception &e) {
                self->m_status->setText(QString::fromUtf8(e.what()));
            }
        });
}

} // namespace zavo

#include "moc_print_test_page_documents.cpp"
