// Credit notes taken from a sale or an invoice: each line credited for what
// is left on it, never more.
#include "domains/document_values.h"
#include "domains/sales_records.h"
#include "domains/sales_returned_deposits.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>
#include <cmath>

namespace zavo::server::sales {

namespace {

// A line a credit note copies, and the share of its price it credits: what
// is left to credit on it over what it billed before its document's discount.
struct CreditedLine
{
    json line;
    double share = 1;
};

// The lines still to credit, each with its share; a line chosen with
// nothing left is refused, and so is a whole document or invoice with
// nothing left on any line. Comment lines go along as they are.
std::vector<CreditedLine> creditedLines(ServerState &state,
                                        const std::vector<json> &lines,
                                        bool chosenLines)
{
    std::vector<CreditedLine> credited;
    const json *spent = nullptr;
    bool goods = false;
    for (const auto &line : lines) {
        if (memberOf(line, "lineType") == "") {
            credited.push_back({line, 1});
            continue;
        }
        const CreditLeft left = creditLeftOn(state, line);
        if (!left.creditable) {
            if (chosenLines)
                refuseCredited(state, line);
            spent = spent ? spent : &line;
            continue;
        }
        goods = true;
        credited.push_back(
            {line, left.amount > 0 ? std::min(1.0, left.left / left.amount) : 1.0});
    }
    if (!goods && spent)
        refuseCredited(state, *spent);
    return credited;
}

} // namespace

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
    const std::vector<CreditedLine> credited = creditedLines(state, lines, request.chosenLines);
    json note = creditNoteHeader(state, saleKind(), source, request, fields);
    for (const auto &[line, share] : credited) {
        json body = activeLayer(line);
        body["productId"] = memberOf(line, "productId");
        body["status"] = "N";
        body["lotId"] = memberOf(line, "lotId");
        body["warehouseId"] = memberOf(line, "warehouseId");
        body["commentCode"] = memberOf(line, "lineType") == "" ? memberOf(line, "productCode")
                                                               : json();
        if (number(body["priceEntry"]) == 0)
            body["isFree"] = true; // keeps a free line free instead of pricing it
        else if (share < 1)
            body["priceEntry"] = priceShare(body, share);
        json made = createLine(state, note, body, request.userId);
        if (memberOf(line, "lineType") != "") {
            made["creditedDetailId"] = memberOf(line, "id");
            state.store.put(kLines, made);
        }
    }
    const long long id = integerOr(note["id"]);
    recompute(state, id);
    requireCreditsWithinBilled(state, id);
    if (request.type == "RETURN")
        leaveOutHandedBackDeposits(state, id, source);
    return mustFind(state, kHeaders, id, "document");
}

} // namespace zavo::server::sales
