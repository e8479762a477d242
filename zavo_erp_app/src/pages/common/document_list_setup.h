#pragma once

// What the trade document and invoice lists take from their domain: a name,
// columns, the search that reads their pages and, for an invoice list, the
// partner it may be kept to. The domain adds its filter fields and buttons.
// Include from sources only.
#include "pages/common/configured_columns.h"
#include "pages/common/document_list_modal.h"

namespace zavo {

// A document list: the columns the user chose for `type` (the catalogue's
// defaults otherwise) and the pages of `search` from its first search body.
template<class Catalogue, class Header, class Filter, class Search>
DocumentListSetup<Header> tradeDocumentListSetup(const QString &name,
                                                 ColumnType type,
                                                 Search search,
                                                 DocumentListParams<Header> &params)
{
    auto setup = DocumentListSetup<Header>::start(name,
                                                  DocumentListModal<Header, Filter>::initialFilter(
                                                      std::max(1, params.initialPage)),
                                                  params);
    setup.columns = [type](QWidget *context) {
        return configuredColumns<Catalogue, Header>(type, context);
    };
    setup.load = documentPages<Filter, Header>(search);
    return setup;
}

// An invoice list of `List` kept to one partner when the opener names its code
// (`partnerCode` of the parameters, sent as `partnerKey` in every request):
// the catalogue's columns and the pages of `search` from List::initialFilter.
template<class Catalogue, class List, class Params, class Search>
auto partnerInvoiceListSetup(const QString &name,
                             const QString &partnerKey,
                             std::optional<QString> Params::*partnerCode,
                             Search search,
                             Params &params)
{
    using Invoice = typename Params::RecordType;
    const std::optional<QString> code = params.*partnerCode;
    const auto filter = List::initialFilter(code);
    auto setup = DocumentListSetup<Invoice>::start(name, filter, params);
    setup.columns = &Catalogue::getDefaultColumns;
    setup.load = partnerDocumentPages<std::decay_t<decltype(filter)>, Invoice>(partnerKey,
                                                                               code,
                                                                               search);
    return setup;
}

} // namespace zavo
