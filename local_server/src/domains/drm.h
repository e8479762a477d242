#pragma once

// The monthly excise declarations: what the declaration routes, their lines'
// computation from the month's documents and the printed declaration share.
#include "envelope.h"

#include <optional>
#include <string>
#include <vector>

namespace zavo::server {

struct ServerState;

namespace drm {

inline constexpr const char *kDeclarations = "DRMDeclaration";
inline constexpr const char *kDraft = "DRAFT";
inline constexpr const char *kValidated = "VALIDATED";

struct Period
{
    int year = 0;
    int month = 0;

    Period previous() const { return month == 1 ? Period{year - 1, 12} : Period{year, month - 1}; }
    Period next() const { return month == 12 ? Period{year + 1, 1} : Period{year, month + 1}; }
    bool operator==(const Period &) const = default;
};

// "03/2025".
std::string periodText(const Period &period);

// The stored declaration of a month, if any.
std::optional<json> declarationOf(ServerState &state, const Period &period);
// A 404 when no declaration has that id.
json declarationById(ServerState &state, long long id);

// The lines of a month, one per product regime of the alcohol module's
// excise tax that some product's tax profile holds, each with the regime's
// rate in force, its movements in hectolitres and the previous month's
// closing balance; regularisations start at 0. Line ids are not set.
std::vector<json> computedLines(ServerState &state, const Period &period);

// Hectolitres of a document line of `product`: its pieces times the volume
// per piece, of pure alcohol (times the degree) when `pureAlcohol`.
double lineHectolitres(const json &product, const json &line, bool pureAlcohol);
// How a moved document counts its goods: 1 for goods in or out, -1 for a
// credit note that brings them back, 0 for a price credit note (no goods).
double exciseSense(const json &header);

// Opening, closing, taxable volume and duty of a line from its previous
// balance, regularisation, entries, exits and rate.
void settleLine(json &line);
// Every line settled and the total summed.
void settleDeclaration(json &declaration);

} // namespace drm

} // namespace zavo::server
