// The arrival editor's conversations with the server: the load and the
// re-read, the header save, the quit dialog, printing and deletion.
#include "pages/arrival/arrival_detail_page.h"

#include "helpers/api_helpers.h"
#include "pages/document_editor/document_action_replies.h"
#include "pages/document_editor/document_actions.h"
#include "pages/document_editor/document_editor_flows.h"
#include "pages/document_editor/document_editor_kit.h"
#include "pages/document_editor/document_editor_side_bar.h"
#include "helpers/dialog_helper.h"
#include "helpers/user_rights.h"
#include "helpers/vat_function_helper.h"
#include "l10n/tx.h"
#include "models/arrival/arrival_header_bodies.h"
#include "notifier/app_context.h"
#include "notifier/side_bar_provider.h"
#include "pages/arrival/arrival_detail_page_rules.h"
#include "pages/arrival/arrival_detail_view/arrival_general_view.h"
#include "pages/arrival/arrival_detail_view/sub_page/arrival_confirm_quit_view.h"
#include "pages/document_editor/document_printing.h"
#include "router/router.h"
#include "services/arrival/arrival_service.h"
#include "services/configuration/configuration_service.h"
#include "services/print/print_service.h"
#include "services/supplier/supplier_service.h"
#include "services/tax/tax_service.h"

#include <QPromise>
#include <QStackedWidget>

#include <memory>

namespace zavo {

namespace {

// Turns the kind picked by ArrivalDetailPageRules::documentKind into the matching print request.
// The id and the request belong together: kind.id is the invoice's id for Request::invoice and the
// header's id for the other three, so changing one without the other would ask for a different
// document.
PrintService::File arrivalRequestOf(const ArrivalDocumentKind &kind)
{
    switch (kind.request) {
    case ArrivalDocumentKind::Request::quote:
        return PrintService::printArrivalQuote(kind.id);
    case ArrivalDocumentKind::Request::deliveryNote:
        return PrintService::printArrivalDeliveryNote(kind.id);
    case ArrivalDocumentKind::Request::invoice:
        return PrintService::printArrivalInvoice(kind.id);
    // Leaves the switch for the return below it, so every path yields a request. With no default
    // label, the compiler can point out an enumerator added later.
    case ArrivalDocumentKind::Request::order:
        break;
    }
    return PrintService::printArrivalOrder(kind.id);
}

} // namespace

// ---- load ------------------------------------------------------------------

void ArrivalDetailPage::load()
{
    // First link of the opening chain: header, supplier, tax profile, VAT appliance, settings,
    // then finishLoad. Each step starts the next from its own reply, because later steps read what
    // earlier ones put into the notifier. With this as context, the reply runs in the page's
    // thread and is dropped once the page is destroyed.
    ArrivalService::getArrival(m_headerId).then(this, [this](const ZavoResponseDTO<ArrivalHeader> &envelope) {
        const std::optional<ArrivalHeader> header = DocumentActions::answerOf(envelope, this);
        if (!header) {
            closePage();
            return;
        }
        // Must come before loadSupplier, which takes the supplier code from the notifier and not
        // from this reply.
        m_notifier.updateBaseObject(*header);
        loadSupplier();
    });
}

void ArrivalDetailPage::loadSupplier()
{
    // A header without a supplier code still sends the request, with an empty code; the answer
    // then decides whether the page stays open.
    SupplierService::getSupplierByCode(m_notifier.object()->supplierCode.value_or(QString()))
        .then(this, [this](const ZavoResponseDTO<Supplier> &envelope) {
            const std::optional<Supplier> supplier = DocumentActions::answerOf(envelope, this);
            if (!supplier) {
                closePage();
                return;
            }
            // Kept for the whole life of the editor: resolvePrintCopies reads the supplier's own
            // copy numbers from here.
            m_notifier.supplier = supplier;
            loadTaxProfile();
        });
}

void ArrivalDetailPage::loadTaxProfile()
{
    const std::optional<qint64> profileId = m_notifier.object()->supplierTaxProfileId;
    // Having no tax profile is a normal state, so the chain moves on. Only a profile that the
    // header names but that gets no usable answer closes the page.
    if (!profileId) {
        loadVatAppliance();
        return;
    }
    TaxService::getSupplierProfileById(*profileId)
        .then(this, [this](const ZavoResponseDTO<TaxSupplierProfile> &envelope) {
            const std::optional<TaxSupplierProfile> profile = DocumentActions::answerOf(envelope, this);
            if (!profile) {
                closePage();
                return;
            }
            m_notifier.supplierTaxProfile = profile;
            loadVatAppliance();
        });
}

void ArrivalDetailPage::loadVatAppliance()
{
    // Unlike its neighbours, this step does not close the page: the item and the flag telling
    // whether it was read both go to the notifier, and the settings are loaded either way.
    VatFunctionHelper::readThirdPartyAppliance(this, m_notifier.object()->supplierVatApplianceId)
        .then(this, [this](const ThirdPartyApplianceRead &appliance) {
            m_notifier.takeVatAppliance(appliance.item, appliance.read);
            loadSettings();
        });
}

void ArrivalDetailPage::loadSettings()
{
    ConfigurationService::getArrivalConfigs()
        .then(this, [this](const ZavoResponseDTO<QList<Configuration>> &envelope) {
            // Their defaults are not the folder's settings (the offers after a
            // line, the labels and copies printed): unread, the page closes.
            const auto rows = DocumentActions::answerOf(envelope, this);
            // Tests for a missing answer, not for an empty list. A list that was read but holds no
            // rows passes, and applyArrivalSettings then falls back on its defaults.
            if (!rows) {
                closePage();
                return;
            }
            ArrivalDetailPageRules::applyArrivalSettings(m_notifier, *rows);
            finishLoad();
        });
}

QFuture<void> ArrivalDetailPage::reloadArrival()
{
    // The promise gives callers such as printing and the deposits dialog one future that finishes
    // whatever the outcome. It says that the re-read is over, not that it succeeded.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> done = promise->future();
    QPointer<ArrivalDetailPage> self(this);
    // No context object here, on purpose of the promise: with the page as context, the reply would
    // be dropped when the page dies and the future would end cancelled instead of finished. The
    // QPointer check takes over the protection of the page.
    ArrivalService::getArrival(m_headerId)
        .then([self, promise](const ZavoResponseDTO<ArrivalHeader> &envelope) {
            if (self) {
                const std::optional<ArrivalHeader> header = DocumentActions::answerOf(envelope, self.data());
                if (!header) {
                    self->closePage();
                } else {
                    // The notifier takes the new header first, so that the redraw, the lines and
                    // the synthesis work from it.
                    self->m_notifier.updateBaseObject(*header);
                    self->refreshDocument();
                    if (self->m_lines)
                        self->m_lines->reloadLines();
                    self->reloadShownSynthesis();
                    // Sent once the new header is in place. The line reload was only started, not
                    // awaited, so the lines may arrive after this signal and after the future has
                    // finished.
                    emit self->reloaded();
                }
            }
            // Outside the page check, so callers are released when the page is gone or the answer
            // was refused as well.
            promise->finish();
        });
    return done;
}

// ---- save ------------------------------------------------------------------

QFuture<bool> ArrivalDetailPage::saveArrival()
{
    if (!m_notifier.object())
        return QtFuture::makeReadyFuture(false);
    QPointer<ArrivalDetailPage> self(this);
    // The body is built in the capture, from the document as it stands at this call. An edit made
    // between this call and the moment the request is sent is not part of it.
    return saveHeader([self, body = ArrivalHeaderUpdate::fromDocument(*m_notifier.object())] {
        return DocumentActions::accepted(ArrivalService::updateArrival(body), self.data());
    });
}

// ---- quit ------------------------------------------------------------------

QFuture<bool> ArrivalDetailPage::showQuitDialog()
{
    QPointer<ArrivalDetailPage> self(this);
    // Needs a loaded document, since its fee waiver warnings are read directly. The print callback
    // goes through the QPointer and gives a finished future if the page has gone.
    return ArrivalConfirmQuitView::show(
        this,
        m_notifier.object()->feeWaiverWarnings,
        [self]() -> QFuture<void> { return self ? self->printPdf() : QtFuture::makeReadyFuture(); },
        getPrintLabel());
}

// ---- printing --------------------------------------------------------------

QFuture<void> ArrivalDetailPage::printPdf(std::optional<QString> status)
{
    if (!m_notifier.object())
        return QtFuture::makeReadyFuture();
    const ArrivalHeader &header = *m_notifier.object();
    // A status overrides the document's own state. An invoiced document prints its invoice when no
    // status is given, but its supply note when called with "C".
    const std::optional<ArrivalDocumentKind> kind = ArrivalDetailPageRules::documentKind(header, status);
    // A status with no printed document, such as an unknown letter, prints nothing; the finished
    // future lets the caller's chain go on.
    if (!kind)
        return QtFuture::makeReadyFuture();
    QPointer<ArrivalDetailPage> self(this);
    // The preview title joins the kind's word and the header's number, so a quote reads "DEVIS - "
    // followed by header.header.
    return DocumentPrinting::printFile(this,
                                       arrivalRequestOf(*kind),
                                       kind->documentType,
                                       kind->titleWord + QStringLiteral(" - ") + header.header,
                                       ArrivalDetailPageRules::resolvePrintCopies(m_notifier,
                                                                                  kind->documentType),
                                       [self] {
                                           // This re-read replaces the document in the notifier,
                                           // which is why rereadsDocument lists the print entries
                                           // among those that an unsaved header edit would not
                                           // survive.
                                           return self ? self->reloadArrival()
                                                       : QtFuture::makeReadyFuture();
                                       });
}

ArrivalDocumentCallbacks ArrivalDetailPage::callbacks()
{
    // The callbacks are handed to other objects and may outlive the page, so each one checks the
    // QPointer and answers with a finished future when the page is gone.
    QPointer<ArrivalDetailPage> self(this);
    ArrivalDocumentCallbacks result;
    result.reload = [self] { return self ? self->reloadArrival() : QtFuture::makeReadyFuture(); };
    result.print = [self](std::optional<QString> status) {
        return self ? self->printPdf(std::move(status)) : QtFuture::makeReadyFuture();
    };
    return result;
}

// ---- delete ----------------------------------------------------------------

void ArrivalDetailPage::onDeleteArrival()
{
    // Applies the same canDelete rule as the title bar, so an invoiced document, or a user without
    // the right, stops here before any request.
    if (!m_notifier.object()
        || !ArrivalDocumentActions::canDelete(*m_notifier.object(),
                                              UserRights::mayDelete(UserRights::kArrival)))
        return;
    QPointer<ArrivalDetailPage> self(this);
    // The id is copied into the request, which therefore does not read it back from the page.
    DocumentEditorKit::deleteDocument(
        this,
        [self, id = m_headerId] { return DocumentActions::accepted(ArrivalService::deleteArrival(id), self.data()); },
        [self] { self->closePage(); });
}

} // namespace zavo
