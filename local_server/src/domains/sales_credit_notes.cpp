// Credit notes taken from a sale or an invoice: each line credited for what
// is left on it, never more.
#include "domains/document_values.h"
#include "domains/sales_records.h"
#include "domains/sales_returned_deposits.h"
#include "json_values.h"
#include "server_state.h"

namespace zavo::server::sales {

json creditNoteFrom(ServerState &state,
                    const json &source,
                    const std::vector<json> &lines,
                    const CreditNoteRequest &request)
{
    const json reason = item(state, "ValueItem", request.reasonId);
    if (!reason.is_object() || memberOf(reason, "listIdentifier") != "CREDIT_NOTE_REASON")
        throw invalidRequest("the credit-note reason does not exist");
    const json fields{{"creditNoteType", request.type},
                      {"creditNoteReasonCode", memberOf(reason, "code")},
                      {"creditNoteReasonName", memberOf(reason, "name")},
                      {"orderReference", memberOf(source, "orderReference")}};
    // Worked out before the header is made, so a refusal at this step comes before any note
    // exists.
    const std::vector<CreditedLine> credited
        = creditedLines(state, saleCredits(), lines, request.chosenLines);
    json note = creditNoteHeader(state, saleKind(), source, request, fields);
    for (const auto &[line, price] : credited) {
        json body = activeLayer(line);
        body["productId"] = memberOf(line, "productId");
        body["status"] = "N";
        body["lotId"] = memberOf(line, "lotId");
        body["warehouseId"] = memberOf(line, "warehouseId");
        // A line with an empty lineType has its text in productCode, which is carried over as
        // commentCode; other lines send null.
        body["commentCode"] = memberOf(line, "lineType") == "" ? memberOf(line, "productCode")
                                                               : json();
        if (number(body["priceEntry"]) == 0)
            body["isFree"] = true; // keeps a free line free instead of pricing it
        json made = createLine(state, note, body, request.userId);
        // Lines with an empty lineType carry no link to a credited line. For the others, the link
        // and the price are set on the returned copy, so the put is what stores them.
        if (memberOf(line, "lineType") != "") {
            made[kCreditedLineKey] = memberOf(line, "id");
            if (price)
                enterCreditedPrice(made, *price);
            state.store.put(kLines, made);
        }
    }
    const long long id = integerOr(note["id"]);
    recompute(state, id);
    // Follows recompute, so that the check reads the note with its lines and totals settled.
    requireCreditsWithinBilled(state, saleCredits(), id, CreditNoteCheck::Made);
    if (request.type == "RETURN")
        leaveOutHandedBackDeposits(state, id, source);
    // Read again because the steps above change the stored note after the copy in "note" was
    // taken.
    return mustFind(state, kHeaders, id, "document");
}

} // namespace zavo::server::sales
