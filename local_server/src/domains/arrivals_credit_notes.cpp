// Supplier credit notes taken from a purchase document or a supplier
// invoice: each line credited for what is left on it, never more.
#include "domains/arrivals_records.h"
#include "domains/document_values.h"
#include "json_values.h"
#include "server_state.h"

namespace zavo::server::arrivals {

namespace {

bool isProductLine(const json &line)
{
    return textOr(memberOf(line, "lineType")) == "P";
}

double billedOfLine(ServerState &state, const json &header, const json &line)
{
    const double amount = number(memberOf(activeLayer(line), "amountExcludingVat"));
    if (number(memberOf(header, "discount")) == 0 || !isProductLine(line))
        return amount;
    const auto billed = billedOfLines(state, header);
    const auto found = billed.find(integerOr(memberOf(line, "id")));
    return found == billed.end() ? amount : found->second;
}

} // namespace

std::map<long long, double> billedOfLines(ServerState &state, const json &header)
{
    std::vector<DiscountedLine<double>> lines;
    for (const auto &line : linesOf(state, integerOr(memberOf(header, "id")))) {
        if (!isProductLine(line))
            continue;
        const json &layer = activeLayer(line);
        lines.push_back({integerOr(memberOf(line, "id")),
                         number(memberOf(layer, "vatRate")),
                         number(memberOf(layer, "amountExcludingVat"))});
    }
    return billedAmounts(lines, number(memberOf(header, "discount")) / 100.0);
}

const CreditSide &arrivalCredits()
{
    static const CreditSide side{kHeaders,
                                 kLines,
                                 kInvoices,
                                 "amountExcludingVat",
                                 billedOfLine,
                                 buyQuantityOf};
    return side;
}

json creditFields(ServerState &state, const std::string &type, long long reasonId)
{
    const json reason = item(state, "ValueItem", reasonId);
    if (!reason.is_object() || memberOf(reason, "listIdentifier") != "CREDIT_NOTE_REASON")
        throw ApiError(404,
                       "NOT_FOUND",
                       "The credit-note reason does not exist.",
                       "Le motif d'avoir n'existe pas.",
                       "reason " + std::to_string(reasonId));
    return json{{"creditNoteType", type},
                {"creditNoteReasonCode", memberOf(reason, "code")},
                {"creditNoteReasonName", memberOf(reason, "name")},
                {"creditNoteReasonId", reasonId}};
}

// A credit note copying lines of `source` as ordered lines; when it is
// confirmed a return takes the goods back out of the credited lots' stock,
// a price credit note moves no goods.
json creditNoteFrom(ServerState &state,
                    const json &source,
                    const std::vector<json> &lines,
                    const CreditNoteRequest &request)
{
    json fields = creditFields(state, request.type, request.reasonId);
    fields["desiredDeliveryDate"] = request.date;
    const std::vector<CreditedLine> credited
        = creditedLines(state, arrivalCredits(), lines, request.chosenLines);
    json note = creditNoteHeader(state, arrivalKind(), source, request, fields);
    for (const auto &[line, price] : credited) {
        json created = createLine(state, note, lineBodyOf(line, "N"), request.userId);
        // The credit note's line names the lot and the line it credits.
        created["lotId"] = memberOf(line, "lotId");
        created["lotCode"] = memberOf(line, "lotCode");
        created["orderDetail"]["lotId"] = memberOf(line, "lotId");
        created["orderDetail"]["lotCode"] = memberOf(line, "lotCode");
        if (isProductLine(line))
            created[kCreditedLineKey] = memberOf(line, "id");
        // Each line less its own document's discount, so that a note over
        // documents of different discounts credits each line as it billed.
        if (isProductLine(line) && price)
            enterCreditedPrice(created, *price);
        state.store.put(kLines, created);
    }
    const long long id = integerOr(note["id"]);
    recompute(state, id);
    requireCreditsWithinBilled(state, arrivalCredits(), id, CreditNoteCheck::Made);
    return mustFind(state, kHeaders, id, "document");
}

} // namespace zavo::server::arrivals
