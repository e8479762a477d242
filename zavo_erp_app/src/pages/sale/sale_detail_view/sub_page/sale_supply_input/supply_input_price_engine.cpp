/*
 * Prices a sale line either from a purchase price and a margin or from a sale price typed
 * directly, as purchaseMode says. The take methods parse field texts into the line or the engine,
 * computedTexts() derives the displayed figures without changing either, and persistedPrices()
 * gives the pair to store. The margin is a percentage of the sale price, not a markup on the
 * purchase price. computedTexts() and persistedPrices() each hold that formula, so a change to one
 * must be made in the other to keep the screen and the saved line in step.
 */
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/supply_input_price_engine.h"

#include "models/customer/customer.h"
#include "models/product/product.h"
#include "models/product/product_quantity_helper.h"
#include "models/sale/sale_detail.h"

#include <cmath>

namespace zavo {

using namespace supply_input_numbers;

namespace {

// The line's own quantity in its sell unit; none for another base.
std::optional<double> supplySellQuantity(const SaleDetail &line)
{
    if (!line.detailExtension)
        return std::nullopt;
    const QString &base = line.detailExtension->defaultSellUnitBase;
    if (base == u"B")
        return line.box;
    if (base == u"U")
        return line.unit;
    if (base == u"W")
        return line.weight;
    if (base == u"V")
        return line.volume;
    return std::nullopt;
}

// How much of `to` one `from` holds, by the packaging; none when unknown.
std::optional<double> supplyPackagingAmount(const SaleDetailExtension &extension,
                                            const QString &from,
                                            const QString &to)
{
    // Only a box or a unit can be expanded here; a weight or volume as `from` gives none, which is
    // why buyUnitsPerSellUnit() tries the pair in both directions.
    QuantityResult one;
    if (from == u"B")
        one = ProductQuantityHelper::onBoxChanged(1.0, 6, extension.unitPerBox, 6, extension.weightPerBox);
    else if (from == u"U")
        one = ProductQuantityHelper::onUnitChanged(1.0, 6, extension.weightPerUnit);
    else
        return std::nullopt;
    if (to == u"U")
        return one.unit;
    if (to == u"W")
        return one.weight;
    return std::nullopt;
}

} // namespace

double SupplyInputPriceEngine::taxFactor() const
{
    if (!supplierVatRate || !std::isfinite(*supplierVatRate))
        return 1.0;
    const double factor = *supplierVatRate / 100.0 + 1.0;
    // A rate of 20 gives 1.2. A rate of -100 would give 0, and safeDivide() would then turn the
    // price into 0, so 1 is used instead.
    return factor == 0 ? 1.0 : factor;
}

double SupplyInputPriceEngine::roundPrice(double value) const
{
    return roundTo(formatters.priceFormatter.decimals(), value);
}

double SupplyInputPriceEngine::roundLegal(double value) const
{
    return roundTo(formatters.amountFormatter.decimals(), value);
}

QMap<QString, QString> SupplyInputPriceEngine::computedTexts(const SaleDetail *line) const
{
    QMap<QString, QString> texts;
    if (!line)
        return texts;
    const double entered = orZero(purchaseMode ? line->purchasePrice : line->priceEntry);
    const double discount = orZero(line->discount);
    const double quantity = orZero(supplySellQuantity(*line));
    double unit = entered;
    double buyExcludingTax = 0;
    if (purchaseMode) {
        const double m = orZero(margin);
        // An entry of 12 with tax at 20 % becomes 10 before tax; a margin of 20 then gives 10 / 80
        // * 100 = 12.5. A margin of 100 leaves a zero divisor, so the sale price is 0.
        if (buyPriceTaxIncluded && supplierVatRate) {
            buyExcludingTax = roundPrice(safeDivide(entered, taxFactor()));
            unit = roundPrice(safeDivide(buyExcludingTax, 100 - m) * 100);
        } else {
            buyExcludingTax = entered;
            unit = safeDivide(entered, 100 - m) * 100;
        }
    }
    // The discount is a percentage: 12.5 less 10 % is 11.25. Net is rounded before it is
    // multiplied, so the total agrees with the net price on screen.
    const double net = roundPrice(unit - discount / 100 * unit);
    const auto &price = formatters.priceFormatter;
    const auto &amount = formatters.amountFormatter;
    texts.insert(QStringLiteral("saleUnitPrice"), toSafeString(unit, price));
    texts.insert(QStringLiteral("netPrice"), toSafeString(net, price));
    texts.insert(QStringLiteral("totalPrice"), toSafeString(safeAmountRounding(quantity * net), amount));
    texts.insert(QStringLiteral("vatRate"), toSafeString(saleVatRate, amount));
    // Without a purchase price in play the buying figures are blank rather than 0, but their keys
    // stay in the map.
    texts.insert(QStringLiteral("buyPriceExcludingTax"),
                 purchaseMode ? toSafeString(buyExcludingTax, price) : QString());
    texts.insert(QStringLiteral("buyTotal"),
                 purchaseMode ? toSafeString(safeAmountRounding(quantity * buyExcludingTax), amount)
                              : QString());
    // Taken after the discount: with a net price of 11.25 and a purchase price of 10 it is 1.25,
    // not the 2.5 of the undiscounted price.
    texts.insert(QStringLiteral("marginAmount"),
                 purchaseMode ? toSafeString(net - buyExcludingTax, price) : QString());
    return texts;
}

void SupplyInputPriceEngine::initPrices(const SaleDetail &line)
{
    // A line without a purchase price was priced by its sale price, so it reopens in that mode.
    // The other path leaves purchaseMode as it was.
    if (!line.purchasePrice) {
        purchaseMode = false;
        return;
    }
    const double pe = orZero(line.priceEntry);
    // Reverses the sale price formula: 12.5 and 10 give 2.5 / 12.5 * 100 = 20. A sale price of 0
    // gives a margin of 0.
    margin = roundLegal(safeDivide(pe - *line.purchasePrice, pe) * 100);
}

SupplyInputPersistedPrices SupplyInputPriceEngine::persistedPrices(const SaleDetail &line) const
{
    const double pe = orZero(line.priceEntry);
    double pp = orZero(line.purchasePrice);
    // The missing purchase price is also what initPrices() tests to choose the mode when it reads
    // a line.
    if (!purchaseMode)
        return {pe, std::nullopt};
    // The purchase price is returned before tax, and the sale price is computed from that rounded
    // value, as on screen.
    if (buyPriceTaxIncluded && supplierVatRate)
        pp = roundPrice(safeDivide(pp, taxFactor()));
    return {roundPrice(safeDivide(pp, 100 - orZero(margin)) * 100), pp};
}

void SupplyInputPriceEngine::takeUnitPrice(SaleDetail &line, const QString &text) const
{
    // Text that yields no number counts as 0. Only the price of the current mode is written; the
    // other keeps its value.
    const double value = formatters.priceFormatter.formatToDouble(text, false).value_or(0);
    if (purchaseMode)
        line.purchasePrice = value;
    else
        line.priceEntry = value;
}

void SupplyInputPriceEngine::takeMargin(const QString &text)
{
    // The amount formatter takes negatives, so a sale below cost can be entered: -25 on a purchase
    // price of 10 gives 10 / 125 * 100 = 8.
    margin = formatters.amountFormatter.formatToDouble(text, false).value_or(0);
}

void SupplyInputPriceEngine::takeDiscount(SaleDetail &line, const QString &text) const
{
    line.discount = formatters.priceFormatter.formatToDouble(text, false).value_or(0);
}

void SupplyInputPriceEngine::changeMode(SaleDetail &line, bool purchase)
{
    purchaseMode = purchase;
    // The tax-included flag concerns purchase prices only. The line's purchase price is kept, so
    // switching back finds it again; persistedPrices() leaves it out meanwhile.
    if (!purchase)
        buyPriceTaxIncluded = false;
    else if (!line.purchasePrice)
        line.purchasePrice = 0.0;
}

QString SupplyInputPriceEngine::unitPriceText(const SaleDetail &line) const
{
    return toSafeString(purchaseMode ? line.purchasePrice : line.priceEntry, formatters.priceFormatter);
}

double SupplyInputPriceEngine::defaultMargin(const std::optional<Customer> &customer,
                                             std::optional<double> baseMargin)
{
    // Only the first matching model and its first matching attribute count. If that attribute has
    // no decimal value, both loops end and the base margin applies, or 0 without one. A customer
    // margin of 0 is a value and wins over the base.
    if (customer && customer->customerAttributeModels) {
        for (const CustomerAttributeModel &model : *customer->customerAttributeModels) {
            if (model.code != QLatin1String(kMarginModel))
                continue;
            if (model.customerAttributes)
                for (const CustomerAttribute &attribute : *model.customerAttributes)
                    if (attribute.code == QLatin1String(kMarginAttribute)) {
                        if (attribute.customerAttributeValue
                            && attribute.customerAttributeValue->valueDecimal)
                            return *attribute.customerAttributeValue->valueDecimal;
                        break;
                    }
            break;
        }
    }
    return orZero(baseMargin);
}

std::optional<double> SupplyInputPriceEngine::buyUnitsPerSellUnit(const SaleDetail &line)
{
    if (!line.detailExtension)
        return std::nullopt;
    const SaleDetailExtension &extension = *line.detailExtension;
    const QString &buy = extension.defaultBuyUnitBase;
    const QString &sell = extension.defaultSellUnitBase;
    if (buy.isEmpty() || sell.isEmpty() || buy == sell)
        return 1.0;
    // With 6 units per box, buying by box and selling by unit gives 1 / 6; buying by unit and
    // selling by box fails here and gets 6 from the next test. The check above 0 keeps an empty
    // packaging size from being used as a divisor.
    if (const auto inSell = supplyPackagingAmount(extension, buy, sell); inSell && *inSell > 0)
        return 1.0 / *inSell;
    if (const auto inBuy = supplyPackagingAmount(extension, sell, buy); inBuy && *inBuy > 0)
        return *inBuy;
    return std::nullopt;
}

double SupplyInputPriceEngine::referencePurchasePrice(const SaleDetail &line)
{
    if (!line.product)
        return 0.0;
    const Product &product = *line.product;
    const auto supplierId = line.detailExtension ? line.detailExtension->supplierId : std::nullopt;
    if (supplierId && product.productSupplierReferences) {
        for (const ProductSupplierReference &reference : *product.productSupplierReferences)
            if (reference.supplierId == *supplierId) {
                // Brings the supplier's tariff to the sell unit: 12 per box of 6 units gives 2 per
                // unit. When the packaging cannot link the two units, the tariff is returned
                // unconverted.
                const auto perSell = buyUnitsPerSellUnit(line);
                return perSell ? reference.buyTariff * *perSell : reference.buyTariff;
            }
    }
    // Reached without a supplier or without a reference for it; this tariff is used as it stands,
    // with no unit conversion.
    if (product.tariffBase)
        return orZero(product.tariffBase->tariff);
    return 0.0;
}

} // namespace zavo
