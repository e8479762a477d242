#pragma once

// What the fixed statistics reports read: the folder's delivered sales and
// received purchases, one entry per line with its document, partner and
// product, and the value items naming families, categories and rounds.
#include "document_cache.h"
#include "domain.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zavo::server::statistics {

// One sale or purchase line with what the reports group it by.
struct StatLine
{
    // The stored line, shared with the store's cache.
    DocumentCache::Document stored;
    const json &line;
    // Owned by the sources; null when the document or line names none.
    const json &header;
    const json &partner; // customer or supplier
    const json &product;
    std::string day; // local "YYYY-MM-DD" of the delivery or arrival
    // What the line counts for, a credit note's against the others: its
    // amount excluding tax (a sale's less its share of the document's
    // discount), the cost of its goods at its purchase price, its share of
    // the document's fees and charges, and its gross margin (the amount
    // less the cost).
    double amount = 0, cost = 0, fees = 0, margin = 0;
    // The price per sale unit its cost is counted at (0 for a price credited).
    double costPrice = 0;
    // The line's share of what its document bills excluding VAT and
    // deposits (its amount less the document's discount, with its fees).
    double billed = 0;
    // -1 for the quantities of goods a credit note takes back, 0 for those
    // of a price credited (no goods move), else 1.
    double quantitySign = 1;
};

// Records by id, shared with the store's cache: never to be changed.
using SharedRecords = std::map<long long, DocumentCache::Document>;

struct StatSources
{
    SharedRecords headers, partners, products;
    std::vector<StatLine> lines;
    SharedRecords valueItems; // families and categories by id
    SharedRecords rounds;     // delivery rounds by id
    std::string today;
};

enum class Side { Sales, Purchases };

// "C" sales, "S" purchases; any other code is refused.
Side sideOf(const std::string &thirdPartyType);

// The side the request's "third_party_type" names, refused when it is the
// purchases and the caller's profile may not read them: a statistics profile
// reads the sales, the purchase figures stay with those who read arrivals.
Side sideReadBy(const RequestContext &context);

// Delivered (confirmed, validated or invoiced) sales, or received purchases,
// with the credit notes of the same statuses. `invoicedOnly` keeps the
// invoiced documents alone.
StatSources loadSources(ServerState &state, Side side, bool invoicedOnly = false);

// The delivery round of the line's document, as the delivery runs read it:
// its own, else its delivery address's; an empty object when none.
const json &roundOf(const StatSources &sources, const StatLine &line);

// The line's amount excluding tax, negative on a credit note; a sale's
// less its share of the document's discount.
double lineAmount(const StatLine &line);
// The line's share of its document's amount excluding VAT, as invoiced;
// the partners' figures add these so that they equal their invoices.
double lineBilled(const StatLine &line);
// A quantity of the line ("box", "unit", "weight"), negative for goods a
// credit note takes back, 0 on a price credited.
double lineQuantity(const StatLine &line, const char *key);
// The record `id` points at among `records`; an empty object when none.
const json &recordAt(const SharedRecords &records, const json &id);
double roundedAmount(double value);
// Inclusive "YYYY-MM-DD" bounds; an absent bound is open.
bool withinPeriod(const std::string &day,
                  const std::optional<std::string> &from,
                  const std::optional<std::string> &to);
// The local day of a query or body date ("2024-03-01 00:00:00.000", ISO 8601
// or empty); a text that is not a date is refused.
std::optional<std::string> periodBound(const std::string &text, const char *name);

} // namespace zavo::server::statistics
