// The sale editor's document actions: the "Actions" menu and what each entry
// does (status changes, invoicing, duplication, change of customer, credit
// notes, re-posting, history and mail). Each request runs under the loading
// overlay, which is released on every road.
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/sale/sale_detail_view/supply_input_grid/sale_supply_input_grid_view.h"

#include "pages/sale/sale_detail_view/fast_grid_view/sale_fast_grid_view.h"

#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/invoice_date_rule.h"
#include "l10n/tx.h"
#include "models/mail/mail_view_parameters.h"
#include "models/module/module_code.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "pages/document_editor/document_action_replies.h"
#include "pages/document_editor/document_actions.h"
#include "pages/sale/sale_detail_view/change_customer/sale_change_customer_view.h"
#include "pages/sale/sale_detail_view/print/sale_document_printing.h"
#include "pages/sale/sale_detail_view/product_view/sale_product_view.h"
#include "pages/sale/sale_detail_view/synthesis/sale_synthesis_view.h"
#include "pages/sale/sale_new_credit_note_view.h"
#include "services/audit/audit_service.h"
#include "services/customer/customer_service.h"
#include "services/sale/sale_service.h"
#include "theme/components/action_menu.h"
#include "theme/components/zavo_elevated_button.h"

#include <QPromise>
#include <QStringList>

#include <memory>

namespace zavo {

namespace sale_actions_detail {

// A promise whose future the caller returns at once.
template<class T>
std::shared_ptr<QPromise<T>> startedPromise()
{
    // QPromise can only be moved, while the callbacks here are copied, so they share one through a
    // pointer. A road that drops the last copy without calling finish() leaves the future
    // cancelled, and its plain continuations do not run.
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    return promise;
}

} // namespace sale_actions_detail

using DocumentActions::answerOf;
using sale_actions_detail::startedPromise;

// Without a document the menu is empty. Otherwise the entries depend on the document itself and on
// whether the customs module is active.
QList<SaleDocumentAction> SaleDetailPage::availableActions() const
{
    if (!m_provider.object())
        return {};
    return SaleDocumentActions::available(*m_provider.object(),
                                          m_context.modules().isActive(ModuleCode::customs));
}

void SaleDetailPage::showActions()
{
    QList<ActionItem> items;
    for (const SaleDocumentAction action : availableActions()) {
        ActionItem item;
        item.title = SaleDocumentActions::title(action);
        item.description = SaleDocumentActions::description(action);
        // runMenuEntry is told whether the action reads the document again, because such a read
        // replaces header edits that are not yet saved. The action is captured by value, as the
        // loop variable is gone when the user clicks.
        item.action = [this, action] {
            runMenuEntry(SaleDocumentActions::rereadsDocument(action), [this, action] { runAction(action); });
        };
        items.append(item);
    }
    DocumentActions::showMenu(m_actions, items, QStringLiteral("saleDetailActionMenu"));
}

// The returned futures are dropped: a menu entry starts its work and nothing here waits for it.
// The switch has no default, so a compiler that checks enum switches can point out an action added
// without a case.
void SaleDetailPage::runAction(SaleDocumentAction action)
{
    using A = SaleDocumentAction;
    switch (action) {
    case A::creditNote: createCreditNoteFromSale(); break;
    case A::quoteToOrder: transformQuoteToSaleOrder(); break;
    case A::invoice: invoiceSale(); break;
    case A::confirm: confirmSale(); break;
    // The letter overrides the document's own status, so an order can, for example, be printed
    // with the quote form.
    case A::printDeliveryNote: printPdf(QStringLiteral("C")); break;
    case A::printOrderNote: printPdf(QStringLiteral("O")); break;
    case A::printQuote: printPdf(QStringLiteral("Q")); break;
    case A::mail: sendMail(); break;
    case A::printDsa: SaleDocumentPrinting::printDSA(this, m_provider); break;
    case A::printPickingNote: printPickingNote(); break;
    case A::printProforma: SaleDocumentPrinting::printProforma(this, m_provider); break;
    case A::duplicate: duplicateSale(); break;
    case A::changeCustomer: changeCustomer(); break;
    case A::deposits: manageHeaderDeposits(); break;
    case A::packagings: manageHeaderPackagings(); break;
    case A::costs: manageHeaderCosts(); break;
    case A::reventilate: reventilateSale(); break;
    case A::history: showSaleAudit(); break;
    }
}

// Which line views exist depends on the line-entry mode, so each pointer is tested before use. The
// summary is refreshed last because its figures follow from the lines.
void SaleDetailPage::reloadLineViews()
{
    if (m_lines)
        m_lines->reloadLines();
    if (m_fastGrid)
        m_fastGrid->reloadLines();
    if (m_supplyGrid)
        m_supplyGrid->reloadLines();
    reloadShownSynthesis();
}

// ---- status changes --------------------------------------------------------

QFuture<void> SaleDetailPage::transformQuoteToSaleOrder()
{
    if (!m_provider.object())
        return QtFuture::makeReadyFuture();
    // The id is copied and the page is held through a QPointer because both callbacks run later,
    // when the page may have been closed. The request itself needs only the id.
    const qint64 id = m_headerId;
    QPointer<SaleDetailPage> self(this);
    return DocumentActions::convertQuote(
        this,
        [id, self] { return DocumentActions::accepted(SaleService::transformQuoteToSaleOrder(id), self.data()); },
        [self]() -> QFuture<void> {
            if (!self)
                return QtFuture::makeReadyFuture();
            // The line views are reloaded after the header read has completed, so they work from
            // the converted order and not from the old quote.
            return self->reloadSale().then([self] {
                if (self)
                    self->reloadLineViews();
            });
        });
}

// Describes the move as data and leaves the sequence to DocumentActions::run: the request, the
// re-read, the work that follows and the message.
QFuture<void> SaleDetailPage::confirmSale()
{
    if (!m_provider.object())
        return QtFuture::makeReadyFuture();
    const qint64 id = m_headerId;
    QPointer<SaleDetailPage> self(this);
    DocumentActions::StatusMove move;
    move.request = [id] { return SaleService::confirmSale(id); };
    // The document is re-read whether or not the server confirmed it.
    move.reload = DocumentActions::reloading(this, &SaleDetailPage::reloadSale);
    // A refused confirmation can mean that the document changed on the server in the meantime, so
    // the page is refreshed in that case too.
    move.reloadAfterFailure = true;
    move.afterDone = [self] {
        if (self)
            self->reloadLineViews();
    };
    move.success = DocumentActions::Message{tx("The order has been successfully confirmed.",
                                               "La commande à été confirmée avec succès."),
                                            QStringLiteral("Confirmation")};
    // The empty continuation only discards the server's reply, which turns the result into the
    // QFuture<void> that callers expect.
    return DocumentActions::run(this, move).then([](const std::optional<ZavoResponseDTO<bool>> &) {});
}

// ---- invoicing -------------------------------------------------------------

QFuture<std::optional<ZavoDateTime>> SaleDetailPage::chooseInvoiceDate()
{
    QPointer<SaleDetailPage> self(this);
    // Closed without a date: nothing is billed.
    return DocumentActions::chooseDate(this, tx("Billing", "Facturation"), tx("Invoicing date", "Date de facturation"))
        .then([self](std::optional<QDateTime> date) -> QFuture<std::optional<ZavoDateTime>> {
            if (!date)
                return QtFuture::makeReadyFuture(std::optional<ZavoDateTime>());
            const ZavoDateTime invoiceDate = ZavoDateTime::fromQDateTime(*date);
            return InvoiceDateRule::confirmInOrder(self.data(), invoiceDate)
                .then([invoiceDate](bool inOrder) -> std::optional<ZavoDateTime> {
                    if (!inOrder)
                        return std::nullopt;
                    return invoiceDate;
                });
        })
        .unwrap();
}

// Each road ends in one call to answer, which stores the result and finishes the promise. Both
// invoiceSale and the printing variant can therefore tell "billed" from "nothing billed" by
// testing the optional alone.
QFuture<std::optional<QList<InvoiceInformation>>> SaleDetailPage::billSale()
{
    using Billed = std::optional<QList<InvoiceInformation>>;
    if (!m_provider.object())
        return QtFuture::makeReadyFuture(Billed());
    auto promise = startedPromise<Billed>();
    const auto answer = [promise](Billed billed) {
        promise->addResult(std::move(billed));
        promise->finish();
    };
    // A copy, because the date dialog stays open for as long as the user likes and the notifier's
    // document may be replaced meanwhile.
    const SaleHeader header = *m_provider.object();
    QPointer<SaleDetailPage> self(this);
    chooseInvoiceDate().then(this, [self, answer, header](std::optional<ZavoDateTime> date) {
        if (!self || !date) {
            answer(std::nullopt);
            return;
        }
        SaleInvoiceParameters parameters;
        // Only this delivery note goes into the request, although the parameter takes a list. A
        // missing customer code is sent as an empty string.
        parameters.deliveryNotesIds = {header.id};
        parameters.invoiceDate = *date;
        parameters.customerCode = header.customerCode.value_or(QString());
        // The ticket is passed along by value, so the overlay can be released even when the page
        // it was opened for is gone.
        const LoadingTicket ticket = DialogHelper::showLoadingDialog(self.data());
        SaleService::createSaleInvoice(parameters)
            .then([self, answer, ticket](const ZavoResponseDTO<QList<InvoiceInformation>> &reply) {
                auto invoices = DocumentActions::madeOf(reply, self.data());
                // No invoice made is no billing, though the server said nothing.
                if (invoices && invoices->isEmpty()) {
                    tellChangeNotMade(self.data());
                    // Turning the empty list into none sends it down the same road as a refusal,
                    // so no caller announces a billing without invoice numbers.
                    invoices.reset();
                }
                if (!self || !invoices) {
                    DialogHelper::hideLoadingDialog(ticket);
                    answer(std::nullopt);
                    return;
                }
                // The overlay stays up during the re-read, which keeps the user from acting on a
                // document still shown as not invoiced. If the page closes meanwhile the answer is
                // none, even though the invoices were made.
                self->reloadSale().then([self, answer, ticket, invoices] {
                    DialogHelper::hideLoadingDialog(ticket);
                    answer(self ? invoices : std::nullopt);
                });
            });
    });
    return promise->future();
}

// Stays silent when billSale gives none; the success message is for invoices actually made.
QFuture<void> SaleDetailPage::invoiceSale()
{
    QPointer<SaleDetailPage> self(this);
    return billSale().then([self](const std::optional<QList<InvoiceInformation>> &invoices) {
        if (!self || !invoices)
            return;
        // An invoice with reference "F12" and one without a reference but numbered 57 give "F12,
        // 57", and the full stop is added after the join.
        QStringList numbers;
        for (const InvoiceInformation &invoice : *invoices)
            // The number the invoice is printed and listed under.
            numbers << (invoice.invoiceReference.isEmpty() ? QString::number(invoice.invoice)
                                                           : invoice.invoiceReference);
        DialogHelper::success(self.data(),
                              tx("The order has been successfully invoiced. "
                                 "Invoice(s) created: ",
                                 "La commande a été facturée avec succès. "
                                 "Facture(s) créées: ")
                                  + numbers.join(QStringLiteral(", ")) + QLatin1Char('.'),
                              tx("Billing", "Facturation"));
    });
}

// Applies only to a document already invoiced, since the request is addressed by invoice id and
// not by the sale's id.
QFuture<void> SaleDetailPage::reventilateSale()
{
    if (!m_provider.object() || !m_provider.object()->invoiceId)
        return QtFuture::makeReadyFuture();
    auto promise = startedPromise<void>();
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<SaleDetailPage> self(this);
    SaleService::reventilateSaleInvoiceById(*m_provider.object()->invoiceId)
        .then([self, ticket, promise](const ZavoResponseDTO<bool> &envelope) {
            // A missing answer counts as not done through value_or(false). Testing self first
            // means the reply is not examined for a page that has closed.
            const bool done
                = self && answerOf(DocumentActions::refusedUnlessDone(envelope), self.data()).value_or(false);
            if (!self) {
                DialogHelper::hideLoadingDialog(ticket);
                promise->finish();
                return;
            }
            // The document is re-read whatever the outcome; done only decides whether the success
            // notice appears. The overlay goes first, so the notice is not shown beneath it.
            self->reloadSale().then([self, ticket, promise, done] {
                DialogHelper::hideLoadingDialog(ticket);
                if (self && done)
                    DialogHelper::showNotification(self.data(),
                                                   QStringLiteral("Facture reventilée avec succès"),
                                                   ToastKind::success);
                promise->finish();
            });
        });
    return promise->future();
}

// ---- duplicate, change of customer, credit note -----------------------------

QFuture<void> SaleDetailPage::duplicateSale()
{
    if (!m_provider.object())
        return QtFuture::makeReadyFuture();
    const SaleHeader header = *m_provider.object();
    QPointer<QWidget> self(this);
    return DocumentActions::duplicate(this, [self, header](const ZavoDateTime &deliveryDate) {
        SaleDuplicateParameters parameters;
        parameters.headerId = header.id;
        parameters.customerId = header.customerId;
        parameters.deliveryDate = deliveryDate;
        return DocumentActions::copyNumber(SaleService::duplicateSale(parameters), self);
    });
}

// An invoiced document is left alone, because its invoice already names the customer. The dialog
// supplies the complete parameters, and closing it without a choice finishes the future with no
// request sent.
QFuture<void> SaleDetailPage::changeCustomer()
{
    if (!m_provider.object() || m_provider.object()->invoiceId)
        return QtFuture::makeReadyFuture();
    auto promise = startedPromise<void>();
    QPointer<SaleDetailPage> self(this);
    SaleChangeCustomerView::show(this, m_headerId, m_provider.object()->deliveryDate)
        .then(this, [self, promise](std::optional<SaleChangeCustomerParameters> parameters) {
            if (!self || !parameters) {
                promise->finish();
                return;
            }
            const LoadingTicket ticket = DialogHelper::showLoadingDialog(self.data());
            SaleService::changeCustomer(*parameters)
                .then([self, promise, ticket](const ZavoResponseDTO<SaleHeader> &envelope) {
                    // Only success matters here: the returned header is not used, because the
                    // document is read again in full below.
                    const bool changed = DocumentActions::madeOf(envelope, self.data()).has_value();
                    if (!changed) {
                        DialogHelper::hideLoadingDialog(ticket);
                        promise->finish();
                        return;
                    }
                    // The customer brings its own tariff, taxes and
                    // addresses: everything that shows them is read again.
                    self->loadCustomerAfterChange().then([self, promise, ticket] {
                        if (self)
                            self->reloadLineViews();
                        // Shared by both roads below, so the overlay, the notice and the promise
                        // are settled once and in the same order, whether or not there is a
                        // summary to wait for.
                        const auto finish = [self, promise, ticket] {
                            DialogHelper::hideLoadingDialog(ticket);
                            if (self)
                                DialogHelper::showNotification(
                                    self.data(),
                                    tx("Order customer changed successfully.",
                                       "Client de la commande modifié avec succès."),
                                    ToastKind::success);
                            promise->finish();
                        };
                        // Waiting for the summary keeps the overlay up until the new customer's
                        // totals have been read; releasing it earlier would leave the old ones on
                        // view.
                        if (self && self->m_synthesis)
                            self->m_synthesis->reloadSynthesis().then(finish);
                        else
                            finish();
                    });
                });
        });
    return promise->future();
}

// The credit note dialog works from the header id alone and does its own follow-up; this page is
// not re-read here.
QFuture<void> SaleDetailPage::createCreditNoteFromSale()
{
    if (!m_provider.object())
        return QtFuture::makeReadyFuture();
    return SaleNewCreditNoteView::showFromSale(this, m_headerId);
}

// The order matters: the sale is read first because its customerId still names the old customer
// until then. Only afterwards can the right customer record be fetched.
QFuture<void> SaleDetailPage::loadCustomerAfterChange()
{
    auto promise = startedPromise<void>();
    QPointer<SaleDetailPage> self(this);
    reloadSale().then([self, promise] {
        if (!self || !self->m_provider.object()) {
            promise->finish();
            return;
        }
        // Prices and delivery days follow the new customer's record.
        CustomerService::getCustomerById(self->m_provider.object()->customerId)
            .then([self, promise](const ZavoResponseDTO<Customer> &envelope) {
                // If the customer cannot be read, the previous record stays in the notifier. The
                // promise is finished even so, because changeCustomer holds the loading overlay
                // until this future completes.
                if (self)
                    if (const auto customer = answerOf(envelope, self.data())) {
                        self->m_provider.customer = customer;
                        // reloadSale ran while the old customer was still in place, so the
                        // forced-date marker, which depends on the customer's delivery days, has
                        // to be worked out again.
                        self->refreshDocument();
                    }
                promise->finish();
            });
    });
    return promise->future();
}

// ---- history and mail ------------------------------------------------------

QFuture<void> SaleDetailPage::showSaleAudit()
{
    return DocumentActions::showHistory(this,
                                        m_headerId,
                                        AuditScopes::sale(),
                                        QStringLiteral("saleAuditView"));
}

// The mail is prepared from the document as it is held at the time of the call, so a document must
// have been loaded.
QFuture<void> SaleDetailPage::sendMail()
{
    if (!m_provider.object())
        return QtFuture::makeReadyFuture();
    return DocumentActions::sendMail(this, SaleDocumentActions::mailDocument(*m_provider.object()));
}

} // namespace zavo
