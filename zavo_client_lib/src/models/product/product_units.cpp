/*
 * Converts prices per buying unit into prices per billed unit. The product and lot entry points
 * return the price untouched when their unit data is absent; otherwise both pass two base units
 * and three packaging figures to one helper, which leaves the arithmetic to the shared packaging
 * code.
 */
#include "models/product/product_units.h"

#include "models/product/product.h"
#include "models/stock/lot.h"

#include <zavo_shared/packaging.h>

namespace zavo {

namespace {

// A price per one `buyBase` expressed per the unit a sale line bills.
double perBilledUnit(double price,
                     const QString &buyBase,
                     const QString &sellBase,
                     const shared::packaging::Packaging &packaging)
{
    // These arrays own the bytes the string views point into, so they must stay named locals until
    // convertPrice returns.
    const QByteArray buy = buyBase.toLatin1();
    const QByteArray sell = sellBase.toLatin1();
    const std::string_view from(buy.constData(), buy.size());
    return shared::packaging::convertPrice(
        price,
        from,
        shared::packaging::billedBase(from, std::string_view(sell.constData(), sell.size())),
        packaging);
}

} // namespace

double pricePerSellUnit(const Product &product, double perBuyUnit)
{
    if (!product.defaultBuyUnit || !product.defaultSellUnit)
        return perBuyUnit;
    // The packaging goes by position: units per box, weight per box, weight per unit. All are
    // doubles, so a swap would still compile. An absent figure is passed as 0.
    return perBilledUnit(perBuyUnit,
                         product.defaultBuyUnit->baseUnit,
                         product.defaultSellUnit->baseUnit,
                         {product.unitPerBox.value_or(0.0),
                          product.weightPerBox.value_or(0.0),
                          product.weightPerUnit.value_or(0.0)});
}

double lotPricePerSellUnit(const Lot &lot, double perBuyUnit)
{
    if (!lot.lotExtension)
        return perBuyUnit;
    // Reads the units and packaging carried by the lot, not the current Product.
    const auto &product = *lot.lotExtension;
    return perBilledUnit(perBuyUnit,
                         product.defaultBuyUnitBase,
                         product.defaultSellUnitBase,
                         {product.unitPerBox.value_or(0.0),
                          product.weightPerBox.value_or(0.0),
                          product.weightPerUnit.value_or(0.0)});
}

ProductSellUnitCosts sellUnitCostsOf(const Product &product)
{
    // Positional again: purchase, stock, cost, as ProductSellUnitCosts declares them.
    return {pricePerSellUnit(product, product.weightedAveragePurchasePrice),
            pricePerSellUnit(product, product.weightedAverageStockPrice),
            pricePerSellUnit(product, product.weightedAverageCostPrice)};
}

} // namespace zavo
