#pragma once

// A list of trade documents (sales or purchases): highest document code first,
// 14 a page, with the domain's columns, search, filter fields and creation
// buttons. Each domain declares `documentListSetup` for its documents.
#include "pages/common/document_list_loader.h"
#include "pages/common/document_list_view.h"

namespace zavo {

template<class Header, class Filter>
class DocumentListModal : public DocumentListView<Header>
{
public:
    static constexpr int kPageSize = 14;

    explicit DocumentListModal(DocumentListParams<Header> params, QWidget *parent = nullptr)
        : DocumentListView<Header>(documentListSetup(std::move(params)), parent)
    {}

    // The search body the list starts from.
    static Filter initialFilter(int page) { return documentListFilter<Filter>(page, kPageSize); }
};

} // namespace zavo
