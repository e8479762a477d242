// Production orders and recipes: search, reading, creation from a recipe,
// the saves of a draft's lines and the status steps D -> P -> T -> C.
#include "audit_trail.h"
#include "body_fields.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "domains/manufacturing_records.h"
#include "domains/paged_list.h"
#include "domains/product_reply.h"
#include "domains/stock_records.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>

namespace zavo::server::manufacturing {

// The key list shapes a new order, gives the stored collection its fields and tells the search
// which keys it may sort on, so a key added here reaches all three. The list sits in a
// function-local static, built on the first call, so code in other source files can ask for it
// without depending on the order in which globals are initialised.
const std::vector<std::string> &orderKeys()
{
    static const std::vector<std::string> keys{"id",
                                               "createDate",
                                               "createUser",
                                               "production",
                                               "productionChrono",
                                               "manufacturingBomId",
                                               "status",
                                               "plannedDate",
                                               "startDate",
                                               "completionDate",
                                               "totalAmount",
                                               "notes",
                                               "inputs",
                                               "outputs"};
    return keys;
}

// Keys of an input line, used both for lines read from a body and for lines copied from a recipe.
// Quantities come in pairs: the planned one is set when the line is made, and the actual one
// starts at 0.0.
const std::vector<std::string> &inputKeys()
{
    static const std::vector<std::string> keys{"id",
                                               "createDate",
                                               "createUser",
                                               "manufacturingProductionId",
                                               "lineType",
                                               "productId",
                                               "lotId",
                                               "warehouseId",
                                               "resourceId",
                                               "boxPlanned",
                                               "boxActual",
                                               "unitPlanned",
                                               "unitActual",
                                               "weightPlanned",
                                               "weightActual",
                                               "unitId",
                                               "unitCost",
                                               "totalAmount"};
    return keys;
}

// Outputs differ from inputs in that they have no lineType or resourceId, and carry
// costAllocationPercent, the line's share of the order's cost.
const std::vector<std::string> &outputKeys()
{
    static const std::vector<std::string> keys{"id",
                                               "createDate",
                                               "createUser",
                                               "manufacturingProductionId",
                                               "productId",
                                               "lotId",
                                               "boxPlanned",
                                               "boxActual",
                                               "unitPlanned",
                                               "unitActual",
                                               "weightPlanned",
                                               "weightActual",
                                               "costAllocationPercent",
                                               "unitId",
                                               "unitCost",
                                               "totalAmount",
                                               "warehouseId"};
    return keys;
}

namespace {

// These three lists are used in this file alone, so plain constants do here. Recipe lines hold
// bare quantities (box, unit, weight) where order lines hold planned and actual ones; recipeLine
// and copyRecipe translate between the two forms.
const std::vector<std::string> kRecipeKeys{
    "id", "createDate", "createUser", "code", "name", "complements", "inputs", "outputs"};
const std::vector<std::string> kRecipeInputKeys{"id",
                                                "createDate",
                                                "createUser",
                                                "bomId",
                                                "lineType",
                                                "productId",
                                                "resourceId",
                                                "box",
                                                "unit",
                                                "weight",
                                                "unitId",
                                                "totalAmount"};
const std::vector<std::string> kRecipeOutputKeys{"id",
                                                 "createDate",
                                                 "createUser",
                                                 "bomId",
                                                 "productId",
                                                 "box",
                                                 "unit",
                                                 "weight",
                                                 "costAllocationPercent",
                                                 "unitId",
                                                 "warehouseId"};
// The comparison is exact, so "component" in lower case is refused. The type also decides which
// identifier an input line must have: resourceId for RESOURCE, productId for the other two.
const std::set<std::string> kLineTypes{"CONSUMABLE", "COMPONENT", "RESOURCE"};

} // namespace

// ---- replies ----

json recipeReply(const json &stored)
{
    json recipe = withKeys(kRecipeKeys, stored);
    for (const auto &[key, keys] :
         {std::pair{"inputs", &kRecipeInputKeys}, std::pair{"outputs", &kRecipeOutputKeys}}) {
        json lines = json::array();
        if (memberOf(stored, key).is_array())
            for (const auto &line : memberOf(stored, key))
                lines.push_back(withKeys(*keys, line));
        recipe[key] = lines;
    }
    return recipe;
}

namespace {

// Reads an order or ends the request with a 404. changeOrder and deleteOrder call it inside their
// transaction, so the order they check is the one they go on to write or remove.
json orderOr404(ServerState &state, long long id)
{
    json order = item(state, kOrders, id);
    if (!order.is_object())
        throw ApiError(404,
                       "NOT_FOUND",
                       "The production order does not exist.",
                       "L'ordre de production n'existe pas.",
                       "ManufacturingProduction " + std::to_string(id));
    return order;
}

// ---- lines from bodies ----

json optionalNumber(const json &body, const char *key)
{
    const json value = body.value(key, json());
    if (value.is_null())
        return json();
    if (!value.is_number() || value.get<double>() < 0)
        throw invalidRequest(std::string(key) + " needs a number of 0 or more");
    return value.get<double>();
}

// An identifier of 0 means "none" and becomes null, like a missing one. requireRecord relies on
// this: it passes over null but would look for a record numbered 0.
json optionalId(const json &body, const char *key)
{
    const auto id = body::optionalInteger(body, key);
    return id && *id != 0 ? json(*id) : json();
}

// Scans the stored orders and returns one more than the highest line identifier found under the
// given list, or 1 when there is none: with inputs 4 and 9 stored, the answer is 10. Inputs and
// outputs are numbered apart. Lines of an order not yet stored are not seen, so a caller adding
// several lines must count on from the result itself.
long long nextLineId(ServerState &state, const char *lines)
{
    long long next = 1;
    for (const auto &order : stock::allRecords(state, kOrders))
        for (const auto &line : memberOf(order, lines))
            next = std::max(next, integerOr(memberOf(line, "id")) + 1);
    return next;
}

// A null identifier passes, which makes the check usable for optional references; a caller that
// needs the reference must refuse null beforehand. The last argument of the error names what was
// sought, such as "product 12".
void requireRecord(ServerState &state, const char *collection, const json &id, const char *what)
{
    if (!id.is_null() && !item(state, collection, id).is_object())
        throw ApiError(404,
                       "NOT_FOUND",
                       std::string("The ") + what + " does not exist.",
                       std::string("L'élément n'existe pas : ") + what + ".",
                       what + std::string(" ") + id.dump());
}

// Taking from a lot drains that lot's product: a line naming a product must
// take from one of its own lots.
void requireLotOfProduct(ServerState &state, const json &line)
{
    if (memberOf(line, "lotId").is_null())
        return;
    const json lot = item(state, stock::kLots, memberOf(line, "lotId"));
    if (integerValue(memberOf(lot, "productId")) != integerValue(memberOf(line, "productId")))
        throw invalidRequest("lot " + memberOf(line, "lotId").dump()
                             + " holds another product than " + memberOf(line, "productId").dump());
}

// Checks one input entry and builds a full order line from it. Actual quantities in the body are
// ignored and start at 0.0, and the line has no identifier or creation data of its own yet: each
// caller fills in what it needs. createRecipe uses it too, with an orderId of 0, because
// recipeLine does not carry that key over.
json inputFromBody(ServerState &state, const json &entry, long long orderId)
{
    const json &body = body::object(entry);
    const std::string type = body::text(body, "lineType");
    if (!kLineTypes.count(type))
        throw invalidRequest("lineType needs CONSUMABLE, COMPONENT or RESOURCE");
    // Starting from the full key list puts the keys the body does not supply, such as id and
    // createDate, in the line as well.
    json line = withKeys(inputKeys(), json::object());
    // The body's short names become the planned ones here: a body with "box": 3 gives boxPlanned
    // 3.0 and boxActual 0.0.
    line.update(json{{"manufacturingProductionId", orderId},
                     {"lineType", type},
                     {"productId", optionalId(body, "productId")},
                     {"lotId", optionalId(body, "lotId")},
                     {"warehouseId", optionalId(body, "warehouseId")},
                     {"resourceId", optionalId(body, "resourceId")},
                     {"boxPlanned", optionalNumber(body, "box")},
                     {"unitPlanned", optionalNumber(body, "unit")},
                     {"weightPlanned", optionalNumber(body, "weight")},
                     {"unitId", optionalId(body, "unitId")},
                     {"unitCost", optionalNumber(body, "unitCost")},
                     {"totalAmount", optionalNumber(body, "totalAmount")},
                     {"boxActual", 0.0},
                     {"unitActual", 0.0},
                     {"weightActual", 0.0}});
    // The lines were read as optional, so the identifier that the type demands is enforced here.
    // Only the required one is tested: a COMPONENT line with a resourceId as well is accepted if
    // both records exist.
    if (type == "RESOURCE" ? line["resourceId"].is_null() : line["productId"].is_null())
        throw invalidRequest(type == "RESOURCE" ? "a resource line needs resourceId"
                                                : "a product line needs productId");
    requireRecord(state, "Product", line["productId"], "product");
    requireRecord(state, "ValueItem", line["resourceId"], "resource");
    requireRecord(state, stock::kLots, line["lotId"], "lot");
    // Must stay after the lot's existence check, since it reads the lot's product.
    requireLotOfProduct(state, line);
    requireRecord(state, stock::kWarehouses, line["warehouseId"], "warehouse");
    requireRecord(state, "Unit", line["unitId"], "unit");
    return line;
}

// Unlike an input, an output must name its product, unit and warehouse, so they are read with
// body::integer and not as optional identifiers. A lotId in the body is not read at all.
json outputFromBody(ServerState &state, const json &entry, long long orderId)
{
    const json &body = body::object(entry);
    json line = withKeys(outputKeys(), json::object());
    line.update(json{{"manufacturingProductionId", orderId},
                     {"productId", body::integer(body, "productId")},
                     {"boxPlanned", optionalNumber(body, "box")},
                     {"unitPlanned", optionalNumber(body, "unit")},
                     {"weightPlanned", optionalNumber(body, "weight")},
                     {"unitId", body::integer(body, "unitId")},
                     {"costAllocationPercent", optionalNumber(body, "costAllocationPercent")},
                     {"warehouseId", body::integer(body, "warehouseId")},
                     {"boxActual", 0.0},
                     {"unitActual", 0.0},
                     {"weightActual", 0.0}});
    // A share left out counts as 0, so the stored percentage is a number from the start.
    if (line["costAllocationPercent"].is_null())
        line["costAllocationPercent"] = 0.0;
    requireRecord(state, "Product", line["productId"], "product");
    requireRecord(state, "Unit", line["unitId"], "unit");
    requireRecord(state, stock::kWarehouses, line["warehouseId"], "warehouse");
    return line;
}

// The body's lines become the order's: an identifier of 0 adds a line, a
// stored line missing from the body is removed.
json replacedLines(ServerState &state,
                   const json &stored,
                   const json &body,
                   const char *key,
                   const char *idKey,
                   std::optional<long long> userId)
{
    // The list must be sent even when it is empty. A missing one is refused, because taking it as
    // empty would remove the order's lines.
    const json lines = body.value(key, json());
    if (!lines.is_array())
        throw invalidRequest(std::string(key) + " needs a list");
    const bool input = std::string(key) == "inputs";
    // Read once and then counted up, because lines added in this loop are not stored yet. Calling
    // nextLineId for each entry would give them all the same number.
    long long next = nextLineId(state, key);
    const long long orderId = integerOr(memberOf(stored, "id"));
    json out = json::array();
    for (const auto &entry : lines) {
        json line = input ? inputFromBody(state, entry, orderId)
                          : outputFromBody(state, entry, orderId);
        const long long id = body::optionalInteger(entry, idKey).value_or(0);
        // The search covers this order's lines only, so an identifier that belongs to another
        // order's line is refused like an unknown one.
        const json *old = nullptr;
        for (const auto &candidate : memberOf(stored, key))
            if (id != 0 && integerOr(memberOf(candidate, "id")) == id)
                old = &candidate;
        if (id != 0 && !old)
            throw invalidRequest(std::string(idKey) + " " + std::to_string(id)
                                 + " is not a line of this order");
        line["id"] = old ? json(id) : json(next++);
        line["createDate"] = old ? memberOf(*old, "createDate") : json(state.clock.isoNow());
        line["createUser"] = old ? memberOf(*old, "createUser") : (userId ? json(*userId) : json());
        out.push_back(line);
    }
    return out;
}

// Outside a draft the body must carry the stored lines as they are, but for
// their costs and shares (an output's lot is the server's: it is not sent).
void requireSameLines(const json &stored, const json &proposed, const char *key)
{
    static const std::vector<std::string> locked{"productId",
                                                 "lotId",
                                                 "warehouseId",
                                                 "resourceId",
                                                 "unitId",
                                                 "boxPlanned",
                                                 "unitPlanned",
                                                 "weightPlanned",
                                                 "lineType"};
    const bool outputs = std::string(key) == "outputs";
    // Sizes come first, and the loop stops at the first difference, so the index stays within both
    // lists.
    bool same = memberOf(stored, key).size() == proposed.size();
    for (std::size_t i = 0; same && i < proposed.size(); ++i) {
        const json &old = memberOf(stored, key)[i];
        same = memberOf(old, "id") == memberOf(proposed[i], "id");
        for (const auto &field : locked)
            if (old.contains(field) && same && !(outputs && field == "lotId")) {
                const json &a = memberOf(old, field);
                const json &b = memberOf(proposed[i], field);
                // Numbers get a tolerance for rounding on their way through the client: a stored
                // 12.5 matches 12.5000000001 but not 12.51. Other values must be equal, so a
                // stored null does not match a sent 0.
                same = a.is_number() && b.is_number() ? std::abs(number(a) - number(b)) < 1e-9
                                                      : a == b;
            }
    }
    if (!same)
        throw ApiError(409,
                       "PRODUCTION_NOT_DRAFT",
                       "Only a draft order can change its lines.",
                       "Seul un ordre en brouillon peut changer ses lignes.",
                       key);
}

// Copies by index, so it may run only after requireSameLines has shown that both lists hold the
// same lines in the same order. Only the cost fields change; the stored line keeps its lot and its
// actual quantities. A unitCost or totalAmount left out of the body overwrites the stored one with
// null.
void keepCostsOf(json &stored, const json &proposed, const char *key, bool input)
{
    for (std::size_t i = 0; i < proposed.size(); ++i)
        for (const char *field : input ? std::vector<const char *>{"unitCost", "totalAmount"}
                                       : std::vector<const char *>{"costAllocationPercent"})
            stored[key][i][field] = memberOf(proposed[i], field);
}

// Changes the order in memory only; the caller stores it afterwards within the same transaction,
// so a failure in finishOrder or cancelOrder leaves before the order is written.
void moveStatus(ServerState &state,
                json &order,
                const std::string &from,
                const std::string &to,
                std::optional<long long> userId)
{
    // Saving an order without a change of status is normal and must not repeat a step: a finished
    // order saved again with new notes would otherwise go through finishOrder a second time.
    if (from == to)
        return;
    // Each status has one successor and C has none. D to T, T back to P and any move out of C
    // therefore end in the 409, and so does an unknown status.
    static const std::map<std::string, std::string> next{{"D", "P"}, {"P", "T"}, {"T", "C"}};
    const auto step = next.find(from);
    if (step == next.end() || step->second != to)
        throw ApiError(409,
                       "PRODUCTION_STATUS",
                       "The order moves one step at a time: draft, in progress, finished, "
                       "cancelled.",
                       "L'ordre avance d'une étape à la fois : brouillon, en cours, terminé, "
                       "annulé.",
                       from + " -> " + to);
    // The status is set before the step runs, so finishOrder and cancelOrder receive an order that
    // already has its new status. After the check above, the last branch can only mean C.
    order["status"] = to;
    if (to == "P")
        order["startDate"] = state.clock.isoNow();
    else if (to == "T")
        finishOrder(state, order, userId);
    else
        cancelOrder(state, order, userId);
}

// Pads the number to six digits: 42 gives PR000042, while 1234567 is longer already and gives
// PR1234567.
std::string reference(long long chrono)
{
    std::string digits = std::to_string(chrono);
    // The size is unsigned, so 6 - 7 would wrap round to a huge count; the condition keeps the
    // subtraction to shorter numbers.
    digits.insert(0, digits.size() < 6 ? 6 - digits.size() : 0, '0');
    return "PR" + digits;
}

// The recipe's lines as the lines of a new order, planned as the recipe says.
void copyRecipe(ServerState &state, const json &recipe, json &order, std::optional<long long> userId)
{
    // Both counters are taken once and advanced by hand, since the new lines cannot be seen by
    // nextLineId before the order is stored.
    long long nextInput = nextLineId(state, "inputs");
    long long nextOutput = nextLineId(state, "outputs");
    const json orderId = order["id"];
    for (const auto &line : memberOf(recipe, "inputs")) {
        json input = withKeys(inputKeys(), json::object());
        // A recipe input names no warehouse, so the product's default one is proposed. A resource
        // line may have no product, hence the is_object test before a member is read. The lot is
        // not set, because a recipe does not name one.
        const json product = item(state, "Product", memberOf(line, "productId"));
        input.update(
            json{{"id", nextInput++},
                 {"createDate", state.clock.isoNow()},
                 {"createUser", userId ? json(*userId) : json()},
                 {"manufacturingProductionId", orderId},
                 {"lineType", memberOf(line, "lineType")},
                 {"productId", memberOf(line, "productId")},
                 {"resourceId", memberOf(line, "resourceId")},
                 {"warehouseId",
                  product.is_object() ? product.value("defaultWarehouseId", json()) : json()},
                 {"boxPlanned", number(memberOf(line, "box"))},
                 {"unitPlanned", number(memberOf(line, "unit"))},
                 {"weightPlanned", number(memberOf(line, "weight"))},
                 {"boxActual", 0.0},
                 {"unitActual", 0.0},
                 {"weightActual", 0.0},
                 {"unitId", memberOf(line, "unitId")},
                 {"unitCost", line.value("unitCost", json())},
                 {"totalAmount", memberOf(line, "totalAmount")}});
        order["inputs"].push_back(input);
    }
    // Outputs, unlike inputs, carry their own warehouse in the recipe, so the product is not
    // looked up.
    for (const auto &line : memberOf(recipe, "outputs")) {
        json output = withKeys(outputKeys(), json::object());
        output.update(
            json{{"id", nextOutput++},
                 {"createDate", state.clock.isoNow()},
                 {"createUser", userId ? json(*userId) : json()},
                 {"manufacturingProductionId", orderId},
                 {"productId", memberOf(line, "productId")},
                 {"boxPlanned", number(memberOf(line, "box"))},
                 {"unitPlanned", number(memberOf(line, "unit"))},
                 {"weightPlanned", number(memberOf(line, "weight"))},
                 {"boxActual", 0.0},
                 {"unitActual", 0.0},
                 {"weightActual", 0.0},
                 {"costAllocationPercent", number(memberOf(line, "costAllocationPercent"))},
                 {"unitId", memberOf(line, "unitId")},
                 {"warehouseId", memberOf(line, "warehouseId")}});
        order["outputs"].push_back(output);
    }
}

// A line of a new recipe from a planned line of its body: `keys` in the
// order the recipe keeps them, the quantities the planned ones.
json recipeLine(const json &recipe,
                long long lineId,
                const json &planned,
                std::initializer_list<const char *> keys)
{
    json line{{"id", lineId},
              {"createDate", memberOf(recipe, "createDate")},
              {"createUser", memberOf(recipe, "createUser")},
              {"bomId", memberOf(recipe, "id")}};
    // Each key is turned into a std::string so that the comparisons below look at the text;
    // comparing two const char pointers would compare addresses.
    for (const std::string key : keys) {
        // Undoes the renaming done when the body was read: "box" takes its value from boxPlanned,
        // so a planned 3.0 becomes a box of 3.0.
        if (key == "box" || key == "unit" || key == "weight")
            line[key] = number(memberOf(planned, key + "Planned"));
        else
            line[key] = memberOf(planned, key);
    }
    return line;
}

} // namespace

// Creates a draft from a recipe, from lines in the body, or from both, and returns its identifier.
// The recipe and the planned date are checked before the transaction opens; body lines are checked
// inside it, and a bad one throws before anything of this order is put in the store.
long long createOrder(ServerState &state, const json &bodyIn, std::optional<long long> userId)
{
    const json &body = body::object(bodyIn);
    const json recipeId = optionalId(body, "manufacturingBomId");
    const json recipe = item(state, kRecipes, recipeId);
    // No recipe is fine, but one that is named must exist. From here on, recipe.is_object() alone
    // tells whether there is something to copy.
    if (!recipeId.is_null() && !recipe.is_object())
        throw ApiError(404,
                       "NOT_FOUND",
                       "The recipe does not exist.",
                       "La recette n'existe pas.",
                       "ManufacturingBom " + recipeId.dump());
    const json planned = body.value("plannedDate", json());
    if (!planned.is_null())
        requireDate(planned, "plannedDate");
    long long id = 0;
    state.database.transaction([&] {
        id = state.store.nextId(kOrders);
        // The running number is separate from the identifier: it is one more than the highest
        // among stored orders. If that is 41, the new order gets 42 and the reference PR000042.
        long long chrono = 0;
        for (const auto &order : stock::allRecords(state, kOrders))
            chrono = std::max(chrono, integerOr(memberOf(order, "productionChrono")));
        json order = withKeys(orderKeys(), json::object());
        order.update(json{{"id", id},
                          {"createDate", state.clock.isoNow()},
                          {"createUser", userId ? json(*userId) : json()},
                          {"production", reference(chrono + 1)},
                          {"productionChrono", chrono + 1},
                          {"manufacturingBomId", recipeId},
                          {"status", "D"},
                          // In the local form the order page sends, so that lists sort it among theirs.
                          {"plannedDate",
                           planned.is_null() ? json(Clock::localIso(state.clock.now())) : planned},
                          {"notes", body.value("notes", json())},
                          {"inputs", json::array()},
                          {"outputs", json::array()}});
        // Recipe lines go in first, as the numbering of the body's lines counts the lines already
        // present.
        if (recipe.is_object())
            copyRecipe(state, recipe, order, userId);
        for (const auto &entry : body.value("inputs", json::array())) {
            json line = inputFromBody(state, entry, id);
            // nextLineId gives the same answer on every pass because this order is not stored yet,
            // so the lines already in the order are added to it. With 10 as the next number and
            // two lines from the recipe (10 and 11), the first body line becomes 12.
            line["id"] = nextLineId(state, "inputs") + long(order["inputs"].size());
            order["inputs"].push_back(line);
        }
        for (const auto &entry : body.value("outputs", json::array())) {
            json line = outputFromBody(state, entry, id);
            line["id"] = nextLineId(state, "outputs") + long(order["outputs"].size());
            order["outputs"].push_back(line);
        }
        // Costs depend on the full set of lines, so they are computed after both lists are
        // complete and before the order is stored and audited.
        computeCosts(state, order);
        state.store.put(kOrders, order);
        audit::recordChange(state, state.schema(kOrders), nullptr, order, userId);
    });
    return id;
}

// Saves an order and, if the body's status differs, moves it one step. What may change depends on
// the status before the save: a draft takes everything, an order in progress keeps its lines but
// takes costs, shares, planned date and recipe, and a finished or cancelled one takes its notes
// only.
void changeOrder(ServerState &state, const json &bodyIn, std::optional<long long> userId)
{
    const json &body = body::object(bodyIn);
    const long long id = body::integer(body, "productionId");
    const std::string status = body::text(body, "status");
    state.database.transaction([&] {
        // This copy stays untouched: the lines are compared with it, and the audit entry needs the
        // state before the change.
        const json before = orderOr404(state, id);
        const std::string was = textOr(memberOf(before, "status"));
        json order = before;
        // Both lists are built and checked whatever the status is, so a body must send them even
        // when it changes nothing but the notes.
        const json inputs = replacedLines(state, before, body, "inputs", "productionInputId", userId);
        const json outputs = replacedLines(state,
                                           before,
                                           body,
                                           "outputs",
                                           "productionOutputId",
                                           userId);
        // The old status decides, not the requested one, so a single save can edit a draft's lines
        // and start the order.
        if (was == "D") {
            order["inputs"] = inputs;
            order["outputs"] = outputs;
        } else {
            requireSameLines(before, inputs, "inputs");
            requireSameLines(before, outputs, "outputs");
            // For statuses other than D and P, costs in the body that differ are neither refused
            // nor stored; the order keeps its own.
            if (was == "P") {
                keepCostsOf(order, inputs, "inputs", true);
                keepCostsOf(order, outputs, "outputs", false);
            }
        }
        // A planned date that is left out clears the stored one. Changing the recipe here changes
        // the reference alone; its lines are not copied into the order.
        if (was == "D" || was == "P") {
            const json planned = body.value("plannedDate", json());
            if (!planned.is_null())
                requireDate(planned, "plannedDate");
            order["plannedDate"] = planned;
            order["manufacturingBomId"] = optionalId(body, "manufacturingBomId");
        }
        order["notes"] = body.value("notes", json());
        // Costs are computed before the status moves, so finishOrder works on an order whose costs
        // match the lines just saved. The order is stored last, with whatever the step has changed
        // in it.
        computeCosts(state, order);
        moveStatus(state, order, was, status, userId);
        state.store.put(kOrders, order);
        audit::recordChange(state, state.schema(kOrders), before, order, userId);
    });
}

// Stores two records in one transaction: the recipe, and a ValueItem that shows it in the list of
// recipes. Both have the same identifier, code and name, so a change to how one is written must be
// made to the other.
long long createRecipe(ServerState &state, const json &bodyIn, std::optional<long long> userId)
{
    const json &body = body::object(bodyIn);
    std::string code = body::filledText(body, "code");
    // The code is put in upper case before it is checked and compared, so "ab-1" and "AB-1" count
    // as the same code. The unsigned char matters here and below: toupper and isalnum are
    // undefined for negative values, which bytes of accented letters can have where char is
    // signed.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) {
        return char(std::toupper(c));
    });
    if (code.size() > 15
        || !std::all_of(code.begin(), code.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '-' || c == '_' || c == '/';
           }))
        throw invalidRequest("code needs at most 15 letters, digits, '-', '_' or '/'");
    const std::string name = body::optionalText(body, "name").value_or("");
    long long id = 0;
    state.database.transaction([&] {
        // The duplicate check runs inside the transaction that stores the recipe, and before any
        // identifier is taken.
        for (const auto &recipe : stock::allRecords(state, kRecipes))
            if (textOr(memberOf(recipe, "code")) == code)
                throw ApiError(409,
                               "BOM_CODE_USED",
                               "A recipe already has the code " + code + ".",
                               "Une recette porte déjà le code " + code + ".",
                               code);
        // The recipe and its list item share one identifier.
        id = std::max(state.store.nextId("ValueItem"), state.store.nextId(kRecipes));
        json recipe{{"id", id},
                    {"createDate", state.clock.isoNow()},
                    {"createUser", userId ? json(*userId) : json()},
                    {"code", code},
                    {"name", name},
                    {"complements", ""},
                    {"inputs", json::array()},
                    {"outputs", json::array()}};
        // Recipe inputs and outputs share one numbering, unlike those of orders. If 30 is the
        // highest line in any recipe, two new inputs become 31 and 32 and the first output 33.
        long long lineId = 1;
        for (const auto &other : stock::allRecords(state, kRecipes))
            for (const char *key : {"inputs", "outputs"})
                for (const auto &line : memberOf(other, key))
                    lineId = std::max(lineId, integerOr(memberOf(line, "id")) + 1);
        // The entries pass the same checks as order lines, with 0 standing in for the order. A lot
        // or warehouse on an input is still checked but does not reach the recipe, as its key is
        // not in the list.
        for (const auto &entry : body.value("inputs", json::array()))
            recipe["inputs"].push_back(recipeLine(recipe,
                                                  lineId++,
                                                  inputFromBody(state, entry, 0),
                                                  {"lineType",
                                                   "productId",
                                                   "resourceId",
                                                   "box",
                                                   "unit",
                                                   "weight",
                                                   "unitId",
                                                   "unitCost",
                                                   "totalAmount"}));
        for (const auto &entry : body.value("outputs", json::array()))
            recipe["outputs"].push_back(recipeLine(recipe,
                                                   lineId++,
                                                   outputFromBody(state, entry, 0),
                                                   {"productId",
                                                    "box",
                                                    "unit",
                                                    "weight",
                                                    "costAllocationPercent",
                                                    "unitId",
                                                    "warehouseId"}));
        // The keys come from the ValueItem schema, so the item has the same shape as others in
        // that collection even if the schema gains a field.
        json listItem = withKeys(state.schema("ValueItem").fields, json::object());
        listItem.update(json{{"id", id},
                             {"createDate", recipe["createDate"]},
                             {"createUser", recipe["createUser"]},
                             {"listIdentifier", kRecipeList},
                             {"code", code},
                             {"name", name},
                             {"complements", ""},
                             {"actif", true},
                             {"valueItemTrads", json::array()},
                             {"dependanceId", nullptr}});
        state.store.put(kRecipes, recipe);
        state.store.put("ValueItem", listItem);
        audit::recordChange(state, state.schema(kRecipes), nullptr, recipe, userId);
        audit::recordChange(state, state.schema("ValueItem"), nullptr, listItem, userId);
    });
    return id;
}

// Returns the first order with an output line that holds the lot, or null when there is none.
// Callers test the result with is_object.
json orderOfLot(ServerState &state, const json &lotId)
{
    // Without this test a null lot would match the first output line whose lotId is null, and an
    // unrelated order would be returned.
    if (lotId.is_null())
        return json();
    for (const auto &order : stock::allRecords(state, kOrders))
        for (const auto &line : memberOf(order, "outputs"))
            if (memberOf(line, "lotId") == lotId)
                return order;
    return json();
}

// Describes the order that made a lot in the form of a document entry: third-party and credit note
// fields are there but empty, and the amounts come from the line that holds the lot, not from the
// whole order. The result is nullopt when the lot has another origin or no order claims it.
std::optional<json> productionEntry(ServerState &state, const json &lot)
{
    // The schema is tested first, so a server without the orders collection gets no entry and the
    // collection is not read.
    if (!state.schemas.count(kOrders) || lot.value("lotOrigin", json()) != "PRODUCTION")
        return std::nullopt;
    const json order = orderOfLot(state, memberOf(lot, "id"));
    if (!order.is_object())
        return std::nullopt;
    for (const auto &line : memberOf(order, "outputs")) {
        // An order may have several outputs, each with its own lot; the others are passed over.
        if (memberOf(line, "lotId") != memberOf(lot, "id"))
            continue;
        const json unit = item(state, "Unit", memberOf(line, "unitId"));
        json entry{{"thirdPartyCode", ""},
                   {"thirdPartyName", ""},
                   {"status", textOr(memberOf(order, "status"))},
                   {"headerId", memberOf(order, "id")},
                   {"header", memberOf(order, "production")},
                   {"date", memberOf(order, "completionDate")},
                   {"box", number(memberOf(line, "boxActual"))},
                   {"unit", number(memberOf(line, "unitActual"))},
                   {"weight", number(memberOf(line, "weightActual"))},
                   {"volume", 0.0},
                   {"quantity", plannedInBase(state, line)},
                   {"quantityUnit", unit.is_object() ? unit : json()},
                   {"documentType", "PRODUCTION"},
                   {"creditNoteType", nullptr},
                   {"creditNoteReasonName", nullptr},
                   {"impactsStock", true}};
        return entry;
    }
    return std::nullopt;
}

namespace {

json searchOrders(RequestContext &context)
{
    ServerState &state = context.state;
    // A search without a body is accepted and treated as one without any criteria.
    const json body = context.body.is_null() ? json::object() : body::object(context.body);
    const auto order = sortKeys(body, orderKeys(), {}, SortKey{"id", true});
    return pagedList(stock::allRecords(state, kOrders), body, order, [&](const json &stored) {
        return orderReply(state, stored);
    });
}

// One order is answered as text: a long order names the same few records on
// many lines, and their texts are written once.
json answerOrder(RequestContext &context, const json &stored)
{
    // The reply travels as finished text in the context, so the null returned below is not the
    // answer itself. A handler that uses this function must pass its result on and not add to it.
    context.replyText = orderReplyText(context.state, stored);
    return nullptr;
}

json getOrder(RequestContext &context)
{
    return answerOrder(context, orderOr404(context.state, context.queryInteger("id")));
}

json getOrderByLot(RequestContext &context)
{
    const long long lotId = context.queryInteger("lot_id");
    // The identifier is wrapped in json because orderOfLot compares it with the stored value
    // directly.
    const json order = orderOfLot(context.state, json(lotId));
    if (!order.is_object())
        throw ApiError(404,
                       "NOT_FOUND",
                       "No production order made this lot.",
                       "Aucun ordre de production n'a fabriqué ce lot.",
                       "Lot " + std::to_string(lotId));
    return answerOrder(context, order);
}

json newOrder(RequestContext &context)
{
    const long long id = createOrder(context.state, context.body, context.userId());
    // The order is read back after the transaction, so the answer shows what was stored, with its
    // computed costs and line numbers.
    return answerOrder(context, orderOr404(context.state, id));
}

json updateOrder(RequestContext &context)
{
    changeOrder(context.state, context.body, context.userId());
    // changeOrder returns nothing, so the identifier is taken from the body again; it was already
    // found valid there. Reading the order afterwards includes what a status step has changed.
    const long long id = body::integer(body::object(context.body), "productionId");
    return answerOrder(context, orderOr404(context.state, id));
}

json deleteOrder(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    state.database.transaction([&] {
        const json order = orderOr404(state, id);
        // Only status T blocks the removal. Going through cancellation first lets cancelOrder run
        // for the finished order, which a direct removal would skip. Drafts, orders in progress
        // and cancelled orders can be removed at once.
        if (memberOf(order, "status") == "T")
            throw ApiError(409,
                           "PRODUCTION_FINISHED",
                           "A finished order cannot be deleted: cancel it first.",
                           "Un ordre terminé ne peut pas être supprimé : annulez-le d'abord.",
                           textOr(memberOf(order, "production")));
        state.store.remove(kOrders, id);
        // The audit entry gets the whole order as the state before and nothing as the state after,
        // the reverse of a creation.
        audit::recordChange(state, state.schema(kOrders), order, nullptr, context.userId());
    });
    return true;
}

json newRecipe(RequestContext &context)
{
    const long long id = createRecipe(context.state, context.body, context.userId());
    // The stored recipe passes through recipeReply, so a new recipe is answered with the same keys
    // and order as that function gives any other.
    return recipeReply(item(context.state, kRecipes, id));
}

} // namespace

} // namespace zavo::server::manufacturing

namespace zavo::server {

// Ties the functions above to the server: two collections, their routes with the rights they need,
// and the demo orders to seed. A new route that writes should be wrapped in requiringRight like
// the others here, with the action it performs.
Domain manufacturingDomain()
{
    using namespace manufacturing;
    constexpr const char *kRight = "manufacturing";
    CollectionSchema orders;
    orders.name = kOrders;
    orders.fields = orderKeys();
    orders.textFields = {"production"};
    CollectionSchema recipes;
    recipes.name = kRecipes;
    recipes.fields = {"id", "createDate", "createUser", "code", "name", "complements", "inputs",
                      "outputs"};

    std::vector<Route> routes{
        readOnly(customRoute(Verb::Post, "/Manufacturing/Production/Search", searchOrders)),
        customRoute(Verb::Get, "/Manufacturing/Production/GetById", getOrder),
        customRoute(Verb::Get, "/Manufacturing/Production/GetByLotId", getOrderByLot),
        requiringRight(customRoute(Verb::Post, "/Manufacturing/Production/New", newOrder),
                       kRight,
                       "canCreate"),
        requiringRight(customRoute(Verb::Put, "/Manufacturing/Production/Update", updateOrder),
                       kRight,
                       "canUpdate"),
        requiringRight(customRoute(Verb::Delete, "/Manufacturing/Production/Delete", deleteOrder),
                       kRight,
                       "canDelete"),
        requiringRight(customRoute(Verb::Post, "/Manufacturing/Bom/New", newRecipe),
                       kRight,
                       "canCreate"),
    };
    // An order turns lots into lots: the stock right reads it too.
    Domain domain{"manufacturing",
                  {orders, recipes},
                  readsNeed("manufacturing", std::move(routes), {"stock"})};
    // Set as a hook and not called here, since the demo orders need the other demo records to be
    // there first.
    domain.afterDemoSeed = seedDemoOrders;
    return domain;
}

} // namespace zavo::server
