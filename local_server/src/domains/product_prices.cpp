#include "domains/product_prices.h"

#include "audit_trail.h"
#include "domains/arrivals_records.h"
#include "domains/credit_notes.h"
#include "domains/document_values.h"
#include "domains/sales_records.h"
#include "domains/stock_move_parts.h"
#include "domains/stock_records.h"
#include "iso_time.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>

namespace zavo::server::stock {

namespace {

// The member of the quantities a measure reads: "Weight" reads the weight.
double Quantities::*measured(const std::string &measure)
{
    if (measure == "Box")
        return &Quantities::box;
    if (measure == "Weight")
        return &Quantities::weight;
    if (measure == "Volume")
        return &Quantities::volume;
    return &Quantities::unit;
}

std::vector<DocumentCache::Document> productRecords(ServerState &state,
                                                    const char *collection,
                                                    long long productId)
{
    if (!state.schemas.count(collection))
        return {};
    return state.store.findSharedBy(collection, "productId", productId);
}

std::vector<DocumentCache::Document> everyRecord(ServerState &state, const char *collection)
{
    return state.schemas.count(collection) ? state.store.allShared(collection)
                                           : std::vector<DocumentCache::Document>{};
}

// When a line read in SQL moved the stock: its confirmation, else its
// document's day (the same days come again and again: each is told once).
class LineMoments
{
public:
    std::string of(std::string confirmed, const std::string &deliveryDate)
    {
        if (!confirmed.empty())
            return confirmed;
        auto found = days_.find(deliveryDate);
        if (found == days_.end())
            found = days_.emplace(deliveryDate, localDayOf(deliveryDate)).first;
        return found->second;
    }

private:
    std::map<std::string, std::string> days_;
};

} // namespace

PriceHistory::PriceHistory(ServerState &state)
{
    addReceipts(state, std::nullopt);
    addSales(state, std::nullopt);
    for (const auto &entry : everyRecord(state, kAdjustments))
        addAdjustment(*entry);
    sortMoves();
}

PriceHistory::PriceHistory(ServerState &state, long long productId)
{
    addReceipts(state, productId);
    addSales(state, productId);
    for (const auto &entry : productRecords(state, kAdjustments, productId))
        addAdjustment(*entry);
    sortMoves();
}

// What the received purchase lines brought in at their price, and what
// the returns sent back, in the order of the lines; a price credited moves
// nothing. One statement reads the fields a receipt needs from each line
// (one product's through the index of their product) and its document,
// none of them decoded.
void PriceHistory::addReceipts(ServerState &state, std::optional<long long> productId)
{
    if (!state.schemas.count(arrivals::kLines) || !state.schemas.count(arrivals::kHeaders))
        return;
    // Each line and its document parsed once: json_extract of several paths
    // gives their values in a list.
    std::vector<SqlValue> params{std::string(arrivals::kLines), std::string(arrivals::kHeaders)};
    std::string sql = "SELECT l." + indexColumn("productId")
                      + ", json_extract(d.body, '$.receipt', '$.priceExcludingVat',"
                        " '$.amountExcludingVat', '$.totalCost', '$.confirmationDate',"
                        " '$.priceDecimal'),"
                        " json_object('deliveryDate', json_extract(h.body, '$.deliveryDate'),"
                        " 'type', json_extract(h.body, '$.type'),"
                        " 'creditNoteType', json_extract(h.body, '$.creditNoteType'),"
                        " 'discount', json_extract(h.body, '$.discount')) FROM "
                      + state.store.sideTableSql(arrivals::kLines)
                      + " l CROSS JOIN documents d ON d.collection = ? AND d.id = l.doc_id"
                        " CROSS JOIN documents h ON h.collection = ? AND h.id = l."
                      + indexColumn("headerId");
    if (productId) {
        sql += " WHERE l." + indexColumn("productId") + " = ?";
        params.emplace_back(*productId);
    }
    sql += " ORDER BY l.doc_id";
    LineMoments moments;
    state.store.querySides(arrivals::kLines, sql, params, [&](const Row &row) {
        const json line = json::parse(row.text(1));
        const json &receipt = line[0];
        if (!receipt.is_object())
            return;
        const json header = json::parse(row.text(2));
        const bool returned = takesGoodsBack(header);
        if (isCreditNote(header) && !returned)
            return;
        Move move;
        move.at = moments.of(textOr(line[4]), textOr(memberOf(header, "deliveryDate")));
        move.quantities = quantitiesOf(receipt);
        move.purchase = !returned;
        move.returned = returned;
        // The goods cost what their document bills for them, after its discount.
        move.price = billedUnitPrice(header,
                                     number(line[1]),
                                     static_cast<int>(integerOr(line[5], 3)));
        move.amount = round2(lessDocumentDiscount(header, number(line[2]))) + number(line[3]);
        const json &product = memberOf(receipt, "productId");
        moves_[product.is_null() ? row.integer(0) : integerOr(product)].push_back(std::move(move));
    });
}

// What the sales lines took out (a return brought back), lot by lot, in the
// order of the lines: the parts of each line whose document exists, at the
// line's confirmation, else its document's delivery day. One statement over
// the side tables of the lines and their documents (the lines of one
// product through the index of their product) reads what each line moved
// and when, without reading a line or a document.
void PriceHistory::addSales(ServerState &state, std::optional<long long> productId)
{
    if (!state.schemas.count(sales::kLines) || !state.schemas.count(sales::kHeaders))
        return;
    std::vector<SqlValue> params;
    std::string sql = "SELECT CASE WHEN typeof(l." + indexColumn("confirmationDate")
                      + ") = 'text' THEN l." + indexColumn("confirmationDate") + " END, h."
                      + indexColumn("deliveryDate") + ", l." + indexColumn("stockMove") + " FROM "
                      + state.store.sideTableSql(sales::kLines) + " l CROSS JOIN "
                      + state.store.sideTableSql(sales::kHeaders) + " h ON h.doc_id = l."
                      + indexColumn("headerId") + " WHERE l." + indexColumn("stockMove")
                      + " IS NOT NULL";
    if (productId) {
        sql += " AND l." + indexColumn("productId") + " = ?";
        params.emplace_back(*productId);
    }
    sql += " ORDER BY l.doc_id";
    LineMoments moments;
    StockMoveParts stockMove;
    state.store.querySides(sales::kLines, sql, params, [&](const Row &row) {
        if (!stockMove.read(row.text(2)) || stockMove.parts().empty())
            return;
        const std::string at = moments.of(row.text(0), row.text(1));
        for (const auto &part : stockMove.parts()) {
            if (productId && part.productId != *productId)
                continue;
            Move move;
            move.at = at;
            move.quantities = -part.quantities;
            moves_[part.productId].push_back(std::move(move));
        }
    });
}

// A stock take's correction or a production's inputs and outputs, on the
// day and at the instant they changed the stock.
void PriceHistory::addAdjustment(const json &entry)
{
    Move move;
    move.at = textOr(memberOf(entry, "createDate"));
    move.quantities = quantitiesOf(entry);
    moves_[integerOr(memberOf(entry, "productId"))].push_back(std::move(move));
}

void PriceHistory::sortMoves()
{
    for (auto &[productId, moves] : moves_)
        std::stable_sort(moves.begin(), moves.end(), [](const Move &a, const Move &b) {
            return a.at < b.at;
        });
}

std::optional<WeightedPrices> PriceHistory::pricesOf(long long productId,
                                                     const std::string &measure,
                                                     double held) const
{
    const auto found = moves_.find(productId);
    if (found == moves_.end())
        return std::nullopt;
    const auto inMeasure = measured(measure);
    // Stock that nothing here brought in (an opening balance) was held from
    // the start, at the first purchase's price.
    for (const Move &move : found->second)
        held -= move.quantities.*inMeasure;
    std::optional<double> stockPrice, costPrice;
    double boughtQuantity = 0, boughtAmount = 0;
    for (const Move &move : found->second) {
        const double quantity = move.quantities.*inMeasure;
        if (move.purchase && quantity > 0) {
            const double before = std::max(held, 0.0); // a deficit weighs nothing
            const double unitCost = move.amount / quantity;
            stockPrice = stockPrice
                             ? (before * *stockPrice + quantity * move.price) / (before + quantity)
                             : move.price;
            costPrice = costPrice
                            ? (before * *costPrice + quantity * unitCost) / (before + quantity)
                            : unitCost;
        }
        if (move.purchase || move.returned) {
            boughtQuantity += quantity;
            boughtAmount += quantity * move.price;
        }
        held += quantity;
    }
    if (!stockPrice)
        return std::nullopt;
    const double purchase = boughtQuantity > 0 ? boughtAmount / boughtQuantity : *stockPrice;
    return WeightedPrices{roundTo(purchase, 3), roundTo(*stockPrice, 3), roundTo(*costPrice, 3)};
}

void markPricesForRecalculation(ServerState &state,
                                const json &productId,
                                std::optional<long long> userId)
{
    const json before = item(state, "Product", productId);
    if (!before.is_object() || memberOf(before, "weightedAveragePricesCorrect") == false)
        return;
    json product = before;
    product["weightedAveragePricesCorrect"] = false;
    state.store.put("Product", product);
    audit::recordChange(state, state.schema("Product"), before, product, userId);
}

} // namespace zavo::server::stock

namespace zavo::server {

// Once the demo folder holds its documents, its products' prices are the
// ones its purchases give.
Domain demoPricesDomain()
{
    Domain domain{"demoPrices", {}, {}};
    domain.afterDemoSeed = [](ServerState &state) {
        const audit::Pause unrecorded(state);
        stock::recalculateEveryProduct(state, std::nullopt);
    };
    return domain;
}

} // namespace zavo::server
