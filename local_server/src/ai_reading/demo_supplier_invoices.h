#pragma once

// The supplier invoices of the demo data, as their suppliers printed them:
// the PDFs under seed/demo/invoices are these, written by
// demoSupplierInvoicePdf, and the seed drops them for reading.
#include "ai_reading/supplier_invoice_text.h"

#include <string>
#include <vector>

namespace zavo::server::ai_reading {

struct DemoInvoiceFile
{
    std::string filename;
    SupplierInvoice invoice;
};

// Every line matches a product of the supplier: read, it becomes an order.
// The second needs a person: one line's reference is unknown.
std::vector<DemoInvoiceFile> demoSupplierInvoices();

// A PDF that holds no invoice (a scanned delivery note's cover page).
std::string demoUnreadablePdf();
inline constexpr const char *kDemoUnreadableFilename = "scan-bon-livraison.pdf";

} // namespace zavo::server::ai_reading
