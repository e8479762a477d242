#include "domains/sales_returned_deposits.h"

#include "domains/deposit_products.h"
#include "domains/document_json.h"
#include "domains/sales_records.h"
#include "iso_time.h"
#include "server_state.h"

#include <algorithm>

namespace zavo::server::sales {

namespace {

using Quantities = std::map<std::string, double>; // by deposit product id, as JSON text

// The local day: a return confirmed at half past midnight in Paris is
// stamped in UTC on the day before.
std::string dayOf(const json &dateTime)
{
    return localDayOf(textOr(dateTime));
}

// The day of a return: its date, else the day it was confirmed (a return
// entered without a date).
std::string returnDay(const json &stored)
{
    for (const char *key : {"date", "confirmedAt", "createDate"})
        if (const std::string day = dayOf(memberOf(stored, key)); !day.empty())
            return day;
    return {};
}

// The items of the customer's confirmed returns dated from `since` on.
Quantities returnedSince(ServerState &state, const json &customerId, const std::string &since)
{
    Quantities returned;
    if (!state.schemas.count(deposits::kSaleReturns))
        return returned;
    for (const auto &stored :
         state.store.findSharedBy(deposits::kSaleReturns, "customerId", integerOr(customerId))) {
        if (memberOf(*stored, "status") != "CONFIRMED" || returnDay(*stored) < since)
            continue;
        for (const auto &line : memberOf(*stored, "lines"))
            returned[memberOf(line, "depositProductId").dump()] += number(
                memberOf(line, "quantity"));
    }
    return returned;
}

// The items the customer's other credit notes dated from `since` on left out
// already: a handed-back crate is left out once.
void lessLeftOutBefore(ServerState &state,
                       const json &note,
                       const std::string &since,
                       Quantities &pool)
{
    for (const auto &other :
         state.store.findSharedBy(kHeaders, "customerId", integerOr(memberOf(note, "customerId")))) {
        if (memberOf(*other, "id") == memberOf(note, "id")
            || dayOf(memberOf(*other, "deliveryDate")) < since)
            continue;
        for (const auto &left : memberOf(*other, kDepositsHandedBack))
            pool[memberOf(left, "depositProductId").dump()] -= number(memberOf(left, "quantity"));
    }
}

Quantities carriedByLines(ServerState &state, long long noteId)
{
    Quantities carried;
    for (const auto &line : linesOf(state, noteId))
        for (const auto &deposit : memberOf(line, "deposits"))
            carried[memberOf(deposit, "depositProductId").dump()] += number(
                memberOf(deposit, "quantity"));
    return carried;
}

} // namespace

json depositsHandedBack(ServerState &state, const json &note, const json &source)
{
    const std::string since = dayOf(memberOf(source, "deliveryDate"));
    Quantities pool = returnedSince(state, memberOf(note, "customerId"), since);
    lessLeftOutBefore(state, note, since, pool);
    json handedBack = json::array();
    for (const auto &[item, carried] : carriedByLines(state, integerOr(memberOf(note, "id")))) {
        const auto returned = pool.find(item);
        const double quantity = returned == pool.end() ? 0 : std::min(carried, returned->second);
        if (quantity > 1e-9)
            handedBack.push_back(
                {{"depositProductId", json::parse(item)}, {"quantity", roundTo(quantity, 3)}});
    }
    return handedBack;
}

void leaveOutHandedBackDeposits(ServerState &state, long long noteId, const json &source)
{
    json note = mustFind(state, kHeaders, noteId, "document");
    json handedBack = depositsHandedBack(state, note, source);
    if (handedBack.empty())
        return;
    note[kDepositsHandedBack] = std::move(handedBack);
    state.store.put(kHeaders, note);
    recompute(state, noteId);
}

HandedBackDeposits::HandedBackDeposits(const json &header)
{
    for (const auto &left : memberOf(header, kDepositsHandedBack))
        left_[memberOf(left, "depositProductId").dump()] += number(memberOf(left, "quantity"));
}

void HandedBackDeposits::leaveOut(json &deposits)
{
    if (left_.empty())
        return;
    json kept = json::array();
    for (auto &deposit : deposits) {
        const auto left = left_.find(memberOf(deposit, "depositProductId").dump());
        if (left != left_.end() && left->second > 0) {
            const double quantity = number(deposit["quantity"]);
            const double out = std::min(quantity, left->second);
            left->second -= out;
            deposit["quantity"] = roundTo(quantity - out, 3);
            deposit["amountExcludingTax"] = round2(number(deposit["quantity"])
                                                   * number(deposit["unitPrice"]));
        }
        if (number(deposit["quantity"]) > 1e-9)
            kept.push_back(std::move(deposit));
    }
    deposits = std::move(kept);
}

} // namespace zavo::server::sales
