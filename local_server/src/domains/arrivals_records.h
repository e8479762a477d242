#pragma once

#include <unordered_map>

// What the arrivals resource files share: the key lists of the purchase
// records the client decodes, the reading of stored documents and lines, the
// derived values (amounts, VAT, costs, totals), the receipt of lines into lots
// and stock, and supplier invoicing. Every reply carries every key of its
// record, required ones never null.
#include "domain.h"
#include "domains/credit_limits.h"
#include "domains/document_kit.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zavo::server::arrivals {

// What the shared document machinery needs to know of this domain.
const DocumentKind &arrivalKind();

inline constexpr const char *kHeaders = "Arrival";
inline constexpr const char *kLines = "ArrivalDetail";
inline constexpr const char *kInvoices = "ArrivalInvoice";

const std::vector<std::string> &headerKeys();
const std::vector<std::string> &lineKeys();
const std::vector<std::string> &orderSnapshotKeys();
const std::vector<std::string> &quoteSnapshotKeys();
const std::vector<std::string> &extensionKeys();
const std::vector<std::string> &invoiceKeys();
const std::vector<std::string> &invoiceHeaderKeys();
const std::vector<std::string> &invoiceLineKeys();

std::vector<json> linesOf(ServerState &state, long long headerId);

// Refuses changes to an invoiced or validated document (409).
void requireOpen(const json &header);

// Recomputes line values and document totals and stores them (derived
// values: no audit). Call inside a transaction.
void recompute(ServerState &state, long long headerId);
json synthesis(ServerState &state, long long headerId);

json headerReply(ServerState &state, const json &stored, int parentDepth = 4);
json headerReplyById(ServerState &state, long long id);
// The products already written into the lines of one listing, by product id:
// a document's lines name the same few products over and over.
using ProductReplies = std::unordered_map<long long, json>;
json lineReply(ServerState &state, const json &stored, ProductReplies *products = nullptr);
// The same reply as text; each product's text is written once into `products`.
using ProductTexts = std::unordered_map<long long, std::string>;
std::string lineReplyText(ServerState &state, const json &stored, ProductTexts &products);
json lineReplyById(ServerState &state, long long id);

// A new document of the supplier, numbered; `fields` overrides defaults.
json createHeader(ServerState &state,
                  long long supplierId,
                  const std::string &status,
                  const std::string &type,
                  const json &deliveryDate,
                  std::optional<long long> userId,
                  const json &fields = json::object());
// A new line from a new-line body; a "C" line is received at once.
json createLine(ServerState &state,
                const json &header,
                const json &body,
                std::optional<long long> userId);
// Applies a line update body; moving to "C" receives the goods into a lot.
json changeLine(ServerState &state,
                const json &header,
                const json &stored,
                const json &body,
                std::optional<long long> userId);
// The lots of an open document's received lines priced again at what the
// document bills their lines (its discount changed since they came in); their
// products' prices are then marked for a recalculation.
void repriceReceivedLots(ServerState &state, const json &header, const std::vector<json> &lines);
// Takes a received line's goods back out of stock (before a deletion).
void unreceive(ServerState &state, const json &line, std::optional<long long> userId);
// Undoes a received line's receipt (back to ordered, or before its deletion):
// the goods leave stock and the lot the receipt made is removed with them.
// Refused (409, nothing changed) when goods of the lot were sold or another
// document uses the lot. Call inside a transaction.
void takeBackReceipt(ServerState &state, json &line, std::optional<long long> userId);
void removeReceivedLine(ServerState &state, const json &line, std::optional<long long> userId);
// The lot a product line not yet received will get, with the attributes
// the line holds (the product's attribute values at first); null otherwise.
json pendingLot(ServerState &state, const json &line, const json &product);
// The attributes a line's lot takes: the line's answers, else the product's values.
json lotAttributesFor(const json &line, const json &product);
// Moves a document from "O" to "P" once some of its lines are received.
void followLineStatuses(ServerState &state, long long headerId);
void confirmDocument(ServerState &state, long long headerId, std::optional<long long> userId);
void quoteToOrder(ServerState &state, long long headerId, std::optional<long long> userId);

// A line body that repeats a line's current values, in `status`.
json lineBodyOf(const json &line, const std::string &status);

// Credit notes (arrivals_credit_notes.cpp): what one of purchase lines
// credits and what is left on them; a credit note's type and reason (404
// when the reason is none); a credit note copying lines of `source` as
// ordered lines, each credited for what is left on it, never more.
const CreditSide &arrivalCredits();
// What each product line of a document billed, by its id: its amount less
// its share in cents of the document's discount, as its VAT bases share it.
std::map<long long, double> billedOfLines(ServerState &state, const json &header);
// The quantity a line's price applies to, by its buy unit.
double buyQuantityOf(const json &line);
json creditFields(ServerState &state, const std::string &type, long long reasonId);
json creditNoteFrom(ServerState &state,
                    const json &source,
                    const std::vector<json> &lines,
                    const CreditNoteRequest &request);

// A document's VAT by rate, as its totals count it: each rate's row id (0
// when none), its base and its VAT.
struct RateVat
{
    long long rateId = 0;
    double rate = 0;
    double base = 0;
    double vat = 0;
};
std::vector<RateVat> vatByRate(ServerState &state, const json &header);
// A fee a document bills, with the VAT it bears.
struct BilledFee
{
    Vat vat;
    double amount = 0;
    long long accountId = 0; // the fee's own account; 0 for the folder's default
};
// The fees a document whose lines, less its discount, come to `net` bills.
std::vector<BilledFee> billedFees(ServerState &state, const json &header, double net);

// Supplier invoicing.
json deliveryNotesToInvoice(ServerState &state, const json &filter);
json previewInvoice(ServerState &state,
                    const std::vector<long long> &noteIds,
                    const json &invoiceDate);
json dueDateFor(ServerState &state, long long supplierId, const std::string &invoiceDate);
json postInvoice(ServerState &state, const json &parameters, std::optional<long long> userId);
json invoiceInformation(const json &invoice);

std::vector<Route> documentRoutes();
std::vector<Route> lineRoutes();
std::vector<Route> invoiceRoutes();

void seedDemo(ServerState &state);

} // namespace zavo::server::arrivals
