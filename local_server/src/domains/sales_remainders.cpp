// Back-orders: the planned quantities of sales lines listed by customer and
// document, generated into new orders or abandoned.
#include "audit_trail.h"
#include "body_fields.h"
#include "domains/paged_list.h"
#include "domains/sales_records.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>
#include <map>

namespace zavo::server::sales {

namespace {

// Gives null both when the back-order names no type and when that type is not found, so test for
// an object before reading it.
json remainderTypeOf(ServerState &state, const json &remainder)
{
    if (const auto id = integerValue(memberOf(remainder, "remainderTypeId")))
        if (auto type = findRecord(state, "RemainderType", *id))
            return *type;
    return json();
}

// A back-order is due its type's days after the document's delivery.
json effectiveDate(ServerState &state, const json &header, const json &remainder)
{
    const json type = remainderTypeOf(state, remainder);
    const std::string date = textOr(memberOf(header, "deliveryDate"));
    // With no type, the document's delivery date stands as it is. A delivery on 2024-03-28 with a
    // type of 5 days is due on 2024-04-02.
    return type.is_object()
               ? addDays(date, static_cast<int>(integerOr(memberOf(type, "daysToAdd"))))
               : date;
}

// Scans the stored lines, keeps those in the wanted state whose due day fits, and nests them as
// customer, then order, then line. It writes nothing to the store.
json forGeneration(RequestContext &context)
{
    ServerState &state = context.state;
    const json &body = body::object(context.body);
    // Only a JSON true selects the cancelled ones; a 1 or the text "true" still lists the planned
    // ones.
    const bool cancelled = body.value("show_cancelled", json(false)) == true;
    const std::string wanted = cancelled ? "CANCELLED" : "PLANNED";
    const json from = body.value("delivery_date_from", json());
    const json to = body.value("delivery_date_to", json());
    for (const auto *date : {&from, &to})
        if (!date->is_null())
            requireDate(*date, "delivery date");
    // Headers with the same code text share one entry, which keeps the id, name and city of the
    // first one met.
    std::map<std::string, json> customers; // by customer code
    for (const auto &line : state.store.all(kLines)) {
        const json &remainder = memberOf(line, "remainderDetail");
        // A missing "generated" counts as PLANNED, here as in cancel and generateRemainders; the
        // three have to agree, or a listed line could be refused later.
        if (!remainder.is_object() || textOr(memberOf(remainder, "generated"), "PLANNED") != wanted)
            continue;
        // A line whose document is not found is left out, so that one orphan does not fail the
        // whole list.
        const auto header = findRecord(state, kHeaders, integerOr(memberOf(line, "headerId")));
        if (!header)
            continue;
        // The range applies to the due day, not the document's own delivery date: delivered on 10
        // March with a type of 7 days, a line is due on the 17th and passes a range starting on
        // the 15th.
        const json due = effectiveDate(state, *header, remainder);
        if (!dayWithin(due, from, to))
            continue;
        json &customer = customers[textOr(memberOf(*header, "customerCode"))];
        // Looking up a new code in the map creates a null entry, which is how the customer's first
        // line is recognised.
        if (customer.is_null())
            customer = json{{"customerId", memberOf(*header, "customerId")},
                            {"customerCode", textOr(memberOf(*header, "customerCode"))},
                            {"customerName", textOr(memberOf(*header, "customerCompanyName"))},
                            {"customerCity", memberOf(*header, "customerCity")},
                            {"orders", json::array()}};
        json *order = nullptr;
        for (auto &existing : customer["orders"])
            if (existing["headerId"] == memberOf(*header, "id"))
                order = &existing;
        if (!order) {
            customer["orders"].push_back(json{{"headerId", memberOf(*header, "id")},
                                              {"header", memberOf(*header, "header")},
                                              {"deliveryDate", memberOf(*header, "deliveryDate")},
                                              {"lines", json::array()}});
            // Taken after the push, which may move the array's elements; the pointer serves this
            // line alone and is looked up again for the next.
            order = &customer["orders"].back();
        }
        // Stays null when the line names no default sell unit or the unit is not found.
        json unit;
        if (memberOf(line, "detailExtension").is_object())
            if (const auto unitId = integerValue(
                    memberOf(memberOf(line, "detailExtension"), "defaultSellUnitId")))
                if (auto found = findRecord(state, "Unit", *unitId))
                    unit = *found;
        json full = remainder;
        full["remainderType"] = remainderTypeOf(state, remainder);
        (*order)["lines"].push_back(json{{"detailId", memberOf(line, "id")},
                                         {"productCode", memberOf(line, "productCode")},
                                         {"label1", memberOf(line, "label1")},
                                         {"unit", unit},
                                         {"effectiveDeliveryDate", due},
                                         {"remainder", full}});
    }
    std::vector<json> rows;
    for (auto &[code, customer] : customers)
        rows.push_back(std::move(customer));
    // A row is a whole customer with its nested orders, so paging works on customers and not on
    // lines.
    return pagedList(std::move(rows), body, {}, [](const json &row) { return row; });
}

json generate(RequestContext &context)
{
    const auto ids = idList(context.body, "line identifiers");
    json results;
    // Lines that cannot be generated come back as rows with success false and do not stop the
    // others; a thrown error ends the whole batch.
    context.state.database.transaction(
        [&] { results = generateRemainders(context.state, ids, context.userId()); });
    return results;
}

// Unlike generate, this throws at the first line that is not planned. An id given twice fails too:
// its second pass reads the CANCELLED just written.
json cancel(RequestContext &context)
{
    ServerState &state = context.state;
    const auto ids = idList(context.body, "line identifiers");
    state.database.transaction([&] {
        for (long long id : ids) {
            const json before = mustFind(state, kLines, id, "line");
            if (!memberOf(before, "remainderDetail").is_object()
                || textOr(memberOf(memberOf(before, "remainderDetail"), "generated"), "PLANNED")
                       != "PLANNED")
                throw ApiError(409,
                               "REMAINDER_NOT_PLANNED",
                               "Only planned back-orders can be abandoned.",
                               "Seuls les reliquats planifiés peuvent être abandonnés.",
                               std::to_string(id));
            // The change is made on a copy because the audit compares the line before and after.
            json line = before;
            line["remainderDetail"]["generated"] = "CANCELLED";
            state.store.put(kLines, line);
            audit::recordChange(state, state.schema(kLines), before, line, context.userId());
        }
    });
    return true;
}

} // namespace

// Opens no transaction of its own, so the caller has to hold one, as generate does, around the
// order, its lines and the marks on the source lines.
json generateRemainders(ServerState &state,
                        const std::vector<long long> &lineIds,
                        std::optional<long long> userId)
{
    json results = json::array();
    // Lines of one document due the same day share an order: three lines of document 12 due on 8,
    // 8 and 15 March make two orders. The map lasts for one call, so a later call starts new
    // orders.
    std::map<std::pair<long long, std::string>, json>
        created; // source document and due date -> new order
    for (long long id : lineIds) {
        json result{{"detailId", id},
                    {"header", ""},
                    {"productCode", ""},
                    {"label1", nullptr},
                    {"success", false},
                    {"errorMessage", nullptr}};
        // Read afresh on each pass, so an id given twice is found GENERATED the second time and
        // refused instead of being ordered again.
        const auto stored = findRecord(state, kLines, id);
        if (!stored) {
            result["errorMessage"] = "This line does not exist.";
            results.push_back(result);
            continue;
        }
        json line = *stored;
        const json header = mustFind(state, kHeaders, integerOr(line["headerId"]), "document");
        result["header"] = textOr(memberOf(header, "header"));
        result["productCode"] = textOr(line["productCode"]);
        result["label1"] = line["label1"];
        const json &remainder = line["remainderDetail"];
        if (!remainder.is_object()
            || textOr(memberOf(remainder, "generated"), "PLANNED") != "PLANNED") {
            result["errorMessage"] = "This line has no planned back-order.";
            results.push_back(result);
            continue;
        }
        const json due = effectiveDate(state, header, remainder);
        json &order = created[{integerOr(memberOf(header, "id")), textOr(due)}];
        // Created at the first line that needs it, after the checks above, so refused lines leave
        // no empty order behind.
        if (order.is_null())
            order = createHeader(state,
                                 integerOr(memberOf(header, "customerId")),
                                 "O",
                                 "ORDER",
                                 due,
                                 userId,
                                 json{{"originId", memberOf(header, "id")},
                                      {"orderReference", memberOf(header, "orderReference")},
                                      {"remark", memberOf(header, "remark")}});
        // The new line starts as a copy of the source line, then takes the back-order's
        // quantities: 10 units sold with 4 remaining gives a line of 4.
        json body = line;
        for (const char *key : {"tare", "box", "unit", "weight", "volume"})
            body[key] = number(memberOf(remainder, key));
        // Prices, discount and labels come from the order detail when the line has one, else from
        // the line itself.
        const json &ordered = line["orderDetail"].is_object() ? line["orderDetail"] : line;
        for (const char *key :
             {"priceEntry", "discount", "isFree", "isNetWeightPrice", "label1", "label2"})
            body[key] = memberOf(ordered, key);
        // A status other than C or R makes stockRequest move no goods.
        body["status"] = "N";
        body["remainder"] = nullptr;
        body["commentCode"] = nullptr;
        json newLine = createLine(state, order, body, userId);
        // Set on the line createLine returned, so it has to be stored again for the link to the
        // source line to last.
        newLine["parentId"] = line["id"];
        state.store.put(kLines, newLine);
        line["remainderDetail"]["generated"] = "GENERATED";
        state.store.put(kLines, line);
        audit::recordChange(state, state.schema(kLines), *stored, line, userId);
        // Runs once the new line is stored, and again for each further line of the same order.
        recompute(state, integerOr(order["id"]));
        result["success"] = true;
        results.push_back(result);
    }
    return results;
}

std::vector<Route> remainderRoutes()
{
    // Generating needs the right to create, since it makes orders; abandoning changes existing
    // lines and needs the right to update.
    return {
        readOnly(customRoute(Verb::Post, "/Sale/Remainder/GetForGeneration", forGeneration)),
        requiringRight(customRoute(Verb::Post, "/Sale/Remainder/Generate", generate),
                       "sale",
                       "canCreate"),
        requiringRight(customRoute(Verb::Post, "/Sale/Remainder/Cancel", cancel),
                       "sale",
                       "canUpdate"),
    };
}

} // namespace zavo::server::sales
