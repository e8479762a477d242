#include "domains/product_stock_figures.h"

#include "domains/arrivals_records.h"
#include "domains/document_json.h"
#include "domains/sales_records.h"
#include "domains/stock_records.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

namespace zavo::server {

namespace {

double roundQuantity(double value)
{
    return std::round(value * 1000) / 1000;
}

std::optional<long long> productOf(const json &record)
{
    return integerValue(record.value("productId", json()));
}

bool isOpenOrder(const json &header)
{
    const std::string status = textOr(header.value("status", json()));
    return textOr(header.value("type", json()), "ORDER") == "ORDER" && (status == "O" || status == "P");
}

// The lines of the open orders of a document kind, in the order of their ids
// (the order the figures have always been summed in). Only orders "O" or
// "P" are open: those are read by their status, not the whole history, in
// `headerOrder` when an index holds it after the status (no sort of rows).
std::vector<DocumentCache::Document> openOrderLines(ServerState &state,
                                                    const char *headers,
                                                    const char *lines,
                                                    const std::string &headerOrder)
{
    std::vector<DocumentCache::Document> found;
    if (!state.schemas.count(headers) || !state.schemas.count(lines))
        return found;
    for (const char *status : {"O", "P"})
        for (const auto &header :
             state.store.findSharedBy(headers, "status", std::string(status), headerOrder))
            if (isOpenOrder(*header))
                for (auto &line : state.store.findSharedBy(lines,
                                                           "headerId",
                                                           integerOr(memberOf(*header, "id")),
                                                           "position"))
                    found.push_back(std::move(line));
    std::sort(found.begin(), found.end(), [](const auto &left, const auto &right) {
        return integerOr(memberOf(*left, "id")) < integerOr(memberOf(*right, "id"));
    });
    return found;
}

} // namespace

void ProductStockFigures::Measures::add(const json &record, const std::string &prefix, double sign)
{
    const auto value = [&](const char *measure) {
        const std::string key = prefix.empty() ? std::string(measure)
                                               : prefix + char(std::toupper(measure[0])) + (measure + 1);
        return sign * number(record.value(key, json()));
    };
    box += value("box");
    unit += value("unit");
    weight += value("weight");
    volume += value("volume");
}

double ProductStockFigures::Measures::in(const std::string &base) const
{
    if (base == "B")
        return box;
    if (base == "W")
        return weight;
    if (base == "V")
        return volume;
    return unit;
}

ProductStockFigures::ProductStockFigures(ServerState &state)
    : m_state(state)
{
    for (const auto &unit : stock::allRecords(state, "Unit"))
        m_unitBases[integerOr(memberOf(unit, "id"))] = textOr(unit.value("baseUnit", json()), "U");
    countSaleLines(state);
    countArrivalLines(state);
}

void ProductStockFigures::countStockRows(long long productId, Counts &counts) const
{
    if (!m_state.schemas.count(stock::kStocks))
        return;
    std::set<long long> openLots;
    for (const auto &stored : m_state.store.findSharedBy(stock::kStocks, "productId", productId)) {
        const json &row = *stored;
        counts.held.add(row, "total", 1);
        // A lot is open while one of its active rows still holds something.
        const auto lot = integerValue(row.value("lotId", json()));
        Measures left;
        left.add(row, "total", 1);
        const bool holds = left.box != 0 || left.unit != 0 || left.weight != 0 || left.volume != 0;
        if (lot && holds && textOr(row.value("state", json()), "1") == "1")
            openLots.insert(*lot);
    }
    counts.openLots = static_cast<long long>(openLots.size());
}

// What a sale delivered or took back is in the stock rows it moved, with or
// without its lot; an ordered line of an open order is still to deliver.
void ProductStockFigures::countSaleLines(ServerState &state)
{
    for (const auto &line : openOrderLines(state, sales::kHeaders, sales::kLines, "deliveryDate")) {
        const auto product = productOf(*line);
        if (product && textOr(line->value("status", json())) == "N")
            m_products[*product].ordered.add(*line, "", 1);
    }
}

// A supplier order line waits for its goods until a receipt is recorded on it.
void ProductStockFigures::countArrivalLines(ServerState &state)
{
    for (const auto &line : openOrderLines(state, arrivals::kHeaders, arrivals::kLines, "")) {
        const auto product = productOf(*line);
        if (!product || textOr(line->value("lineType", json()), "P") != "P"
            || !line->value("receipt", json()).is_null())
            continue;
        m_products[*product].awaited.add(*line, "", 1);
    }
}

void ProductStockFigures::fill(json &product) const
{
    const long long id = integerOr(product.value("id", json()));
    const auto found = m_products.find(id);
    Counts counts = found == m_products.end() ? Counts{} : found->second;
    countStockRows(id, counts);
    const auto unit = m_unitBases.find(integerOr(product.value("defaultSellUnitId", json())));
    const std::string base = unit == m_unitBases.end() ? "U" : unit->second;
    const double real = counts.held.in(base);
    const double available = real - counts.ordered.in(base);
    const double inOrder = counts.awaited.in(base);
    product["stockReal"] = roundQuantity(real);
    product["stockAvailable"] = roundQuantity(available);
    product["stockInOrder"] = roundQuantity(inOrder);
    product["stockForward"] = roundQuantity(available + inOrder);
    product["lotOpened"] = counts.openLots;
}

} // namespace zavo::server
