// The lot as the stock resource answers it: its stock rows with their
// warehouse, and the history of the documents that brought it in and took it
// out.
#include "domains/document_json.h"
#include "domains/manufacturing_records.h"
#include "domains/sales_records.h"
#include "domains/stock_records.h"
#include "json_values.h"
#include "records.h"
#include "server_state.h"

#include <algorithm>
#include <tuple>

namespace zavo::server::stock {

namespace {

// Works on its own copy of the row, so the nested warehouse and the default state reach the reply
// without being written to the store.
json stockReply(ServerState &state, json row)
{
    const json warehouse = item(state, kWarehouses, row["warehouseId"]);
    // A warehouse that can't be found gives null here, and the stock row itself is still answered.
    row["warehouse"] = warehouse.is_object()
                           ? records::publicView(state.schema(kWarehouses), warehouse)
                           : json();
    // A row with no text state reads as active, the same default settleStock and withStockFigures
    // use.
    if (!row["state"].is_string())
        row["state"] = "1";
    return records::publicView(state.schema(kStocks), row);
}

// ---- history: the documents that brought the lot in and took it out ----

double quantityIn(const json &values, const std::string &base)
{
    // Any base other than B, W or V, "U" included, falls through to the unit count.
    if (base == "B")
        return number(memberOf(values, "box"));
    if (base == "W")
        return number(memberOf(values, "weight"));
    if (base == "V")
        return number(memberOf(values, "volume"));
    return number(memberOf(values, "unit"));
}

// Falls back to a stand-alone unit with base "U" that keeps the asked identifier, so a history
// entry has a unit object even when its line names none.
json unitRecord(ServerState &state, const json &unitId)
{
    json unit = item(state, "Unit", unitId);
    if (!unit.is_object())
        return json{{"id", integerOr(unitId)},
                    {"createDate", nullptr},
                    {"createUser", nullptr},
                    {"code", "U"},
                    {"name", ""},
                    {"complements", ""},
                    {"actif", true},
                    {"baseUnit", "U"},
                    {"valueItemTrads", json::array()}};
    return unit;
}

// `party` is "supplier" or "customer" and doubles as the prefix of the header's keys: "supplier"
// reads supplierId, supplierCode and supplierCompanyName.
json historyEntry(ServerState &state,
                  const json &header,
                  const json &line,
                  const std::string &party,
                  const json &unitId,
                  const std::string &base)
{
    const json &values = activeLayer(line);
    // The party's record only fills gaps: the code and name held by the document header come
    // first.
    const json partyRecord = item(state,
                                  party == "supplier" ? "Supplier" : "Customer",
                                  memberOf(header, party + "Id"));
    json entry{{"thirdPartyCode",
                textOr(memberOf(header, party + "Code"), textOr(memberOf(partyRecord, "code")))},
               {"thirdPartyName",
                textOr(memberOf(header, party + "CompanyName"),
                       textOr(memberOf(partyRecord, "companyName")))},
               {"status", textOr(memberOf(line, "status"))},
               {"headerId", integerOr(memberOf(header, "id"))},
               {"header", textOr(memberOf(header, "header"))},
               {"date", memberOf(header, "deliveryDate")}};
    for (const char *key : {"box", "unit", "weight", "volume"})
        entry[key] = number(memberOf(values, key));
    // Repeats one of the four measures above, picked by the unit's base: with base "W", a line of
    // 2 boxes weighing 12.5 gives a quantity of 12.5.
    entry["quantity"] = quantityIn(values, base);
    entry["quantityUnit"] = unitRecord(state, unitId);
    entry["documentType"] = textOr(memberOf(header, "type"), "ORDER");
    entry["creditNoteType"] = memberOf(header, "creditNoteType");
    entry["creditNoteReasonName"] = memberOf(header, "creditNoteReasonName");
    // A receipt and a sale keep what they moved; a line stored before they
    // did reads as moved when confirmed, unless it is a price credit note.
    bool moved = memberOf(line, "status") == "C";
    // Once the key exists it decides alone: a null receipt means nothing moved, even on a line
    // with status "C".
    if (line.contains("receipt"))
        moved = memberOf(line, "receipt").is_object();
    else if (line.contains("stockMove"))
        moved = sales::movedStock(line);
    // A price credit note never counts as moving stock, whatever the line recorded.
    entry["impactsStock"] = memberOf(header, "creditNoteType") != "PRICE" && moved;
    return entry;
}

// Reads all receipt and sale lines to find one lot's. A line belongs when it names the lot itself,
// when its ordered values name it, or when its recorded move has parts from it.
json historyOf(ServerState &state, const json &lot)
{
    json arrivals = json::array();
    json sales = json::array();
    const json &lotId = memberOf(lot, "id");
    for (const auto &[collection, headers, party, target] :
         {std::tuple{"ArrivalDetail", "Arrival", "supplier", &arrivals},
          std::tuple{"SaleDetail", "Sale", "customer", &sales}}) {
        std::vector<json> lines;
        for (auto &line : allRecords(state, collection)) {
            if (line["lotId"] == lotId
                || (line["orderDetail"].is_object() && line["orderDetail"]["lotId"] == lotId)) {
                lines.push_back(std::move(line));
                // The line has been moved into the list and must not be read again below.
                continue;
            }
            // A sale without lot lists what it took from this one.
            const std::vector<json> parts = sales::stockPartsOfLot(line, lotId);
            if (parts.empty())
                continue;
            // One line may hold several parts of the same lot: parts of 2 and 3 boxes add up to 5.
            Quantities taken;
            for (const auto &part : parts) {
                const Quantities quantities = quantitiesOf(part);
                taken = {taken.box + quantities.box,
                         taken.unit + quantities.unit,
                         taken.weight + quantities.weight,
                         taken.volume + quantities.volume};
            }
            // Credit notes flip the sign of the summed parts: a sum of 3 units is listed as -3.
            const double sense = textOr(item(state, headers, line["headerId"])["type"])
                                         == "CREDIT_NOTE"
                                     ? -1
                                     : 1;
            // This lot's share replaces the line's own quantities: a sale of 10 units that took 4
            // from this lot is set to 4. The change stays in this list and is not stored.
            line["box"] = sense * taken.box;
            line["unit"] = sense * taken.unit;
            line["weight"] = sense * taken.weight;
            line["volume"] = sense * taken.volume;
            lines.push_back(std::move(line));
        }
        std::sort(lines.begin(), lines.end(), [](const json &a, const json &b) {
            return memberOf(a, "id") < memberOf(b, "id");
        });
        for (const auto &line : lines) {
            // A line whose document no longer exists is left out of the history.
            const json header = item(state, headers, memberOf(line, "headerId"));
            if (!header.is_object())
                continue;
            const json &extension = memberOf(line, "detailExtension");
            const bool buying = std::string(party) == "supplier";
            // Receipts are measured in the product's buy unit and sales in its sell unit; the key
            // is completed with "Id" and "Base" below.
            const std::string unitKey = buying ? "defaultBuyUnit" : "defaultSellUnit";
            const json unitId = extension.is_object() ? memberOf(extension, unitKey + "Id")
                                                      : json();
            const std::string base = extension.is_object()
                                         ? textOr(memberOf(extension, unitKey + "Base"), "U")
                                         : "U";
            target->push_back(historyEntry(state, header, line, party, unitId, base));
        }
    }
    // A made lot came in through the order that made it.
    if (auto made = manufacturing::productionEntry(state, lot))
        arrivals.insert(arrivals.begin(), std::move(*made));
    // Both lists are present even when empty.
    return json{{"arrivalsEntries", arrivals}, {"salesEntries", sales}};
}

} // namespace

// Callers that answer many lots, such as searchLots, pass false for `withHistory`, since each
// history goes through all receipt and sale lines again.
json lotReply(ServerState &state, const json &stored, bool withHistory)
{
    json lot = withKeys(lotKeys(), stored);
    json stocks = json::array();
    for (auto &row : stockRowsOf(state, memberOf(stored, "id")))
        stocks.push_back(stockReply(state, std::move(row)));
    lot["stocks"] = stocks;
    // Anything but a list becomes an empty one, so the reply's attributes can be iterated without
    // a check.
    if (!lot["lotAttributes"].is_array())
        lot["lotAttributes"] = json::array();
    // Null tells a history that was not asked for from one that was asked for and found no
    // documents.
    lot["lotHistory"] = withHistory ? historyOf(state, stored) : json();
    return lot;
}

} // namespace zavo::server::stock
