#pragma once

// What a document's mail carries: its printed form and, for an invoice sent
// with them, the delivery notes it bills.
#include "envelope.h"
#include "printing/document_printing.h"

#include <string>

namespace zavo::server {

struct RequestContext;

// What a document sent straight away is made as, from its sending's
// parameters: a statement covers their "from" and "to", a customer tariff is
// in their "format" ("PDF" unless "XLSX"), an invoice carries the delivery
// notes it bills when "include_delivery_notes" is "true".
printing::PrintChoices mailPrintChoices(const std::string &code, const json &parameters);

// The attachments of document `dataId` of type `code`, each with its name,
// Base64 content and type: none for a type with no printed form; a document
// that does not exist is refused, never mailed blank.
json mailAttachments(RequestContext &context,
                     const std::string &code,
                     long long dataId,
                     const printing::PrintChoices &choices);

} // namespace zavo::server
