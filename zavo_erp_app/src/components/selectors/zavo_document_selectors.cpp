/*
 * Binds a text field to one sale, arrival or invoice record, either by searching the typed number
 * or by opening the matching list. One DocumentKind specialisation per record type supplies the
 * texts, the service call and the picker kind, so the template holds a single shared flow. A
 * search result and a picked record both end in apply(), which stores the record, rewrites the
 * field and tells the page. The search is asynchronous, and its answer counts only while the field
 * still holds the text that was sent. Because the template bodies stand in this source file, the
 * instantiations at its end are what other units link against.
 */
#include "components/selectors/zavo_document_selectors.h"

#include "helpers/api_helpers.h"
#include "l10n/tx.h"
#include "services/arrival/arrival_service.h"
#include "services/sale/sale_service.h"

#include <QPointer>

namespace zavo {

namespace {

// Must stay above 1: resolve() accepts a number only when a single row comes back, so it has to be
// able to see a second row to know that the text is ambiguous.
constexpr int kDocumentLookUpTake = 5;

// What differs between the four kinds of document.
template<class T>
struct DocumentKind;

// Statuses and customer code restrict both ways of finding a sale: search() puts them in the
// filter, and initialChips() shows them as chips in the list.
template<>
struct DocumentKind<SaleHeader>
{
    static constexpr PickerKind kind = PickerKind::sale;
    static constexpr bool hasStatuses = true;
    // With "BL12" held, typing "bl12" counts as the same document in resolve() and sends no
    // request.
    static constexpr bool ignoresCase = true;
    static QString label() { return QStringLiteral("N° document"); }
    static QString title() { return QStringLiteral("Sélectionner un document"); }
    static QString shown(const SaleHeader &document) { return document.header; }
    static QFuture<ZavoResponseDTO<ZavoList<SaleHeader>>> search(
        const QString &text, const DocumentSelectorOptions &options)
    {
        SaleFilter filter;
        filter.page = 1;
        filter.take = kDocumentLookUpTake;
        filter.search = text;
        filter.status = options.statuses;
        filter.customerCode = options.partnerCode;
        return SaleService::getSales(filter);
    }
    static SearchFilter partnerChip(const QString &code)
    {
        return {QStringLiteral("customer_code"), QStringLiteral("Client"), code, true};
    }
};

// Invoices carry no status, so options.statuses is not read for this kind. The customer code goes
// into the search filter here and into the picker request in showSelection(), not into a chip.
template<>
struct DocumentKind<SaleInvoice>
{
    static constexpr PickerKind kind = PickerKind::saleInvoice;
    static constexpr bool hasStatuses = false;
    // The reference must match exactly to count as unchanged: with "FA7" held, "fa7" is searched
    // again.
    static constexpr bool ignoresCase = false;
    static QString label() { return QStringLiteral("N° facture"); }
    static QString title() { return QStringLiteral("Sélectionner une facture"); }
    static QString shown(const SaleInvoice &invoice) { return invoice.invoiceReference; }
    static QFuture<ZavoResponseDTO<ZavoList<SaleInvoice>>> search(
        const QString &text, const DocumentSelectorOptions &options)
    {
        SaleInvoiceFilters filter;
        filter.page = 1;
        filter.take = kDocumentLookUpTake;
        filter.search = text;
        filter.customerCode = options.partnerCode;
        return SaleService::searchSaleInvoices(filter);
    }
    static std::optional<SearchFilter> partnerChip(const QString &) { return std::nullopt; }
};

// Follows the flow of the sale documents, but the partner code is a supplier's: it fills
// supplierCode in the filter and a supplier chip in the list.
template<>
struct DocumentKind<ArrivalHeader>
{
    static constexpr PickerKind kind = PickerKind::arrival;
    static constexpr bool hasStatuses = true;
    static constexpr bool ignoresCase = true;
    static QString label() { return QStringLiteral("N° document"); }
    static QString title() { return QStringLiteral("Sélectionner un document"); }
    static QString shown(const ArrivalHeader &document) { return document.header; }
    static QFuture<ZavoResponseDTO<ZavoList<ArrivalHeader>>> search(
        const QString &text, const DocumentSelectorOptions &options)
    {
        ArrivalFilter filter;
        filter.page = 1;
        filter.take = kDocumentLookUpTake;
        filter.search = text;
        filter.status = options.statuses;
        filter.supplierCode = options.partnerCode;
        return ArrivalService::getArrivals(filter);
    }
    static SearchFilter partnerChip(const QString &code)
    {
        return {QStringLiteral("supplier_code"), QStringLiteral("Fournisseur"), code, false};
    }
};

// Follows the flow of the sale invoices, with the partner code used as the supplier's.
template<>
struct DocumentKind<ArrivalInvoice>
{
    static constexpr PickerKind kind = PickerKind::arrivalInvoice;
    static constexpr bool hasStatuses = false;
    static constexpr bool ignoresCase = false;
    static QString label() { return QStringLiteral("N° facture"); }
    static QString title() { return QStringLiteral("Sélectionner une facture fournisseur"); }
    static QString shown(const ArrivalInvoice &invoice) { return invoice.invoiceReference; }
    static QFuture<ZavoResponseDTO<ZavoList<ArrivalInvoice>>> search(
        const QString &text, const DocumentSelectorOptions &options)
    {
        ArrivalInvoiceFilter filter;
        filter.page = 1;
        filter.take = kDocumentLookUpTake;
        filter.search = text;
        filter.supplierCode = options.partnerCode;
        return ArrivalService::searchArrivalInvoices(filter);
    }
    static std::optional<SearchFilter> partnerChip(const QString &) { return std::nullopt; }
};

} // namespace

// The base class is initialised before the members, so the validator is copied out of options
// before options is moved into m_options.
template<class T>
ZavoDocumentSelector<T>::ZavoDocumentSelector(DocumentSelectorOptions options,
                                              OnChanged onChanged,
                                              QWidget *parent)
    : EntitySelector({.label = DocumentKind<T>::label(),
                      .applyValidators = true,
                      .validator = options.validator},
                     parent)
    , m_options(std::move(options))
    , m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("ZavoDocumentSelector"));
}

// Ends in one of four ways: the held document stays without a report, a document is applied, none
// is applied, or the text is marked unread because the server could not be read.
template<class T>
void ZavoDocumentSelector<T>::resolve(const QString &text)
{
    // An emptied field is an answer in itself: the page is told that there is no document, and no
    // request is sent.
    if (text.isEmpty()) {
        apply(std::nullopt);
        return;
    }
    // Submitting the number already held returns without a request and without calling m_onChanged
    // again.
    if (m_current) {
        const QString shown = DocumentKind<T>::shown(*m_current);
        const Qt::CaseSensitivity sensitivity = DocumentKind<T>::ignoresCase ? Qt::CaseInsensitive
                                                                             : Qt::CaseSensitive;
        if (shown.compare(text, sensitivity) == 0)
            return;
    }
    // The field may be destroyed while the request runs; the guarded pointer then turns null and
    // the answer is dropped.
    QPointer<ZavoDocumentSelector> self(this);
    DocumentKind<T>::search(text, m_options)
        .then(this, [self, text](const ZavoResponseDTO<ZavoList<T>> &envelope) {
            if (!self)
                return;
            const auto found = ApiHelpers::readResponse(envelope, self, false, true).result();
            // The user typed on: the newer text is resolved by its own submission.
            if (self->text() != text)
                return;
            // A failed read says nothing about whether the document exists. Leaving here keeps
            // m_current and spares the page a false report of no document.
            if (ApiHelpers::readOutcome(envelope) == ApiHelpers::ReadOutcome::failed) {
                self->showUnread();
                return;
            }
            // One row is taken, while none or several count as no document. A text that matches
            // three numbers therefore drops the held document instead of picking the first row.
            if (found && found->dataList.size() == 1)
                self->apply(found->dataList.first());
            else
                self->apply(std::nullopt);
        });
}

template<class T>
QList<SearchFilter> ZavoDocumentSelector<T>::initialChips() const
{
    QList<SearchFilter> chips;
    // Decided at compile time for each kind. With statuses "C" and "D" and partner "P1", a sale
    // gets three chips in that order; an invoice gets an empty list.
    if constexpr (DocumentKind<T>::hasStatuses) {
        for (const QString &status : m_options.statuses)
            chips.append({QStringLiteral("status"), QStringLiteral("Status"), status, true});
        if (m_options.partnerCode && !m_options.partnerCode->isEmpty())
            chips.append(DocumentKind<T>::partnerChip(*m_options.partnerCode));
    }
    return chips;
}

template<class T>
void ZavoDocumentSelector<T>::showSelection()
{
    PickerRequest request;
    request.initialSearch = text().trimmed();
    request.initialFilters = initialChips();
    // Kinds without chips hand the partner code over in the request itself, so that the list is
    // still restricted to that partner.
    if constexpr (!DocumentKind<T>::hasStatuses)
        request.partnerCode = m_options.partnerCode;
    // The pointer form of any_cast gives null for a record of another type instead of throwing, so
    // such a record is treated like a list closed without a choice.
    openPicker(DocumentKind<T>::kind,
               DocumentKind<T>::title(),
               request,
               [this](std::optional<std::any> picked) {
                   // Closed without a choice: the field keeps its text.
                   if (const T *document = picked ? std::any_cast<T>(&*picked) : nullptr)
                       apply(*document);
               });
}

// The record is stored and shown before the handler runs, so a handler that calls document()
// already gets the new value.
template<class T>
void ZavoDocumentSelector<T>::apply(const std::optional<T> &document)
{
    m_current = document;
    showResolved(document ? DocumentKind<T>::shown(*document) : QString());
    if (m_onChanged)
        m_onChanged(document);
}

// These match the extern template lines of the header. A further record type needs a DocumentKind
// specialisation, a line here and one there; without the line here, its users would not link.
template class ZavoDocumentSelector<SaleHeader>;
template class ZavoDocumentSelector<SaleInvoice>;
template class ZavoDocumentSelector<ArrivalHeader>;
template class ZavoDocumentSelector<ArrivalInvoice>;

} // namespace zavo
