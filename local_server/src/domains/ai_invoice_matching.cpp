/*
 * Ties the codes and names read from a supplier invoice to stored records by plain comparison, and
 * writes nothing. matchSupplier loads the suppliers itself, while matchProduct works on a list its
 * caller loads once and passes for each line. The supplier has to be settled first, since a line's
 * supplier reference counts only together with a supplier id.
 */
#include "domains/ai_invoice_matching.h"

#include "document_store.h"
#include "domains/document_json.h"
#include "json_values.h"
#include "server_state.h"

#include <set>
#include <sstream>

namespace zavo::server {

namespace {

// Splits on white space alone, so punctuation stays attached to its word. Lengths are in bytes:
// "Jus de pomme" gives only "pomme".
std::set<std::string> significantWords(const std::string &text)
{
    std::set<std::string> words;
    std::istringstream in(lowerAscii(text));
    std::string word;
    while (in >> word)
        if (word.size() > 3)
            words.insert(word);
    return words;
}

} // namespace

std::optional<json> matchSupplier(ServerState &state, const ai_reading::SupplierInvoice &read)
{
    for (const json &supplier : state.store.all("Supplier")) {
        if (!read.vatIntracom.empty()
            && textOr(memberOf(supplier, "vatIntracom")) == read.vatIntracom)
            return supplier;
        if (!read.siret.empty() && textOr(memberOf(supplier, "siret")) == read.siret)
            return supplier;
    }
    // A second pass, so that a code held by a later supplier wins over a name held by an earlier
    // one.
    for (const json &supplier : state.store.all("Supplier"))
        if (!read.supplierName.empty()
            && lowerAscii(textOr(memberOf(supplier, "companyName")))
                   == lowerAscii(read.supplierName))
            return supplier;
    return std::nullopt;
}

// Certain: the supplier's reference on a product, or the line's EAN among its
// barcodes. Suggested: the product whose name shares most words with the line.
ProductMatch matchProduct(const std::vector<json> &products,
                          const std::optional<long long> &supplierId,
                          const ai_reading::InvoiceLine &line)
{
    ProductMatch match;
    for (const json &product : products) {
        // Without a supplier id this test is skipped, and only the EAN can make a product certain.
        if (supplierId && !line.reference.empty()
            && memberOf(product, "productSupplierReferences").is_array())
            for (const json &reference : memberOf(product, "productSupplierReferences"))
                if (integerOr(memberOf(reference, "supplierId")) == *supplierId
                    && textOr(memberOf(reference, "supplierReference")) == line.reference)
                    match.certain = product;
        if (!match.certain && !line.ean.empty() && memberOf(product, "productBarcodes").is_array())
            for (const json &barcode : memberOf(product, "productBarcodes"))
                if (textOr(memberOf(barcode, "identifier")) == line.ean)
                    match.certain = product;
        if (match.certain)
            return match;
    }
    const std::set<std::string> wanted = significantWords(line.designation);
    std::size_t best = 0;
    for (const json &product : products) {
        std::size_t shared = 0;
        for (const std::string &word : significantWords(textOr(memberOf(product, "label1"))))
            shared += wanted.count(word);
        // Strictly more: the first product of a tie stays, and a product sharing no word is not
        // suggested.
        if (shared > best) {
            best = shared;
            match.suggested = product;
        }
    }
    return match;
}

} // namespace zavo::server
