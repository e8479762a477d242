/*
 * Supplies a complete default input for a price calculation and runs it through
 * ZavoTariffHelper::computeTariff. Each row of the table gets a fresh Inputs, changes what its
 * rule needs in its set-up function and lists the expected prices. The builders return new values,
 * so one row's change cannot reach another. The calculation time is always kNow, which keeps
 * results independent of the day the tests run.
 */
#pragma once

// The inputs of the tariff price engine's reference table and the builders
// its rows use. The rows are in tariff_engine_tariff_cases.cpp (the tariff's
// own price: coefficients, fixed prices, fees, the dynamic reference, lots)
// and tariff_engine_condition_cases.cpp (conditional prices, their targets,
// validity and the rounding of the final price); tariff_engine_test.cpp runs
// them.
#include "helpers/tariff/zavo_tariff_helper.h"

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace zavo::tariff_engine_test {

inline const ZavoDateTime kNow = ZavoDateTime::local(2026, 3, 15, 10, 30);

// The four prices all differ, so a result shows which one the calculation started from.
inline TariffCalcProduct product()
{
    TariffCalcProduct p;
    p.id = 1;
    p.basePrice = 10.0;
    p.priceDecimal = 2;
    p.weightedAveragePurchasePrice = 6.5;
    p.weightedAverageStockPrice = 7.25;
    p.weightedAverageCostPrice = 8.125;
    p.categoryId = 100;
    p.familyId = 200;
    p.subFamilyId = 300;
    p.tariffSegmentId = 400;
    p.sellUnitBase = QStringLiteral("W");
    return p;
}

// Pass nullopt to get a tariff without a coefficient.
inline TariffCalcTariff coefTariff(std::optional<double> coefficient,
                                   const char *reference = "BASE")
{
    TariffCalcTariff t;
    t.type = QStringLiteral("COEF");
    t.reference = QString::fromLatin1(reference);
    t.coefficient = coefficient;
    t.unitBase = QStringLiteral("U"); // differs from the product's: no fees
    t.code = QStringLiteral("T1");
    return t;
}

// Holds no price; a row adds one, for instance through setLine.
inline TariffCalcTariff fixTariff()
{
    TariffCalcTariff t;
    t.type = QStringLiteral("FIX");
    t.unitBase = QStringLiteral("U");
    t.code = QStringLiteral("T2");
    return t;
}

// A null specificType leaves the field unset. The default productId matches product(); another id
// makes a line for a different product.
inline TariffCalcTariffProduct line(const char *specificType, qint64 productId = 1)
{
    TariffCalcTariffProduct l;
    l.productId = productId;
    if (specificType)
        l.specificType = QString::fromLatin1(specificType);
    return l;
}

// Filled by position, so it depends on the order of the struct's fields. Inputs repeats the same
// five numbers: keep them in step.
inline TariffCalcCustomer customer()
{
    return TariffCalcCustomer{5, 51, 52, 53, 54};
}

inline TariffCalcLot lot()
{
    TariffCalcLot l;
    l.productId = 1;
    l.price = 4.4;
    l.sellUnitBase = QStringLiteral("W");
    l.categoryId = 100;
    l.familyId = 900; // the lot's own copy differs from the product record
    l.subFamilyId = 300;
    l.tariffSegmentId = 400;
    return l;
}

// priceType picks the one field that receives value: condition(7, "BASE", "FIX", 9.5) gets the
// code C7 and a fixedPrice of 9.5. With any other word than the four below, value is dropped. Both
// application types start as ALL until a row narrows them.
inline TariffCalcCondition condition(qint64 id,
                                     const char *type,
                                     const char *priceType,
                                     double value)
{
    TariffCalcCondition c;
    c.id = id;
    c.code = QStringLiteral("C%1").arg(id);
    c.type = QString::fromLatin1(type);
    c.priceType = QString::fromLatin1(priceType);
    c.customerApplicationType = QStringLiteral("ALL");
    c.productApplicationType = QStringLiteral("ALL");
    const QString p = c.priceType;
    if (p == QLatin1String("FIX"))
        c.fixedPrice = value;
    else if (p == QLatin1String("COEFFICIENT"))
        c.coefficient = value;
    else if (p == QLatin1String("DISCOUNT_PERCENT"))
        c.discountPercent = value;
    else if (p == QLatin1String("DISCOUNT_AMOUNT"))
        c.discountAmount = value;
    return c;
}

inline TariffCalcCondition base(qint64 id, const char *priceType, double value)
{
    return condition(id, "BASE", priceType, value);
}
inline TariffCalcCondition additional(qint64 id,
                               const char *priceType,
                               double value,
                               std::optional<int> priority = {})
{
    TariffCalcCondition c = condition(id, "ADDITIONAL", priceType, value);
    c.priority = priority;
    return c;
}

struct Inputs
{
    QList<TariffCalcCondition> conditions;
    std::optional<TariffCalcCustomer> customer = TariffCalcCustomer{5, 51, 52, 53, 54};
    std::optional<TariffCalcLot> lot;
    std::optional<QString> marginCostBase;
    // The qualified name is needed because the member product hides the function of that name.
    TariffCalcProduct product = tariff_engine_test::product();
    std::optional<TariffCalcTariff> tariff = coefTariff(1.2);
};

struct EngineCase
{
    const char *rule;
    std::function<void(Inputs &)> setUp;
    double gross;
    double afterBase;
    double final;
    // The defaults from here on let a row that expects no condition end after its three prices.
    std::optional<qint64> baseId = {};
    std::vector<qint64> stepIds = {};
    std::vector<double> stepPrices = {};
};

// GoogleTest finds this by argument-dependent lookup and prints the rule instead of the object's
// bytes.
inline void PrintTo(const EngineCase &c, std::ostream *os)
{
    *os << c.rule;
}

inline ComputedTariff run(const Inputs &in)
{
    return ZavoTariffHelper::computeTariff(in.conditions,
                                           in.customer,
                                           in.lot,
                                           in.marginCostBase,
                                           in.product,
                                           in.tariff,
                                           kNow);
}

// Shorthands for the set-up lambdas.
inline void setLine(Inputs &in, TariffCalcTariffProduct l)
{
    // Replaces the whole list, so a second call discards the first line. The tariff must be set.
    in.tariff->tariffProducts = {l};
}
inline void sameUnits(Inputs &in, double transport = 0.5, double brokerage = 0.25)
{
    // Matches the "W" of product(), undoing the builders' "U" that keeps fees out.
    in.tariff->unitBase = QStringLiteral("W");
    in.tariff->transportValue = transport;
    in.tariff->brokerageValue = brokerage;
}

// The rows of the table, in their order.
std::vector<EngineCase> tariffCases();
std::vector<EngineCase> conditionCases();

} // namespace zavo::tariff_engine_test
