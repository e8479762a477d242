#pragma once

// How values read in the printed documents, and the company that issues them.
#include "envelope.h"
#include "json_values.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zavo::server {
struct ServerState;
}

namespace zavo::server::printing {

class PdfDocument;
struct TotalRow;

// The texts of a document in the reader's language.
struct Wording
{
    bool french = true;
    std::string operator()(const char *english, const char *frenchText) const
    {
        return french ? frenchText : english;
    }
    // Between a label and its value: "Date : …", "Date: …".
    std::string colon() const { return french ? " : " : ": "; }
};

// Two decimals, the decimal separator of the language ("1234.50", "1234,50").
std::string amountText(double value, const Wording &wording);
// A unit price to the decimals its line keeps prices at (`priceDecimal`, 3
// when it names none), never fewer than two: "14.90", "1.235".
std::string unitPriceText(double price, const json &priceDecimal, const Wording &wording);
// The decimals a unit price is kept at: `priceDecimal` within 2 to 6, 3 when none.
int unitPriceDecimals(const json &priceDecimal);
// `decimals` decimals, trailing zeros kept, the language's separator.
std::string decimalText(double value, int decimals, const Wording &wording);
// A credit note's amount as its paper reads it: a credit, so below zero
// ("-120.00"), whether the record keeps it positive or already signed.
double creditAmount(double value, bool credit);
// Up to three decimals, trailing zeros dropped; empty for zero.
std::string quantityText(double value, const Wording &wording);
// "31/01/2025" from an ISO 8601 text, an instant with a zone in the local
// day; the text itself when it is not one.
std::string dateText(const json &isoDate);
// A text, a number or a boolean as text; empty for null and the rest.
std::string textOf(const json &value);
double numberOf(const json &value);

// The name of the partner a record names by keys that start with `partner`
// ("customer", "supplier"; "" for the partner's own record): its company
// name, else its commercial name.
std::string partnerName(const json &record, const std::string &partner);

// "CODE - Name", the code alone when the record has no name.
std::string codeAndName(const std::string &code, const std::string &name);

// "5.5 %".
std::string rateText(double rate, const Wording &wording);

// The VAT of a paper by rate: the base and the amount of each rate.
struct VatOfARate
{
    double base = 0;
    double amount = 0;
};
using VatByRate = std::map<double, VatOfARate>;
// The table of the VAT by rate under a paper's lines; nothing when empty.
void vatTable(PdfDocument &pdf, const VatByRate &split, const Wording &wording);

// The totals under a sale or purchase document's lines, as the document
// stored them: the sum of its lines as printed (`linesAmount`), the
// document's discount off it, its fees and deposits, then its totals.
std::vector<TotalRow> documentTotals(const json &header,
                                     double linesAmount,
                                     bool credit,
                                     const Wording &wording);

// The records of a collection by their id.
std::map<long long, json> recordsById(ServerState &state, const std::string &collection);

// The issuing company: its names, address and contacts, one line each.
std::vector<std::string> issuerLines(ServerState &state);
// The legal notices printed at the foot of every page.
std::string legalFooter(ServerState &state);
// Starts an issued document numbered `number`: the PDF's title, the legal
// footer, and the title block of the issuer with the number, then `facts`.
void startIssuedDocument(PdfDocument &pdf,
                         ServerState &state,
                         const std::string &title,
                         const std::string &number,
                         std::vector<std::pair<std::string, std::string>> facts,
                         const Wording &w);
// The company's bank details, for invoices.
std::vector<std::string> bankLines(ServerState &state);

// "zip city" and the other address lines of a record whose address keys
// start with `prefix` ("customer", "delivery" or "" for plain keys).
std::vector<std::string> addressLines(const json &record, const std::string &prefix);

} // namespace zavo::server::printing
