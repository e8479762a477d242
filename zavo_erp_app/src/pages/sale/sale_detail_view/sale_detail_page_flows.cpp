// The sale editor's conversations with the server: the load and the re-read,
// the header save, the quit flow, printing, direct billing and deletion.
#include "pages/sale/sale_detail_view/sale_detail_page.h"

#include "components/date_picker_view.h"
#include "helpers/arrival_function_helper.h"
#include "pages/sale/sale_detail_view/fast_grid_view/sale_fast_grid_view.h"
#include "helpers/api_helpers.h"
#include "pages/document_editor/document_editor_kit.h"
#include "pages/document_editor/document_editor_side_bar.h"
#include "helpers/dialog_helper.h"
#include "helpers/provisioning_link_helper.h"
#include "helpers/vat_function_helper.h"
#include "l10n/tx.h"
#include "models/tariff/tariff_conditional_price_filter.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "notifier/side_bar_provider.h"
#include "pages/sale/sale_detail_view/general/sale_general_view.h"
#include "pages/sale/sale_detail_view/print/sale_document_printing.h"
#include "pages/sale/sale_detail_view/product_view/sale_product_view.h"
#include "pages/document_editor/quit/document_quit_view.h"
#include "pages/sale/sale_detail_view/sale_detail_page_rules.h"
#include "router/router.h"
#include "services/configuration/configuration_service.h"
#include "services/customer/customer_service.h"
#include "services/sale/sale_service.h"
#include "services/tariff/tariff_service.h"
#include "services/tax/tax_service.h"
#include "system_browser.h"

#include <QPromise>
#include <QStackedWidget>
#include <QTimer>

#include <memory>

namespace zavo {

namespace {

template<class T>
std::optional<T> answerOf(const ZavoResponseDTO<T> &envelope, QWidget *context)
{
    return ApiHelpers::readResponse(envelope, context, false, true).result();
}

} // namespace

// ---- load ------------------------------------------------------------------

void SaleDetailPage::load()
{
    SaleService::getSale(m_headerId).then(this, [this](const ZavoResponseDTO<SaleHeader> &envelope) {
        std::optional<SaleHeader> header = answerOf(envelope, this);
        if (!header) {
            closePage();
            return;
        }
        if (!header->extras)
            header->extras = QList<SaleHeaderExtra>();
        m_provider.updateBaseObject(*header);
        loadCustomer();
    });
}

void SaleDetailPage::loadCustomer()
{
    CustomerService::getCustomerById(m_provider.object()->customerId)
        .then(this, [this](const ZavoResponseDTO<Customer> &envelope) {
            const std::optional<Customer> customer = answerOf(envelope, this);
            if (!customer) {
                closePage();
                return;
            }
            m_provider.customer = customer;
            loadTariff();
        });
}

void SaleDetailPage::loadTariff()
{
    const std::optional<qint64> tariffId = m_provider.object()->customerTariffId;
    if (!tariffId) {
        loadTaxProfile();
        return;
    }
    // Prices are never computed without the customer's tariff: a failed read
    // is shown and closes the page, as at a re-read.
    TariffService::getTariff(*tariffId).then(this, [this](const ZavoResponseDTO<Tariff> &envelope) {
        const std::optional<Tariff> tariff = answerOf(envelope, this);
        if (!tariff) {
            closePage();
            return;
        }
        m_provider.tariff = tariff;
        loadTaxProfile();
    });
}

void SaleDetailPage::loadTaxProfile()
{
    const std::optional<qint64> profileId = m_provider.object()->customerTaxProfileId;
    if (!profileId) {
        loadVatAppliance();
        return;
    }
    TaxService::getCustomerProfileById(*profileId)
        .then(this, [this](const ZavoResponseDTO<TaxCustomerProfile> &envelope) {
            const std::optional<TaxCustomerProfile> profile = answerOf(envelope, this);
            if (!profile) {
                closePage();
                return;
            }
            m_provider.taxProfile = profile;
            loadVatAppliance();
        });
}

void SaleDetailPage::loadVatAppliance()
{
    VatFunctionHelper::getThirdPartyAppliance(m_provider.object()->customerVatApplianceId)
        .then(this, [this](const std::optional<ValueItem> &appliance) {
            m_provider.vatAppliance = appliance;
            loadConditionalPrices();
        });
}

void SaleDetailPage::loadConditionalPrices()
{
    const SaleHeader &header = *m_provider.object();
    TariffConditionalPriceFilter filter;
    filter.page = 1;
    filter.take = -1;
    filter.customerId = header.customerId;
    filter.customerGroupId = header.customerGroupId;
    filter.customerFamilyId = header.customerFamilyId;
    filter.customerSubFamilyId = header.customerSubFamilyId;
    filter.customerTariffSegmentId = m_provider.customer ? m_provider.customer->tariffSegmentId
                                                         : std::nullopt;
    TariffService::getConditionalPrices(filter).then(
        this, [this](const ZavoResponseDTO<ZavoList<TariffConditionalPrice>> &envelope) {
            const auto prices = answerOf(envelope, this);
            if (!prices) {
                closePage();
                return;
            }
            m_provider.conditionalPrices = prices->dataList;
            loadSettings();
        });
}

void SaleDetailPage::loadSettings()
{
    ConfigurationService::getSaleConfigs().then(
        this, [this](const ZavoResponseDTO<QList<Configuration>> &envelope) {
            if (const auto rows = answerOf(envelope, this))
                SaleDetailPageRules::applySaleSettings(m_provider, *rows);
            finishLoad();
        });
}

void SaleDetailPage::finishLoad()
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

QFuture<void> SaleDetailPage::reloadSale()
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> done = promise->future();
    SaleService::getSale(m_headerId)
        .then(this, [this, promise](const ZavoResponseDTO<SaleHeader> &envelope) {
            std::optional<SaleHeader> header = answerOf(envelope, this);
            if (!header) {
                closePage();
                promise->finish();
                return;
            }
            if (!header->extras)
                header->extras = QList<SaleHeaderExtra>();
            m_provider.updateBaseObject(*header);
            const std::optional<qint64> tariffId = header->customerTariffId;
            VatFunctionHelper::getThirdPartyAppliance(header->customerVatApplianceId)
                .then(this, [this, promise, tariffId](const std::optional<ValueItem> &appliance) {
                    m_provider.vatAppliance = appliance;
                    if (!tariffId) {
                        refreshDocument();
                        emit reloaded();
                        promise->finish();
                        return;
                    }
                    TariffService::getTariff(*tariffId)
                        .then(this, [this, promise](const ZavoResponseDTO<Tariff> &envelope) {
                            const std::optional<Tariff> tariff = answerOf(envelope, this);
                            if (!tariff) {
                                closePage();
                            } else {
                                m_provider.tariff = tariff;
                                refreshDocument();
                                emit reloaded();
                            }
                            promise->finish();
                        });
                });
        });
    return done;
}

// ---- save ------------------------------------------------------------------

QFuture<SaleDetailPage::SaveChoice> SaleDetailPage::askSave(bool leaving)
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
    if (!m_provider.object())
        return QtFuture::makeReadyFuture(SaveChoice::stay);
    return DocumentEditorKit::askSave(this, leaving);
}

void SaleDetailPage::onSaveSale()
{
    if (m_saving || !m_provider.isModified())
        return;
    askSave(false).then(this, [this](SaveChoice choice) {
        if (choice == SaveChoice::save)
            saveSale();
    });
}

QFuture<bool> SaleDetailPage::saveSale()
{
    if (m_saving || !m_provider.object())
        return QtFuture::makeReadyFuture(false);
    m_saving = true;
    refreshSave();
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    const SaleHeaderUpdate body = SaleHeaderUpdate::fromDocument(*m_provider.object());
    QPointer<SaleDetailPage> self(this);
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
    return SaleService::updateSale(body)
        .then([self, finish, ticket](const ZavoResponseDTO<SaleHeader> &envelope) -> QFuture<bool> {
            if (!self)
                return QtFuture::makeReadyFuture(finish(false));
            if (!answerOf(envelope, self.data()))
                return QtFuture::makeReadyFuture(finish(false)); // the edits stay on screen
            return self->reloadSale()
                .then([finish] { return finish(true); })
                .onCanceled([ticket] {
                    DialogHelper::hideLoadingDialog(ticket);
                    return false;
                });
        })
        .unwrap();
}

// ---- quit ------------------------------------------------------------------

void SaleDetailPage::startQuitFlow()
{
    if (m_quitting)
        return; // one quit dialog at a time
    m_quitting = true;
    QTimer::singleShot(0, this, [this] {
        QPointer<SaleDetailPage> self(this);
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

QFuture<bool> SaleDetailPage::confirmQuit()
{
    DocumentEditorKit::QuitSteps steps;
    steps.hasDocument = [this] { return bool(m_provider.object()); };
    steps.isModified = [this] { return m_provider.isModified(); };
    steps.askSave = [this] { return askSave(true); };
    steps.save = [this] { return saveSale(); };
    steps.showQuitDialog = [this] { return showQuitDialog(); };
    if (!m_fastGrid || !m_fastGrid->hasPendingEdit())
        return DocumentEditorKit::confirmQuit(this, steps);
    // Rows of the fast grid hold entries not saved yet: leaving drops them.
    return ArrivalFunctionHelper::warnReset(this)
        .then(this,
              [this, steps](bool confirmed) {
                  return confirmed ? DocumentEditorKit::confirmQuit(this, steps)
                                   : QtFuture::makeReadyFuture(false);
              })
        .unwrap();
}

QFuture<bool> SaleDetailPage::showQuitDialog()
{
    const SaleHeader &header = *m_provider.object();
    DocumentQuitOptions options;
    options.directBillingOffered = !header.invoiceId && header.status == QLatin1String("C")
                                   && m_provider.customer && m_provider.customer->billingDirect;
    options.feeWaiverWarnings = header.feeWaiverWarnings;
    options.printLabel = getPrintLabel();
    QPointer<SaleDetailPage> self(this);
    const bool picking = !header.invoiceId
                         && (header.status == QLatin1String("O") || header.status == QLatin1String("P"));
    options.printAction = [self, picking]() -> QFuture<void> {
        if (!self)
            return QtFuture::makeReadyFuture();
        return picking ? self->printPickingNote() : self->printPdf();
    };
    options.directBillingAction = [self]() -> QFuture<void> {
        return self ? self->invoiceSaleAndPrint() : QtFuture::makeReadyFuture();
    };
    return DocumentQuitView::show(this, std::move(options));
}

void SaleDetailPage::closePage()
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

// ---- printing and billing --------------------------------------------------

QFuture<void> SaleDetailPage::printPdf(std::optional<QString> status)
{
    QPointer<SaleDetailPage> self(this);
    return SaleDocumentPrinting::printPdf(this, m_provider, std::move(status), [self] {
        return self ? self->reloadSale() : QtFuture::makeReadyFuture();
    });
}

QFuture<void> SaleDetailPage::printPickingNote()
{
    return SaleDocumentPrinting::printPickingNote(this, m_provider);
}

QFuture<void> SaleDetailPage::invoiceSaleAndPrint()
{
    if (!m_provider.object())
        return QtFuture::makeReadyFuture();
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> done = promise->future();
    const SaleHeader header = *m_provider.object();
    QPointer<SaleDetailPage> self(this);
    chooseInvoiceDate().then(this, [self, promise, header](std::optional<ZavoDateTime> invoiceDate) {
        if (!self || !invoiceDate) {
            promise->finish();
            return;
        }
        SaleInvoiceParameters parameters;
        parameters.deliveryNotesIds = {header.id};
        parameters.invoiceDate = *invoiceDate;
        parameters.customerCode = header.customerCode.value_or(QString());
        const LoadingTicket ticket = DialogHelper::showLoadingDialog(self.data());
        SaleService::createSaleInvoice(parameters).then(
            [self, promise, ticket](const ZavoResponseDTO<QList<InvoiceInformation>> &answer) {
                const auto invoices = self ? answerOf(answer, self.data()) : std::nullopt;
                if (!self || !invoices || invoices->isEmpty()) {
                    DialogHelper::hideLoadingDialog(ticket);
                    promise->finish();
                    return;
                }
                self->reloadSale().then([self, promise, ticket] {
                    DialogHelper::hideLoadingDialog(ticket);
                    if (!self) {
                        promise->finish();
                        return;
                    }
                    self->printPdf().then([self, promise] {
                        if (self)
                            QTimer::singleShot(0, self.data(), [self] {
                                if (self)
                                    self->setFocus(Qt::OtherFocusReason);
                            });
                        promise->finish();
                    });
                });
            });
    });
    return done;
}

SaleDocumentCallbacks SaleDetailPage::callbacks()
{
    QPointer<SaleDetailPage> self(this);
    SaleDocumentCallbacks result;
    result.reload = [self] { return self ? self->reloadSale() : QtFuture::makeReadyFuture(); };
    result.print = [self](std::optional<QString> status) {
        return self ? self->printPdf(std::move(status)) : QtFuture::makeReadyFuture();
    };
    result.invoiceAndPrint = [self] {
        return self ? self->invoiceSaleAndPrint() : QtFuture::makeReadyFuture();
    };
    return result;
}

// ---- delete and the provisioning link --------------------------------------

void SaleDetailPage::onDeleteSale()
{
    if (!m_provider.object() || m_provider.object()->invoiceId)
        return;
    DialogHelper::confirm(this,
                          tx("Do you want to delete the order ?", "Voulez-vous supprimer la commande ?"),
                          tx("Delete order ?", "Supprimer la commande ?"))
        .then(this, [this](std::optional<bool> answer) {
            if (!answer.value_or(false))
                return;
            const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
            QPointer<SaleDetailPage> self(this);
            SaleService::deleteSale(m_headerId).then([self, ticket](const ZavoResponseDTO<bool> &envelope) {
                DialogHelper::hideLoadingDialog(ticket);
                if (!self || !answerOf(envelope, self.data()))
                    return;
                DialogHelper::success(self.data(),
                                      tx("Order deleted successfully.",
                                         "Suppression de la commande réussie."),
                                      tx("Delete", "Supprimer"))
                    .then(self.data(), [self] {
                        if (self)
                            self->closePage();
                    });
            });
        });
}

std::optional<QString> SaleDetailPage::provisioningLink() const
{
    const SaleHeader *header = m_provider.object() ? &*m_provider.object() : nullptr;
    if (m_seizureType != SaleSeizureTypeEnum::supplyInput || !header || !header->deliveryDate)
        return std::nullopt;
    return ProvisioningLinkHelper::orderUrl(m_context.modules().supplyInputAppUrl(),
                                            header->customerId,
                                            *header->deliveryDate,
                                            header->id);
}

void SaleDetailPage::openProvisioningLink()
{
    const std::optional<QString> link = provisioningLink();
    if (!link)
        return;
    const QUrl address(*link, QUrl::StrictMode);
    // The address comes from a module setting: only a web address is handed
    // to the system, never a file, a program or another scheme.
    const bool web = address.isValid() && ProvisioningLinkHelper::isWebAddress(*link)
                     && (address.scheme() == QLatin1String("http")
                         || address.scheme() == QLatin1String("https"));
    if (!web || !authentication::SystemBrowser::current()->open(address))
        DialogHelper::showNotification(this,
                                       tx("Unable to open the Provisioning application.",
                                          "Impossible d'ouvrir l'application Approvisionnement."),
                                       ToastKind::error);
}

} // namespace zavo
