// The lines of a stock-take: the products chosen, the lines built from the
// stock rows by lot, their count entries, and the stock corrected to them.
#include "audit_trail.h"
#include "body_fields.h"
#include "domains/document_json.h"
#include "domains/inventory_records.h"
#include "domains/stock_line_moves.h"
#include "domains/stock_records.h"
#include "envelope.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <set>

namespace zavo::server::inventories {

namespace {

// The four measures in one fixed order. kMeasures completes the field names "theoretical", "total"
// and "invCorrection", while kCountKeys names the counted fields. correctStock and correctWhole
// pair the two arrays by index, so index 2 must mean "Weight" here and "weight" below.
const char *const kMeasures[] = {"Box", "Unit", "Weight", "Volume"};
const char *const kCountKeys[] = {"box", "unit", "weight", "volume"};

// Serves both as the schema's field list for the lines and as the key list of detailReply, so a
// key added here shows up in the answer too, unless it is erased there as inventoryId is.
const std::vector<std::string> kDetailKeys{
    "id", "inventoryId", "productId", "productCode", "lotId", "label1", "label2", "warehouseId",
    "categoryId", "categoryCode", "familyId", "familyCode", "subFamilyId", "subFamilyCode",
    "buyUnitId", "buyUnitCode", "buyUnitBase", "box", "unit", "weight", "volume",
    "theoreticalBox", "theoreticalUnit", "theoreticalWeight", "theoreticalVolume"};

const std::vector<std::string> kMovementKeys{
    "id", "createDate", "createUser", "createUserName", "entryDate", "inventoryId", "detailId",
    "productId", "productCode", "lotId", "label1", "label2", "box", "unit", "weight", "volume",
    "unitId", "unitCode", "unitBase", "isManual"};

using LineKey = std::pair<long long, std::optional<long long>>; // product, lot

// The lot stays optional, so a line without lot has a key of its own: {12, none} differs from {12,
// 5}, and two keys without lot compare equal.
LineKey lineKeyOf(const json &row)
{
    return {integerOr(memberOf(row, "productId")), integerValue(memberOf(row, "lotId"))};
}

// Criteria combine as AND, and those the body leaves out are skipped. With categoryId 3 and
// brandId 7, a product of category 3 and brand 8 fails. The body's supplierId is compared with the
// product's defaultSupplierId. A body without criteria matches nothing, because any stays false.
bool matchesCriteria(const json &product, const json &body)
{
    const std::pair<const char *, const char *> criteria[] = {{"categoryId", "categoryId"},
                                                              {"familyId", "familyId"},
                                                              {"subFamilyId", "subFamilyId"},
                                                              {"supplierId", "defaultSupplierId"},
                                                              {"brandId", "brandId"}};
    bool any = false;
    for (const auto &[key, field] : criteria) {
        const auto wanted = body::optionalInteger(body, key);
        if (!wanted)
            continue;
        any = true;
        if (integerValue(memberOf(product, field)) != wanted)
            return false;
    }
    return any;
}

// The products the body names: all of them, the listed ones, or those
// matching every criterion given.
std::set<long long> productsNamed(ServerState &state, const json &body)
{
    // "all" wins over productIds and over the criteria. After it comes the list, and the criteria
    // count only when no list was given.
    const bool all = body::boolean(body, "all");
    const json &listed = memberOf(body, "productIds");
    std::set<long long> ids;
    if (!all && listed.is_array()) {
        // Listed ids are taken unchecked against the products; entries that are not whole numbers
        // are dropped and duplicates merge in the set. An empty list returns an empty set and is
        // not an error.
        for (const auto &id : listed)
            if (const auto value = integerValue(id))
                ids.insert(*value);
        return ids;
    }
    bool criteriaGiven = false;
    for (const char *key : {"categoryId", "familyId", "subFamilyId", "supplierId", "brandId"})
        criteriaGiven = criteriaGiven || body::optionalInteger(body, key).has_value();
    // Without this check a body that names nothing would quietly select no product, since
    // matchesCriteria refuses when no criterion is given.
    if (!all && !criteriaGiven)
        throw invalidRequest("a criterion, productIds or all is needed");
    for (const auto &product : state.store.all("Product"))
        if (all || matchesCriteria(product, body))
            ids.insert(integerOr(memberOf(product, "id")));
    return ids;
}

// A null id is not looked up, and an id whose record is not found gives an empty text instead of
// an error.
std::string codeOf(ServerState &state, const char *collection, const json &id)
{
    const json found = id.is_null() ? json() : item(state, collection, id);
    return found.is_object() ? textOr(memberOf(found, "code")) : std::string();
}

// Keeps "no category" apart from "category without a record": a null id stays null, while an id
// that leads to no record becomes an empty text.
json nullableCode(ServerState &state, const json &id)
{
    return id.is_null() ? json() : json(codeOf(state, "ValueItem", id));
}

// A new line of the product (and lot), its counts at zero.
json newLine(ServerState &state, const json &header, const json &product, const json &lotId)
{
    // The line is built but not stored, though its id is already drawn. The theoretical quantities
    // are left out as well, so buildLines has to call freezeTheoretical before it puts the line.
    const json unitId = memberOf(product, "defaultBuyUnitId");
    const json unit = unitId.is_null() ? json() : item(state, "Unit", unitId);
    json line{{"id", state.store.nextId(kDetails)},
              {"inventoryId", memberOf(header, "id")},
              {"productId", memberOf(product, "id")},
              {"productCode", memberOf(product, "code")},
              {"lotId", lotId},
              {"label1", memberOf(product, "label1")},
              {"label2", memberOf(product, "label2")},
              {"warehouseId", memberOf(header, "warehouseId")},
              {"categoryId", memberOf(product, "categoryId")},
              {"categoryCode", nullableCode(state, memberOf(product, "categoryId"))},
              {"familyId", memberOf(product, "familyId")},
              {"familyCode", nullableCode(state, memberOf(product, "familyId"))},
              {"subFamilyId", memberOf(product, "subFamilyId")},
              {"subFamilyCode", nullableCode(state, memberOf(product, "subFamilyId"))},
              {"buyUnitId", integerOr(unitId)},
              {"buyUnitCode", unit.is_object() ? textOr(memberOf(unit, "code")) : std::string()},
              {"buyUnitBase",
               unit.is_object() ? textOr(memberOf(unit, "baseUnit")) : std::string()}};
    for (const char *key : kCountKeys)
        line[key] = 0.0;
    return line;
}

// Overwrites the four theoretical quantities and leaves the counted ones alone, which lets
// buildLines run it on lines that already have counts. A null row, standing for a product without
// stock, gives zeros.
void freezeTheoretical(json &line, const json &stockRow)
{
    for (const char *measure : kMeasures)
        line[std::string("theoretical") + measure]
            = stockRow.is_object() ? number(memberOf(stockRow, std::string("total") + measure))
                                   : 0.0;
}

// The stock rows of the warehouse by product: one per lot, or one without lot.
std::map<long long, std::vector<json>> stockByProduct(ServerState &state, long long warehouseId)
{
    std::map<long long, std::vector<json>> rows;
    // std::move is a mere cast until push_back takes the row, so the product id is still read from
    // an intact row.
    for (auto &row : state.store.findBy(stock::kStocks, "warehouseId", warehouseId, "id"))
        rows[integerOr(row["productId"])].push_back(std::move(row));
    return rows;
}

bool holdsStock(const json &row)
{
    // The test is for a total other than zero, so a lot at -2 is kept as something to count, and
    // one measure is enough: 0 boxes with 1.5 of weight still holds stock.
    for (const char *measure : kMeasures)
        if (number(row.value(std::string("total") + measure, json())) != 0)
            return true;
    return false;
}

// A product without lot management is counted as a whole: the count entry
// finds it by its code alone. Its stock in the warehouse, lots included
// (a receipt may have put its goods into lots), is one line without lot.
bool countedWhole(const json &product)
{
    // Whatever is not exactly true, such as false or null, means counted as a whole.
    return memberOf(product, "batchManagement") != true;
}

// The rows' stock added up as their receipts were typed: lots of 0.1 and
// 0.2 kg hold 0.3 kg, not 0.30000000000000004 and a gap to an exact count.
json summedRow(const std::vector<json> &rows)
{
    // The result has a null lot and the four totals, no id or product. It serves to read
    // quantities from and must not be put into the store as a stock row.
    json sum{{"lotId", nullptr}};
    for (const char *measure : kMeasures) {
        double total = 0;
        for (const auto &row : rows)
            total += number(row.value(std::string("total") + measure, json()));
        sum[std::string("total") + measure] = settledQuantity(total);
    }
    return sum;
}

// The change each row of a product counted as a whole takes so that they
// hold `gap` more in all: a surplus goes to the first row (the stock without
// lot comes first), a loss is taken from the rows in order down to zero, what
// is left of it from the first row.
std::vector<double> spreadGap(const std::vector<json> &rows, const std::string &total, double gap)
{
    // The changes are index for index those of the rows, and together they make up the gap. Rows
    // of 2 and 5 with a gap of -4 give -2 and -2; with a gap of +3 they give +3 and 0.
    std::vector<double> changes(rows.size(), 0.0);
    if (rows.empty())
        return changes;
    for (std::size_t i = 0; gap < 0 && i < rows.size(); ++i) {
        // The inner max keeps a row already below zero from being driven further down by this
        // pass: it gives 0 and the loss moves on to the next row.
        const double taken = std::min(-gap, std::max(0.0, number(memberOf(rows[i], total))));
        changes[i] -= taken;
        gap = settledQuantity(gap + taken);
    }
    // For a surplus the loop above did not run and gap is still whole. After a loss it holds what
    // the rows could not cover: rows of 2 and 5 with a gap of -10 leave -3, so the first row
    // changes by -5 and ends at -3.
    changes[0] = settledQuantity(changes[0] + gap);
    return changes;
}

// Takes the count entries out along with their line, so that none is left pointing at a detail id
// that is gone. The change recorded is that of the line; the entries go without a record of their
// own.
void removeLine(ServerState &state, const json &line, std::optional<long long> userId)
{
    for (const auto &movement :
         state.store.findBy(kMovements, "detailId", integerOr(memberOf(line, "id"))))
        state.store.remove(kMovements, integerOr(memberOf(movement, "id")));
    state.store.remove(kDetails, integerOr(memberOf(line, "id")));
    audit::recordChange(state, state.schema(kDetails), line, nullptr, userId);
}

// The lot must match exactly. If product 12 has lines for lots 5 and 6, asking without a lot finds
// neither and throws, and the message names the product alone.
json lineOf(ServerState &state, long long inventoryId, long long productId,
            const std::optional<long long> &lotId)
{
    for (auto &line : state.store.findBy(kDetails, "inventoryId", inventoryId, "id"))
        if (lineKeyOf(line) == LineKey{productId, lotId})
            return line;
    throw recordNotFound("InventoryDetail of product " + std::to_string(productId));
}

// The line's counted quantities as the sum of its entries, settled: three
// crates of 38.8, 38.9 and 38.8 kg count 116.5 kg, as the lot holds, not
// 116.49999999999999 and a gap.
void recount(ServerState &state, json line)
{
    // Starts from zero and adds up the stored entries instead of adjusting the old sum, so the
    // same code serves after an entry is added and after one is removed. A line with no entries
    // left returns to zero.
    for (const char *key : kCountKeys)
        line[key] = 0.0;
    for (const auto &movement : state.store.findBy(kMovements, "detailId", integerOr(line["id"])))
        for (const char *key : kCountKeys)
            line[key] = number(line[key]) + number(memberOf(movement, key));
    for (const char *key : kCountKeys)
        line[key] = settledQuantity(number(line[key]));
    // The whole line is written back, not just the counts, so the caller must pass the line as it
    // is currently stored or newer values in its other fields are lost.
    state.store.put(kDetails, line);
}

json storedCount(ServerState &state, const json &line, const json &counts, long long unitId,
                 std::optional<long long> userId)
{
    // Without a user id both the user and the name are null. The unit's code and base are copied
    // into the entry, and are empty texts when the unit has no record.
    const json user = userId ? item(state, "User", json(*userId)) : json();
    const json unit = item(state, "Unit", json(unitId));
    json movement{{"id", state.store.nextId(kMovements)},
                  {"createDate", state.clock.isoNow()},
                  {"createUser", userId ? json(*userId) : json()},
                  {"createUserName", user.is_object() ? memberOf(user, "name") : json()},
                  {"entryDate", state.clock.isoNow()},
                  {"inventoryId", memberOf(line, "inventoryId")},
                  {"detailId", memberOf(line, "id")},
                  {"productId", memberOf(line, "productId")},
                  {"productCode", memberOf(line, "productCode")},
                  {"lotId", memberOf(line, "lotId")},
                  {"label1", textOr(memberOf(line, "label1"))},
                  {"label2", textOr(memberOf(line, "label2"))},
                  {"unitId", unitId},
                  {"unitCode", unit.is_object() ? textOr(memberOf(unit, "code")) : std::string()},
                  {"unitBase",
                   unit.is_object() ? textOr(memberOf(unit, "baseUnit")) : std::string()},
                  {"isManual", true}};
    for (const char *key : kCountKeys)
        movement[key] = number(memberOf(counts, key));
    state.store.put(kMovements, movement);
    // Must follow the put above: recount reads the entries from the store and would miss this one
    // if it ran first.
    recount(state, line);
    return movement;
}

} // namespace

const std::vector<std::string> &movementKeys()
{
    return kMovementKeys;
}

// Their history names (region "inventory") are the vocabulary's: the
// selection, the lines and the count entries are filed under the inventory
// they belong to, whose history lists them.
std::vector<CollectionSchema> inventorySchemas()
{
    CollectionSchema headers;
    headers.name = kHeaders;
    headers.fields = {"id", "createDate", "createUser", "header", "headerChrono", "date",
                      "status", "warehouseId"};
    // The fields indexed in these schemas include those the lookups here go by: inventoryId for
    // selections and lines, detailId for count entries.
    headers.indexedFields = {"headerChrono"};
    CollectionSchema selections;
    selections.name = kSelections;
    selections.fields = {"id", "createDate", "createUser", "inventoryId", "productId"};
    selections.indexedFields = {"inventoryId"};
    CollectionSchema details;
    details.name = kDetails;
    details.fields = kDetailKeys;
    details.indexedFields = {"inventoryId"};
    CollectionSchema movements;
    movements.name = kMovements;
    movements.fields = kMovementKeys;
    movements.indexedFields = {"inventoryId", "detailId"};
    return {headers, selections, details, movements};
}

void applySelection(ServerState &state,
                    long long inventoryId,
                    const json &body,
                    std::optional<long long> userId)
{
    // True adds the named products, otherwise they are taken out. With 4 and 5 selected and 5 and
    // 9 named, adding stores a row for 9, while taking out removes the row of 5. The lines do not
    // change here; they follow when buildLines next runs.
    const bool adding = body::boolean(body, "isSelection");
    // Reads the body before the store is touched, so a body refused here leaves the selection as
    // it was.
    const std::set<long long> named = productsNamed(state, body);
    const CollectionSchema &schema = state.schema(kSelections);
    std::set<long long> selected;
    for (const auto &row : state.store.findBy(kSelections, "inventoryId", inventoryId, "id")) {
        const long long productId = integerOr(memberOf(row, "productId"));
        if (!adding && named.count(productId)) {
            state.store.remove(kSelections, integerOr(memberOf(row, "id")));
            audit::recordChange(state, schema, row, nullptr, userId);
        } else {
            selected.insert(productId);
        }
    }
    if (!adding)
        return;
    for (const long long productId : named) {
        // Skips products already selected, which keeps one row per product, and listed ids without
        // a product record, which productsNamed lets through.
        if (selected.count(productId) || !item(state, "Product", json(productId)).is_object())
            continue;
        const json row{{"id", state.store.nextId(kSelections)},
                       {"createDate", state.clock.isoNow()},
                       {"createUser", userId ? json(*userId) : json()},
                       {"inventoryId", inventoryId},
                       {"productId", productId}};
        state.store.put(kSelections, row);
        audit::recordChange(state, schema, nullptr, row, userId);
    }
}

// Brings the lines in step with the selection and the current stock, and can be run again. It
// works out the wanted product and lot keys, reuses or creates a line for each, notes the key in
// kept, and at the end removes the existing lines whose key was not wanted.
void buildLines(ServerState &state, const json &header, std::optional<long long> userId)
{
    const long long inventoryId = integerOr(memberOf(header, "id"));
    const auto stock = stockByProduct(state, integerOr(memberOf(header, "warehouseId")));
    std::map<LineKey, json> existing;
    for (auto &line : state.store.findBy(kDetails, "inventoryId", inventoryId, "id"))
        existing.emplace(lineKeyOf(line), std::move(line));
    std::set<LineKey> kept;
    for (const auto &selection : state.store.findBy(kSelections, "inventoryId", inventoryId, "id")) {
        const json product = item(state, "Product", memberOf(selection, "productId"));
        // A selected product that no longer has a record adds no key to kept, so lines it still
        // has are removed at the end.
        if (!product.is_object())
            continue;
        // A sold-out lot has nothing left to count: the product is counted
        // on its other lots, or without a lot when none holds stock.
        const auto rows = stock.find(integerOr(memberOf(product, "id")));
        std::vector<json> lotRows;
        if (rows != stock.end())
            std::copy_if(rows->second.begin(), rows->second.end(), std::back_inserter(lotRows), holdsStock);
        // Merging comes after the filter and before the empty check. Lots holding 2 and 5 become
        // one row of 7 without lot, while a product with no stock left skips the sum and gets the
        // null row below.
        if (countedWhole(product) && !lotRows.empty())
            lotRows = {summedRow(lotRows)};
        // The null row stands for "nothing in stock" and still yields one line, without lot and
        // with zero theoretical quantities, so goods found on the shelf can be counted.
        if (lotRows.empty())
            lotRows.push_back(json());
        for (const auto &row : lotRows) {
            const json lotId = row.is_object() ? memberOf(row, "lotId") : json();
            const LineKey key{integerOr(memberOf(product, "id")), integerValue(lotId)};
            auto found = existing.find(key);
            // A line already there keeps its id, its counts and the product texts copied when it
            // was made; just the theoretical quantities are refreshed. A refresh is not recorded
            // as a change, a new line is.
            json line = found != existing.end() ? found->second
                                                : newLine(state, header, product, lotId);
            freezeTheoretical(line, row);
            state.store.put(kDetails, line);
            if (found == existing.end())
                audit::recordChange(state, state.schema(kDetails), nullptr, line, userId);
            kept.insert(key);
        }
    }
    // This also drops lines of products still selected. If lots 5 and 6 had lines and lot 6 has
    // sold out since, its key is not in kept, and the line goes together with the counts entered
    // on it.
    for (const auto &[key, line] : existing)
        if (!kept.count(key))
            removeLine(state, line, userId);
}

// What a stock take's count changed on a stock row, kept with the row's
// other adjustments.
void noteCorrection(ServerState &state,
                    const json &row,
                    const std::array<double, 4> &gaps,
                    std::optional<long long> userId)
{
    // The gaps are passed by position and must be in the order of kMeasures: box, unit, weight,
    // volume.
    stock::noteAdjustment(state,
                          memberOf(row, "productId"),
                          memberOf(row, "lotId"),
                          integerOr(memberOf(row, "warehouseId")),
                          {gaps[0], gaps[1], gaps[2], gaps[3]},
                          "INVENTORY",
                          userId);
}

// The rows of a product counted as a whole take the line's gap between them.
void correctWhole(ServerState &state,
                  const json &header,
                  const json &line,
                  std::vector<json> rows,
                  std::optional<long long> userId)
{
    // spreadGap puts a surplus, and a loss beyond the stock, on the first row, so the rows without
    // lot have to lead. The stable form keeps the order within both groups.
    std::stable_partition(rows.begin(), rows.end(), [](const json &row) {
        return memberOf(row, "lotId").is_null();
    });
    // The changes go into a copy. The untouched rows are needed to work out the gap of the next
    // measure and as the "before" state of the recorded change.
    std::vector<json> corrected = rows;
    std::vector<std::array<double, 4>> gaps(rows.size());
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string total = std::string("total") + kMeasures[i];
        const std::string correction = std::string("invCorrection") + kMeasures[i];
        // Count less stock, measure by measure. With 2 without lot and 5 in a lot, a count of 4
        // gives a gap of -3, spread as -2 and -1; the rows end at 0 and 4, which is the count.
        // Measures are spread independently, so boxes and weight may come from different lots.
        const double gap = settledQuantity(number(memberOf(line, kCountKeys[i]))
                                           - number(summedRow(rows)[total]));
        const auto changes = spreadGap(rows, total, gap);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            corrected[r][correction] = settledQuantity(number(corrected[r][correction]) + changes[r]);
            corrected[r][total] = settledQuantity(number(corrected[r][total]) + changes[r]);
            gaps[r][i] = changes[r];
        }
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Rows whose quantities did not change are stamped and stored too, since the stock-take
        // covered them.
        corrected[r]["lastInventoryDate"] = memberOf(header, "date");
        state.store.put(stock::kStocks, corrected[r]);
        audit::recordChange(state, state.schema(stock::kStocks), rows[r], corrected[r], userId);
        noteCorrection(state, corrected[r], gaps[r], userId);
    }
}

// What was counted of a product or lot the warehouse held no row of comes
// into stock as the stock take's correction.
void correctUnstocked(ServerState &state,
                      long long warehouseId,
                      const json &line,
                      std::optional<long long> userId)
{
    const stock::Quantities counted = stock::quantitiesOf(line);
    // A line with four zero counts for goods that had no stock row agrees with the stock, so no
    // row is brought in for it.
    if (!counted.box && !counted.unit && !counted.weight && !counted.volume)
        return;
    stock::correctRow(state,
                      memberOf(line, "lotId"),
                      memberOf(line, "productId"),
                      warehouseId,
                      counted,
                      userId);
}

void correctStock(ServerState &state, const json &header, std::optional<long long> userId)
{
    const long long warehouseId = integerOr(memberOf(header, "warehouseId"));
    // The gaps are taken against the stock as it stands now, not against the theoretical
    // quantities frozen by buildLines. With 10 frozen, 9 now in stock and 9 counted, nothing is
    // corrected.
    const auto stock = stockByProduct(state, warehouseId);
    for (const auto &line :
         state.store.findBy(kDetails, "inventoryId", integerOr(memberOf(header, "id")))) {
        const auto rows = stock.find(integerOr(memberOf(line, "productId")));
        if (rows == stock.end()) {
            correctUnstocked(state, warehouseId, line, userId);
            continue;
        }
        // Both conditions are needed: a line that names a lot is matched to that lot's row below
        // even if its product is counted as a whole.
        if (memberOf(line, "lotId").is_null()
            && countedWhole(item(state, "Product", memberOf(line, "productId")))) {
            correctWhole(state, header, line, rows->second, userId);
            continue;
        }
        bool matched = false;
        for (json row : rows->second) {
            if (integerValue(memberOf(row, "lotId")) != integerValue(memberOf(line, "lotId")))
                continue;
            matched = true;
            const json before = row;
            std::array<double, 4> gaps{};
            for (std::size_t i = 0; i < 4; ++i) {
                const std::string total = std::string("total") + kMeasures[i];
                const std::string correction = std::string("invCorrection") + kMeasures[i];
                // The gap must be read before the total is overwritten two lines down. With a
                // total of 10, an earlier correction of 1 and a count of 8, the gap is -2, the
                // correction becomes -1 and the total 8. The correction therefore accumulates over
                // stock-takes.
                gaps[i] = settledQuantity(number(memberOf(line, kCountKeys[i])) - number(row[total]));
                row[correction] = settledQuantity(number(row[correction]) + gaps[i]);
                row[total] = number(memberOf(line, kCountKeys[i]));
            }
            row["lastInventoryDate"] = memberOf(header, "date");
            state.store.put(stock::kStocks, row);
            audit::recordChange(state, state.schema(stock::kStocks), before, row, userId);
            noteCorrection(state, row, gaps, userId);
        }
        // The product has stock rows here, but none for this line's lot, so the count comes in as
        // for a product without rows.
        if (!matched)
            correctUnstocked(state, warehouseId, line, userId);
    }
}

json movementReply(ServerState &state, const json &movement)
{
    json reply = withKeys(kMovementKeys, movement);
    reply["lot"] = memberOf(movement, "lotId").is_null()
                       ? json()
                       : stock::lotById(state, memberOf(movement, "lotId"));
    return reply;
}

// Builds the line's answer from its stored fields, its count entries and its lot record. The
// entries carry the lot id but not the lot record that movementReply adds, since the line already
// shows it.
json detailReply(ServerState &state, const json &line)
{
    json reply = withKeys(kDetailKeys, line);
    reply.erase("inventoryId");
    json movements = json::array();
    for (const auto &movement :
         state.store.findBy(kMovements, "detailId", integerOr(memberOf(line, "id")), "id"))
        movements.push_back(withKeys(kMovementKeys, movement));
    reply["movements"] = movements;
    reply["lot"] = memberOf(line, "lotId").is_null()
                       ? json()
                       : stock::lotById(state, memberOf(line, "lotId"));
    return reply;
}

// Finds the line first, then checks that the four counts are numbers, and stores last. A refused
// body therefore leaves neither an entry nor a changed sum. A measure that was not counted must be
// sent as 0, not left out.
json addCount(ServerState &state, long long inventoryId, const json &body,
              std::optional<long long> userId)
{
    const long long productId = body::integer(body, "productId");
    const json line = lineOf(state, inventoryId, productId, body::optionalInteger(body, "lotId"));
    for (const char *key : kCountKeys)
        if (!memberOf(body, key).is_number())
            throw invalidRequest(std::string(key) + " is a number");
    return storedCount(state, line, body, body::integer(body, "unitId"), userId);
}

void addZeroCount(ServerState &state, const json &line, std::optional<long long> userId)
{
    // The empty object stands for a count without quantities, filed under the line's own buying
    // unit. It leaves the line's sums as they were but gives the line an entry.
    storedCount(state, line, json::object(), integerOr(memberOf(line, "buyUnitId")), userId);
}

void removeCount(ServerState &state, const json &movement, std::optional<long long>)
{
    state.store.remove(kMovements, integerOr(memberOf(movement, "id")));
    // The entry is already gone from the store, so the new sum leaves it out. The line is read
    // afresh because recount writes it back whole; if it no longer exists there is no sum to
    // update.
    if (const auto line = state.store.find(kDetails, integerOr(memberOf(movement, "detailId"))))
        recount(state, *line);
}

} // namespace zavo::server::inventories
