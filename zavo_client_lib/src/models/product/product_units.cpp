#include "models/product/product_units.h"

#include "models/product/product.h"
#include "models/stock/lot.h"

#include <zavo_shared/packaging.h>

namespace zavo {

namespace {

double converted(double price,
                 const QString &fromBase,
                 const QString &toBase,
                 const shared::packaging::Packaging &packaging)
{
    const QByteArray from = fromBase.toLatin1();
    const QByteArray to = toBase.toLatin1();
    return shared::packaging::convertPrice(price,
                                           std::string_view(from.constData(), from.size()),
                                           std::string_view(to.constData(), to.size()),
                                           packaging);
}

} // namespace

double pricePerSellUnit(const Product &product, double perBuyUnit)
{
    if (!product.defaultBuyUnit || !product.defaultSellUnit)
        return perBuyUnit;
    return converted(perBuyUnit,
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
    const auto &product = *lot.lotExtension;
    return converted(perBuyUnit,
                     product.defaultBuyUnitBase,
                     product.defaultSellUnitBase,
                     {product.unitPerBox.value_or(0.0),
                      product.weightPerBox.value_or(0.0),
                      product.weightPerUnit.value_or(0.0)});
}

ProductSellUnitCosts sellUnitCostsOf(const Product &product)
{
    return {pricePerSellUnit(product, product.weightedAveragePurchasePrice),
            pricePerSellUnit(product, product.weightedAverageStockPrice),
            pricePerSellUnit(product, product.weightedAverageCostPrice)};
}

} // namespace zavo
