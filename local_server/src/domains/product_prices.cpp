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
#include <tuple>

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

} // namespace

PriceHistory::PriceHistory(ServerState &state)
{
    // Receipts: what each received purchase line brought in at its price,
    // and what a return sent back.
    const auto arrivalHeaders = headersOf(state, arrivals::kHeaders);
    if (state.schemas.count(arrivals::kLines))
        for (const auto &stored : state.store.allShared(arrivals::kLines)) {
            const json &line = *stored;
            const json &receipt = memberOf(line, "receipt");
            const auto header = arrivalHeaders.find(integerOr(memberOf(line, "headerId")));
            if (!receipt.is_object() || header == arrivalHeaders.end())
                continue;
            const json &document = *header->second;
            const bool returned = takesGoodsBack(document);
            if (isCreditNote(document) && !returned)
                continue;
            Move move;
            move.day = localDayOf(textOr(memberOf(document, "deliveryDate")));
            move.confirmed = textOr(memberOf(line, "confirmationDate"));
            move.quantities = scaledQuantities(receipt, 1);
            move.purchase = !returned;
            move.returned = returned;
            move.price = number(memberOf(line, "priceExcludingVat"));
            move.amount = number(memberOf(line, "amountExcludingVat"))
                          + number(memberOf(line, "totalCost"));
            moves_[integerOr(memberOf(receipt, "productId"))].push_back(std::move(move));
        }
    // Sales: what each line took out (a return brought back), lot by lot.
    const auto saleHeaders = headersOf(state, sales::kHeaders);
    if (state.schemas.count(sales::kLines))
        for (const auto &stored : state.store.allShared(sales::kLines)) {
            const json &line = *stored;
            const json &parts = memberOf(memberOf(line, "stockMove"), "parts");
            const auto header = saleHeaders.find(integerOr(memberOf(line, "headerId")));
            if (!parts.is_array() || header == saleHeaders.end())
                continue;
            for (const json &part : parts) {
                Move move;
                move.day = localDayOf(textOr(memberOf(*header->second, "deliveryDate")));
                move.confirmed = textOr(memberOf(line, "confirmationDate"));
                move.quantities = scaledQuantities(part, -1);
                moves_[integerOr(memberOf(part, "productId"))].push_back(std::move(move));
            }
        }
    for (auto &[productId, moves] : moves_)
        std::stable_sort(moves.begin(), moves.end(), [](const Move &a, const Move &b) {
            return std::tie(a.day, a.confirmed) < std::tie(b.day, b.confirmed);
        });
}

std::optional<WeightedPrices> PriceHistory::pricesOf(long long productId,
                                                     const std::string &measure,
                                                     double held) const
{
    const auto found = moves_.find(productId);
    if (found == moves_.end())
        return std::nullopt;
    // Stock that no document brought in (an opening balance) was held from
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
