#pragma once

// The stock figures of the products, counted from the folder when they are
// read: what the stock rows hold (every receipt and sale moves them), the
// customer orders still to deliver and the supplier orders still to receive.
// Nothing of it is stored on the product.
#include "domain.h"

#include <map>

namespace zavo::server {

class ProductStockFigures
{
public:
    // One pass over the open orders of the folder; the stock rows are read
    // by product, for the products filled (a page of the list reads the rows
    // of its products, not the folder's whole stock and documents).
    explicit ProductStockFigures(ServerState &state);

    // Sets "stockReal", "stockAvailable", "stockInOrder", "stockForward" and
    // "lotOpened" of a product reply, in the measure of its sell unit.
    void fill(json &product) const;

private:
    struct Measures
    {
        double box = 0, unit = 0, weight = 0, volume = 0;
        void add(const json &record, const std::string &prefix, double sign);
        double in(const std::string &base) const;
    };
    struct Counts
    {
        Measures held;      // stock rows
        Measures ordered;   // customer order lines not delivered yet
        Measures awaited;   // supplier order lines not received yet
        long long openLots = 0;
    };

    void countStockRows(long long productId, Counts &counts) const;
    void countSaleLines(ServerState &state);
    void countArrivalLines(ServerState &state);

    ServerState &m_state;
    std::map<long long, Counts> m_products;
    std::map<long long, std::string> m_unitBases; // unit id -> "B", "U", "W", "V"
};

} // namespace zavo::server
