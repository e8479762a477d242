// Stock movements between warehouses: a draft holds lines of lots taken from
// the source warehouse; confirming moves their quantities to the destination
// and cancelling a confirmed movement moves them back.
#include "audit_trail.h"
#include "body_fields.h"
#include "demo_calendar.h"
#include "domains/document_json.h"
#include "domains/domains.h"
#include "domains/paged_list.h"
#include "domains/stock_records.h"
#include "iso_time.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"

#include <algorithm>
#include <map>
#include <set>

namespace zavo::server::stock {

namespace {

// One list with three uses: the shape of a reply, the fields of the stored collection (see
// stockMovementsDomain) and the keys handed to sortKeys by a search. A key added here reaches all
// three.
const std::vector<std::string> kMovementKeys{"id",
                                             "createDate",
                                             "createUser",
                                             "chrono",
                                             "code",
                                             "type",
                                             "status",
                                             "warehouseSrcId",
                                             "warehouseSrcCode",
                                             "warehouseDstId",
                                             "warehouseDstCode",
                                             "movementDate",
                                             "confirmedAt",
                                             "cancelledAt",
                                             "reason",
                                             "referenceDoc",
                                             "lines",
                                             "sourceWarehouse",
                                             "destinationWarehouse"};
// The shape of a line in a reply. Lines are stored without "lot", which movementReply looks up
// each time; lotCode and productCode are copies taken when the line was saved.
const std::vector<std::string> kMovementLineKeys{"id",
                                                 "createDate",
                                                 "createUser",
                                                 "headerId",
                                                 "lotId",
                                                 "lotCode",
                                                 "productId",
                                                 "productCode",
                                                 "box",
                                                 "unit",
                                                 "weight",
                                                 "volume",
                                                 "lot"};

// Turns a stored movement into what the client receives: the known keys, then each line with its
// lot and the two warehouses as they are now. It changes nothing in the store.
json movementReply(ServerState &state, const json &stored)
{
    json movement = withKeys(kMovementKeys, stored);
    json lines = json::array();
    if (memberOf(stored, "lines").is_array())
        for (const auto &line : memberOf(stored, "lines")) {
            json reply = withKeys(kMovementLineKeys, line);
            const json lot = item(state, kLots, memberOf(line, "lotId"));
            // A lot that can no longer be found gives null instead of an error, so an old movement
            // can still be shown. The warehouses below are treated the same way.
            reply["lot"] = lot.is_object() ? lotReply(state, lot, false) : json();
            lines.push_back(reply);
        }
    movement["lines"] = lines;
    // Each pair joins the reply's key to the stored identifier it is looked up by.
    for (const auto &[key, idKey] : {std::pair{"sourceWarehouse", "warehouseSrcId"},
                                     std::pair{"destinationWarehouse", "warehouseDstId"}}) {
        const json warehouse = item(state, kWarehouses, memberOf(stored, idKey));
        movement[key] = warehouse.is_object() ? warehouseReply(state, warehouse) : json();
    }
    return movement;
}

// Reads a movement or ends the request with a 404. Callers that go on to write call it inside
// their transaction, so that the status they check belongs to the record they replace or remove.
json movementOr404(ServerState &state, long long id)
{
    json movement = item(state, kMovements, id);
    if (!movement.is_object())
        throw ApiError(404,
                       "NOT_FOUND",
                       "The stock movement does not exist.",
                       "Le mouvement de stock n'existe pas.",
                       "StockMovement " + std::to_string(id));
    return movement;
}

json getMovement(RequestContext &context)
{
    return movementReply(context.state, movementOr404(context.state, context.queryInteger("id")));
}

// Each measure of a line beside the total it is compared with in a lot's stock row. requireStock
// and movementLines both loop over it, so a new measure must be added here, and also to the
// quantities built in applyMovement.
const std::pair<const char *, const char *> kMeasures[] = {{"box", "totalBox"},
                                                           {"unit", "totalUnit"},
                                                           {"weight", "totalWeight"},
                                                           {"volume", "totalVolume"}};

// The warehouse that goods leave must hold them: each measure moved is at
// most what the lot's stock row there has left.
void requireStock(ServerState &state, const json &lot, long long warehouseId, const json &line)
{
    // Stays null when the lot has no row in this warehouse. Held then counts as 0 for every
    // measure, and any positive amount is refused.
    json row;
    for (auto &candidate : stockRowsOf(state, memberOf(lot, "id")))
        if (integerValue(candidate["warehouseId"]) == warehouseId)
            row = std::move(candidate);
    for (const auto &[key, total] : kMeasures) {
        const double moved = number(memberOf(line, key));
        const double held = row.is_object() ? number(row[total]) : 0.0;
        // The margin absorbs rounding: 0.1 + 0.2 gives slightly more than 0.3 as a double and must
        // still pass against a row of 0.3. A measure that is not moved is not checked at all.
        if (moved > 0 && moved > held + 1e-9)
            throw ApiError(409,
                           "NOT_ENOUGH_STOCK",
                           "The movement takes more than the stock of the lot.",
                           "Le mouvement prend plus que le stock du lot.",
                           textOr(memberOf(lot, "lotCode")) + " " + key + " "
                               + std::to_string(moved) + " > " + std::to_string(held));
    }
}

// Boxes moved carry their share of what the lot's row holds, and the row's
// last boxes carry all of it: a warehouse is never left with the kilos of a
// lot whose boxes went elsewhere.
json withBoxesCarried(ServerState &state, const json &line, long long source)
{
    // Read before the transfer, while the row still holds what is about to leave; the share of the
    // boxes is worked out from these amounts.
    const Quantities held = heldIn(state, memberOf(line, "lotId"), source);
    Quantities moved = withBoxesShare(held, quantitiesOf(line));
    // The last boxes take the whole row. With 4 boxes and 40 of weight held, a line of 4 boxes and
    // weight 0 leaves with weight 40. Without the test for held boxes, a line of weight 10 from a
    // row with no boxes would also match, 0 against 0, and would empty the row.
    if (held.box > 0 && std::abs(moved.box - held.box) < 1e-9)
        moved = {held.box,
                 std::max(moved.unit, held.unit),
                 std::max(moved.weight, held.weight),
                 std::max(moved.volume, held.volume)};
    // The copy keeps the line's identifiers and codes. It replaces the line in the movement, so
    // what is stored is what really left.
    json carried = line;
    carried["unit"] = moved.unit;
    carried["weight"] = moved.weight;
    carried["volume"] = moved.volume;
    return carried;
}

// Confirming moves the lines' quantities from the source warehouse's stock
// row of each lot to the destination's, each line completed with what its
// boxes carry; cancelling moves them back. Either way the warehouse they
// leave must hold them; call inside the transaction that stores the
// movement, so that concurrent movements see each other.
void applyMovement(ServerState &state,
                   json &movement,
                   double sign,
                   std::optional<long long> userId)
{
    // The two warehouses keep their roles whatever the sign: 1 confirms and -1 cancels, and only
    // the signs of the quantities change.
    const long long source = integerOr(memberOf(movement, "warehouseSrcId"));
    const long long destination = integerOr(memberOf(movement, "warehouseDstId"));
    // The lines are changed in place, so the caller must store the movement after this call. If a
    // later line is refused, earlier ones have already been transferred, and undoing them rests on
    // the enclosing transaction.
    for (auto &line : movement["lines"]) {
        const json lot = lotOr404(state, integerOr(memberOf(line, "lotId")));
        // Confirming takes from the source and cancelling takes from the destination, so a
        // cancellation is refused when the goods have since left the destination.
        requireStock(state, lot, sign > 0 ? source : destination, line);
        // Only confirming completes the line. Cancelling uses the quantities stored at
        // confirmation, so the same amounts come back even if the lot's rows have changed in
        // between.
        if (sign > 0)
            line = withBoxesCarried(state, line, source);
        const Quantities moved = quantitiesOf(line);
        // For a line of 4 boxes, confirming gives -4 here, so the source loses 4 and the
        // destination gains 4. With sign -1 it gives 4, and the two swap.
        const Quantities out{-moved.box * sign,
                             -moved.unit * sign,
                             -moved.weight * sign,
                             -moved.volume * sign};
        // The cause follows the warehouse's side of the movement, not the direction of the goods:
        // a cancellation puts goods back into the source as MovementOut with positive quantities.
        transfer(state, lot, source, out, TransferCause::MovementOut, userId);
        transfer(state, lot, destination, -out, TransferCause::MovementIn, userId);
    }
}

// Checks the lines of a request and builds the list to store, which replaces the former one
// entirely. For an update, `stored` is the movement as saved, so that lines already known keep
// their identifier; for a creation it is null and unused. Both callers run this inside the
// transaction that stores the result, as it numbers lines from what the store holds.
json movementLines(ServerState &state,
                   const json &lines,
                   long long headerId,
                   long long sourceId,
                   bool update,
                   const json &stored,
                   std::optional<long long> userId)
{
    if (!lines.is_array())
        throw invalidRequest("lines needs a list");
    // Line identifiers are unique over all movements, not within one. If the highest stored is 12,
    // the new lines here become 13, 14 and so on.
    long long next = 1;
    for (const auto &movement : allRecords(state, kMovements))
        for (const auto &line : memberOf(movement, "lines"))
            next = std::max(next, integerOr(memberOf(line, "id")) + 1);
    json out = json::array();
    // Looked at over the whole list: a line of zeros is accepted as long as another line has a
    // quantity.
    bool withQuantity = false;
    std::set<long long> lots;
    for (const auto &entry : lines) {
        const json &line = body::object(entry);
        const json lot = lotOr404(state, body::integer(line, "lotId"));
        // Held means a row in the source warehouse with at least one measure above 0; a row
        // emptied to zeros does not count. requireStock alone would let through a line of zeros
        // for a lot that is not there.
        bool held = false;
        for (const auto &row : stockRowsOf(state, memberOf(lot, "id")))
            held = held
                   || (integerValue(memberOf(row, "warehouseId")) == sourceId
                       && (number(memberOf(row, "totalBox")) > 0
                           || number(memberOf(row, "totalUnit")) > 0
                           || number(memberOf(row, "totalWeight")) > 0
                           || number(memberOf(row, "totalVolume")) > 0));
        if (!held)
            throw ApiError(409,
                           "LOT_NOT_IN_WAREHOUSE",
                           "The source warehouse holds no stock of this lot.",
                           "L'entrepôt source ne détient pas de stock de ce lot.",
                           textOr(memberOf(lot, "lotCode")));
        // The codes and the product come from the lot, not from the request, so a line cannot name
        // a product other than its lot's. The null id marks a line not yet numbered.
        json stored_{{"id", nullptr},
                     {"createDate", state.clock.isoNow()},
                     {"createUser", userId ? json(*userId) : json()},
                     {"headerId", headerId},
                     {"lotId", memberOf(lot, "id")},
                     {"lotCode", memberOf(lot, "lotCode")},
                     {"productId", memberOf(lot, "productId")},
                     {"productCode", memberOf(lot, "productCode")}};
        if (update) {
            // 0 stands for no identifier. Only this movement's own lines are searched, so an id
            // that belongs to another movement or to none is ignored and the line is numbered as
            // new.
            const auto id = body::optionalInteger(line, "id").value_or(0);
            for (const auto &old : memberOf(stored, "lines"))
                if (integerOr(memberOf(old, "id")) == id && id != 0) {
                    stored_["id"] = id;
                    stored_["createDate"] = memberOf(old, "createDate");
                }
        }
        if (stored_["id"].is_null())
            stored_["id"] = next++;
        for (const auto &[key, total] : kMeasures) {
            // A measure left out counts as 0, but an explicit null, a text or a negative number is
            // refused.
            const json value = line.value(key, json(0.0));
            if (!value.is_number() || value.get<double>() < 0)
                throw invalidRequest(std::string(key) + " needs a number of 0 or more");
            stored_[key] = value.get<double>();
            withQuantity = withQuantity || value.get<double>() > 0;
        }
        // Drafts are checked too, but nothing is reserved for them: the stock may leave before
        // confirmation, which is why applyMovement checks again.
        requireStock(state, lot, sourceId, stored_);
        // The stock check sees one line at a time. With 4 boxes held, two lines of 3 boxes of the
        // same lot would each pass, though together they ask for 6.
        if (!lots.insert(integerOr(memberOf(lot, "id"))).second)
            throw invalidRequest("a lot appears on one line only: "
                                 + textOr(memberOf(lot, "lotCode")));
        out.push_back(stored_);
    }
    // An empty list ends here as well, so even a draft needs a quantity.
    if (!withQuantity)
        throw ApiError(409,
                       "NO_QUANTITY",
                       "The movement needs at least one line with a quantity.",
                       "Le mouvement doit avoir au moins une ligne avec une quantité.");
    return out;
}

// Statuses are matched exactly, in capitals. changeMovement relies on this check before it looks
// the status up in its rank map, where an unknown one would throw std::out_of_range.
void requireStatus(const std::string &status)
{
    if (status != "DRAFT" && status != "CONFIRMED" && status != "CANCELLED")
        throw invalidRequest("status needs DRAFT, CONFIRMED or CANCELLED");
}

// Stores a new movement from its creation body; returns its identifier.
long long createMovement(ServerState &state, const json &body, std::optional<long long> userId)
{
    // The request's own fields and the warehouses are checked before the transaction opens; what
    // depends on stock or on other movements is checked inside it.
    const long long source = body::integer(body, "warehouseSrcId");
    const long long destination = body::integer(body, "warehouseDstId");
    const std::string status = body::text(body, "status");
    requireStatus(status);
    // Cancelling gives back what a confirmation moved, and a new movement has moved nothing yet.
    if (status == "CANCELLED")
        throw invalidRequest("a new movement is DRAFT or CONFIRMED");
    requireDate(body.value("date", json()), "date");
    const json src = item(state, kWarehouses, source);
    const json dst = item(state, kWarehouses, destination);
    if (!src.is_object() || !dst.is_object())
        throw ApiError(404,
                       "NOT_FOUND",
                       "The warehouse does not exist.",
                       "L'entrepôt n'existe pas.");
    if (source == destination)
        throw ApiError(409,
                       "SAME_WAREHOUSE",
                       "The warehouses are the same.",
                       "Les entrepôts sont identiques.");
    long long id = 0;
    state.database.transaction([&] {
        id = state.store.nextId(kMovements);
        // The number continues from the highest stored. It is worked out in the same transaction
        // as the put, so that another creation does not start from the same highest number.
        long long chrono = 0;
        for (const auto &movement : allRecords(state, kMovements))
            chrono = std::max(chrono, integerOr(memberOf(movement, "chrono")));
        ++chrono;
        std::string digits = std::to_string(chrono);
        // Pads to six digits: 42 becomes MV000042, while 1234567 keeps its seven. The size is
        // unsigned, so without the test 6 - 7 would wrap to a huge count of zeros.
        digits.insert(0, digits.size() < 6 ? 6 - digits.size() : 0, '0');
        // Starts from the schema's fields, then the update below fills in those known at creation.
        json movement = withKeys(state.schema(kMovements).fields, json::object());
        movement.update(json{{"id", id},
                             {"createDate", state.clock.isoNow()},
                             {"createUser", userId ? json(*userId) : json()},
                             {"chrono", chrono},
                             {"code", "MV" + digits},
                             {"type", "TRANSFER"},
                             {"status", status},
                             {"warehouseSrcId", source},
                             {"warehouseSrcCode", memberOf(src, "code")},
                             {"warehouseDstId", destination},
                             {"warehouseDstCode", memberOf(dst, "code")},
                             {"movementDate", memberOf(body, "date")},
                             {"reason", body.value("reason", json())},
                             {"referenceDoc", body.value("referenceDoc", json())}});
        // Needs the identifier taken above, which each line stores as its headerId.
        movement["lines"] = movementLines(state,
                                          body.value("lines", json::array()),
                                          id,
                                          source,
                                          false,
                                          json(),
                                          userId);
        // A movement can be created already confirmed, and its stock then moves in this same
        // transaction. This must come before the put, since applyMovement completes the lines that
        // are stored.
        if (status == "CONFIRMED") {
            movement["confirmedAt"] = state.clock.isoNow();
            applyMovement(state, movement, 1.0, userId);
        }
        state.store.put(kMovements, movement);
        // No former record marks a creation; deleteMovement passes null on the other side.
        audit::recordChange(state, state.schema(kMovements), nullptr, movement, userId);
    });
    return id;
}

json newMovement(RequestContext &context)
{
    // The movement is then read back from the store, so the reply shows the number it was given
    // and the quantities its boxes carried.
    const long long id = createMovement(context.state, body::object(context.body), context.userId());
    return movementReply(context.state, movementOr404(context.state, id));
}

// The status moves forward only: DRAFT -> CONFIRMED -> CANCELLED; lines
// change only while the movement is a draft.
void changeMovement(ServerState &state, const json &body, std::optional<long long> userId)
{
    const long long id = body::integer(body, "movementId");
    const std::string status = body::text(body, "status");
    requireStatus(status);
    state.database.transaction([&] {
        // Kept untouched to the end: the checks compare with it, and the audit records the change
        // from it.
        const json before = movementOr404(state, id);
        const std::string was = textOr(memberOf(before, "status"));
        static const std::map<std::string, int> rank{{"DRAFT", 0},
                                                     {"CONFIRMED", 1},
                                                     {"CANCELLED", 2}};
        // Staying at the same status is allowed, which is how a draft is edited: 0 is not below 0.
        // CONFIRMED to DRAFT fails as 0 < 1. DRAFT to CANCELLED would pass the ranks, 2 against 0,
        // so it is refused by name: a draft has moved nothing to give back.
        if (rank.at(status) < rank.at(was) || (was == "DRAFT" && status == "CANCELLED"))
            throw ApiError(409,
                           "MOVEMENT_STATUS",
                           "The movement cannot go back to this status.",
                           "Le mouvement ne peut pas revenir à ce statut.",
                           was + " -> " + status);
        // The update carries no warehouses: a saved movement keeps its two.
        for (const char *key : {"warehouseSrcId", "warehouseDstId"})
            if (!body.value(key, json()).is_null() && memberOf(body, key) != memberOf(before, key))
                throw ApiError(409,
                               "MOVEMENT_WAREHOUSES",
                               "The warehouses of a saved movement cannot change.",
                               "Les entrepôts d'un mouvement enregistré ne peuvent pas changer.",
                               key);
        // What the request does not mention keeps its saved value, including confirmedAt when the
        // movement is later cancelled.
        json movement = before;
        // A null date means no change, as a movement keeps a date.
        if (!body.value("date", json()).is_null()) {
            requireDate(memberOf(body, "date"), "date");
            movement["movementDate"] = memberOf(body, "date");
        }
        // Here null differs from absent: a null sent for the reason clears it, and a key left out
        // keeps it.
        for (const char *key : {"reason", "referenceDoc"})
            if (body.contains(key))
                movement[key] = memberOf(body, key);
        // Null or absent keeps the saved lines. A list replaces them all, so a saved line missing
        // from it is gone. Once the movement is no longer a draft, any list is refused, even an
        // identical one.
        if (!body.value("lines", json()).is_null()) {
            if (was != "DRAFT")
                throw ApiError(409,
                               "MOVEMENT_NOT_DRAFT",
                               "Only a draft movement can change its lines.",
                               "Seul un mouvement en brouillon peut changer ses lignes.");
            // The source comes from the saved movement, since the request may leave the warehouses
            // out.
            movement["lines"] = movementLines(state,
                                              memberOf(body, "lines"),
                                              id,
                                              integerOr(memberOf(before, "warehouseSrcId")),
                                              true,
                                              before,
                                              userId);
        }
        movement["status"] = status;
        // Stock moves only on the change of status, so saving a confirmed movement again does not
        // move it twice. Lines sent with the same request were replaced above, and it is those
        // that are moved.
        if (was == "DRAFT" && status == "CONFIRMED") {
            movement["confirmedAt"] = state.clock.isoNow();
            applyMovement(state, movement, 1.0, userId);
        }
        // The lines are the ones completed at confirmation, as the check above refused any others.
        if (was == "CONFIRMED" && status == "CANCELLED") {
            movement["cancelledAt"] = state.clock.isoNow();
            applyMovement(state, movement, -1.0, userId);
        }
        state.store.put(kMovements, movement);
        audit::recordChange(state, state.schema(kMovements), before, movement, userId);
    });
}

json updateMovement(RequestContext &context)
{
    // The variable may share its name with the namespace: before `::` only namespaces and types
    // are looked up, so body::integer still finds the function.
    const json &body = body::object(context.body);
    changeMovement(context.state, body, context.userId());
    return movementReply(context.state,
                         movementOr404(context.state, body::integer(body, "movementId")));
}

// The list filter: a code search, a type, a status and the warehouses (as
// text, as the list sends them), and a range of movement dates.
json searchMovements(RequestContext &context)
{
    ServerState &state = context.state;
    // No body at all is an empty filter, which lists every movement.
    const json body = context.body.is_null() ? json::object() : body::object(context.body);
    const auto search = body::optionalText(body, "search");
    const auto type = body::optionalText(body, "type");
    const auto status = body::optionalText(body, "status");
    // Reads one identifier sent as text: "12" gives 12, an empty or missing text gives no filter.
    // Parsing without exceptions turns a text such as "abc" into a discarded value, so that the
    // refusal comes from the check below and names the key.
    auto warehouse = [&](const char *key) -> std::optional<long long> {
        const auto text = body::optionalText(body, key);
        if (!text || text->empty())
            return std::nullopt;
        const auto id = integerValue(json::parse(*text, nullptr, false));
        if (!id)
            throw invalidRequest(std::string(key) + " needs a warehouse identifier");
        return id;
    };
    const auto source = warehouse("warehouse_src_id");
    const auto destination = warehouse("warehouse_dst_id");
    for (const char *date : {"date_from", "date_to"})
        if (!body.value(date, json()).is_null())
            requireDate(memberOf(body, date), date);
    const json from = body.value("date_from", json());
    const json to = body.value("date_to", json());
    std::vector<json> rows;
    for (const auto &movement : allRecords(state, kMovements)) {
        // The search is a plain, case-sensitive part of the code or of the reference: "0042" finds
        // MV000042. An empty text filters nothing, and the same holds for the type and the status.
        if (search && !search->empty()
            && textOr(memberOf(movement, "code")).find(*search) == std::string::npos
            && textOr(memberOf(movement, "referenceDoc")).find(*search) == std::string::npos)
            continue;
        if ((type && !type->empty() && memberOf(movement, "type") != *type)
            || (status && !status->empty() && memberOf(movement, "status") != *status)
            || (source && integerValue(memberOf(movement, "warehouseSrcId")) != source)
            || (destination && integerValue(memberOf(movement, "warehouseDstId")) != destination))
            continue;
        if (!dayWithin(memberOf(movement, "movementDate"), from, to))
            continue;
        rows.push_back(movement);
    }
    const auto order = sortKeys(body, kMovementKeys, {}, SortKey{"id", true});
    // Rows stay as stored while they are filtered; the lot and warehouse lookups of movementReply
    // are left to the callback.
    return pagedList(std::move(rows), body, order, [&](const json &m) {
        return movementReply(state, m);
    });
}

json deleteMovement(RequestContext &context)
{
    ServerState &state = context.state;
    const long long id = context.queryInteger("id");
    state.database.transaction([&] {
        // Checked inside the transaction that removes it, so the status tested is that of the
        // record removed. A draft has moved no stock, so nothing has to be given back; a confirmed
        // movement is cancelled instead.
        const json movement = movementOr404(state, id);
        if (memberOf(movement, "status") != "DRAFT")
            throw ApiError(409,
                           "MOVEMENT_NOT_DRAFT",
                           "Only a draft movement can be deleted.",
                           "Seul un mouvement en brouillon peut être supprimé.");
        state.store.remove(kMovements, id);
        audit::recordChange(state, state.schema(kMovements), movement, nullptr, context.userId());
    });
    return true;
}

// Demo movements in each status, played through the operations above: a
// customs clearance confirmed and one cancelled, and two drafts.
void seedMovements(ServerState &state)
{
    // Does nothing once any movement exists, so a second run adds no duplicates, nor when the
    // warehouse or the lots used below are absent.
    if (!allRecords(state, kMovements).empty() || !item(state, kWarehouses, 4).is_object()
        || !item(state, kLots, 70).is_object() || !item(state, kLots, 50).is_object())
        return;
    auto line = [](long long lotId, double box, double weight) {
        return json{{"lotId", lotId},
                    {"box", box},
                    {"unit", 0.0},
                    {"weight", weight},
                    {"volume", 0.0}};
    };
    const DemoCalendar calendar = demoCalendarOf(state);
    auto movement = [&](long long source,
                        long long destination,
                        const char *date,
                        const char *status,
                        const char *reason,
                        const char *reference,
                        const json &lines) {
        // Goes through the same checks as a request, so the lots must really hold the quantities
        // below. The dates are passed through the demo calendar, and user 1 is recorded as the
        // author.
        return createMovement(state,
                              json{{"warehouseSrcId", source},
                                   {"warehouseDstId", destination},
                                   {"date", calendar.moved(date)},
                                   {"status", status},
                                   {"reason", reason},
                                   {"referenceDoc", reference},
                                   {"lines", lines}},
                              1);
    };
    movement(4,
             3,
             "2026-02-02T09:30:00.000",
             "CONFIRMED",
             "Dédouanement du thon",
             "DAE-2026-0112",
             json::array({line(70, 4, 40)}));
    // Created as confirmed because neither a new movement nor a draft can become CANCELLED
    // directly.
    const long long cancelled = movement(4,
                                         3,
                                         "2026-02-03T10:00:00.000",
                                         "CONFIRMED",
                                         "Saisie en double",
                                         "DAE-2026-0113",
                                         json::array({line(70, 1, 10)}));
    // The box goes back to warehouse 4. The null lines leave the saved ones alone; a list would be
    // refused on a confirmed movement.
    changeMovement(state,
                   json{{"movementId", cancelled}, {"status", "CANCELLED"}, {"lines", nullptr}},
                   1);
    movement(1,
             2,
             "2026-02-05T07:45:00.000",
             "DRAFT",
             "Mise au froid",
             "",
             json::array({line(50, 2, 8)}));
    // The draft takes nothing, but its 3 boxes must be there. After the 4 confirmed above and the
    // 1 returned, lot 70 needs at least 7 boxes in warehouse 4 at the start.
    movement(4,
             1,
             "2026-02-06T08:15:00.000",
             "DRAFT",
             "Réassort entrepôt principal",
             "BL-4471",
             json::array({line(70, 3, 30)}));
}

} // namespace

} // namespace zavo::server::stock

namespace zavo::server {

// Gathers the collection, its routes and its demo data for the server. createMovement and the
// audit calls read the schema declared here back through state.schema(kMovements).
Domain stockMovementsDomain()
{
    using namespace stock;
    CollectionSchema movements;
    movements.name = kMovements;
    movements.fields = kMovementKeys;
    movements.textFields = {"code"};

    // The search is a POST because its filter travels in a body, so it is marked as read-only.
    // Creating, updating and deleting each ask for their own right on "stock", while readsNeed
    // covers the reads.
    std::vector<Route> routes{
        customRoute(Verb::Get, "/Stock/Movement/GetById", getMovement),
        readOnly(customRoute(Verb::Post, "/Stock/Movement/Search", searchMovements)),
        requiringRight(customRoute(Verb::Post, "/Stock/Movement/New", newMovement),
                       "stock",
                       "canCreate"),
        requiringRight(customRoute(Verb::Put, "/Stock/Movement/Update", updateMovement),
                       "stock",
                       "canUpdate"),
        requiringRight(customRoute(Verb::Delete, "/Stock/Movement/Delete", deleteMovement),
                       "stock",
                       "canDelete"),
    };
    Domain domain{"stockMovements", {movements}, readsNeed("stock", std::move(routes))};
    // seedMovements looks up warehouses and lots and takes from their stock, so it has to run once
    // those are in place.
    domain.afterDemoSeed = seedMovements;
    return domain;
}

} // namespace zavo::server
