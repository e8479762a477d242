// What is left to credit on a sales line: what it billed, less what the
// credit notes already made against it credit of it, by price or by return.
// A credit note taken from a sale or an invoice names, on each line, the
// line it credits (a hidden "creditedDetailId"), and never credits it for
// more than is left.
#include "domains/credit_notes.h"
#include "domains/document_values.h"
#include "domains/sales_records.h"
#include "json_values.h"
#include "server_state.h"

#include <cmath>
#include <cstdio>

namespace zavo::server::sales {

namespace {

constexpr double kCent = 0.005;

using VatKey = std::pair<std::string, double>; // the regime's label and the rate

// What the line billed: its amount less its share of its document's discount.
double billedOfLine(ServerState &state, const json &header, const json &line)
{
    const double amount = number(memberOf(activeLayer(line), "amountExcludingTax"));
    const double rate = number(memberOf(header, "discount")) / 100.0;
    if (rate == 0)
        return amount;
    std::vector<DiscountedLine<VatKey>> lines;
    for (const json &other : linesOf(state, integerOr(memberOf(header, "id")))) {
        const json &layer = activeLayer(other);
        const Vat vat = vatFor(state,
                               memberOf(other, "productVatApplianceId"),
                               memberOf(header, "customerVatApplianceId"));
        lines.push_back({integerOr(memberOf(other, "id")),
                         VatKey{vat.appliance, number(memberOf(layer, "vatRate"))},
                         number(memberOf(layer, "amountExcludingTax"))});
    }
    const auto billed = billedAmounts(lines, rate);
    const auto found = billed.find(integerOr(memberOf(line, "id")));
    return found == billed.end() ? round2(amount - round2(amount * rate)) : found->second;
}

std::string amountText(double value, char separator)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
    if (const auto point = out.find('.'); point != std::string::npos)
        out[point] = separator;
    return out;
}

// "line 2 of VE000277 (SAUM01)", in either language.
struct LineName
{
    std::string english, french, detail;
};
LineName nameOf(ServerState &state, const json &line)
{
    const json header = item(state, kHeaders, memberOf(line, "headerId"));
    const std::string number = textOr(memberOf(header, "header"));
    const std::string position = std::to_string(integerOr(memberOf(line, "position")));
    const std::string product = textOr(memberOf(line, "productCode"));
    return {"line " + position + " of " + number + " (" + product + ")",
            "la ligne " + position + " de " + number + " (" + product + ")",
            "line " + std::to_string(integerOr(memberOf(line, "id")))};
}

// The lines of credit notes made against the line, but `leavingOut`.
std::vector<DocumentCache::Document> creditLinesOf(ServerState &state,
                                                   long long lineId,
                                                   long long leavingOut)
{
    std::vector<DocumentCache::Document> lines;
    for (auto &line : state.store.findSharedBy(kLines, "creditedDetailId", lineId))
        if (integerOr(memberOf(*line, "id")) != leavingOut)
            lines.push_back(std::move(line));
    return lines;
}

double creditedBy(ServerState &state, const std::vector<DocumentCache::Document> &lines)
{
    double credited = 0;
    for (const auto &line : lines) {
        const json header = item(state, kHeaders, memberOf(*line, "headerId"));
        if (isCreditNote(header))
            credited += billedOfLine(state, header, *line);
    }
    return credited;
}

} // namespace

CreditLeft creditLeftOn(ServerState &state, const json &line, long long leavingOut)
{
    const json header = mustFind(state, kHeaders, integerOr(memberOf(line, "headerId")), "document");
    const auto credits = creditLinesOf(state, integerOr(memberOf(line, "id")), leavingOut);
    CreditLeft left;
    left.amount = number(memberOf(activeLayer(line), "amountExcludingTax"));
    left.billed = billedOfLine(state, header, line);
    left.left = left.billed - creditedBy(state, credits);
    // A line billed nothing (free goods) is left to credit until a credit
    // note takes it: its goods come back once.
    left.creditable = std::abs(left.billed) > kCent ? left.left > kCent : credits.empty();
    return left;
}

[[noreturn]] void refuseCredited(ServerState &state, const json &line)
{
    const LineName name = nameOf(state, line);
    throw ApiError(409,
                   "CREDIT_NOTE_LINE_CREDITED",
                   "Nothing is left to credit on " + name.english
                       + ": its credit notes already credit all it billed.",
                   "Il ne reste rien à créditer sur " + name.french
                       + " : ses avoirs créditent déjà tout ce qu'elle a facturé.",
                   name.detail);
}

void requireCreditsWithinBilled(ServerState &state, long long creditNoteId)
{
    const json note = mustFind(state, kHeaders, creditNoteId, "document");
    if (!isCreditNote(note))
        return;
    for (const auto &line : state.store.findSharedBy(kLines, "headerId", creditNoteId)) {
        const auto credited = integerValue(memberOf(*line, "creditedDetailId"));
        if (!credited)
            continue;
        const json source = item(state, kLines, *credited);
        if (!source.is_object())
            continue;
        const double left = creditLeftOn(state, source, integerOr(memberOf(*line, "id"))).left;
        const double credits = billedOfLine(state, note, *line);
        if (credits <= left + kCent)
            continue;
        const LineName own = nameOf(state, *line), from = nameOf(state, source);
        std::string english = own.english;
        english[0] = 'L';
        throw ApiError(409,
                       "CREDIT_NOTE_BEYOND_BILLED",
                       english + " credits " + amountText(credits, '.') + " where "
                           + amountText(std::max(left, 0.0), '.') + " are left to credit on "
                           + from.english + ".",
                       "La " + own.french.substr(3) + " crédite " + amountText(credits, ',')
                           + " alors qu'il reste " + amountText(std::max(left, 0.0), ',')
                           + " à créditer sur " + from.french + ".",
                       own.detail);
    }
}

} // namespace zavo::server::sales
