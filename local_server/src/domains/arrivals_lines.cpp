// Purchase lines: creation from a product with its extension and snapshots,
// updates, reception into a lot and its stock row, moves, deletion, the line
// search; and the document moves that act on every line (quote to order,
// confirmation).
#include "audit_trail.h"
#include "body_fields.h"
#include "domains/arrivals_records.h"
#include "domains/credit_notes.h"
#include "domains/document_values.h"
#include "domains/paged_list.h"
#include "domains/product_prices.h"
#include "domains/sales_records.h"
#include "domains/stock_line_moves.h"
#include "domains/stock_records.h"
#include "iso_time.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace zavo::server::arrivals {

namespace {

// Copies onto the line what the product says now, group by group, so the line can be read later
// without the product. The id, detailId and orderDetailId are all the line's id, which is why the
// caller must have that id before calling. createLine builds the copy once, and changeLine builds
// a new one when the product changes.
json extensionOf(ServerState &state, const json &product, long long lineId)
{
    json extension = withKeys(extensionKeys(), json::object());
    extension["id"] = lineId;
    extension["createDate"] = state.clock.isoNow();
    extension["detailId"] = lineId;
    extension["orderDetailId"] = lineId;
    takeProductClassification(state, extension, product);
    takeItem(state, extension, "tariffSegment", product.value("tariffSegmentId", json()));
    takeProductKeeping(extension, product);
    extension["workshopId"] = product.value("workshopId", json());
    // Comparing with true turns an absent or null value, or one that is not a boolean, into false,
    // so both flags are always booleans on the copy.
    extension["splitable"] = product.value("splitable", json(false)) == true;
    extension["batchManagement"] = product.value("batchManagement", json(false)) == true;
    takeDefaultUnits(state, extension, product);
    // The supplier's name is read from companyName. A product without a default supplier, or with
    // one that is no longer found, gets null for the id, the code and the name alike, never an id
    // without its name.
    const json supplier = item(state, "Supplier", product.value("defaultSupplierId", json()));
    extension["defaultSupplierId"] = supplier.is_object() ? memberOf(supplier, "id") : json();
    extension["defaultSupplierCode"] = supplier.is_object() ? memberOf(supplier, "code") : json();
    extension["defaultSupplierName"] = supplier.is_object() ? memberOf(supplier, "companyName")
                                                            : json();
    return extension;
}

// The label the line form shows a figure under, in English and French.
std::pair<std::string, std::string> lineFieldLabel(const std::string &key)
{
    static const std::map<std::string, std::pair<std::string, std::string>> labels{
        {"box", {"Box", "Colis"}},
        {"unit", {"Unit", "Pièce"}},
        {"weight", {"Weight", "Poids"}},
        {"tare", {"Tare", "Tare"}},
        {"volume", {"Volume", "Volume"}},
        {"priceEntry", {"Unit Price", "Prix Unitaire"}},
        {"discount", {"Discount (%)", "Remise (%)"}},
    };
    // A key without a label is shown under its own name in both languages, so a figure added to
    // takeValues still gives a readable message.
    const auto found = labels.find(key);
    return found != labels.end() ? found->second : std::pair{key, key};
}

// Turns one figure of a body into a number of 0 or more. An absent or null figure counts as 0,
// while a text such as "5" is refused and not converted.
double quantityOf(const json &body, const char *key)
{
    if (!body.contains(key) || memberOf(body, key).is_null())
        return 0.0;
    if (!memberOf(body, key).is_number())
        throw invalidRequest(std::string(key) + " needs a number");
    const double value = memberOf(body, key).get<double>();
    // This check comes before the sign check because a NaN compares false with 0 and would pass
    // it.
    if (!std::isfinite(value))
        throw invalidRequest(std::string(key) + " needs a finite number");
    if (value < 0) {
        const auto [english, french] = lineFieldLabel(key);
        throw ApiError(400,
                       "ARRIVAL_DETAIL_NEGATIVE",
                       "“" + english + "” cannot be negative on a purchase line: enter 0 or more.",
                       "Le champ « " + french
                           + " » ne peut pas être négatif sur une ligne d'achat : saisissez 0 ou plus.",
                       key);
    }
    return value;
}

// Enforces that a quote and its lines go together: the document has status Q exactly when the line
// does. Document Q with line N gives true against false and is refused; document O with line C
// gives false on both sides and passes. N and C are not told apart here.
void checkStatus(const json &header, const std::string &status)
{
    if (status != "Q" && status != "N" && status != "C")
        throw invalidRequest("a line status is one of Q, N, C");
    const bool quote = memberOf(header, "status") == "Q";
    if (quote != (status == "Q"))
        throw ApiError(409,
                       "LINE_STATUS",
                       quote ? "A quote only holds quote lines." : "Only a quote holds quote lines.",
                       quote ? "Un devis ne contient que des lignes de devis."
                             : "Seul un devis contient des lignes de devis.",
                       "document " + textOr(memberOf(header, "status")) + ", line " + status);
}

// Callers rely on getting an object back, since they read the product's fields without another
// check. createLine passes 0 when the body has no productId, so that case is normally answered
// here as "Product 0" not found.
json requireProduct(ServerState &state, long long productId)
{
    const json product = item(state, "Product", productId);
    if (!product.is_object())
        throw ApiError(404,
                       "NOT_FOUND",
                       "The product does not exist.",
                       "Le produit n'existe pas.",
                       "Product " + std::to_string(productId));
    return product;
}

// The receiving warehouse; its type is the line's fiscal status by default.
json requireWarehouse(ServerState &state, const json &id)
{
    const json warehouse = item(state, stock::kWarehouses, id);
    if (!warehouse.is_object())
        throw ApiError(404,
                       "NOT_FOUND",
                       "The warehouse does not exist.",
                       "L'entrepôt n'existe pas.",
                       "Warehouse " + id.dump());
    return warehouse;
}

// The values a line body sets, on the line's own fields.
void takeValues(ServerState &state, json &line, const json &body)
{
    // An empty or absent label leaves the line's own in place, usually the one copied from the
    // product. The two supplier texts below work the other way: empty or absent clears them to
    // null.
    for (const char *label : {"label1", "label2"}) {
        const auto text = body::optionalText(body, label);
        if (text && !text->empty())
            line[label] = *text;
    }
    for (const char *text : {"supplierLot", "supplierProductReference"}) {
        const auto value = body::optionalText(body, text);
        line[text] = value && !value->empty() ? json(*value) : json();
    }
    // The discount range is checked apart because quantityOf only looks at the lower bound: a
    // discount of 150 would pass it.
    body::refuseDiscountOutOfRange(body);
    // These seven figures are written on each call, so an update must send all of them: a body
    // that leaves out box sets it to 0 and does not keep the stored value. isFree follows the same
    // rule and falls back to false.
    for (const char *key : {"tare", "box", "unit", "weight", "volume", "priceEntry", "discount"})
        line[key] = quantityOf(body, key);
    line["isFree"] = body::optionalBoolean(body, "isFree").value_or(false);
    if (const auto mode = body::optionalText(body, "entryMode"); mode && !mode->empty())
        line["entryMode"] = *mode;
    // An absent date clears the stored one, as null does; any other value must pass requireDate
    // before it reaches the line.
    const json duration = body.value("durationDate", json());
    if (!duration.is_null())
        requireDate(duration, "durationDate");
    line["durationDate"] = duration;
    // Three cases: a body without originId keeps the line's origin, a null clears it, and a whole
    // number replaces it.
    if (body.contains("originId"))
        line["originId"] = body::optionalInteger(body, "originId") ? memberOf(body, "originId")
                                                                   : json();
    if (const auto warehouseId = body::optionalInteger(body, "warehouseId")) {
        requireWarehouse(state, *warehouseId);
        line["warehouseId"] = *warehouseId;
    }
    if (const auto fiscal = body::optionalText(body, "fiscalStatus")) {
        if (*fiscal != "STANDARD" && *fiscal != "E1" && *fiscal != "E2")
            throw invalidRequest("fiscalStatus needs STANDARD, E1 or E2");
        line["fiscalStatus"] = *fiscal;
    }
    if (body.contains("attributes")) {
        if (!memberOf(body, "attributes").is_null() && !memberOf(body, "attributes").is_array())
            throw invalidRequest("attributes needs a list or null");
        line["attributes"] = memberOf(body, "attributes");
    }
    // A comment line has no product copy and skips this. For a product line the copy must exist
    // before takeValues runs, otherwise the date and the chosen origin would not reach it.
    if (line["detailExtension"].is_object()) {
        line["detailExtension"]["durationDate"] = duration;
        // An origin chosen on the line replaces the product's on its copy;
        // a body without one keeps the product's.
        if (body::optionalInteger(body, "originId"))
            takeItem(state, line["detailExtension"], "origin", line["originId"]);
    }
}

// Freezes the line's present values under the keys of a quote or an order. The snapshot has no id
// of its own: id and detailId are both the line's. The nested records are set to null, and lot and
// product only for an order, because assigning them on a quote would add two names that
// quoteSnapshotKeys does not have.
json snapshotOf(const json &line, bool quote)
{
    json snapshot = withKeys(quote ? quoteSnapshotKeys() : orderSnapshotKeys(), line);
    snapshot["id"] = memberOf(line, "id");
    snapshot["detailId"] = memberOf(line, "id");
    if (!quote) {
        snapshot["lot"] = nullptr;
        snapshot["product"] = nullptr;
    }
    snapshot["warehouse"] = nullptr;
    return snapshot;
}

// A purchased lot carries one cost under three names. priceLot and the creation in receiveLine
// write the same number to all three, so a price of 2.50 reads as 2.50 whichever of them is used.
constexpr const char *kLotPrices[] = {"priceExcludingVat",
                                      "priceExcludingVatAndTax",
                                      "priceExcludingVatIncludingTax"};

// What the goods of a line cost: the price the line shows, to the product's
// price decimals, less its document's discount, as the supplier bills them.
double lotPriceOf(const json &header, const json &line)
{
    return billedUnitPrice(header, netPrice(line), priceDecimals(line));
}

void priceLot(json &lot, double price)
{
    for (const char *key : kLotPrices)
        lot[key] = price;
}

// Receives a line's own values: a lot for its goods (created on the first
// receipt, kept when the line is received again) and the quantities into
// the lot's stock row of the line's warehouse.
void receiveLine(ServerState &state, const json &header, json &line, std::optional<long long> userId)
{
    // Only a product line, type P, has goods; a comment line returns untouched. The function
    // changes the line it is given (warehouse, confirmation date, lot, receipt) and writes the lot
    // and the stock, but not the line itself: the caller stores it afterwards with storeLine.
    if (textOr(line["lineType"]) != "P")
        return;
    // The warehouse is the line's own, else the product's default, else 1. The result is written
    // back to the line, so it names the place the goods really went to.
    const json product = requireProduct(state, integerOr(line["productId"]));
    const long long warehouseId = integerOr(line["warehouseId"],
                                            integerOr(memberOf(product, "defaultWarehouseId"), 1));
    requireWarehouse(state, warehouseId);
    line["warehouseId"] = warehouseId;
    line["confirmationDate"] = state.clock.isoNow();
    // Cleared first, so that the early return below leaves no receipt behind. A line without a
    // receipt has moved no goods, which unreceive and repriceReceivedLots rely on.
    line["receipt"] = nullptr;
    const stock::Quantities quantities = stock::quantitiesOf(line);
    if (memberOf(header, "type") == "CREDIT_NOTE") {
        // A return sends the goods of the credited lot back, its boxes with
        // their share of what the lot's row holds, as a sale takes them; a
        // price credit note moves none.
        const json lot = stock::lotById(state, line["lotId"]);
        if (memberOf(header, "creditNoteType") != "RETURN" || !lot.is_object())
            return;
        const stock::Quantities returned = stock::filledFromPackaging(
            stock::withBoxesShare(stock::heldIn(state, lot["id"], warehouseId), quantities),
            lot,
            product);
        // The part is negative but applied with the same flow and the same 1 as a purchase.
        // Sending 5 back gives a receipt of -5, and undoing it with -1 puts the 5 back, so
        // unreceive needs no case for returns.
        line["receipt"] = stock::movePart(memberOf(lot, "id"),
                                          memberOf(lot, "productId"),
                                          warehouseId,
                                          -returned);
        stock::applyPart(state, stock::Flow::In, line["receipt"], 1, userId);
        return;
    }
    const double price = lotPriceOf(header, line);
    json lot = stock::lotById(state, line["lotId"]);
    if (!lot.is_object()) {
        const json supplier = item(state, "Supplier", memberOf(header, "supplierId"));
        // The delivery date and the labels are given to the lot here only; receiving the line
        // again does not rewrite them.
        json fields{{"supplierLot", line["supplierLot"]},
                    {"label1", line["label1"]},
                    {"label2", line["label2"]},
                    {"durationDate", line["durationDate"]},
                    {"deliveryDate", memberOf(header, "deliveryDate")},
                    {"priceExcludingVat", price},
                    {"priceExcludingVatAndTax", price},
                    {"priceExcludingVatIncludingTax", price}};
        lot = stock::createLot(state,
                               product,
                               supplier,
                               fields,
                               lotAttributesFor(line, product),
                               userId);
    } else {
        // On a repeated receipt the lot keeps its id and code, and only the supplier's lot, the
        // duration date, the prices and possibly the attributes follow the line. The copy taken
        // here serves both the comparison below and the audit record.
        const json before = lot;
        lot["supplierLot"] = line["supplierLot"];
        lot["durationDate"] = line["durationDate"];
        priceLot(lot, price);
        // The traceability answers sent with the receipt replace the lot's.
        if (line.value("attributes", json()).is_array() && !line["attributes"].empty())
            lot["lotAttributes"] = stock::storedLotAttributes(state,
                                                              line["attributes"],
                                                              integerOr(lot["id"]));
        // An unchanged lot is neither stored nor audited, so saving a line twice with the same
        // values leaves no empty entry in its history.
        if (lot != before) {
            state.store.put(stock::kLots, lot);
            audit::recordChange(state, state.schema(stock::kLots), before, lot, userId);
        }
    }
    // The lot id on the line is what makes the next receipt find this lot instead of creating a
    // second one.
    line["lotId"] = lot["id"];
    line["lotCode"] = lot["lotCode"];
    // The receipt records exactly what was moved: lot, product, warehouse and quantities. Taking
    // it back uses this record and not the line's figures, which may have been edited since.
    line["receipt"] = stock::movePart(lot["id"], lot["productId"], warehouseId, quantities);
    stock::applyPart(state, stock::Flow::In, line["receipt"], 1, userId);
}

namespace {

// Whether a line's receipt changed what its product's weighted prices are
// made of: the goods it received or the price they came in at.
bool receiptChanged(const json &before, const json &line)
{
    const json &was = memberOf(before, "receipt");
    const json &now = memberOf(line, "receipt");
    // A different receipt means goods came, went or changed, which includes the first receipt and
    // its withdrawal. Two equal receipts that are not objects mean no goods on either side, so
    // prices do not matter.
    if (was != now)
        return true;
    if (!now.is_object())
        return false;
    // The same goods may still cost something else. A line received at 2.00 and corrected to 2.50
    // has equal receipts, but priceEntry differs and the product's prices must be worked out
    // again.
    for (const char *key : {"priceExcludingVat", "amountExcludingVat", "priceEntry", "discount", "isFree"})
        if (memberOf(before, key) != memberOf(line, key))
            return true;
    return false;
}

} // namespace

// Creation, update, confirmation and ordering all store their lines through here, so the price
// marking and the audit record cannot be forgotten by one of them. The line must be finished, its
// receipt included, because the decision compares it with the state before. A new line passes null
// as before.
void storeLine(ServerState &state,
               const json &before,
               const json &line,
               std::optional<long long> userId)
{
    if (receiptChanged(before, line)) {
        stock::markPricesForRecalculation(state, memberOf(line, "productId"), userId);
        // An ordered line can change its product and be received in one save; then the former
        // product is marked as well as the new one.
        if (before.is_object() && memberOf(before, "productId") != memberOf(line, "productId"))
            stock::markPricesForRecalculation(state, memberOf(before, "productId"), userId);
    }
    state.store.put(kLines, line);
    audit::recordChange(state, state.schema(kLines), before, line, userId);
}

json headerOf(ServerState &state, long long headerId)
{
    return mustFind(state, kHeaders, headerId, "document");
}

json searchLines(RequestContext &context)
{
    ServerState &state = context.state;
    const long long headerId = context.queryInteger("header_id");
    // The header itself is not used: the call is there so that an unknown document is refused
    // instead of answered with an empty list.
    headerOf(state, headerId);
    const json body = context.body.is_null() ? json::object() : body::object(context.body);
    const auto search = body::optionalText(body, "search");
    // Both dates are checked before the loop, since createdWithin reads them from the body for
    // each line.
    for (const char *date : {"_create_date_from", "_create_date_to"})
        if (!body.value(date, json()).is_null())
            requireDate(memberOf(body, date), date);
    std::vector<json> rows;
    for (const auto &line : linesOf(state, headerId)) {
        if (search && !search->empty()) {
            bool found = false;
            // One match among the five fields is enough. On a comment line productCode holds the
            // comment code, so such lines can be found by it too.
            for (const char *key : {"productCode", "label1", "label2", "lotCode", "supplierLot"})
                found = found || containsText(memberOf(line, key), *search);
            if (!found)
                continue;
        }
        if (createdWithin(line, body))
            rows.push_back(line);
    }
    // A client may sort by "code", which stands for productCode on a line; position is the default
    // order.
    const auto order
        = sortKeys(body, lineKeys(), {{"code", "productCode"}}, SortKey{"position", false});
    // A long document names the same few products on many lines: their
    // replies are written once and joined into the lines' texts.
    ProductTexts products;
    context.replyText = pagedListText(std::move(rows), body, order, [&](const json &line) {
        return lineReplyText(state, line, products);
    });
    // The answer is already written in context.replyText, so there is no JSON value to return.
    return nullptr;
}

} // namespace

// Brings the lots back in step with the document after its prices or discount change. A credit
// note is left out because its lines point at the lot of the credited purchase, whose cost is not
// its own; an invoiced document and one with status V keep their lot prices.
void repriceReceivedLots(ServerState &state, const json &header, const std::vector<json> &lines)
{
    if (isCreditNote(header) || !memberOf(header, "invoiceId").is_null()
        || memberOf(header, "status") == "V")
        return;
    for (const json &line : lines) {
        if (!memberOf(line, "receipt").is_object())
            continue;
        const json before = stock::lotById(state, memberOf(line, "lotId"));
        if (!before.is_object())
            continue;
        json lot = before;
        priceLot(lot, lotPriceOf(header, line));
        // A lot already at the right price is skipped, so running this again writes nothing and
        // marks no product.
        if (lot == before)
            continue;
        state.store.put(stock::kLots, lot);
        // The change follows from the document and is recorded without a user.
        audit::recordChange(state, state.schema(stock::kLots), before, lot, std::nullopt);
        stock::markPricesForRecalculation(state, memberOf(line, "productId"), std::nullopt);
    }
}

// Builds the line in layers: empty keys, fixed starting values, the product's data, then the
// body's values on top. The snapshot, the receipt and the storing come last, in that order. A
// comment code in the body makes a comment line, which needs neither product nor warehouse.
json createLine(ServerState &state,
                const json &header,
                const json &body,
                std::optional<long long> userId)
{
    const std::string status = lineSaveStatus(arrivalKind(), header, body, checkStatus);
    const auto comment = body::optionalText(body, "commentCode");
    const bool commentLine = comment && !comment->empty();
    const long long productId = body::optionalInteger(body, "productId").value_or(0);
    const json product = commentLine ? json::object() : requireProduct(state, productId);
    if (!commentLine && !body::optionalInteger(body, "warehouseId"))
        throw invalidRequest("the body needs the whole number warehouseId");
    const long long headerId = integerOr(memberOf(header, "id"));
    json line = withKeys(lineKeys(), json::object());
    // The id is taken before the product's data because extensionOf writes it into the copy.
    const long long id = state.store.nextId(kLines);
    // statusOrigin keeps the status the line was created with; changeLine later rewrites status
    // alone.
    line.update(json{{"id", id},
                     {"createDate", state.clock.isoNow()},
                     {"createUser", userId ? json(*userId) : json()},
                     {"headerId", headerId},
                     {"position", nextLinePosition(state, arrivalKind(), headerId)},
                     {"statusOrigin", status},
                     {"status", status},
                     {"fiscalStatus", "STANDARD"},
                     {"entryMode", "UNIT"},
                     {"isFree", false}});
    if (commentLine) {
        line["lineType"] = "";
        line["productId"] = nullptr;
        line["productCode"] = *comment;
    } else {
        line["lineType"] = "P";
        line["productId"] = productId;
        line["productCode"] = textOr(memberOf(product, "code"));
        line["label1"] = product.value("label1", json(""));
        line["label2"] = product.value("label2", json());
        line["originId"] = product.value("originId", json());
        line["warehouseId"] = product.value("defaultWarehouseId", json());
        line["productVatApplianceId"] = product.value("vatApplianceId", json());
        line["productTaxProfileId"] = product.value("taxProfileId", json());
        takeProductDecimals(line, product);
        line["detailExtension"] = extensionOf(state, product, id);
    }
    // Must follow the product block: the body's labels, origin and warehouse replace the
    // product's, and the product copy has to exist to receive the date.
    takeValues(state, line, body);
    if (const auto position = body::optionalInteger(body, "position"); position && *position >= 1)
        line["position"] = *position;
    // Taken before the receipt, so the snapshot of a line created as C shows what was ordered,
    // without the lot that receiving it creates.
    if (status == "Q")
        line["quoteDetail"] = snapshotOf(line, true);
    else
        line["orderDetail"] = snapshotOf(line, false);
    if (status == "C")
        receiveLine(state, header, line, userId);
    storeLine(state, nullptr, line, userId);
    // Runs once the line is in the store, so that it can take its place among the others. A
    // position of 0 is ignored above and the line keeps the next free one.
    if (body::optionalInteger(body, "position"))
        renumberLines(state, arrivalKind(), headerId, id, integerOr(line["position"]));
    return line;
}

// Takes the goods of the stored receipt back out of stock and leaves the line as it is; the caller
// replaces or clears the receipt. Nothing happens without a receipt or when its lot no longer
// exists.
void unreceive(ServerState &state, const json &line, std::optional<long long> userId)
{
    const json &receipt = line.value("receipt", json());
    if (receipt.is_object() && stock::lotById(state, memberOf(receipt, "lotId")).is_object())
        stock::applyPart(state, stock::Flow::In, receipt, -1, userId);
}

json changeLine(ServerState &state,
                const json &header,
                const json &stored,
                const json &body,
                std::optional<long long> userId)
{
    const std::string status = lineSaveStatus(arrivalKind(), header, body, checkStatus);
    const std::string was = textOr(memberOf(stored, "status"));
    // A single line cannot leave a quote: quoteToOrder moves all the lines together with the
    // document's status.
    if (was == "Q" && status != "Q")
        throw ApiError(409,
                       "LINE_STATUS",
                       "A quote line is ordered with its quote.",
                       "Une ligne de devis est commandée avec son devis.");
    // Changes go to a copy. The stored line is still needed as it was, to take back its receipt,
    // to fill a lacking order snapshot and to compare in storeLine.
    json line = stored;
    if (textOr(line["lineType"]) == "P") {
        const long long productId
            = body::optionalInteger(body, "productId").value_or(integerOr(line["productId"]));
        if (productId != integerOr(line["productId"])) {
            // Its lot and stock row were made for the present product, so another product would
            // leave them describing different goods.
            if (was == "C")
                throw ApiError(409,
                               "LINE_RECEIVED",
                               "A received line keeps its product.",
                               "Une ligne réceptionnée garde son article.");
            const json product = requireProduct(state, productId);
            line["productId"] = productId;
            line["productCode"] = memberOf(product, "code");
            line["label1"] = product.value("label1", json(""));
            line["label2"] = product.value("label2", json());
            line["productVatApplianceId"] = product.value("vatApplianceId", json());
            line["productTaxProfileId"] = product.value("taxProfileId", json());
            // The product copy is replaced as a whole before takeValues adds the body's date and
            // origin to it.
            line["detailExtension"] = extensionOf(state, product, integerOr(line["id"]));
        }
    }
    takeValues(state, line, body);
    line["status"] = status;
    if (status == "Q")
        line["quoteDetail"] = snapshotOf(line, true);
    if (status == "N") {
        if (was == "C") {
            // Back to ordered: the goods leave stock, and the lot with them
            // when nothing else was done with it.
            takeBackReceipt(state, line, userId);
            line["receipt"] = nullptr;
            line["confirmationDate"] = nullptr;
        }
        line["orderDetail"] = snapshotOf(line, false);
        // The new snapshot copied the lot now on the line. If the former snapshot named a lot that
        // still exists, that one is put back, so the order keeps the lot it was placed with.
        const json orderedLot = stored.value("orderDetail", json::object()).value("lotId", json());
        if (stock::lotById(state, orderedLot).is_object()) {
            line["orderDetail"]["lotId"] = orderedLot;
            line["orderDetail"]["lotCode"]
                = stored.value("orderDetail", json::object()).value("lotCode", json());
        }
    }
    if (status == "C") {
        // Received again: what was received is taken back, then the new values.
        unreceive(state, stored, userId);
        receiveLine(state, header, line, userId);
        // An existing order snapshot is kept, so the ordered and the received figures can be
        // compared. A missing one is filled from the stored line, the values before this update.
        if (!line["orderDetail"].is_object())
            line["orderDetail"] = snapshotOf(stored, false);
    }
    if (const auto position = body::optionalInteger(body, "position"); position && *position >= 1) {
        storeLine(state, stored, line, userId);
        renumberLines(state,
                      arrivalKind(),
                      integerOr(line["headerId"]),
                      integerOr(line["id"]),
                      *position);
        // Renumbering writes the new position to the store and not to the local copy, so the line
        // is read again for the reply.
        return mustFind(state, kLines, integerOr(line["id"]), "line");
    }
    storeLine(state, stored, line, userId);
    return line;
}

// Moves a document from O to P as soon as one of its lines is received. Any other status is left
// alone, and the function never goes back from P to O.
void followLineStatuses(ServerState &state, long long headerId)
{
    json header = mustFind(state, kHeaders, headerId, "document");
    if (header["status"] != "O")
        return;
    for (const auto &line : linesOf(state, headerId))
        if (memberOf(line, "status") == "C") {
            header["status"] = "P";
            state.store.put(kHeaders, header);
            return;
        }
}

void confirmDocument(ServerState &state, long long headerId, std::optional<long long> userId)
{
    const json before = mustFind(state, kHeaders, headerId, "document");
    requireOpen(before);
    if (memberOf(before, "status") == "Q")
        throw ApiError(409,
                       "ARRIVAL_QUOTE",
                       "A quote is ordered before it is received.",
                       "Un devis est commandé avant d'être réceptionné.");
    for (const auto &stored : linesOf(state, headerId)) {
        // Lines already received are passed over, so a partly received document books only what
        // remains and no goods enter stock twice.
        if (memberOf(stored, "status") != "N")
            continue;
        json line = stored;
        // What was ordered is what is received, unless the line says otherwise.
        line["status"] = "C";
        receiveLine(state, before, line, userId);
        storeLine(state, stored, line, userId);
    }
    // The document's status is settled after the loop, when its lines already have their receipts
    // and lots.
    settleDocumentStatus(state, arrivalKind(), before, "C", userId);
}

void quoteToOrder(ServerState &state, long long headerId, std::optional<long long> userId)
{
    const json before = mustFind(state, kHeaders, headerId, "document");
    requireOpen(before);
    if (memberOf(before, "status") != "Q")
        throw ApiError(409,
                       "ARRIVAL_NOT_QUOTE",
                       "Only a quote becomes an order.",
                       "Seul un devis devient une commande.");
    for (const auto &stored : linesOf(state, headerId)) {
        json line = stored;
        line["status"] = "N";
        // The quote snapshot stays beside the new order snapshot, so later changes to the order
        // can still be set against what was quoted. No stock moves here: an ordered line has no
        // receipt.
        line["orderDetail"] = snapshotOf(line, false);
        storeLine(state, stored, line, userId);
    }
    settleDocumentStatus(state, arrivalKind(), before, "O", userId);
}

std::vector<Route> lineRoutes()
{
    // The four routes that write need the canUpdate right on arrivals. The search is a POST
    // because its filters travel in the body, and it is marked read-only since it changes nothing.
    return {
        lineByIdRoute(arrivalKind(), "/Arrival/Detail"),
        readOnly(customRoute(Verb::Post, "/Arrival/Detail/Search", searchLines)),
        requiringRight(newLineRoute(arrivalKind(), "/Arrival/Detail"), "arrival", "canUpdate"),
        requiringRight(updateLineRoute(arrivalKind(), "/Arrival/Detail"), "arrival", "canUpdate"),
        requiringRight(linePositionRoute(arrivalKind(), "/Arrival/Detail"), "arrival", "canUpdate"),
        requiringRight(deleteLineRoute(arrivalKind(), "/Arrival/Detail"), "arrival", "canUpdate"),
    };
}

} // namespace zavo::server::arrivals
