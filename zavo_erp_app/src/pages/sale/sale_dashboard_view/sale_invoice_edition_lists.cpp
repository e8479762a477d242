// What the invoice issuing screen reads: the last invoice date and the document settings
// on opening, the pages of delivery notes and invoices, their sorting and selection.
#include "components/data_list/columns/sale_header_columns.h"
#include "components/data_list/columns/sale_invoice_columns.h"
#include "components/selectors/zavo_customer_selector.h"
#include "components/small/zavo_banners.h"
#include "components/small/zavo_switch.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "extensions/num_extensions.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/filter_map_codec.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "l10n/tx.h"
#include "models/sale/sale_filters.h"
#include "pages/common/batch_printer_choice.h"
#include "pages/common/batch_selection.h"
#include "pages/common/batch_ticked_list.h"
#include "pages/common/document_list_loader.h"
#include "pages/common/issuing_run/document_issuing_run.h"
#include "pages/common/issuing_run/issuing_options_panel.h"
#include "pages/sale/sale_dashboard_view/sale_invoice_edition_view.h"
#include "services/document/document_service.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"

#include <QButtonGroup>
#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// An unset date gives an empty string, which loadSales takes as "no such filter" and drops from
// the request.
QString invoiceEditionIsoDate(const std::optional<QDateTime> &date)
{
    return date ? date->toString(Qt::ISODateWithMs) : QString();
}

} // namespace

// ---- opening ----------------------------------------------------------------

void SaleInvoiceEditionView::openingAnswered()
{
    // Counts down the opening requests still awaited. Each fetch calls it exactly once per reply,
    // with or without a usable value, so a failed read can't hold back ready; a new opening
    // request must be added to the starting count.
    if (--m_openingLeft == 0)
        emit ready();
}

void SaleInvoiceEditionView::fetchLastInvoiceDate()
{
    QPointer<SaleInvoiceEditionView> self(this);
    SaleService::getLastInvoiceDate().then(this, [self](const ZavoResponseDTO<ZavoDateTime> &reply) {
        if (!self)
            return;
        // Without a date in the reply m_lastInvoiceDate keeps its earlier value.
        const auto last = ApiHelpers::readResponse(reply, self.data(), false, true).result();
        // Converted to local time before the time of day is cut off, or the day could be wrong:
        // 22:30 UTC on 31 March is already 1 April at UTC+2.
        if (last)
            self->m_lastInvoiceDate = last->toLocal().toQDateTime().date();
        self->openingAnswered();
    });
}

void SaleInvoiceEditionView::fetchDocumentConfig()
{
    QPointer<SaleInvoiceEditionView> self(this);
    DocumentService::get(QStringLiteral("SALE_INVOICE"))
        .then(this, [self](const ZavoResponseDTO<Document> &reply) {
            if (!self)
                return;
            const auto document = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            // Stored even when empty, so m_document and the options panel agree on whether the
            // settings were read.
            self->m_document = document;
            if (document)
                self->m_options->setDocument(document);
            else
                self->m_options->setDocumentUnread();
            // Refreshed before the opening is counted as answered, so whoever listens to ready
            // sees a screen that already reflects the settings.
            self->refresh();
            self->openingAnswered();
        });
}

// ---- lists ------------------------------------------------------------------

QFuture<std::optional<ZavoList<SaleHeader>>> SaleInvoiceEditionView::loadSales(const ZavoFilterMap &filters)
{
    // Works on a copy of the list's filters, leaving the list's own map as it was. Keys that the
    // screen doesn't set, such as the page, pass through.
    QVariantMap request = filters ? *filters : QVariantMap();
    // The screen's fields replace the list's own keys, empty ones included.
    request.insert(QStringLiteral("customer_code"), m_customerCode.value_or(QString()));
    request.insert(QStringLiteral("customer_billing_period_code"), m_billingPeriodCode.value_or(QString()));
    request.insert(QStringLiteral("delivery_date_from"), invoiceEditionIsoDate(m_deliveryFrom));
    request.insert(QStringLiteral("delivery_date_to"), invoiceEditionIsoDate(m_deliveryTo));
    request.insert(QStringLiteral("delivery_round_code"), m_deliveryRoundCode.value_or(QString()));
    // Drops the keys left empty above. If the list carries customer_code "A" but the screen has no
    // customer, the insert turns it into an empty string and this loop removes it, so the request
    // is not narrowed by the stale "A".
    for (const char *key : {"customer_code",
                            "customer_billing_period_code",
                            "delivery_date_from",
                            "delivery_date_to",
                            "delivery_round_code"})
        if (request.value(QLatin1String(key)).toString().isEmpty())
            request.remove(QLatin1String(key));
    // Set last and without condition, so a status coming from the list's filters can't widen the
    // request beyond "C".
    request.insert(QStringLiteral("status"), QStringList{QStringLiteral("C")});
    return loadDocumentPage<SaleFilter, SaleHeader>(this, request, &SaleService::getSales);
}

QFuture<std::optional<ZavoList<SaleInvoice>>> SaleInvoiceEditionView::loadInvoiceList(
    const ZavoFilterMap &filters)
{
    // Same rule as loadSales, reached the other way round: the screen's three keys are removed
    // first, then put back only where a value is set. An empty customer code counts as none.
    QVariantMap request = filters ? *filters : QVariantMap();
    request.remove(QStringLiteral("customer_code"));
    request.remove(QStringLiteral("invoice_date_from"));
    request.remove(QStringLiteral("invoice_date_to"));
    if (m_customerCode && !m_customerCode->isEmpty())
        request.insert(QStringLiteral("customer_code"), *m_customerCode);
    if (m_invoiceFrom)
        request.insert(QStringLiteral("invoice_date_from"), invoiceEditionIsoDate(m_invoiceFrom));
    if (m_invoiceTo)
        request.insert(QStringLiteral("invoice_date_to"), invoiceEditionIsoDate(m_invoiceTo));
    return loadDocumentPage<SaleInvoiceFilters, SaleInvoice>(this, request, &SaleService::searchSaleInvoices);
}

void SaleInvoiceEditionView::onSortDeliveryNotes()
{
    batch_edition::resortLater(this, m_noteList, noteListParts());
}

void SaleInvoiceEditionView::onSortInvoices()
{
    batch_edition::resortLater(this, m_invoiceList, invoiceListParts());
}

// Ticks the rows of every page, not just the one shown, in the list of the current mode. The rows
// are fetched through the same loader as the list, so the screen's customer, dates and other
// filters still apply and no row outside them gets ticked.
void SaleInvoiceEditionView::selectAll()
{
    // Captured by value in the loaders below, which may run after this method has returned; a
    // reference to this local would then dangle.
    const auto everyRow = [] { return makeFilterMap(-1, {{QStringLiteral("_Page"), 1}}); };
    const auto recount = [this] { refresh(); };
    if (m_reissueMode)
        tickEveryRow(
            this,
            m_invoices.get(),
            [this, everyRow] { return loadInvoiceList(everyRow()); },
            recount);
    else
        tickEveryRow(
            this, m_notes.get(), [this, everyRow] { return loadSales(everyRow()); }, recount);
}

// Clears the current mode's ticks only; those of the other list stay. The refresh brings the rest
// of the screen in line with the now empty selection.
void SaleInvoiceEditionView::deselectAll()
{
    if (m_reissueMode)
        m_invoices->unselectAll();
    else
        m_notes->unselectAll();
    refresh();
}

// Applies the filters. Ticks go first, otherwise rows that the new filters leave out could stay
// selected unseen. The list restarts at page 1, as a narrower result may not reach the page that
// was open.
void SaleInvoiceEditionView::see()
{
    deselectAll();
    if (m_reissueMode)
        m_invoices->goToPage(1);
    else
        m_notes->goToPage(1);
}

// Empties the filters of the current mode and reloads. The customer is shared by both modes, so
// its code and both of its fields are cleared in either one; the dates, the round and the billing
// period belong to one mode and are left alone in the other.
void SaleInvoiceEditionView::resetFilters()
{
    m_customerCode.reset();
    m_issueCustomer->setText(QString());
    m_reissueCustomer->setText(QString());
    if (m_reissueMode) {
        setInvoiceDates(std::nullopt, std::nullopt);
    } else {
        setDeliveryDates(std::nullopt, std::nullopt);
        m_deliveryRoundCode.reset();
        m_billingPeriodCode.reset();
        for (ZavoTextFormSelector *selector : {m_round, m_billingPeriod}) {
            // Clearing the id text is followed by an explicit notice to the selector, so that it
            // handles the emptied id.
            selector->options().idController->clear();
            selector->idControllerChanged();
        }
    }
    // Comes after all the fields are cleared, so the reload reads the emptied values.
    see();
}

} // namespace zavo
