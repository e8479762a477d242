// The runs of the invoice issuing screen: the start checks, the creation of
// the invoices from the ticked delivery notes, and the delivery of new or
// reissued invoices with their delivery notes.
#include "pages/sale/sale_dashboard_view/sale_invoice_edition_view.h"

#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/invoice_date_rule.h"
#include "l10n/tx.h"
#include "models/sale/sale_requests.h"
#include "services/sale/sale_service.h"

#include <QPointer>

namespace zavo {

struct SaleInvoiceEditionView::Run
{
    LoadingTicket ticket = 0;
    bool reissue = false;
    QList<InvoiceInformation> invoices;
    bool mail = false;
    bool attachNotes = false;
    PrintOption print = PrintOption::noPrint;
    bool printNotes = false;
    PdfOption pdf = PdfOption::noPdf;
    bool pdfNotes = false;
    std::optional<QString> printer;
};

void SaleInvoiceEditionView::emitInvoices()
{
    // One run at a time: a second press while one works sends nothing.
    if (m_running)
        return;
    if (m_reissueMode)
        emitReissue();
    else
        emitNewInvoices();
}

void SaleInvoiceEditionView::emitNewInvoices()
{
    const QList<SaleHeader> notes = countedDeliveryNotes();
    if (notes.isEmpty()) {
        DialogHelper::warning(this,
                              tx("No sale selected.", "Aucune vente sélectionnée."),
                              tx("No selection", "Aucune sélection"));
        return;
    }
    if (m_printOption != PrintOption::noPrint && !m_printer) {
        DialogHelper::warning(this,
                              tx("No printer selected", "Aucune imprimante sélectionnée"),
                              tx("Printer", "Imprimante"));
        return;
    }
    m_running = true;
    refresh();
    QPointer<SaleInvoiceEditionView> self(this);
    const auto stop = [self] {
        if (!self)
            return;
        self->m_running = false;
        self->refresh();
    };
    QFuture<bool> inOrder = m_dateOption == InvoiceGenerationOption::invoiceDate
                                ? InvoiceDateRule::confirmInOrder(
                                    this, ZavoDateTime::fromQDateTime(m_specificDate))
                                : QtFuture::makeReadyFuture(true);
    inOrder.then(this, [self, notes, stop](bool ok) {
        if (!self)
            return;
        if (!ok) {
            stop();
            return;
        }
        DialogHelper::confirm(self.data(),
                              tx("Do you want to issue invoices for %1 selected sale(s)?",
                                 "Voulez-vous émettre les factures pour %1 vente(s) sélectionnée(s) ?")
                                  .arg(notes.size()),
                              tx("Confirm issuance", "Confirmer l'émission"))
            .then(self.data(), [self, notes, stop](std::optional<bool> answer) {
                if (!self)
                    return;
                if (answer != true) {
                    stop();
                    return;
                }
                self->processInvoiceCreation(notes);
            });
    });
}

void SaleInvoiceEditionView::processInvoiceCreation(const QList<SaleHeader> &notes)
{
    auto run = std::make_shared<Run>();
    run->mail = m_sendByMail;
    run->attachNotes = m_attachNotes;
    run->print = m_printOption;
    run->printNotes = m_printNotes;
    run->pdf = m_pdfOption;
    run->pdfNotes = m_pdfNotes;
    run->printer = m_printer;
    run->ticket = DialogHelper::showLoadingDialog(this,
                                                  tx("Invoicing orders...",
                                                     "Facturation des commandes..."));
    QPointer<SaleInvoiceEditionView> self(this);
    SaleService::createSaleInvoice(
        SaleInvoiceIssuing::invoiceParameters(notes, m_dateOption, ZavoDateTime::fromQDateTime(m_specificDate)))
        .then(this, [self, run](const ZavoResponseDTO<QList<InvoiceInformation>> &reply) {
            if (!self)
                return;
            const auto created = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            if (!created || created->isEmpty()) {
                DialogHelper::information(self.data(),
                                          tx("No invoices created.", "Aucune facture créées."),
                                          QStringLiteral("Information"))
                    .then(self.data(), [self, run] {
                        if (self)
                            self->finishRun(run);
                    });
                return;
            }
            run->invoices = *created;
            self->deliver(run);
        });
}

void SaleInvoiceEditionView::emitReissue()
{
    const QList<SaleInvoice> chosen = countedInvoices();
    if (chosen.isEmpty()) {
        DialogHelper::warning(this,
                              tx("No sale selected.", "Aucune vente sélectionnée."),
                              tx("No selection", "Aucune sélection"));
        return;
    }
    if (m_printOption != PrintOption::noPrint && !m_printer) {
        DialogHelper::warning(this,
                              tx("No printer selected", "Aucune imprimante sélectionnée"),
                              tx("Printer", "Imprimante"));
        return;
    }
    m_running = true;
    refresh();
    auto run = std::make_shared<Run>();
    run->reissue = true;
    run->invoices = SaleInvoiceIssuing::informationOf(chosen);
    run->mail = m_sendByMail;
    run->attachNotes = m_attachNotes;
    run->print = m_printOption;
    run->printNotes = m_printNotes;
    run->pdf = m_pdfOption;
    run->pdfNotes = m_pdfNotes;
    run->printer = m_printer;
    run->ticket = DialogHelper::showLoadingDialog(this, QStringLiteral("Réédition des factures…"));
    deliver(run);
}

void SaleInvoiceEditionView::deliver(std::shared_ptr<Run> run)
{
    finishRun(run);
}

void SaleInvoiceEditionView::finishRun(std::shared_ptr<Run> run)
{
    DialogHelper::updateLoadingDialog(tx("Completed", "Terminé"), 1);
    DialogHelper::hideLoadingDialog(run->ticket);
    m_running = false;
    refresh();
    // New invoices take their notes out of the candidates; a reissue changes nothing.
    if (!run->reissue)
        m_notes->reload();
    emit runFinished();
}

} // namespace zavo
