#pragma once

// A product's three weighted average prices as its documents give them:
// the purchase price averages the confirmed purchases by their quantities,
// the stock price weighs each new purchase against the stock held when it
// came in, and the cost price does the same with each purchase's fees,
// charges and waste. A receipt changes none of them: it marks them for a
// recalculation of stock and prices ("weightedAveragePricesCorrect" false),
// which computes them again.
#include "domain.h"
#include "domains/stock_records.h"

#include <map>
#include <optional>
#include <vector>

namespace zavo::server::stock {

struct WeightedPrices
{
    double purchase = 0; // "weightedAveragePurchasePrice"
    double stock = 0;    // "weightedAverageStockPrice"
    double cost = 0;     // "weightedAverageCostPrice"
};

// What moved products' stock, in the order it happened (the instant each
// move was made, whatever day its document is for): the received purchase
// lines and the returns to suppliers, the sales lines, and what changed the
// stock besides document lines (stock takes, productions, movements).
class PriceHistory
{
public:
    // Every product's moves, each collection read once: for a run over
    // every product.
    explicit PriceHistory(ServerState &state);
    // One product's moves, read through the indexes on the lines' and the
    // adjustments' product: nothing of the other products is read.
    PriceHistory(ServerState &state, long long productId);

    // The prices of `product`, whose stock in its buy unit's measure ("Box",
    // "Unit", "Weight" or "Volume") is `held` now; none when no purchase
    // of it was ever received.
    std::optional<WeightedPrices> pricesOf(long long productId,
                                           const std::string &measure,
                                           double held) const;

private:
    // One move of a product's stock: a receipt (a purchase, or a return to
    // the supplier), a sale, or an adjustment.
    struct Move
    {
        std::string at;        // when it moved the stock: the line's confirmation, the adjustment's making
        Quantities quantities; // signed as the stock moved
        bool purchase = false; // a receipt of a purchase order
        bool returned = false; // goods sent back to the supplier
        double price = 0;      // a receipt's price per buy unit
        double amount = 0;     // a purchase's amount with its share of the fees and charges
    };
    // The receipts and returns of the purchase lines (of one product's
    // lines, or of every line), read in one statement.
    void addReceipts(ServerState &state, std::optional<long long> productId);
    // The parts of the sales lines (of one product's lines, or of every
    // line) that moved stock, read in one statement: the few fields a
    // move needs, no line or document decoded.
    void addSales(ServerState &state, std::optional<long long> productId);
    void addAdjustment(const json &entry);
    void sortMoves();

    std::map<long long, std::vector<Move>> moves_;
};

// Marks the product's prices as needing a recalculation, when they do not
// already; call inside a transaction.
void markPricesForRecalculation(ServerState &state,
                                const json &productId,
                                std::optional<long long> userId);

} // namespace zavo::server::stock
