// The arrival editor's conversations with the server: the load and the
// re-read, the header save, the quit flow, printing and deletion.
#include "pages/arrival/arrival_detail_page.h"

#include "helpers/api_helpers.h"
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
#include <QTimer>

#include <memory>

namespace zavo {

namespace {

template<class T>
std::optional<T> arrivalAnswerOf(const ZavoResponseDTO<T> &envelope, QWidget *context)
{
    return ApiHelpers::readResponse(envelope, context, false, true).result();
}

PrintService::File arrivalRequestOf(const ArrivalDocumentKind &kind)
{
    switch (kind.request) {
    case ArrivalDocumentKind::Request::quote:
        return PrintService::printArrivalQuote(kind.id);
    case ArrivalDocumentKind::Request::deliveryNote:
        return PrintService::printArrivalDeliveryNote(kind.id);
    case ArrivalDocumentKind::Request::invoice:
        return PrintService::printArrivalInvoice(kind.id);
    case ArrivalDocumentKind::Request::order:
        break;
    }
    return PrintService::printArrivalOrder(kind.id);
}

} // namespace

// ---- load ------------------------------------------------------------------

void ArrivalDetailPage::load()
{
    ArrivalService::getArrival(m_headerId).then(this, [this](const ZavoResponseDTO<ArrivalHeader> &envelope) {
        const std::optional<ArrivalHeader> header = arrivalAnswerOf(envelope, this);
        if (!header) {
            closePage();
            return;
        }
        m_notifier.updateBaseObject(*header);
        loadSupplier();
    });
}

void ArrivalDetailPage::loadSupplier()
{
    SupplierService::getSupplierByCode(m_notifier.object()->supplierCode.value_or(QString()))
        .then(this, [this](const ZavoResponseDTO<Supplier> &envelope) {
            const std::optional<Supplier> supplier = arrivalAnswerOf(envelope, this);
            if (!supplier) {
                closePage();
                return;
            }
            m_notifier.supplier = supplier;
            loadTaxProfile();
        });
}

void ArrivalDetailPage::loadTaxProfile()
{
    const std::optional<qint64> profileId = m_notifier.object()->supplierTaxProfileId;
    if (!profileId) {
        loadVatAppliance();
        return;
    }
    TaxService::getSupplierProfileById(*profileId)
        .then(this, [this](const ZavoResponseDTO<TaxSupplierProfile> &envelope) {
            const std::optional<TaxSupplierProfile> profile = arrivalAnswerOf(envelope, this);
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
    VatFunctionHelper::getThirdPartyAppliance(m_notifier.object()->supplierVatApplianceId)
        .then(this, [this](const std::optional<ValueItem> &appliance) {
            m_notifier.vatAppliance = appliance;
            loadSettings();
        });
}

void ArrivalDetailPage::loadSettings()
{
    ConfigurationService::getArrivalConfigs().then(
        this, [this](const ZavoResponseDTO<QList<Configuration>> &envelope) {
            // Without the settings the page opens with their defaults.
            if (const auto rows = arrivalAnswerOf(envelope, this))
                ArrivalDetailPageRules::applyArrivalSettings(m_notifier, *rows);
            finishLoad();
        });
}

void ArrivalDetailPage::finishLoad()
{
    buildViews();
    m_loading = false;
    m_pages->setCurrentIndex(1);
    refreshDocument();
    // The shell may have put its own menu in while the document was read.
    if (isVisible())
        m_sideBar->reinstallIfReplaced(m_currentTab);
    setFocus(Qt::OtherFocusReason);
    emit loaded(true);
}

QFuture<void> ArrivalDetailPage::reloadArrival()
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> done = promise->future();
    QPointer<ArrivalDetailPage> self(this);
    ArrivalService::getArrival(m_headerId)
        .then([self, promise](const ZavoResponseDTO<ArrivalHeader> &envelope) {
            if (self) {
                const std::optional<ArrivalHeader> header = arrivalAnswerOf(envelope, self.data());
                if (!header) {
                    self->closePage();
                } else {
                    self->m_notifier.updateBaseObject(*header);
                    self->refreshDocument();
                    if (self->m_lines)
                        self->m_lines->reloadLines();
                    emit self->reloaded();
                }
            }
            promise->finish();
        });
    return done;
}

// ---- save ------------------------------------------------------------------

QFuture<ArrivalDetailPage::SaveChoice> ArrivalDetailPage::askSave(bool leaving)
{
    if (m_general && !m_general->validateTab()) {
        applyTab(generalTab);
        QPointer<QWidget> field = m_general->firstInvalidField();
        QTimer::singleShot(0, this, [field] {
            if (field)
                field->setFocus(Qt::OtherFocusReason);
        });
        return QtFuture::makeReadyFuture(SaveChoice::stay);
    }
    if (!m_notifier.object())
        return QtFuture::makeReadyFuture(SaveChoice::stay);
    return DocumentEditorKit::askSave(this, leaving);
}

void ArrivalDetailPage::onSaveArrival()
{
    if (m_saving || !m_notifier.isModified())
        return;
    askSave(false).then(this, [this](SaveChoice choice) {
        if (choice == SaveChoice::save)
            saveArrival();
    });
}

QFuture<bool> ArrivalDetailPage::saveArrival()
{
    if (m_saving || !m_notifier.object())
        return QtFuture::makeReadyFuture(false);
    m_saving = true;
    refreshSave();
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    const ArrivalHeaderUpdate body = ArrivalHeaderUpdate::fromDocument(*m_notifier.object());
    QPointer<ArrivalDetailPage> self(this);
    // The overlay is released on every road, also when the page has gone.
    const auto finish = [self, ticket](bool saved) -> bool {
        DialogHelper::hideLoadingDialog(ticket);
        if (!self)
            return saved;
        self->m_saving = false;
        self->refreshSave();
        emit self->saveFinished(saved);
        return saved;
    };
    return ArrivalService::updateArrival(body)
        .then([self, finish, ticket](const ZavoResponseDTO<ArrivalHeader> &envelope) -> QFuture<bool> {
            if (!self)
                return QtFuture::makeReadyFuture(finish(false));
            // A refused save re-reads nothing: the edits stay on screen.
            if (!arrivalAnswerOf(envelope, self.data()))
                return QtFuture::makeReadyFuture(finish(false));
            return self->reloadArrival()
                .then([finish] { return finish(true); })
                .onCanceled([ticket] {
                    DialogHelper::hideLoadingDialog(ticket);
                    return false;
                });
        })
        .unwrap();
}

// ---- quit ------------------------------------------------------------------

void ArrivalDetailPage::startQuitFlow()
{
    if (m_quitting)
        return; // one quit dialog at a time
    m_quitting = true;
    QTimer::singleShot(0, this, [this] {
        QPointer<ArrivalDetailPage> self(this);
        confirmQuit()
            .then(this,
                  [this](bool quit) {
                      m_quitting = false;
                      if (quit)
                          closePage();
                  })
            .onCanceled(this, [self] {
                if (self)
                    self->m_quitting = false;
            });
    });
}

QFuture<bool> ArrivalDetailPage::confirmQuit()
{
    DocumentEditorKit::QuitSteps steps;
    steps.hasDocument = [this] { return bool(m_notifier.object()); };
    steps.isModified = [this] { return m_notifier.isModified(); };
    steps.askSave = [this] { return askSave(true); };
    steps.save = [this] { return saveArrival(); };
    steps.showQuitDialog = [this] { return showQuitDialog(); };
    return DocumentEditorKit::confirmQuit(this, steps);
}

QFuture<bool> ArrivalDetailPage::showQuitDialog()
{
    QPointer<ArrivalDetailPage> self(this);
    return ArrivalConfirmQuitView::show(
        this,
        m_notifier.object()->feeWaiverWarnings,
        [self]() -> QFuture<void> { return self ? self->printPdf() : QtFuture::makeReadyFuture(); },
        getPrintLabel());
}

void ArrivalDetailPage::closePage()
{
    if (m_closing)
        return;
    m_closing = true;
    if (m_loading)
        emit loaded(false);
    emit closing();
    m_sideBar->release();
    if (Router *router = Router::of(this))
        router->pop();
}

// ---- printing --------------------------------------------------------------

QFuture<void> ArrivalDetailPage::printPdf(std::optional<QString> status)
{
    if (!m_notifier.object())
        return QtFuture::makeReadyFuture();
    const ArrivalHeader &header = *m_notifier.object();
    const std::optional<ArrivalDocumentKind> kind = ArrivalDetailPageRules::documentKind(header, status);
    if (!kind)
        return QtFuture::makeReadyFuture();
    QPointer<ArrivalDetailPage> self(this);
    return DocumentPrinting::printFile(this,
                                       arrivalRequestOf(*kind),
                                       kind->documentType,
                                       kind->titleWord + QStringLiteral(" - ") + header.header,
                                       ArrivalDetailPageRules::resolvePrintCopies(m_notifier,
                                                                                  kind->documentType),
                                       [self] {
                                           return self ? self->reloadArrival()
                                                       : QtFuture::makeReadyFuture();
                                       });
}

ArrivalDocumentCallbacks ArrivalDetailPage::callbacks()
{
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
    if (!m_notifier.object()
        || !ArrivalDocumentActions::canDelete(*m_notifier.object(),
                                              UserRights::mayDelete(UserRights::kArrival)))
        return;
    DialogHelper::confirm(this,
                          tx("Do you want to delete the order ?", "Voulez-vous supprimer la commande ?"),
                          tx("Delete order ?", "Supprimer la commande ?"))
        .then(this, [this](std::optional<bool> answer) {
            if (!answer.value_or(false))
                return;
            const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
            QPointer<ArrivalDetailPage> self(this);
            ArrivalService::deleteArrival(m_headerId).then([self, ticket](const ZavoResponseDTO<bool> &envelope) {
                DialogHelper::hideLoadingDialog(ticket);
                if (!self || !arrivalAnswerOf(envelope, self.data()))
                    return;
                // The page closes once the user has read that the document is gone.
                DialogHelper::success(self.data(),
                                      tx("Order deleted successfully.", "Suppression de la commande réussie."),
                                      tx("Delete", "Supprimer"))
                    .then(self.data(), [self] {
                        if (self)
                            self->closePage();
                    });
            });
        });
}

} // namespace zavo
