#pragma once

// The printed sales documents: quotes, orders, picking and delivery notes,
// pro-forma invoices, accompanying documents, invoices, credit notes and
// customers' invoice statements.
#include "printing/print_values.h"
#include "printing/printed_file.h"

#include <optional>

namespace zavo::server::printing {

enum class SaleDocument { Quote, Order, DeliveryNote, PickingNote, Proforma, Accompanying };

// The document of one sales header; throws the not-found error when there
// is no such header.
PrintedFile printSaleDocument(ServerState &state,
                              long long headerId,
                              SaleDocument kind,
                              const Wording &wording);

// An invoice or a credit note; throws the not-found error when there is none.
PrintedFile printSaleInvoice(ServerState &state, long long invoiceId, const Wording &wording);

// The invoices of one customer dated within [from, to] (ISO dates, each
// optional), with their total.
PrintedFile printInvoiceStatement(ServerState &state,
                                  long long customerId,
                                  const std::optional<std::string> &from,
                                  const std::optional<std::string> &to,
                                  const Wording &wording);

} // namespace zavo::server::printing
