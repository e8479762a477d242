/*
 * Maps a document type code to the function that prints it, and turns a record that is not found
 * into an empty result. hasPrintedForm answers from a list of codes without touching any record,
 * while printDocumentOfType runs its own chain of comparisons, so the two must name the same
 * codes. printBilledDeliveryNotes works apart from both, going from a stored invoice to the
 * delivery notes it bills.
 */
#include "printing/document_printing.h"

#include "domains/sales_records.h"
#include "json_values.h"
#include "printing/arrival_documents.h"
#include "printing/reports.h"
#include "printing/sale_documents.h"
#include "server_state.h"

#include <set>

namespace zavo::server::printing {

bool hasPrintedForm(const std::string &documentTypeCode)
{
    // A code added here needs a branch in printDocumentOfType as well; without one the type is
    // reported as printable, yet printing it gives nothing.
    static const std::set<std::string> printed{"SALE_INVOICE",
                                               "SALE_DELIVERY_NOTE",
                                               "SALE_ORDER",
                                               "SALE_QUOTE",
                                               "PICKING_NOTE",
                                               "SALE_PROFORMA",
                                               "SALE_DSA",
                                               "SALE_INVOICE_STATEMENT",
                                               "ARRIVAL_QUOTE",
                                               "ARRIVAL_ORDER",
                                               "ARRIVAL_DELIVERY_NOTE",
                                               "ARRIVAL_INVOICE",
                                               "CUSTOMER_TARIFF"};
    return printed.contains(documentTypeCode);
}

std::optional<PrintedFile> printDocumentOfType(ServerState &state,
                                               const std::string &documentTypeCode,
                                               long long id,
                                               bool french,
                                               const PrintChoices &choices)
{
    // The wording is made once and shared by every branch, so the whole document comes out in one
    // language.
    const Wording wording{french};
    const auto saleDocument = [&](SaleDocument kind) {
        return printSaleDocument(state, id, kind, wording);
    };
    // The try covers all branches, so each printer can signal a missing record by throwing and
    // needs no check of its own here.
    try {
        if (documentTypeCode == "SALE_INVOICE")
            return printSaleInvoice(state, id, wording);
        if (documentTypeCode == "SALE_DELIVERY_NOTE")
            return saleDocument(SaleDocument::DeliveryNote);
        if (documentTypeCode == "SALE_ORDER")
            return saleDocument(SaleDocument::Order);
        if (documentTypeCode == "SALE_QUOTE")
            return saleDocument(SaleDocument::Quote);
        if (documentTypeCode == "PICKING_NOTE")
            return saleDocument(SaleDocument::PickingNote);
        if (documentTypeCode == "SALE_PROFORMA")
            return saleDocument(SaleDocument::Proforma);
        if (documentTypeCode == "SALE_DSA")
            return saleDocument(SaleDocument::Accompanying);
        // Here id is a customer's and the two bounds are passed on as given; the other branches do
        // not read them.
        if (documentTypeCode == "SALE_INVOICE_STATEMENT")
            return printInvoiceStatement(state, id, choices.from, choices.to, wording);
        if (documentTypeCode == "ARRIVAL_QUOTE")
            return printArrivalDocument(state, id, ArrivalDocument::Quote, wording);
        if (documentTypeCode == "ARRIVAL_ORDER")
            return printArrivalDocument(state, id, ArrivalDocument::Order, wording);
        if (documentTypeCode == "ARRIVAL_DELIVERY_NOTE")
            return printArrivalDocument(state, id, ArrivalDocument::DeliveryNote, wording);
        if (documentTypeCode == "ARRIVAL_INVOICE")
            return printArrivalInvoice(state, id, wording);
        if (documentTypeCode == "CUSTOMER_TARIFF") {
            // The report is built once and only its output format depends on the choice, so
            // workbook and PDF come from the same content.
            const Report tariff = customerTariffReport(state, id, wording);
            return choices.workbook ? reportXlsx(tariff) : reportPdf(state, tariff, wording);
        }
    } catch (const ApiError &error) {
        // Only a 404 becomes an empty result. Any other status is thrown on, so a real failure is
        // not mistaken for a missing document.
        if (error.status() == 404)
            return std::nullopt;
        throw;
    }
    // Reached only for a code that no branch above recognises.
    return std::nullopt;
}

// Errors from printing a note are not caught here, unlike in printDocumentOfType: one note that
// fails ends the call and no partial list is returned.
std::vector<PrintedFile> printBilledDeliveryNotes(ServerState &state,
                                                  long long invoiceId,
                                                  bool french)
{
    std::vector<PrintedFile> notes;
    const auto invoice = state.store.find(sales::kInvoices, invoiceId);
    if (!invoice)
        return notes;
    const json &headers = memberOf(*invoice, "headers");
    // Headers that are not an array count as an empty list, and an entry without an integer
    // headerId is skipped. Nothing removes duplicates, so an id listed twice is printed twice.
    for (const json &billed : headers.is_array() ? headers : json::array())
        if (const json &id = memberOf(billed, "headerId"); id.is_number_integer())
            notes.push_back(printSaleDocument(state,
                                              id.get<long long>(),
                                              SaleDocument::DeliveryNote,
                                              Wording{french}));
    return notes;
}

} // namespace zavo::server::printing
