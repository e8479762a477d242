#include "domains/sales_returned_deposits.h"

#include "domains/deposit_products.h"
#include "domains/document_json.h"
#include "domains/sales_records.h"
#include "iso_time.h"
#include "server_state.h"

#include <algorithm>
#include <vector>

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

// One confirmed return of the customer: its day, and what of it is still
// to be left out by a credit note, item by item.
struct Returned
{
    std::string day;
    Quantities items;
};

// The customer's confirmed returns, the earliest first.
std::vector<Returned> confirmedReturns(ServerState &state, const json &customerId)
{
    std::vector<Returned> returns;
    if (!state.schemas.count(deposits::kSaleReturns))
        return returns;
    for (const auto &stored :
         state.store.findSharedBy(deposits::kSaleReturns, "customerId", integerOr(customerId))) {
        if (memberOf(*stored, "status") != "CONFIRMED")
            continue;
        Returned returned{returnDay(*stored), {}};
        for (const auto &line : memberOf(*stored, "lines"))
            returned.items[memberOf(line, "depositProductId").dump()] += number(
                memberOf(line, "quantity"));
        returns.push_back(std::move(returned));
    }
    std::stable_sort(returns.begin(), returns.end(), [](const Returned &a, const Returned &b) {
        return a.day < b.day;
    });
    return returns;
}

// Takes up to `wanted` of `item` from the returns dated from `since` on, the
// earliest first: a credit note leaves out what came back after its sale.
void drawFrom(std::vector<Returned> &returns,
              const std::string &since,
              const std::string &item,
              double wanted)
{
    for (Returned &returned : returns) {
        if (wanted <= 1e-9)
            return;
        const auto found = returned.items.find(item);
        if (returned.day < since || found == returned.items.end() || found->second <= 0)
            continue;
        const double taken = std::min(wanted, found->second);
        found->second -= taken;
        wanted -= taken;
    }
}

// The delivery day of the sale a credit note credits; "" when it is gone.
std::string creditedSaleDay(ServerState &state, const json &note)
{
    const json source = item(state, kHeaders, memberOf(note, "parentId"));
    return source.is_object() ? dayOf(memberOf(source, "deliveryDate")) : std::string();
}

// The returns less what the customer's other credit notes left out already,
// in the order they were made, each from the returns that came after its own
// sale: a handed-back crate is left out once, and a crate returned for a
// later sale is still there for that sale's note.
void lessLeftOutByOthers(ServerState &state, const json &note, std::vector<Returned> &returns)
{
    auto others = state.store.findSharedBy(kHeaders,
                                           "customerId",
                                           integerOr(memberOf(note, "customerId")));
    std::stable_sort(others.begin(), others.end(), [](const auto &a, const auto &b) {
        return integerOr(memberOf(*a, "id")) < integerOr(memberOf(*b, "id"));
    });
    for (const auto &other : others) {
        if (memberOf(*other, "id") == memberOf(note, "id")
            || memberOf(*other, kDepositsHandedBack).empty())
            continue;
        const std::string since = creditedSaleDay(state, *other);
        for (const auto &left : memberOf(*other, kDepositsHandedBack))
            drawFrom(returns,
                     since,
                     memberOf(left, "depositProductId").dump(),
                     number(memberOf(left, "quantity")));
    }
}

// What is left of the returns dated from `since` on, item by item.
Quantities leftSince(const std::vector<Returned> &returns, const std::string &since)
{
    Quantities pool;
    for (const Returned &returned : returns)
        if (returned.day >= since)
            for (const auto &[item, quantity] : returned.items)
                pool[item] += quantity;
    return pool;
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
    std::vector<Returned> returns = confirmedReturns(state, memberOf(note, "customerId"));
    lessLeftOutByOthers(state, note, returns);
    const Quantities pool = leftSince(returns, since);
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
