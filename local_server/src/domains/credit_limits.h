#pragma once

// What is left to credit on a sales or purchase line: what it billed, less
// what the credit notes already made against it credit of it, by price or
// by return. A credit note taken from a document or an invoice names, on
// each line, the line it credits (a hidden, indexed "creditedDetailId"),
// and never credits it for more than is left.
#include "collection.h"
#include "domains/document_values.h"
#include "envelope.h"

#include <array>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

namespace zavo::server {

struct ServerState;

// The documents a credit note is made of, on one side of the trade.
struct CreditSide
{
    const char *headers; // collection of the documents
    const char *lines;   // collection of their lines
    const char *invoices; // collection of the invoices billing them
    const char *amount;  // a line's amount excluding VAT, before its document's discount
    // What a line billed: its amount less its share of its document's discount.
    double (*billedOfLine)(ServerState &, const json &header, const json &line);
    // The quantity a line's price applies to.
    double (*pricedQuantity)(const json &line);
    // The quantity of a line its crates follow; null where the crates are
    // typed on the document.
    const char *crateQuantity = nullptr;
};

// The hidden, indexed field a credit note's line names the line it credits by.
inline constexpr const char *kCreditedLineKey = "creditedDetailId";
void keepCreditedLines(CollectionSchema &lines);

// Each quantity of a line (its tare, boxes, pieces, weight, volume and
// waste) that the returns made against it took back, counted by size.
inline constexpr const char *kGoodsKeys[] = {"tare", "box", "unit", "weight", "volume", "waste"};
using ReturnedGoods = std::array<double, std::size(kGoodsKeys)>;

// What is left to credit on a line, `leavingOut` one of the lines crediting
// it. A line billed nothing is creditable until a credit note takes it.
struct CreditLeft
{
    double amount = 0; // the line's own amount, before its document's discount
    double billed = 0;
    double left = 0;
    double returned = 0; // the quantity its returns took back, along its pricing base
    ReturnedGoods returnedGoods{};
    bool creditable = false;
};
CreditLeft creditLeftOn(ServerState &state,
                        const CreditSide &side,
                        const json &line,
                        long long leavingOut = 0);

// Refuses a credit note of a line with nothing left to credit (409
// "CREDIT_NOTE_LINE_CREDITED", naming the line).
[[noreturn]] void refuseCredited(ServerState &state, const CreditSide &side, const json &line);

// A line a credit note copies, and the price it credits it at when it
// credits less than the line's amount: what is left on it, to the cent.
// After returns of part of its goods it carries only the goods left, their
// boxes, pieces and weight in the same share, none beyond what is left of
// each. Comment lines go along whole.
struct CreditedLine
{
    json line;
    std::optional<CreditedPrice> price;
};
// The lines still to credit; a line chosen one by one with nothing left is
// refused, and so is a whole document or invoice with nothing left on any line.
std::vector<CreditedLine> creditedLines(ServerState &state,
                                        const CreditSide &side,
                                        const std::vector<json> &lines,
                                        bool chosenLines);

// Refuses a credit note one of whose lines credits the line it was taken
// from, typed above or below zero, for more than is left on it (409
// "CREDIT_NOTE_BEYOND_BILLED"), or, on a return, takes back more goods, or
// more of the boxes its crates follow, than the line billed less what its
// returns took back (409 "CREDIT_NOTE_BEYOND_RETURNABLE"). A note being
// made is not stored when refused: its refusal names the line it credits,
// its document's invoice and its product, not the note's number.
enum class CreditNoteCheck { Saved, Made };
void requireCreditsWithinBilled(ServerState &state,
                                const CreditSide &side,
                                long long creditNoteId,
                                CreditNoteCheck check = CreditNoteCheck::Saved);

// The document each line's VAT counts with, when the VAT of `header` rounds
// per document and rate as the invoice it credits billed it: a credit note
// without a discount of its own whose lines credit lines of several
// documents (its own lines count with the document it was taken from).
// Empty otherwise.
std::vector<long long> creditedDocuments(ServerState &state,
                                         const CreditSide &side,
                                         const json &header,
                                         const std::vector<json> &lines);

// The VAT of one rate's `base`, rounded per document when `byDocument`
// keeps its parts apart, at once otherwise.
double vatByDocument(double base, const std::map<long long, double> &byDocument, double rate);

} // namespace zavo::server
