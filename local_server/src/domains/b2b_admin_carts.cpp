// The portal carts as the back office sees them: searched by customer, and
// their lines written only while the cart is a draft. A line without a forced
// price takes the customer's tariff price, as the tariff print computes it.
#include "domains/b2b_admin.h"

#include "audit_trail.h"
#include "body_fields.h"
#include "domains/document_json.h"
#include "iso_time.h"
#include "json_values.h"
#include "paging.h"
#include "printing/customer_prices.h"
#include "server_state.h"

#include <algorithm>
#include <cmath>

namespace zavo::server::b2b {

namespace {

// Throws through mustFind when the cart is missing, so callers use the result without a check. The
// line routes also call it after their transaction, to answer with the cart as stored.
json cartOr404(ServerState &state, long long id)
{
    return mustFind(state, kCarts, id, "Cart");
}

// The customer must match. The other filters count only when given, so a null or absent one lets a
// cart through.
bool cartMatches(const json &cart, const json &filter, long long customerId)
{
    if (integerOr(memberOf(cart, "customerId")) != customerId)
        return false;
    const json &account = memberOf(filter, "account_id");
    if (!account.is_null() && memberOf(cart, "accountId") != account)
        return false;
    const json &status = memberOf(filter, "status");
    if (!status.is_null() && memberOf(cart, "status") != status)
        return false;
    const json &quote = memberOf(filter, "is_quote");
    // Both sides are compared with true, so a cart without isQuote counts as an order: is_quote
    // false finds it and is_quote true does not.
    if (!quote.is_null() && (memberOf(cart, "isQuote") == true) != (quote == true))
        return false;
    const json &search = memberOf(filter, "search");
    // An empty search text matches like an absent one. Otherwise only the cart's reference is
    // searched.
    return !search.is_string() || search.get<std::string>().empty()
           || containsText(memberOf(cart, "reference"), search.get<std::string>());
}

json searchCarts(RequestContext &context)
{
    const json &body = body::object(context.body);
    const long long customerId = body::integer(body, "customer_id");
    // These three calls are made for their checks alone. Their results are dropped, and
    // cartMatches reads the same fields from the body.
    body::optionalInteger(body, "account_id");
    body::optionalText(body, "status");
    body::optionalBoolean(body, "is_quote");
    const Paging paging = pagingOf(body);
    std::vector<json> found;
    for (const auto &cart : context.state.store.all(kCarts))
        if (cartMatches(cart, body, customerId))
            found.push_back(cart);
    // The window is cut after filtering, so totalListCount is the number of matching carts and not
    // of rows sent. With 45 matches it is 45, however short the page.
    const auto [first, end] = paging.window(found.size());
    json rows = json::array();
    for (std::size_t i = first; i < end; ++i)
        rows.push_back(found[i]);
    return json{{"totalListCount", found.size()}, {"dataList", rows}};
}

json deleteCart(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    // The cart is read before it is removed because the audit entry needs its last content. The
    // null given as the new state marks the deletion. The cart's status is not looked at here.
    state.database.transaction([&] {
        const json cart = cartOr404(state, id);
        state.store.remove(kCarts, id);
        audit::recordChange(state, state.schema(kCarts), cart, nullptr, context.userId());
    });
    return true;
}

// Called inside the transaction on the cart just read, before a line is built or changed, so the
// status checked is that of the cart about to be written.
void requireDraft(const json &cart)
{
    if (textOr(memberOf(cart, "status")) != "DRAFT")
        refuse(409, "CART_NOT_DRAFT", "Only a draft cart can be changed.",
               "Seul un panier en brouillon peut être modifié.");
}

double checkedQuantity(const json &body)
{
    const json &value = memberOf(body, "quantity");
    // Fractions such as 0.5 pass, while 0, a missing value and a number sent as text are refused.
    if (!value.is_number() || value.get<double>() <= 0)
        refuse(400, "INVALID_QUANTITY", "The quantity must be more than 0.",
               "La quantité doit être supérieure à 0.");
    return value.get<double>();
}

// An empty result means "use the tariff", which is not the same as 0: a forced price of 0 is kept
// as a real price.
std::optional<double> forcedPrice(const json &body)
{
    const json &value = memberOf(body, "unitPrice");
    if (value.is_null())
        return std::nullopt;
    if (!value.is_number() || value.get<double>() < 0)
        throw invalidRequest("unitPrice must be a number of 0 or more");
    return value.get<double>();
}

// The first base record of the product wins, and a product without one costs 0. The -1 keeps
// records without a product id from matching.
double basePriceOf(ServerState &state, long long productId)
{
    for (const auto &base : state.store.all("TariffBase"))
        if (integerOr(memberOf(base, "productId"), -1) == productId)
            return number(memberOf(base, "tariff"));
    return 0;
}

// The price of one sales unit for the customer: the access's tariff, else the
// customer's, then the customer's conditional prices.
double tariffPrice(ServerState &state, const json &cart, const json &product)
{
    const json customer = mustFind(state, "Customer", integerOr(memberOf(cart, "customerId")),
                                   "Customer");
    // Held as a copy because the access may replace it below. An access whose tariffId is not an
    // integer leaves the customer's own tariff in place.
    json tariffId = memberOf(customer, "tariffId");
    if (const auto access = findRecord(state, kAccesses, integerOr(memberOf(cart, "customerAccessId"))))
        if (memberOf(*access, "tariffId").is_number_integer())
            tariffId = memberOf(*access, "tariffId");
    const long long productId = integerOr(memberOf(product, "id"));
    const double basePrice = basePriceOf(state, productId);
    const auto tariff = findRecord(state, "Tariff", integerOr(tariffId, -1));
    // Without a tariff record the base price is the answer, and the conditional prices below are
    // not consulted.
    if (!tariff)
        return basePrice;
    // Stays an empty object when the tariff has no line for the product; the price is then
    // computed from the tariff and the product alone.
    json tariffLine = json::object();
    for (const auto &line : state.store.findBy("TariffProduct", "tariffId", integerOr(tariffId)))
        if (integerOr(memberOf(line, "productId"), -1) == productId)
            tariffLine = line;
    const printing::PriceContext prices{customer,
                                        state.store.all("TariffConditionalPrice"),
                                        localDay(state.clock.now()),
                                        printing::marginCostBaseCode(state)};
    // Two steps in a fixed order: the tariff gives the product's own price, then customerPrice
    // applies the customer's conditions for the current local day to it.
    const double ownPrice
        = printing::tariffLinePrice(printing::pricingTariff(state, *tariff),
                                    tariffLine,
                                    printing::pricingProduct(state, product, basePrice),
                                    prices.marginCostBase);
    return printing::customerPrice(prices, product, ownPrice);
}

// The quantity in the order unit spread over boxes, pieces and weight by the
// product's packaging (pieces and weight per box, weight per piece). The one
// the product leaves out follows from the other two, as the product sheet
// reckons it: a box weighs its pieces, or holds as many as its weight makes.
void spreadQuantity(json &line, const json &product, double quantity)
{
    const double weightPerUnit = number(memberOf(product, "weightPerUnit"));
    const double ownPerBox = number(memberOf(product, "unitPerBox"));
    const double ownBoxWeight = number(memberOf(product, "weightPerBox"));
    // The product's own count wins. Otherwise it is derived and rounded to whole pieces: a box of
    // 6 with pieces of 0.5 holds 12. The test on weightPerUnit also prevents a division by zero.
    const double perBox = ownPerBox > 0 || weightPerUnit <= 0
                              ? ownPerBox
                              : std::round(ownBoxWeight / weightPerUnit);
    // The reverse case: with 12 pieces of 0.5 and no box weight of its own, a box weighs 6.
    const double weightPerBox = ownBoxWeight > 0 ? ownBoxWeight : perBox * weightPerUnit;
    // Only "B" and "W" have their own branch; another base is counted in pieces, as is a line
    // without one.
    const std::string base = textOr(memberOf(line, "orderUnitBase"), "U");
    double box = 0, unit = 0, weight = 0;
    if (base == "B") {
        // With 12 pieces and a weight of 6 per box, 3 boxes give 36 pieces and a weight of 18.
        box = quantity;
        unit = quantity * perBox;
        weight = quantity * weightPerBox;
    } else if (base == "W") {
        // With the same packaging, a weight of 9 gives 1.5 boxes and 18 pieces. Without a piece
        // weight, the pieces come from the boxes.
        weight = quantity;
        box = weightPerBox > 0 ? quantity / weightPerBox : 0;
        unit = weightPerUnit > 0 ? quantity / weightPerUnit : box * perBox;
    } else {
        // Here 30 pieces give 2.5 boxes and a weight of 15. Missing packaging leaves the figure
        // that depends on it at 0 instead of dividing by zero.
        unit = quantity;
        box = perBox > 0 ? quantity / perBox : 0;
        weight = weightPerUnit > 0 ? quantity * weightPerUnit : box * weightPerBox;
    }
    // Rounding comes last so that it does not spread. With 12 pieces and a weight of 6 per box but
    // no piece weight, 10 pieces weigh 5, whereas the rounded 0.833 box would give 4.998. The
    // ordered quantity itself is kept unrounded.
    line["box"] = roundTo(box, 3);
    line["unit"] = roundTo(unit, 3);
    line["weight"] = roundTo(weight, 3);
    line["quantity"] = quantity;
}

// The price is kept in cents, as the portal shows it, so that a line's total
// is the shown price times its quantity.
void priceLine(ServerState &state, json &line, const json &cart, const json &product,
               const std::optional<double> &forced)
{
    // A forced price is rounded too, and the tariff is not computed at all when there is one.
    line["unitPriceSnapshot"] = roundTo(forced ? *forced : tariffPrice(state, cart, product), 2);
}

// Ids are unique across all carts, not just within one, because cartOfLine finds a line by its id
// alone. Call it in the transaction that stores the line, so that the highest id is still current.
// The first line ever gets 1.
long long nextLineId(ServerState &state)
{
    long long highest = 0;
    for (const auto &cart : state.store.all(kCarts))
        for (const auto &line : memberOf(cart, "lines"))
            highest = std::max(highest, integerOr(memberOf(line, "id")));
    return highest + 1;
}

// Builds the line without storing it. Quantities and price are placeholders until spreadQuantity
// and priceLine run, in newCartLine.
json newLineFor(RequestContext &context, const json &cart, const json &product)
{
    ServerState &state = context.state;
    long long position = 0;
    for (const auto &line : memberOf(cart, "lines"))
        position = std::max(position, integerOr(memberOf(line, "position")));
    json line{{"id", nextLineId(state)},
              {"createDate", state.clock.isoNow()},
              {"createUser", context.userId() ? json(*context.userId()) : json()},
              {"cartId", memberOf(cart, "id")},
              {"position", position + 1},
              {"productId", memberOf(product, "id")},
              {"productCode", textOr(memberOf(product, "code"))},
              {"label1", memberOf(product, "label1")},
              {"label2", memberOf(product, "label2")}};
    // The units go into a scratch object, and only the four code and base keys are copied to the
    // line. spreadQuantity later reads orderUnitBase from there.
    json units = json::object();
    takeUnit(state, units, "sellUnit", memberOf(product, "defaultSellUnitId"));
    takeUnit(state, units, "orderUnit", memberOf(product, "defaultOrderUnitId"));
    line["box"] = 0;
    line["unit"] = 0;
    line["weight"] = 0;
    line["quantity"] = 0;
    for (const char *key : {"sellUnitCode", "sellUnitBase", "orderUnitCode", "orderUnitBase"})
        line[key] = memberOf(units, key);
    line["comment"] = nullptr;
    line["noSubstitute"] = false;
    line["unitPriceSnapshot"] = nullptr;
    line["discount"] = 0;
    return line;
}

// The common end of the three line changes, to be called inside their transaction. `before` must
// be the untouched cart, since the audit compares it with the new one.
void storeChangedCart(RequestContext &context, const json &before, json cart)
{
    cart["lastActivityDate"] = context.state.clock.isoNow();
    context.state.store.put(kCarts, cart);
    audit::recordChange(context.state, context.state.schema(kCarts), before, cart, context.userId());
}

json newCartLine(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long cartId = body::integer(body, "cartId");
    const long long productId = body::integer(body, "productId");
    // Quantity and price are checked before the transaction opens, so a bad body is refused before
    // the store is read.
    const double quantity = checkedQuantity(body);
    const auto forced = forcedPrice(body);
    state.database.transaction([&] {
        const json before = cartOr404(state, cartId);
        requireDraft(before);
        const json product = mustFind(state, "Product", productId, "Product");
        json line = newLineFor(context, before, product);
        spreadQuantity(line, product, quantity);
        priceLine(state, line, before, product, forced);
        // The line goes into a copy, which leaves `before` intact for the audit.
        json cart = before;
        cart["lines"].push_back(line);
        storeChangedCart(context, before, cart);
    });
    return cartOr404(state, cartId);
}

// The cart that holds the line, and the line's place in it.
std::pair<json, std::size_t> cartOfLine(ServerState &state, long long lineId)
{
    // The cart is returned as a copy, and the index holds only for that copy or one made from it.
    // Callers therefore search and write in the same transaction.
    for (const auto &cart : state.store.all(kCarts)) {
        const json &lines = memberOf(cart, "lines");
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (integerOr(memberOf(lines[i], "id")) == lineId)
                return {cart, i};
    }
    throw recordNotFound("Cart line " + std::to_string(lineId));
}

json updateCartLine(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    const long long lineId = body::integer(body, "id");
    const double quantity = checkedQuantity(body);
    // The price is decided anew at each update: leaving out unitPrice replaces an earlier forced
    // price with the current tariff price.
    const auto forced = forcedPrice(body);
    long long cartId = 0;
    state.database.transaction([&] {
        const auto [before, index] = cartOfLine(state, lineId);
        requireDraft(before);
        cartId = integerOr(memberOf(before, "id"));
        json cart = before;
        // A reference into the copied cart, so the two calls below change the line in place before
        // the cart is stored.
        json &line = cart["lines"][index];
        const json product = mustFind(state, "Product", integerOr(memberOf(line, "productId")),
                                      "Product");
        // The packaging comes from the product as it is now, but the order unit stays the one
        // saved on the line.
        spreadQuantity(line, product, quantity);
        priceLine(state, line, before, product, forced);
        storeChangedCart(context, before, cart);
    });
    return cartOr404(state, cartId);
}

json deleteCartLine(RequestContext &context)
{
    ServerState &state = context.state;
    const long long lineId = context.queryInteger("id");
    long long cartId = 0;
    state.database.transaction([&] {
        const auto [before, index] = cartOfLine(state, lineId);
        requireDraft(before);
        cartId = integerOr(memberOf(before, "id"));
        json cart = before;
        // The remaining lines keep their positions, so a gap may stay in the numbering.
        cart["lines"].erase(cart["lines"].begin() + static_cast<std::ptrdiff_t>(index));
        storeChangedCart(context, before, cart);
    });
    return cartOr404(state, cartId);
}

} // namespace

std::vector<Route> cartRoutes()
{
    // The search is a Post because its filters travel in the body; readOnly marks it as a read
    // despite the verb.
    return {readOnly(customRoute(Verb::Post, "/B2BAdmin/Cart/Search", searchCarts)),
            adminOnly(customRoute(Verb::Delete, "/B2BAdmin/Cart/Delete", deleteCart)),
            adminOnly(customRoute(Verb::Post, "/B2BAdmin/Cart/Line/New", newCartLine)),
            adminOnly(customRoute(Verb::Put, "/B2BAdmin/Cart/Line/Update", updateCartLine)),
            adminOnly(customRoute(Verb::Delete, "/B2BAdmin/Cart/Line/Delete", deleteCartLine))};
}

} // namespace zavo::server::b2b
