#pragma once

// The printed document of a document type, for the functions that attach
// documents to mails.
#include "printing/printed_file.h"

#include <optional>
#include <string>
#include <vector>

namespace zavo::server {
struct ServerState;
}

namespace zavo::server::printing {

// What the sender chose of a document: the bounds of an invoice statement,
// ISO dates, each optional (a statement without them covers every date), and
// a customer tariff as a workbook rather than a PDF, and a sale invoice with
// the delivery notes it bills.
struct PrintChoices
{
    std::optional<std::string> from;
    std::optional<std::string> to;
    bool workbook = false;
    bool deliveryNotes = false;
};

// Whether documents of this type have a printed form here.
bool hasPrintedForm(const std::string &documentTypeCode);

// The document of type `documentTypeCode` ("SALE_INVOICE", "SALE_DELIVERY_NOTE",
// ...) with this id (a customer's id for "SALE_INVOICE_STATEMENT" and
// "CUSTOMER_TARIFF"); none for a type that has no printed form or an id
// that names no record, as `choices` asks.
std::optional<PrintedFile> printDocumentOfType(ServerState &state,
                                               const std::string &documentTypeCode,
                                               long long id,
                                               bool french = true,
                                               const PrintChoices &choices = {});

// The delivery notes a sale invoice bills, printed, in the invoice's order;
// none for an invoice that does not exist.
std::vector<PrintedFile> printBilledDeliveryNotes(ServerState &state,
                                                  long long invoiceId,
                                                  bool french = true);

} // namespace zavo::server::printing
