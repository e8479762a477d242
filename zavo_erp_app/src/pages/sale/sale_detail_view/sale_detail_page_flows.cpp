// The sale editor's conversations with the server: the load and the re-read,
// the header save, the quit flow, printing, direct billing and deletion.
#include "pages/sale/sale_detail_view/sale_detail_page.h"

#include "components/date_picker_view.h"
#include "pages/sale/sale_detail_view/fast_grid_view/sale_fast_grid_view.h"
#include "helpers/api_helpers.h"
#include "pages/document_editor/document_action_replies.h"
#include "pages/document_editor/document_actions.h"
#include "pages/document_editor/document_editor_flows.h"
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

#include <memory>

namespace zavo {

using DocumentActions::answerOf;

// ---- load ------------------------------------------------------------------

void SaleDetailPage::load()
{
    // The load is a chain in which each reply starts the next step: sale, customer, tariff, tax
    // profile, VAT appliance, conditional prices, settings, then finishLoad(). Later steps read
    // what earlier ones stored in m_provider, so check those reads before reordering. Passing
    // `this` to then() ties each continuation to the page: it runs in the page's thread and is
    // dropped if the page is destroyed first.
    SaleService::getSale(m_headerId).then(this, [this](const ZavoResponseDTO<SaleHeader> &envelope) {
        std::optional<SaleHeader> header = answerOf(envelope, this);
        if (!header) {
            closePage();
            return;
        }
        // An absent extras list becomes an empty one before the provider takes the header, so both
        // cases look alike from then on. reloadSale() does the same.
        if (!header->extras)
            header->extras = QList<SaleHeaderExtra>();
        m_provider.updateBaseObject(*header);
        loadCustomer();
    });
}

// Dereferences object() unchecked, as the following steps do, and so relies on load() having
// stored the header first.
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

// A sale without a tariff id is a normal case: the step is skipped and the chain goes on. Only an
// id whose read fails ends the load.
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

// Follows the pattern of loadTariff(): no profile id moves straight on to the VAT appliance, while
// a failed read closes the page and stops the chain.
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

// The one step of the chain that never closes the page itself. The item and its `read` flag both
// go to the provider, which can thus tell a failed read from a missing appliance, and the load
// continues either way.
void SaleDetailPage::loadVatAppliance()
{
    VatFunctionHelper::readThirdPartyAppliance(this, m_provider.object()->customerVatApplianceId)
        .then(this, [this](const ThirdPartyApplianceRead &appliance) {
            m_provider.takeVatAppliance(appliance.item, appliance.read);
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
    // The segment comes from the customer record, while the other criteria come from the sale
    // header. This is why loadCustomer() has to come earlier in the chain; without a customer the
    // criterion stays unset.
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
    ConfigurationService::getSaleConfigs()
        .then(this, [this](const ZavoResponseDTO<QList<Configuration>> &envelope) {
            // Line prices follow the settings' cost base: settings that could
            // not be read close the page, as the tariff does.
            const auto rows = answerOf(envelope, this);
            if (!rows) {
                closePage();
                return;
            }
            // The settings are applied before finishLoad(), so the end of the load already works
            // with them. Steps that close the page return without calling their successor, so
            // finishLoad() is not reached after such a failure.
            SaleDetailPageRules::applySaleSettings(m_provider, *rows);
            finishLoad();
        });
}

// Re-reads the header, the VAT appliance and the tariff only; the customer, tax profile,
// conditional prices and settings stay as the load left them. The returned future carries no
// result: it tells a caller that the re-read is over, not that it succeeded.
QFuture<void> SaleDetailPage::reloadSale()
{
    // The promise is finished by hand because the end lies inside nested replies. QPromise can't
    // be copied, so the nested callbacks share one through the pointer. A new exit path must call
    // finish() too, or whoever waits on the future is left hanging.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> done = promise->future();
    SaleService::getSale(m_headerId)
        .then(this, [this, promise](const ZavoResponseDTO<SaleHeader> &envelope) {
            std::optional<SaleHeader> header = answerOf(envelope, this);
            if (!header) {
                // A failed read still finishes the promise, after the page has been told to close.
                closePage();
                promise->finish();
                return;
            }
            if (!header->extras)
                header->extras = QList<SaleHeaderExtra>();
            m_provider.updateBaseObject(*header);
            // Copied out because `header` is local to this callback and is gone when the appliance
            // reply arrives.
            const std::optional<qint64> tariffId = header->customerTariffId;
            VatFunctionHelper::readThirdPartyAppliance(this, header->customerVatApplianceId)
                .then(this, [this, promise, tariffId](const ThirdPartyApplianceRead &appliance) {
                    m_provider.takeVatAppliance(appliance.item, appliance.read);
                    // Without a tariff id there is nothing more to fetch, so the refresh happens
                    // here. Otherwise it waits for the tariff reply, so that the document isn't
                    // refreshed with a new header and an old tariff. In both branches the order is
                    // refresh, signal, finish: listeners and waiting callers come after the
                    // refreshed document.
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

QFuture<bool> SaleDetailPage::saveSale()
{
    if (!m_provider.object())
        return QtFuture::makeReadyFuture(false);
    QPointer<SaleDetailPage> self(this);
    // The request body is built now, while saveSale() runs, and not when saveHeader() calls the
    // callback. Edits made in between are therefore not part of this request.
    return saveHeader([self, body = SaleHeaderUpdate::fromDocument(*m_provider.object())] {
        return DocumentActions::accepted(SaleService::updateSale(body), self.data());
    });
}

// ---- quit ------------------------------------------------------------------

bool SaleDetailPage::holdsLineEntry() const
{
    // Rows of the fast grid, or the line of the line panel, not saved yet.
    return (m_fastGrid && m_fastGrid->hasPendingEdit()) || (m_lines && m_lines->isModifying());
}

// Needs a loaded document, since object() is dereferenced without a check.
QFuture<bool> SaleDetailPage::showQuitDialog()
{
    const SaleHeader &header = *m_provider.object();
    DocumentQuitOptions options;
    // All three conditions must hold: no invoice yet, status "C", and a customer with
    // billingDirect set. With status "C" and invoiceId 12, for example, direct billing is not
    // offered.
    options.directBillingOffered = !header.invoiceId && header.status == QLatin1String("C")
                                   && m_provider.customer && m_provider.customer->billingDirect;
    options.feeWaiverWarnings = header.feeWaiverWarnings;
    options.printLabel = getPrintLabel();
    QPointer<SaleDetailPage> self(this);
    // Decided once, when the dialog opens, and captured by value. An uninvoiced sale in status "P"
    // prints the picking note; the same sale with an invoice, or one in status "C", prints the
    // PDF.
    const bool picking = !header.invoiceId
                         && (header.status == QLatin1String("O") || header.status == QLatin1String("P"));
    // The actions may be called after the page is gone, so each tests the QPointer and then
    // answers with an already finished future, which the caller can chain on as usual.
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

// ---- printing and billing --------------------------------------------------

QFuture<void> SaleDetailPage::printPdf(std::optional<QString> status)
{
    // The re-read is handed to the printing code as a callback; the page is tested when it is
    // called, not when it is passed.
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
    QPointer<SaleDetailPage> self(this);
    // No context object is given to then(), so the callback has to test `self` itself. It returns
    // a future of its own, and unwrap() flattens the two: the result finishes when the printing
    // does, not when the billing does. No invoice list means nothing is printed, whereas an empty
    // list still prints.
    return billSale()
        .then([self](const std::optional<QList<InvoiceInformation>> &invoices) {
            if (!self || !invoices)
                return QtFuture::makeReadyFuture();
            return self->printPdf();
        })
        .unwrap();
}

SaleDocumentCallbacks SaleDetailPage::callbacks()
{
    // The callbacks share a guarded pointer instead of `this`, so the structure may outlive the
    // page; each then does nothing and returns a finished future.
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
    // An invoiced sale is not deleted from here; the request stops before deleteDocument() is
    // called.
    if (!m_provider.object() || m_provider.object()->invoiceId)
        return;
    QPointer<SaleDetailPage> self(this);
    DocumentEditorKit::deleteDocument(
        this,
        [self, id = m_headerId] { return DocumentActions::accepted(SaleService::deleteSale(id), self.data()); },
        [self] { self->closePage(); });
}

std::optional<QString> SaleDetailPage::provisioningLink() const
{
    const SaleHeader *header = m_provider.object() ? &*m_provider.object() : nullptr;
    // The delivery date is part of the address, so a sale without one has no link, just like a
    // sale of another seizure type.
    if (m_seizureType != SaleSeizureTypeEnum::supplyInput || !header || !header->deliveryDate)
        return std::nullopt;
    return ProvisioningLinkHelper::orderUrl(m_context.modules().supplyInputAppUrl(),
                                            header->customerId,
                                            *header->deliveryDate,
                                            header->id);
}

void SaleDetailPage::openProvisioningLink()
{
    // The link is worked out again at each call, so it follows the current delivery date. With no
    // link the call ends silently, without the notification below.
    const std::optional<QString> link = provisioningLink();
    if (!link)
        return;
    const QUrl address(*link, QUrl::StrictMode);
    // The address comes from a module setting: only a web address is handed
    // to the system, never a file, a program or another scheme.
    const bool web = address.isValid() && ProvisioningLinkHelper::isWebAddress(*link)
                     && (address.scheme() == QLatin1String("http")
                         || address.scheme() == QLatin1String("https"));
    // The short circuit keeps a rejected address from reaching open(). A rejected address and a
    // failed opening give the same message.
    if (!web || !authentication::SystemBrowser::current()->open(address))
        DialogHelper::showNotification(this,
                                       tx("Unable to open the Provisioning application.",
                                          "Impossible d'ouvrir l'application Approvisionnement."),
                                       ToastKind::error);
}

} // namespace zavo
