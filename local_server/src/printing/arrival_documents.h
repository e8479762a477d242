#pragma once

// The printed purchase documents: supplier quotes and orders, supply notes
// (goods received) and supplier invoices.
#include "printing/print_values.h"
#include "printing/printed_file.h"

namespace zavo::server::printing {

enum class ArrivalDocument { Quote, Order, DeliveryNote };

// Throw the not-found error when there is no such record.
PrintedFile printArrivalDocument(ServerState &state,
                                 long long headerId,
                                 ArrivalDocument kind,
                                 const Wording &wording);
PrintedFile printArrivalInvoice(ServerState &state, long long invoiceId, const Wording &wording);

} // namespace zavo::server::printing
