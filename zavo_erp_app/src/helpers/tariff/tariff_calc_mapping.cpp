/*
 * Flattens products, tariffs, customers, lots and conditional prices into the plain structures the
 * price engine reads. Optional nested records are opened here, and what they would have filled
 * keeps the target's defaults when they are absent. The two tariff mappings share one copy of the
 * header fields and differ in the lines they attach. Nothing is priced or filtered by validity at
 * this stage.
 */
#include "helpers/tariff/tariff_calc_mapping.h"

#include "models/customer/customer.h"
#include "models/product/product.h"
#include "models/product/product_units.h"
#include "models/stock/lot.h"
#include "models/tariff/tariff.h"
#include "models/tariff/tariff_conditional_price.h"
#include "models/tariff/tariff_product.h"

namespace zavo {

TariffCalcProduct toTariffCalc(const Product &product)
{
    TariffCalcProduct out;
    out.id = product.id;
    // Without a base tariff both prices keep the defaults of TariffCalcProduct; the costs below
    // are filled either way.
    if (product.tariffBase) {
        out.basePrice = product.tariffBase->tariff;
        out.forecastPrice = product.tariffBase->tariffForecast;
    }
    out.priceDecimal = product.priceDecimal;
    // A price computed from a cost is per the selling unit, so is the cost.
    const ProductSellUnitCosts costs = sellUnitCostsOf(product);
    out.weightedAveragePurchasePrice = costs.weightedAveragePurchasePrice;
    out.weightedAverageStockPrice = costs.weightedAverageStockPrice;
    out.weightedAverageCostPrice = costs.weightedAverageCostPrice;
    out.categoryId = product.categoryId;
    out.familyId = product.familyId;
    out.subFamilyId = product.subFamilyId;
    out.tariffSegmentId = product.tariffSegmentId;
    if (product.defaultSellUnit)
        out.sellUnitBase = product.defaultSellUnit->baseUnit;
    return out;
}

namespace {

// The tariff's own fields, with the line list left empty for the caller to fill. Both tariff
// mappings start here, so a new header field has to be copied in one place.
TariffCalcTariff withoutLines(const Tariff &tariff)
{
    TariffCalcTariff out;
    out.type = tariff.type;
    out.reference = tariff.reference;
    out.coefficient = tariff.coefficient;
    // An absent transport or brokerage value counts as 0.
    out.transportValue = tariff.transportValue.value_or(0);
    out.brokerageValue = tariff.brokerageValue.value_or(0);
    out.unitBase = tariff.unitBase;
    out.code = tariff.code;
    out.name = tariff.name;
    return out;
}

} // namespace

TariffCalcTariff toTariffCalc(const Tariff &tariff, const TariffProduct *line)
{
    TariffCalcTariff out = withoutLines(tariff);
    // The given line wins even when the tariff carries its own list, and it is not checked against
    // the tariff or a product. For a tariff with lines for products 7, 8 and 9, passing the line
    // of 8 gives one line, and passing null gives three.
    if (line) {
        out.tariffProducts = {toTariffCalc(*line)};
    } else if (tariff.productTariffs) {
        out.tariffProducts.reserve(tariff.productTariffs->size());
        for (const TariffProduct &each : *tariff.productTariffs)
            out.tariffProducts.append(toTariffCalc(each));
    }
    return out;
}

TariffCalcTariff toTariffCalcFor(const Tariff &tariff, qint64 productId)
{
    TariffCalcTariff out = withoutLines(tariff);
    if (tariff.productTariffs)
        for (const TariffProduct &line : *tariff.productTariffs)
            if (line.productId == productId) {
                out.tariffProducts = {toTariffCalc(line)};
                // The assignment above replaces the whole list, so without this stop a second line
                // for the same product would take the place of the first.
                break;
            }
    return out;
}

TariffCalcTariffProduct toTariffCalc(const TariffProduct &line)
{
    // The values are given by position, so their order must follow the fields of
    // TariffCalcTariffProduct.
    return TariffCalcTariffProduct{line.productId,
                                   line.specificType,
                                   line.fixedTariff,
                                   line.specificCoefficient,
                                   line.addedAmount};
}

TariffCalcCustomer toTariffCalc(const Customer &customer)
{
    return TariffCalcCustomer{customer.id,
                              customer.groupId,
                              customer.familyId,
                              customer.subFamilyId,
                              customer.tariffSegmentId};
}

// Picks one of two lot prices by `customerIncluded`, then has lotPricePerSellUnit bring it to the
// selling unit, so that the engine gets a single price with the tax choice already made.
TariffCalcLot toTariffCalc(const Lot &lot, bool customerIncluded)
{
    TariffCalcLot out;
    out.productId = lot.productId;
    // The lot's priceExcludingVat is never the basis.
    out.price = lotPricePerSellUnit(lot,
                                    customerIncluded ? lot.priceExcludingVatIncludingTax
                                                     : lot.priceExcludingVatAndTax);
    // The selling unit and the classification ids come from the extension alone; a lot without one
    // still carries its product and price.
    if (lot.lotExtension) {
        out.sellUnitBase = lot.lotExtension->defaultSellUnitBase;
        out.categoryId = lot.lotExtension->categoryId;
        out.familyId = lot.lotExtension->familyId;
        out.subFamilyId = lot.lotExtension->subFamilyId;
        out.tariffSegmentId = lot.lotExtension->tariffSegmentId;
    }
    return out;
}

TariffCalcCondition toTariffCalc(const TariffConditionalPrice &c)
{
    TariffCalcCondition out;
    out.id = c.id;
    out.code = c.code;
    out.name = c.name;
    out.type = c.type;
    out.priceType = c.priceType;
    out.priority = c.priority;
    out.customerApplicationType = c.customerApplicationType;
    // Carried so that an excluding condition skips the customers it excludes
    // instead of applying to exactly them.
    out.customerApplicationExcluding = c.customerApplicationExcluding;
    // The customer ids are copied whatever the application type says, and so are the product ids
    // below; choosing the one that counts is not done here.
    out.customerId = c.customerId;
    out.customerGroupId = c.customerGroupId;
    out.customerFamilyId = c.customerFamilyId;
    out.customerSubFamilyId = c.customerSubFamilyId;
    out.customerTariffSegmentId = c.customerTariffSegmentId;
    out.productApplicationType = c.productApplicationType;
    out.productApplicationExcluding = c.productApplicationExcluding;
    out.productId = c.productId;
    out.productCategoryId = c.productCategoryId;
    out.productFamilyId = c.productFamilyId;
    out.productSubFamilyId = c.productSubFamilyId;
    out.productTariffSegmentId = c.productTariffSegmentId;
    // All four amounts are carried side by side; priceType, copied above, tells them apart.
    out.fixedPrice = c.fixedPrice;
    out.coefficient = c.coefficient;
    out.discountPercent = c.discountPercent;
    out.discountAmount = c.discountAmount;
    // The dates are copied without being tested, so a condition outside its period is mapped like
    // the others.
    out.validFrom = c.validFrom;
    out.validTo = c.validTo;
    return out;
}

} // namespace zavo
