#pragma once

// The monthly EU goods-trade (EMEBI) declarations: one per year, month and
// flow ("D" dispatches from the sales, "A" introductions from the
// receipts), with lines built from the period's documents whose partner is
// in another member state, grouped by CN8 code, partner country and partner
// VAT number and the goods' country of origin, and the
// warnings that block their validation and export.
#include "envelope.h"

#include <string>

namespace zavo::server {

struct ServerState;

namespace intrastat {

inline constexpr const char *kCollection = "Intrastat";
inline constexpr const char *kDraft = "DRAFT";
inline constexpr const char *kValidated = "VALIDATED";

// Rebuilds the lines, totals and warnings of a declaration from its
// period's documents; quantities typed for a product of a line that still
// exists (same CN8 code, partner and product) are kept.
void rebuild(ServerState &state, json &declaration);

// Recounts the products whose supplementary-unit quantity is missing and
// the line quantities, after quantities changed.
void refreshQuantities(json &declaration);

// A VAT number as the collector reads it, in capitals without separators
// ("be 0400.000.023" is "BE0400000023"); empty when separators are all it holds.
std::string vatNumber(const std::string &typed);

// Why the declaration cannot be validated or exported: its missing data or
// missing EMEBI codes; empty when nothing is missing.
std::string blockingReason(const json &declaration, bool french);

// Why the declaration's file cannot be made: what the customs envelope needs
// beyond a complete declaration (the envelope identifier, the PSI number);
// empty when nothing is missing.
std::string exportBlockingReason(const json &declaration, bool french);

// The INSTAT XML file of a declaration (envelope, declaration, one item per
// line), every text written through the XML library.
std::string xmlFile(ServerState &state, const json &declaration);

} // namespace intrastat
} // namespace zavo::server
