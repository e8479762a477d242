#pragma once

// A product's average prices are kept per its buying unit; sales lines,
// margins and tariffs work per its selling unit, or per its weight when it is
// bought by weight (its lines are billed by it). These give the three
// average prices per that unit, through the product's packaging.
#include <QString>

namespace zavo {

struct Lot;
struct Product;

// A price per the product's buying unit, per its selling unit; unchanged
// when the product does not say both units or its packaging cannot relate them.
double pricePerSellUnit(const Product &product, double perBuyUnit);

struct ProductSellUnitCosts
{
    double weightedAveragePurchasePrice = 0;
    double weightedAverageStockPrice = 0;
    double weightedAverageCostPrice = 0;
};

ProductSellUnitCosts sellUnitCostsOf(const Product &product);

// A lot's price, received per its product's buying unit, per the selling
// unit, by the product snapshot the lot carries.
double lotPricePerSellUnit(const Lot &lot, double perBuyUnit);

} // namespace zavo
