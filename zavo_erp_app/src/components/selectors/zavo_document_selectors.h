#pragma once

// Fields bound to a document by its number: a sale or purchase document
// ("N° document") or a sale or supplier invoice ("N° facture"). A submitted
// number is searched on the server and taken only when exactly one document
// matches; the magnifier opens the document list. Closing that list without a
// choice leaves the field as it was.
#include "components/selectors/entity_selector.h"
#include "models/arrival/arrival_header.h"
#include "models/arrival/arrival_invoice.h"
#include "models/sale/sale_header.h"
#include "models/sale/sale_invoice.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace zavo {

// What restricts the documents a field looks for.
struct DocumentSelectorOptions
{
    QStringList statuses{};               // document status letters, e.g. "C"; documents only
    std::optional<QString> partnerCode{}; // the customer (sales) or supplier (arrivals) code
    ZavoFieldValidator validator{};       // the page's, usually a required value
};

template<class T>
class ZavoDocumentSelector : public EntitySelector
{
public:
    using OnChanged = std::function<void(const std::optional<T> &)>;

    ZavoDocumentSelector(DocumentSelectorOptions options,
                         OnChanged onChanged,
                         QWidget *parent = nullptr);

    const std::optional<T> &document() const { return m_current; }
    // New restrictions take effect at the next look-up or selection.
    void setStatuses(const QStringList &statuses) { m_options.statuses = statuses; }
    void setPartnerCode(const std::optional<QString> &code) { m_options.partnerCode = code; }

protected:
    void resolve(const QString &text) override;
    void showSelection() override;

private:
    void apply(const std::optional<T> &document);
    QList<SearchFilter> initialChips() const;

    DocumentSelectorOptions m_options;
    OnChanged m_onChanged;
    std::optional<T> m_current;
};

using ZavoSaleSelector = ZavoDocumentSelector<SaleHeader>;
using ZavoSaleInvoiceSelector = ZavoDocumentSelector<SaleInvoice>;
using ZavoArrivalSelector = ZavoDocumentSelector<ArrivalHeader>;
using ZavoArrivalInvoiceSelector = ZavoDocumentSelector<ArrivalInvoice>;

extern template class ZavoDocumentSelector<SaleHeader>;
extern template class ZavoDocumentSelector<SaleInvoice>;
extern template class ZavoDocumentSelector<ArrivalHeader>;
extern template class ZavoDocumentSelector<ArrivalInvoice>;

} // namespace zavo
