#pragma once

// The records the tariff benches price a sale line with: a product sold by
// the kilo, a tariff of 50 lines, 10 conditional prices of every kind and the
// customer they name.
#include "models/customer/customer.h"
#include "models/product/product.h"
#include "models/tariff/tariff.h"
#include "models/tariff/tariff_conditional_price.h"

namespace zavo::bench {

inline Product pricedProduct(qint64 id)
{
    Product p;
    p.id = id;
    p.code = QStringLiteral("P%1").arg(id);
    p.categoryId = 65;
    p.familyId = 56 + id % 3;
    p.subFamilyId = 60;
    p.tariffSegmentId = 75 + id % 2;
    p.priceDecimal = 2;
    p.weightedAveragePurchasePrice = 10.728;
    p.weightedAverageStockPrice = 10.877;
    p.weightedAverageCostPrice = 11.622;
    p.tariffBase = TariffBase{id, std::nullopt, std::nullopt, id, 14.9 + double(id) / 10, 15.35};
    Unit kilo;
    kilo.code = QStringLiteral("KG");
    kilo.baseUnit = QStringLiteral("W");
    p.defaultSellUnit = kilo;
    return p;
}

inline Tariff pricedTariff()
{
    Tariff t;
    t.id = 88;
    t.code = QStringLiteral("BASE");
    t.type = QStringLiteral("COEF");
    t.reference = QStringLiteral("DYNAMIC");
    t.coefficient = 1.35;
    t.transportValue = 0.15;
    t.brokerageValue = 0.05;
    t.unitBase = QStringLiteral("W");
    QList<TariffProduct> lines;
    const char *kinds[] = {"FIX", "COEF", "AMOUNT", nullptr};
    for (qint64 i = 1; i <= 50; ++i) {
        TariffProduct line;
        line.id = i;
        line.tariffId = 88;
        line.productId = i;
        if (const char *kind = kinds[i % 4])
            line.specificType = QString::fromLatin1(kind);
        line.fixedTariff = 15.5 + double(i) / 100;
        line.specificCoefficient = 1.05;
        line.addedAmount = 1.5;
        lines.append(line);
    }
    t.productTariffs = lines;
    return t;
}

inline QList<TariffConditionalPrice> pricedConditions()
{
    QList<TariffConditionalPrice> out;
    const char *customerTypes[]
        = {"ALL", "CUSTOMER_GROUP", "CUSTOMER", "CUSTOMER_TARIFF_SEGMENT", "CUSTOMER_FAMILY"};
    const char *productTypes[]
        = {"ALL", "PRODUCT_FAMILY", "PRODUCT", "PRODUCT_CATEGORY", "PRODUCT_TARIFF_SEGMENT"};
    const char *priceTypes[] = {"DISCOUNT_PERCENT", "COEFFICIENT", "DISCOUNT_AMOUNT", "FIX"};
    for (int i = 0; i < 10; ++i) {
        TariffConditionalPrice c;
        c.id = i + 1;
        c.code = QStringLiteral("PC%1").arg(i + 1);
        c.type = i % 3 == 0 ? QStringLiteral("BASE") : QStringLiteral("ADDITIONAL");
        if (i % 4 != 3)
            c.priority = i % 3;
        c.customerApplicationType = QString::fromLatin1(customerTypes[i % 5]);
        c.customerId = 5;
        c.customerGroupId = 15;
        c.customerFamilyId = 17;
        c.customerTariffSegmentId = 26;
        c.productApplicationType = QString::fromLatin1(productTypes[(i + 1) % 5]);
        c.productApplicationExcluding = i == 7;
        c.productId = 40;
        c.productFamilyId = 57;
        c.productCategoryId = 65;
        c.productTariffSegmentId = 75;
        c.priceType = QString::fromLatin1(priceTypes[i % 4]);
        c.discountPercent = 2.5;
        c.coefficient = 0.97;
        c.discountAmount = 0.1;
        c.fixedPrice = 14.2;
        c.validFrom = ZavoDateTime::local(2026, 1, 1);
        if (i == 9)
            c.validTo = ZavoDateTime::local(2026, 12, 31, 23, 59);
        out.append(c);
    }
    return out;
}

inline Customer pricedCustomer()
{
    Customer customer;
    customer.id = 5;
    customer.groupId = 15;
    customer.familyId = 17;
    customer.tariffSegmentId = 26;
    return customer;
}

} // namespace zavo::bench
