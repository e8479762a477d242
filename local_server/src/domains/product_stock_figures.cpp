#include "domains/product_stock_figures.h"

#include "domains/arrivals_records.h"
#include "domains/document_json.h"
#include "domains/sales_records.h"
#include "domains/stock_records.h"
#include "json_values.h"
#include "server_state.h"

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

// The headers of a collection by id, read once.
std::map<long long, json> headersById(ServerState &state, const char *collection)
{
    std::map<long long, json> headers;
    for (auto &header : stock::allRecords(state, collection)) {
        const long long id = integerOr(header["id"]);
        headers[id] = std::move(header);
    }
    return headers;
}

bool isOpenOrder(const json &header)
{
    const std::string status = textOr(header.value("status", json()));
    return textOr(header.value("type", json()), "ORDER") == "ORDER" && (status == "O" || status == "P");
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
{
    for (const auto &unit : stock::allRecords(state, "Unit"))
        m_unitBases[integerOr(unit["id"])] = textOr(unit.value("baseUnit", json()), "U");
    countStockRows(state);
    countSaleLines(state);
    countArrivalLines(state);
}

void ProductStockFigures::countStockRows(ServerState &state)
{
    std::map<long long, std::set<long long>> openLots;
    for (const auto &row : stock::allRecords(state, stock::kStocks)) {
        const auto product = productOf(row);
        if (!product)
            continue;
        Counts &counts = m_products[*product];
        counts.held.add(row, "total", 1);
        // A lot is open while one of its active rows still holds something.
        const auto lot = integerValue(row.value("lotId", json()));
        Measures left;
        left.add(row, "total", 1);
        const bool holds = left.box != 0 || left.unit != 0 || left.weight != 0 || left.volume != 0;
        if (lot && holds && textOr(row.value("state", json()), "1") == "1")
            openLots[*product].insert(*lot);
    }
    for (const auto &[product, lots] : openLots)
        m_products[product].openLots = static_cast<long long>(lots.size());
}

// What a sale delivered or took back is in the stock rows it moved, with or
// without its lot; an ordered line of an open order is still to deliver.
void ProductStockFigures::countSaleLines(ServerState &state)
{
    const std::map<long long, json> headers = headersById(state, sales::kHeaders);
    for (const auto &line : stock::allRecords(state, sales::kLines)) {
        const auto product = productOf(line);
        const auto header = headers.find(integerOr(line.value("headerId", json())));
        if (!product || header == headers.end())
            continue;
        if (textOr(line.value("status", json())) == "N" && isOpenOrder(header->second))
            m_products[*product].ordered.add(line, "", 1);
    }
}

// A supplier order line waits for its goods until a receipt is recorded on it.
void ProductStockFigures::countArrivalLines(ServerState &state)
{
    const std::map<long long, json> headers = headersById(state, arrivals::kHeaders);
    for (const auto &line : stock::allRecords(state, arrivals::kLines)) {
        const auto product = productOf(line);
        const auto header = headers.find(integerOr(line.value("headerId", json())));
        if (!product || header == headers.end() || !isOpenOrder(header->second))
            continue;
        if (textOr(line.value("lineType", json()), "P") != "P" || !line.value("receipt", json()).is_null())
            continue;
        m_products[*product].awaited.add(line, "", 1);
    }
}

void ProductStockFigures::fill(json &product) const
{
    const auto found = m_products.find(integerOr(product.value("id", json())));
    const Counts counts = found == m_products.end() ? Counts{} : found->second;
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
