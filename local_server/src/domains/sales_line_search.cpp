// The sales-line search, with the preparation labels' filter and sort, and
// the reads of what a customer was sold of a product: its sales history and
// the last price.
#include "domains/paged_list.h"
#include "domains/sales_preparation_pins.h"
#include "domains/sales_records.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>
#include <limits>

namespace zavo::server::sales {

namespace {

json searchLines(RequestContext &context)
{
    ServerState &state = context.state;
    const json body = context.body.is_object() ? context.body : json::object();
    const json headerId = memberOf(body, "headerId");
    std::vector<json> candidates = integerValue(headerId) ? linesOf(state, *integerValue(headerId))
                                                          : state.store.all(kLines);
    std::vector<json> found;
    for (auto &line : candidates) {
        const json header = item(state, kHeaders, memberOf(line, "headerId"));
        if (!header.is_object())
            continue;
        const auto same = [&](const char *key, const json &value) {
            const json &wanted = memberOf(body, key);
            return wanted.is_null() || wanted == value;
        };
        const json &workshopId = memberOf(memberOf(line, "detailExtension"), "workshopId");
        bool matches = same("customerId", memberOf(header, "customerId"))
                       && same("deliveryRoundId", memberOf(header, "deliveryRoundId"))
                       && same("workshopId", workshopId);
        for (const char *key : {"productId", "productCode", "parentId", "status"})
            matches = matches && same(key, memberOf(line, key));
        if (!matches)
            continue;
        const json &search = memberOf(body, "search");
        if (search.is_string() && !search.get<std::string>().empty()) {
            const std::string needle = search.get<std::string>();
            const auto has = [&](const json &value) {
                return value.is_string()
                       && value.get<std::string>().find(needle) != std::string::npos;
            };
            if (!has(memberOf(line, "productCode")) && !has(memberOf(line, "label1"))
                && !has(memberOf(line, "label2")) && !has(memberOf(line, "lotCode")))
                continue;
        }
        if (!dayWithin(memberOf(header, "deliveryDate"),
                       memberOf(body, "deliveryDateFrom"),
                       memberOf(body, "deliveryDateTo")))
            continue;
        if (!preparationPinsMatch(body, line))
            continue;
        found.push_back(std::move(line));
    }
    // Sort columns are line keys as written, or the preparation-label keys;
    // without any, the lines keep their order.
    const auto order = preparationLineOrder(state, body, found);
    // A page names the same few products on many lines, twice each (the
    // line's and its order's): their replies are written once and joined
    // into the lines' texts.
    ProductTexts products;
    context.replyText = pagedListText(std::move(found), body, order, [&](const json &line) {
        return lineReplyText(state, line, products);
    });
    return nullptr;
}

// The confirmed lines of one product sold to one customer, newest first.
std::vector<std::pair<json, json>> soldLines(ServerState &state,
                                             long long customerId,
                                             long long productId)
{
    std::vector<std::pair<json, json>> sold;
    for (const auto &header : state.store.all(kHeaders)) {
        if (integerValue(memberOf(header, "customerId")) != customerId
            || memberOf(header, "type") != "ORDER"
            || (memberOf(header, "status") != "C" && memberOf(header, "status") != "F"))
            continue;
        for (const auto &line : linesOf(state, integerOr(memberOf(header, "id"))))
            if (integerValue(memberOf(line, "productId")) == productId
                && memberOf(line, "status") == "C")
                sold.emplace_back(header, line);
    }
    std::stable_sort(sold.begin(), sold.end(), [](const auto &a, const auto &b) {
        const json &left = memberOf(a.first, "deliveryDate");
        return compareDates(left, memberOf(b.first, "deliveryDate")).value_or(0) > 0;
    });
    return sold;
}

json historic(RequestContext &context)
{
    const long long customerId = context.queryInteger("customerId");
    const long long productId = context.queryInteger("productId");
    const long long take
        = std::min(context.queryInteger("take", 1, std::numeric_limits<long long>::max()), 500LL);
    json rows = json::array();
    for (const auto &[header, line] : soldLines(context.state, customerId, productId)) {
        if (static_cast<long long>(rows.size()) >= take)
            break;
        const json &extension = memberOf(line, "detailExtension");
        rows.push_back(
            json{{"customerId", customerId},
                 {"productId", productId},
                 {"supplierCode",
                  extension.is_object() ? textOr(memberOf(extension, "supplierCode")) : ""},
                 {"sellUnitName",
                  extension.is_object() ? textOr(memberOf(extension, "defaultSellUnitName")) : ""},
                 {"header", memberOf(header, "header")},
                 {"deliveryDate", memberOf(header, "deliveryDate")},
                 {"box", number(memberOf(line, "box"))},
                 {"unit", number(memberOf(line, "unit"))},
                 {"weight", number(memberOf(line, "weight"))},
                 {"priceExcludingTax", number(memberOf(line, "priceExcludingTax"))},
                 {"amountExcludingTax", number(memberOf(line, "amountExcludingTax"))}});
    }
    return rows;
}

json lastPrice(RequestContext &context)
{
    const auto sold = soldLines(context.state,
                                context.queryInteger("customerId"),
                                context.queryInteger("productId"));
    if (sold.empty())
        return nullptr;
    return number(memberOf(sold.front().second, "priceExcludingTax"));
}

} // namespace

std::vector<Route> lineSearchRoutes()
{
    return {
        readOnly(customRoute(Verb::Post, "/Sale/Detail/Search", searchLines)),
        customRoute(Verb::Get, "/Sale/Detail/Historic", historic),
        customRoute(Verb::Get, "/Sale/Detail/LastPrice", lastPrice),
    };
}

} // namespace zavo::server::sales
