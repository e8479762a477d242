#pragma once

// The handlers of the sales-document resource that live beside the route
// list of sales_documents.cpp: the document search
// (sales_document_search.cpp) and the duplicates and credit notes
// (sales_document_copies.cpp).
#include "domain.h"

namespace zavo::server::sales::document_handlers {

json searchSales(RequestContext &context);

json duplicateSale(RequestContext &context);
json duplicateList(RequestContext &context);
json newCreditNote(RequestContext &context);
json newCreditNoteFromSale(RequestContext &context);
json newCreditNoteFromInvoice(RequestContext &context);

} // namespace zavo::server::sales::document_handlers
