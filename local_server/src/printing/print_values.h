#pragma once

// How values read in the printed documents, and the company that issues them.
#include "envelope.h"

#include <string>
#include <vector>

namespace zavo::server {
struct ServerState;
}

namespace zavo::server::printing {

// The texts of a document in the reader's language.
struct Wording
{
    bool french = true;
    std::string operator()(const char *english, const char *frenchText) const
    {
        return french ? frenchText : english;
    }
};

// Two decimals, the decimal separator of the language ("1234.50", "1234,50").
std::string amountText(double value, const Wording &wording);
// Up to three decimals, trailing zeros dropped; empty for zero.
std::string quantityText(double value, const Wording &wording);
// "31/01/2025" from an ISO 8601 text; the text itself when it is not one.
std::string dateText(const json &isoDate);
// A text, a number or a boolean as text; empty for null and the rest.
std::string textOf(const json &value);
double numberOf(const json &value);
// The member of an object, null when it is absent or the value is no object.
const json &field(const json &record, const char *key);

// The issuing company: its names, address and contacts, one line each.
std::vector<std::string> issuerLines(ServerState &state);
// The legal notices printed at the foot of every page.
std::string legalFooter(ServerState &state);
// The company's bank details, for invoices.
std::vector<std::string> bankLines(ServerState &state);

// "zip city" and the other address lines of a record whose address keys
// start with `prefix` ("customer", "delivery" or "" for plain keys).
std::vector<std::string> addressLines(const json &record, const std::string &prefix);

} // namespace zavo::server::printing
