/*
 * Sets up a list of supplier invoices, opens it in a dialog, and runs the taking back of one
 * invoice. The setup is complete before the base view is constructed, so the extra actions depend
 * on the params alone and find the modal again through the widget passed to them when pressed.
 * Taking back runs as a chain of question, loading dialog, service call and message, and the
 * returned future finishes when the user declines or the reply has been handled.
 */
#include "pages/arrival/arrival_invoice_list_modal.h"

#include "components/data_list/columns/arrival_invoice_columns.h"
#include "extensions/scale.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/first_page_filter.h"
#include "l10n/tx.h"
#include "pages/arrival/arrival_invoice_reallocation_view.h"
#include "pages/common/document_list_setup.h"
#include "services/arrival/arrival_service.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QPointer>
#include <QPromise>

namespace zavo {

namespace {

DocumentListSetup<ArrivalInvoice> arrivalInvoiceListSetup(ArrivalInvoiceListModalParams params)
{
    // Passed as a copy rather than moved, because params.manage is still read below.
    auto setup = partnerInvoiceListSetup<ArrivalInvoiceColumns, ArrivalInvoiceListModal>(
        QStringLiteral("arrivalInvoiceList"),
        QStringLiteral("supplier_code"),
        &ArrivalInvoiceListModalParams::supplierCode,
        &ArrivalService::searchArrivalInvoices,
        params);
    // Without manage the list stays a plain picker with neither button. The numbers 2 and 3 match
    // the F2 and F3 keys noted on the params.
    if (params.manage) {
        setup.actions.append({QStringLiteral("De-invoice"),
                              QStringLiteral("Dé-facturer"),
                              2,
                              [](QWidget *context) {
                                  // The action only knows a QWidget. If the cast gives null, a
                                  // ready future still lets the caller continue.
                                  auto *list = dynamic_cast<ArrivalInvoiceListModal *>(context);
                                  return list ? list->deInvoiceHighlighted() : QtFuture::makeReadyFuture();
                              }});
        setup.actions.append({QStringLiteral("Re-allocate by period"),
                              QStringLiteral("Réaffecter par période"),
                              3,
                              [](QWidget *context) {
                                  // The view answers with an optional id, but an action must
                                  // return QFuture<void>, so the empty continuation drops the
                                  // value.
                                  return ArrivalInvoiceReallocationView::show(context).then(
                                      [](std::optional<qint64>) {});
                              }});
    }
    return setup;
}

} // namespace

ArrivalInvoiceFilter ArrivalInvoiceListModal::initialFilter(
    const std::optional<QString> &supplierCode)
{
    auto filter = firstPageFilter<ArrivalInvoiceFilter>(kPageSize,
                                                        QStringLiteral("invoice"),
                                                        QStringLiteral("DESC"));
    // An empty code is copied as it is and sets no supplier on the filter.
    filter.supplierCode = supplierCode;
    return filter;
}

ArrivalInvoiceListModal::ArrivalInvoiceListModal(ArrivalInvoiceListModalParams params,
                                                 QWidget *parent)
    : DocumentListView<ArrivalInvoice>(arrivalInvoiceListSetup(std::move(params)), parent)
{}

QFuture<void> ArrivalInvoiceListModal::showManaged(QWidget *context)
{
    // The Escape callback must be in the params before the list exists, since the constructor
    // consumes them. The shared holder is filled just after construction, and its QPointer turns
    // null once the list is destroyed, so a late Escape does nothing.
    auto holder = std::make_shared<QPointer<QWidget>>();
    ArrivalInvoiceListModalParams params;
    params.manage = true;
    params.onEscape = [holder] {
        if (*holder)
            DialogHelper::close(holder->data());
    };
    auto *list = new ArrivalInvoiceListModal(std::move(params));
    *holder = list;
    const Scale scale = Scale::of(context);
    list->setMinimumSize(int(scale.sw(1400)), int(scale.sh(760)));
    return DialogHelper::customDialog(context,
                                      new ZavoDialogModalHeader(tx("Supplier invoices",
                                                                   "Factures fournisseurs")),
                                      list)
        .then([](std::optional<QVariant>) {});
}

QFuture<void> ArrivalInvoiceListModal::deInvoiceHighlighted()
{
    // A view without a data list is treated like one without a highlighted row.
    const std::optional<ArrivalInvoice> invoice = dataList() ? dataList()->highlightedRecord()
                                                             : std::nullopt;
    if (!invoice) {
        DialogHelper::warning(this,
                              tx("Select the invoice to take back.",
                                 "Sélectionnez la facture à dé-facturer."),
                              tx("No selection", "Aucune sélection"));
        return QtFuture::makeReadyFuture();
    }
    // QPromise can't be copied, so it is shared: the lambdas below each hold a copy of done and
    // keep the promise alive after this method returns.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const auto done = [promise] { promise->finish(); };
    QPointer<ArrivalInvoiceListModal> self(this);
    // A copy, so the invoice named in the question is the one sent, even if the highlight moves
    // meanwhile.
    const ArrivalInvoice chosen = *invoice;
    DialogHelper::confirm(this,
                          tx("Take back invoice %1? Its documents are to invoice again.",
                             "Dé-facturer la facture %1 ? Ses documents redeviennent à facturer.")
                              .arg(chosen.invoiceReference),
                          tx("De-invoice", "Dé-facturer"))
        .then(this, [self, chosen, done](std::optional<bool> answer) {
            // Comparing with true covers both a refusal and a question closed without an answer.
            if (!self || answer != true)
                return done();
            // The ticket is captured by value so that success and failure close this same loading
            // dialog.
            const LoadingTicket ticket = DialogHelper::showLoadingDialog(self.data());
            ArrivalService::deInvoiceArrival(chosen.id)
                .then(self.data(), [self, chosen, done, ticket](const ZavoResponseDTO<bool> &reply) {
                    // Hidden before the check of self, so the loading dialog doesn't depend on the
                    // modal still being there.
                    DialogHelper::hideLoadingDialog(ticket);
                    if (!self)
                        return done();
                    // An empty result shows no message here; only a definite false or true does.
                    const auto taken = changeAnswer(reply, self.data(), true);
                    // An answer of false took nothing back.
                    if (taken && !*taken)
                        DialogHelper::error(self.data(),
                                            tx("The invoice was not taken back.",
                                               "La facture n'a pas été dé-facturée."),
                                            tx("Error", "Erreur"));
                    else if (taken)
                        DialogHelper::showNotification(self.data(),
                                                       tx("Operation successful", "Opération réussie"),
                                                       ToastKind::success,
                                                       tx("Invoice %1 taken back.", "Facture %1 dé-facturée.")
                                                           .arg(chosen.invoiceReference));
                    done();
                })
                .onFailed(self.data(), [done, ticket] {
                    // Without this branch a failed call would leave the loading dialog open.
                    DialogHelper::hideLoadingDialog(ticket);
                    done();
                });
        });
    return promise->future();
}

} // namespace zavo
