#include "domains/product_prices.h"

#include "audit_trail.h"
#include "domains/arrivals_records.h"
#include "domains/credit_notes.h"
#include "domains/sales_records.h"
#include "domains/stock_records.h"
#include "iso_time.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>
#include <cctype>

namespace zavo::server::stock {

namespace {

// The stored line's value of a measure: "Weight" reads "weight".
double measured(const json &quantities, const std::string &measure)
{
    std::string key = measure;
    if (!key.empty())
        key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
    return number(memberOf(quantities, key.c_str()));
}

json scaledQuantities(const json &part, double sign)
{
    json out = json::object();
    for (const char *key : {"box", "unit", "weight", "volume"})
        out[key] = sign * number(memberOf(part, key));
    return out;
}

std::map<long long, DocumentCache::Document> headersOf(ServerState &state, const char *collection)
{
    std::map<long long, DocumentCache::Document> headers;
    if (!state.schemas.count(collection))
        return headers;
    for (auto &header : state.store.allShared(collection))
        headers.emplace(integerOr(memberOf(*header, "id")), std::move(header));
    return headers;
}

// The header of a line: from the headers read at once, else from the store
// (each asked once).
const json *headerOf(ServerState &state,
                     std::map<long long, DocumentCache::Document> &headers,
                     const char *collection,
                     const json &line)
{
    const long long id = integerOr(memberOf(line, "headerId"));
    auto found = headers.find(id);
    if (found == headers.end())
        found = headers.emplace(id, state.store.findShared(collection, id)).first;
    return found->second ? found->second.get() : nullptr;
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

// When a line moved the stock: its confirmation, else (a line stored without
// one) its document's day.
std::string momentOf(const json &line, const json &header)
{
    const std::string confirmed = textOr(memberOf(line, "confirmationDate"));
    return confirmed.empty() ? localDayOf(textOr(memberOf(header, "deliveryDate"))) : confirmed;
}

} // namespace

PriceHistory::PriceHistory(ServerState &state)
{
    auto arrivalHeaders = headersOf(state, arrivals::kHeaders);
    for (const auto &line : everyRecord(state, arrivals::kLines))
        if (const json *header = headerOf(state, arrivalHeaders, arrivals::kHeaders, *line))
            addReceipt(*line, *header);
    auto saleHeaders = headersOf(state, sales::kHeaders);
    for (const auto &line : everyRecord(state, sales::kLines))
        if (const json *header = headerOf(state, saleHeaders, sales::kHeaders, *line))
            addSale(*line, *header, std::nullopt);
    for (const auto &entry : everyRecord(state, kAdjustments))
        addAdjustment(*entry);
    sortMoves();
}

PriceHistory::PriceHistory(ServerState &state, long long productId)
{
    std::map<long long, DocumentCache::Document> headers;
    for (const auto &line : productRecords(state, arrivals::kLines, productId))
        if (const json *header = headerOf(state, headers, arrivals::kHeaders, *line))
            addReceipt(*line, *header);
    headers.clear();
    for (const auto &line : productRecords(state, sales::kLines, productId))
        if (const json *header = headerOf(state, headers, sales::kHeaders, *line))
            addSale(*line, *header, productId);
    for (const auto &entry : productRecords(state, kAdjustments, productId))
        addAdjustment(*entry);
    sortMoves();
}

// What a received purchase line brought in at its price, and what a return
// sent back; a price credited moves nothing.
void PriceHistory::addReceipt(const json &line, const json &header)
{
    const json &receipt = memberOf(line, "receipt");
    if (!receipt.is_object())
        return;
    const bool returned = takesGoodsBack(header);
    if (isCreditNote(header) && !returned)
        return;
    Move move;
    move.at = momentOf(line, header);
    move.quantities = scaledQuantities(receipt, 1);
    move.purchase = !returned;
    move.returned = returned;
    move.price = number(memberOf(line, "priceExcludingVat"));
    move.amount = number(memberOf(line, "amountExcludingVat")) + number(memberOf(line, "totalCost"));
    const json &product = memberOf(receipt, "productId");
    moves_[integerOr(product.is_null() ? memberOf(line, "productId") : product)].push_back(
        std::move(move));
}

// What a sales line took out (a return brought back), lot by lot.
void PriceHistory::addSale(const json &line,
                           const json &header,
                           std::optional<long long> onlyProduct)
{
    const json &parts = memberOf(memberOf(line, "stockMove"), "parts");
    if (!parts.is_array())
        return;
    const std::string at = momentOf(line, header);
    for (const json &part : parts) {
        const long long productId = integerOr(memberOf(part, "productId"));
        if (onlyProduct && productId != *onlyProduct)
            continue;
        Move move;
        move.at = at;
        move.quantities = scaledQuantities(part, -1);
        moves_[productId].push_back(std::move(move));
    }
}

// A stock take's correction or a production's inputs and outputs, on the
// day and at the instant they changed the stock.
void PriceHistory::addAdjustment(const json &entry)
{
    Move move;
    move.at = textOr(memberOf(entry, "createDate"));
    move.quantities = scaledQuantities(entry, 1);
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
    // Stock that nothing here brought in (an opening balance) was held from
    // the start, at the first purchase's price.
    for (const Move &move : found->second)
        held -= measured(move.quantities, measure);
    std::optional<double> stockPrice, costPrice;
    double boughtQuantity = 0, boughtAmount = 0;
    for (const Move &move : found->second) {
        const double quantity = measured(move.quantities, measure);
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
