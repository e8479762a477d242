// Undoing the receipt of a purchase line: the goods leave the stock and the
// lot the receipt created goes with them, unless something has already been
// done with the lot (sold, moved, returned), in which case the receipt
// stands and the request is refused. And the lot a line will be received
// into, shown before the receipt with the attributes it will carry.
#include "audit_trail.h"
#include "domains/arrivals_records.h"
#include "domains/product_prices.h"
#include "domains/sales_records.h"
#include "domains/stock_records.h"
#include "json_values.h"
#include "server_state.h"

namespace zavo::server::arrivals {

namespace {

// The key is built from the group and the measure, so "sales" reads salesBox, salesUnit,
// salesWeight and salesVolume. A missing key counts as 0.0, and the test is for non-zero rather
// than positive, so a negative quantity counts as well.
bool anyMeasure(const json &row, const char *group)
{
    for (const char *measure : {"Box", "Unit", "Weight", "Volume"})
        if (number(row.value(std::string(group) + measure, json(0.0))) != 0.0)
            return true;
    return false;
}

// Two sources are checked and either one is enough: the sales measures on the lot's stock rows,
// then the sales lines that name the lot. A sales line therefore blocks the undo even when the
// sales measures on the stock rows are all zero.
bool soldFrom(ServerState &state, const json &lot)
{
    for (const auto &row : stock::stockRowsOf(state, memberOf(lot, "id")))
        if (anyMeasure(row, "sales"))
            return true;
    for (const auto &line : stock::allRecords(state, sales::kLines))
        if (line.value("lotId", json()) == memberOf(lot, "id"))
            return true;
    return false;
}

// Another document than this line works with the lot: a stock movement, a
// return, another purchase line.
bool usedElsewhere(ServerState &state, const json &lot, const json &line)
{
    for (const auto &movement : stock::allRecords(state, stock::kMovements))
        if (movement.value("lines", json()).is_array())
            for (const auto &moved : memberOf(movement, "lines"))
                if (moved.value("lotId", json()) == memberOf(lot, "id"))
                    return true;
    for (const auto &other : stock::allRecords(state, kLines)) {
        // The line being undone names the lot itself, so without this skip it could count as
        // another user of its own lot.
        if (memberOf(other, "id") == memberOf(line, "id"))
            continue;
        // A purchase line can point to the lot through its order detail while its own lotId is
        // empty or different, so both places are compared.
        const json order = other.value("orderDetail", json());
        if (other.value("lotId", json()) == memberOf(lot, "id")
            || (order.is_object() && order.value("lotId", json()) == memberOf(lot, "id")))
            return true;
    }
    return false;
}

// Throws a 409 or returns without changing anything, so it has to run before the receipt is
// undone. Sales are tested first: a lot both sold and used elsewhere is reported as LOT_SOLD.
void requireUntouched(ServerState &state, const json &lot, const json &line)
{
    const std::string code = textOr(memberOf(lot, "lotCode"));
    if (soldFrom(state, lot))
        throw ApiError(409,
                       "LOT_SOLD",
                       "Goods of lot " + code + " have been sold: its receipt cannot be undone.",
                       "Des marchandises du lot " + code
                           + " ont été vendues : sa réception ne peut pas être annulée.",
                       "lot " + std::to_string(integerOr(memberOf(lot, "id"))));
    if (usedElsewhere(state, lot, line))
        throw ApiError(
            409,
            "LOT_IN_USE",
            "Lot " + code + " is used by another document: its receipt cannot be undone.",
            "Le lot " + code
                + " est utilisé par un autre document : sa réception ne peut pas être annulée.",
            "lot " + std::to_string(integerOr(memberOf(lot, "id"))));
}

// Only a header of type CREDIT_NOTE gives false. A line whose header cannot be found is treated as
// an ordinary receipt, which means the lot checks still apply to it.
bool receivedByOrder(ServerState &state, const json &line)
{
    const json header = item(state, kHeaders, memberOf(line, "headerId"));
    return !header.is_object() || memberOf(header, "type") != "CREDIT_NOTE";
}

// The lot's attributes as the product's attribute models give them, the
// product's values as their starting values.
json productAttributes(const json &product)
{
    json out = json::array();
    if (!product.is_object() || !product.value("productAttributeModels", json()).is_array())
        return out;
    for (const auto &model : memberOf(product, "productAttributeModels")) {
        if (!model.value("productAttributes", json()).is_array())
            continue;
        for (const auto &definition : memberOf(model, "productAttributes")) {
            // The default object stands in only when the key is absent; a stored null comes back
            // as null, and calling value() on it would throw. That is why valueOf checks for an
            // object and otherwise answers null.
            const json value = definition.value("productAttributeValue", json::object());
            const auto valueOf = [&value](const char *key) {
                return value.is_object() ? value.value(key, json()) : json();
            };
            // The zero id and lotId mark an entry that belongs to no stored lot yet. openText is
            // forced to a boolean, so a null or missing value becomes false, while the other
            // values may stay null.
            out.push_back(
                json{{"id", 0},
                     {"createDate", nullptr},
                     {"createUser", nullptr},
                     {"lotId", 0},
                     {"modelCode", model.value("code", json(""))},
                     {"modelName", model.value("name", json())},
                     {"internal", model.value("internal", json(false))},
                     {"isProductDefinition", model.value("isProductDefinition", json(false))},
                     {"code", definition.value("code", json(""))},
                     {"title", definition.value("title", json(""))},
                     {"type", definition.value("type", json(""))},
                     {"required", definition.value("required", json(false))},
                     {"copyOnProduction", definition.value("copyOnProduction", json(false))},
                     {"parameters", definition.value("parameters", json())},
                     {"openText",
                      valueOf("openText").is_boolean() ? valueOf("openText") : json(false)},
                     {"valueText", valueOf("valueText")},
                     {"valueDecimal", valueOf("valueDecimal")},
                     {"valueDate", valueOf("valueDate")},
                     {"valueBool", valueOf("valueBool")},
                     {"valueInt", valueOf("valueInt")}});
        }
    }
    return out;
}

} // namespace

// Edits the line in place and does nothing when it has no receipt. A refusal leaves as an
// exception before the line or the stock has been touched.
void takeBackReceipt(ServerState &state, json &line, std::optional<long long> userId)
{
    const json receipt = line.value("receipt", json());
    if (!receipt.is_object())
        return;
    // Kept as a local value because the lot record may be removed further down, while its id,
    // attributes and audit entry are still needed afterwards.
    const json lot = stock::lotById(state, memberOf(receipt, "lotId"));
    // With the lot already gone, or on a credit note, just the receipt is undone: no check for
    // sales or other use is made and no lot is deleted.
    if (!lot.is_object() || !receivedByOrder(state, line)) {
        unreceive(state, line, userId);
        return;
    }
    requireUntouched(state, lot, line);
    unreceive(state, line, userId);
    // Nothing else holds the lot: it goes with the receipt that made it.
    bool empty = true;
    // Read after unreceive, so the totals are those left once the receipt is undone. If one row
    // still has a totalWeight of 2.5, the lot and all its rows stay and the line keeps its lotId;
    // with no rows at all the lot counts as empty.
    const auto rows = stock::stockRowsOf(state, memberOf(lot, "id"));
    for (const auto &row : rows)
        empty = empty && !anyMeasure(row, "total");
    if (!empty)
        return;
    // Each row's content before removal goes to the audit as the old value, with null as the new
    // one. The loop runs over the rows fetched above, not over the store being changed.
    for (const auto &row : rows) {
        state.store.remove(stock::kStocks, integerOr(memberOf(row, "id")));
        audit::recordChange(state, state.schema(stock::kStocks), row, nullptr, userId);
    }
    state.store.remove(stock::kLots, integerOr(memberOf(lot, "id")));
    audit::recordChange(state, state.schema(stock::kLots), lot, nullptr, userId);
    // What the line answered for the lot stays with the line for its next receipt.
    const bool answered = line.value("attributes", json()).is_array()
                          && !line["attributes"].empty();
    // The line's own answers win; the lot's attributes are copied only when the line has none, and
    // an empty array counts as none.
    if (!answered && lot.value("lotAttributes", json()).is_array()
        && !memberOf(lot, "lotAttributes").empty())
        line["attributes"] = memberOf(lot, "lotAttributes");
    line["lotId"] = nullptr;
    line["lotCode"] = nullptr;
    // The order detail is cleared only if it names the lot just removed; a reference to a
    // different lot is left alone.
    if (line.value("orderDetail", json()).is_object()
        && line["orderDetail"].value("lotId", json()) == memberOf(lot, "id")) {
        line["orderDetail"]["lotId"] = nullptr;
        line["orderDetail"]["lotCode"] = nullptr;
    }
}

// Works on a copy because takeBackReceipt rewrites the line it is given. The receipt is then
// tested on the original, which still shows whether there was one, and prices are marked only in
// that case. If the undo is refused, the exception skips the marking.
void removeReceivedLine(ServerState &state, const json &line, std::optional<long long> userId)
{
    json copy = line;
    takeBackReceipt(state, copy, userId);
    if (line.value("receipt", json()).is_object())
        stock::markPricesForRecalculation(state, memberOf(line, "productId"), userId);
}

// Attributes already answered on the line replace the product's whole list; the two are not
// merged.
json lotAttributesFor(const json &line, const json &product)
{
    const json attributes = line.value("attributes", json());
    if (attributes.is_array() && !attributes.empty())
        return attributes;
    return productAttributes(product);
}

// Answers null for a line whose type is not "P" or when there is no product. Otherwise it builds
// the lot in memory and stores nothing.
json pendingLot(ServerState &state, const json &line, const json &product)
{
    if (textOr(memberOf(line, "lineType")) != "P" || !product.is_object())
        return json();
    const json attributes = lotAttributesFor(line, product);
    json lot = withKeys(stock::lotKeys(), json::object());
    // These values overwrite the keys laid down by withKeys. Only the definition code and the
    // attributes come from the arguments; id 0 and the blank codes show that no lot has been
    // created.
    lot.update(json{{"id", 0},
                    {"lotOrigin", ""},
                    {"lotChrono", 0},
                    {"lotCode", ""},
                    {"productId", 0},
                    {"productCode", ""},
                    {"label1", ""},
                    {"state", ""},
                    {"priceExcludingVat", 0.0},
                    {"priceExcludingVatAndTax", 0.0},
                    {"priceExcludingVatIncludingTax", 0.0},
                    {"vatApplianceId", 0},
                    {"productDefinitionCode", product.value("productDefinitionCode", json())},
                    {"lotAttributes", attributes},
                    {"stocks", json::array()}});
    return lot;
}

} // namespace zavo::server::arrivals
