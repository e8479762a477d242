#pragma once

// What an invoice read by the AI stand-in names, found among the stored
// suppliers and products.
#include "ai_reading/supplier_invoice_text.h"
#include "envelope.h"

#include <optional>
#include <vector>

namespace zavo::server {

struct ServerState;

// The supplier whose VAT number or SIRET the invoice prints, else the one of
// its name (ASCII case ignored).
std::optional<json> matchSupplier(ServerState &state, const ai_reading::SupplierInvoice &read);

struct ProductMatch
{
    std::optional<json> certain;
    std::optional<json> suggested;
};

ProductMatch matchProduct(const std::vector<json> &products,
                          const std::optional<long long> &supplierId,
                          const ai_reading::InvoiceLine &line);

} // namespace zavo::server
