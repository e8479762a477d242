// The reference table of the tariff price engine: inputs and prices worked out
// by hand from the pricing rules, one row per rule.
#include "helpers/tariff/zavo_tariff_helper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

using namespace zavo;

namespace {

const ZavoDateTime kNow = ZavoDateTime::local(2026, 3, 15, 10, 30);

TariffCalcProduct product()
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

TariffCalcTariff coefTariff(std::optional<double> coefficient, const char *reference = "BASE")
{
    TariffCalcTariff t;
    t.type = QStringLiteral("COEF");
    t.reference = QString::fromLatin1(reference);
    t.coefficient = coefficient;
    t.unitBase = QStringLiteral("U"); // differs from the product's: no fees
    t.code = QStringLiteral("T1");
    return t;
}

TariffCalcTariff fixTariff()
{
    TariffCalcTariff t;
    t.type = QStringLiteral("FIX");
    t.unitBase = QStringLiteral("U");
    t.code = QStringLiteral("T2");
    return t;
}

TariffCalcTariffProduct line(const char *specificType, qint64 productId = 1)
{
    TariffCalcTariffProduct l;
    l.productId = productId;
    if (specificType)
        l.specificType = QString::fromLatin1(specificType);
    return l;
}

TariffCalcCustomer customer()
{
    return TariffCalcCustomer{5, 51, 52, 53, 54};
}

TariffCalcLot lot()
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

TariffCalcCondition condition(qint64 id, const char *type, const char *priceType, double value)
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

TariffCalcCondition base(qint64 id, const char *priceType, double value)
{
    return condition(id, "BASE", priceType, value);
}
TariffCalcCondition additional(qint64 id,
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
    TariffCalcProduct product = ::product();
    std::optional<TariffCalcTariff> tariff = coefTariff(1.2);
};

struct EngineCase
{
    const char *rule;
    std::function<void(Inputs &)> setUp;
    double gross;
    double afterBase;
    double final;
    std::optional<qint64> baseId = {};
    std::vector<qint64> stepIds = {};
    std::vector<double> stepPrices = {};
};

void PrintTo(const EngineCase &c, std::ostream *os)
{
    *os << c.rule;
}

ComputedTariff run(const Inputs &in)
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
void setLine(Inputs &in, TariffCalcTariffProduct l)
{
    in.tariff->tariffProducts = {l};
}
void sameUnits(Inputs &in, double transport = 0.5, double brokerage = 0.25)
{
    in.tariff->unitBase = QStringLiteral("W");
    in.tariff->transportValue = transport;
    in.tariff->brokerageValue = brokerage;
}

const EngineCase kCases[] = {
    // Coefficient tariffs on the base price.
    {"coef tariff times the base price, units differ: no fees", [](Inputs &) {}, 12, 12, 12},
    {"coef tariff without coefficient: the base price",
     [](Inputs &in) { in.tariff = coefTariff(std::nullopt); },
     10,
     10,
     10},
    {"coef line with its own coefficient",
     [](Inputs &in) {
         auto l = line("COEF");
         l.specificCoefficient = 1.5;
         setLine(in, l);
     },
     15,
     15,
     15},
    {"coef line without coefficient falls back to the tariff's",
     [](Inputs &in) { setLine(in, line("COEF")); },
     12,
     12,
     12},
    {"coef line without any coefficient multiplies by exactly 1",
     [](Inputs &in) {
         in.tariff = coefTariff(std::nullopt);
         setLine(in, line("COEF"));
     },
     10,
     10,
     10},
    {"fix line under a coef tariff ignores the basis",
     [](Inputs &in) {
         auto l = line("FIX");
         l.fixedTariff = 8.8;
         setLine(in, l);
     },
     8.8,
     8.8,
     8.8},
    {"amount line adds to the basis, not multiplied",
     [](Inputs &in) {
         auto l = line("AMOUNT");
         l.addedAmount = 0.2;
         in.product.basePrice = 0.1;
         setLine(in, l);
     },
     0.3,
     0.3,
     0.3},
    {"line of an unknown specific type follows the tariff's rule",
     [](Inputs &in) {
         auto l = line("PERCENT");
         l.specificCoefficient = 3;
         setLine(in, l);
     },
     12,
     12,
     12},
    {"a line of another product is not the product's line",
     [](Inputs &in) {
         auto l = line("FIX", 2);
         l.fixedTariff = 1;
         setLine(in, l);
     },
     12,
     12,
     12},
    {"the first line of the product wins",
     [](Inputs &in) {
         auto first = line("FIX");
         first.fixedTariff = 3;
         auto second = line("FIX");
         second.fixedTariff = 4;
         in.tariff->tariffProducts = {line("FIX", 9), first, second};
     },
     3,
     3,
     3},
    {"products are exact: 1.1 x 3.3 is 3.63",
     [](Inputs &in) {
         in.tariff = coefTariff(1.1);
         in.product.basePrice = 3.3;
     },
     3.63,
     3.63,
     3.63},

    // Fixed tariffs.
    {"fix tariff without line: base price", [](Inputs &in) { in.tariff = fixTariff(); }, 10, 10, 10},
    {"fix tariff, no line, no base price: the fees alone",
     [](Inputs &in) {
         in.tariff = fixTariff();
         in.product.basePrice.reset();
         sameUnits(in);
     },
     0.75,
     0.75,
     0.75},
    {"fix tariff does not multiply a coef line",
     [](Inputs &in) {
         in.tariff = fixTariff();
         auto l = line("COEF");
         l.specificCoefficient = 2;
         setLine(in, l);
     },
     10,
     10,
     10},
    {"fix tariff adds the amount of any line that is not fixed",
     [](Inputs &in) {
         in.tariff = fixTariff();
         auto l = line(nullptr);
         l.addedAmount = 1.05;
         setLine(in, l);
     },
     11.05,
     11.05,
     11.05},
    {"fix line without fixed price: the fees alone",
     [](Inputs &in) {
         in.tariff = fixTariff();
         sameUnits(in);
         setLine(in, line("FIX"));
     },
     0.75,
     0.75,
     0.75},
    {"fix line under a fix tariff, plus fees",
     [](Inputs &in) {
         in.tariff = fixTariff();
         sameUnits(in);
         auto l = line("FIX");
         l.fixedTariff = 9.1;
         setLine(in, l);
     },
     9.85,
     9.85,
     9.85},

    // Fees.
    {"fees added when the sale unit base is the tariff's",
     [](Inputs &in) { sameUnits(in); },
     12.75,
     12.75,
     12.75},
    {"fees added when both unit bases are absent",
     [](Inputs &in) {
         sameUnits(in);
         in.tariff->unitBase.reset();
         in.product.sellUnitBase.reset();
     },
     12.75,
     12.75,
     12.75},
    {"no fees when only the product's unit base is absent",
     [](Inputs &in) {
         sameUnits(in);
         in.product.sellUnitBase.reset();
     },
     12,
     12,
     12},
    {"no fees when only the tariff's unit base is absent",
     [](Inputs &in) {
         sameUnits(in);
         in.tariff->unitBase.reset();
     },
     12,
     12,
     12},

    // Dynamic reference and the margin cost basis.
    {"dynamic with pmpa: weighted average purchase price",
     [](Inputs &in) {
         in.tariff = coefTariff(2, "DYNAMIC");
         in.marginCostBase = QStringLiteral("pmpa");
     },
     13,
     13,
     13},
    {"dynamic with pmps: weighted average stock price",
     [](Inputs &in) {
         in.tariff = coefTariff(2, "DYNAMIC");
         in.marginCostBase = QStringLiteral("pmps");
     },
     14.5,
     14.5,
     14.5},
    {"dynamic with prix_revient: weighted average cost price",
     [](Inputs &in) {
         in.tariff = coefTariff(2, "DYNAMIC");
         in.marginCostBase = QStringLiteral("prix_revient");
     },
     16.25,
     16.25,
     16.25},
    {"dynamic with tarif_base: the base price",
     [](Inputs &in) {
         in.tariff = coefTariff(2, "DYNAMIC");
         in.marginCostBase = QStringLiteral("tarif_base");
     },
     20,
     20,
     20},
    {"dynamic with tarif_base and no base price: basis 0",
     [](Inputs &in) {
         in.tariff = coefTariff(2, "DYNAMIC");
         in.marginCostBase = QStringLiteral("tarif_base");
         in.product.basePrice.reset();
     },
     0,
     0,
     0},
    {"dynamic with an unknown code: weighted average stock price",
     [](Inputs &in) {
         in.tariff = coefTariff(2, "DYNAMIC");
         in.marginCostBase = QStringLiteral("PMPA");
     },
     14.5,
     14.5,
     14.5},
    {"dynamic without a code: the base price",
     [](Inputs &in) { in.tariff = coefTariff(2, "DYNAMIC"); },
     20,
     20,
     20},
    {"an unknown reference behaves as dynamic",
     [](Inputs &in) {
         in.tariff = coefTariff(2, "OTHER");
         in.marginCostBase = QStringLiteral("pmpa");
     },
     13,
     13,
     13},
    {"base reference ignores the margin cost basis",
     [](Inputs &in) {
         in.tariff = coefTariff(2, "BASE");
         in.marginCostBase = QStringLiteral("pmpa");
     },
     20,
     20,
     20},
    {"an unknown tariff type follows the coefficient rules",
     [](Inputs &in) { in.tariff->type = QStringLiteral("fix"); },
     12,
     12,
     12},

    // Lots.
    {"lot mode: coefficient times the lot price",
     [](Inputs &in) {
         in.tariff = coefTariff(2, "DYNAMIC");
         in.marginCostBase = QStringLiteral("pmpa");
         in.lot = lot();
     },
     8.8,
     8.8,
     8.8},
    {"lot mode: fees by the lot's unit base",
     [](Inputs &in) {
         in.tariff = coefTariff(2, "DYNAMIC");
         sameUnits(in);
         in.product.sellUnitBase = QStringLiteral("B");
         in.lot = lot();
     },
     9.55,
     9.55,
     9.55},
    {"lot mode: amount line on the lot price",
     [](Inputs &in) {
         in.tariff = coefTariff(2, "DYNAMIC");
         auto l = line("AMOUNT");
         l.addedAmount = 1;
         setLine(in, l);
         in.lot = lot();
     },
     5.4,
     5.4,
     5.4},
    {"lot mode: fixed line",
     [](Inputs &in) {
         in.tariff = coefTariff(2, "DYNAMIC");
         auto l = line("FIX");
         l.fixedTariff = 7;
         setLine(in, l);
         in.lot = lot();
     },
     7,
     7,
     7},
    {"lot mode: a family condition matches through the lot's own family",
     [](Inputs &in) {
         in.tariff = coefTariff(2, "DYNAMIC");
         in.lot = lot();
         auto onLot = additional(1, "DISCOUNT_AMOUNT", 1);
         onLot.productApplicationType = QStringLiteral("PRODUCT_FAMILY");
         onLot.productFamilyId = 900;
         auto onProduct = additional(2, "DISCOUNT_AMOUNT", 2);
         onProduct.productApplicationType = QStringLiteral("PRODUCT_FAMILY");
         onProduct.productFamilyId = 200;
         in.conditions = {onLot, onProduct};
     },
     8.8,
     8.8,
     7.8,
     {},
     {1},
     {7.8}},
    {"a lot under a fix tariff is ignored, conditions matched on the product",
     [](Inputs &in) {
         in.tariff = fixTariff();
         in.lot = lot();
         auto onProduct = additional(2, "DISCOUNT_AMOUNT", 2);
         onProduct.productApplicationType = QStringLiteral("PRODUCT_FAMILY");
         onProduct.productFamilyId = 200;
         in.conditions = {onProduct};
     },
     10,
     10,
     8,
     {},
     {2},
     {8}},
    {"a lot under a coef tariff on the base price is ignored",
     [](Inputs &in) {
         in.lot = lot();
         auto onLot = additional(1, "DISCOUNT_AMOUNT", 1);
         onLot.productApplicationType = QStringLiteral("PRODUCT_FAMILY");
         onLot.productFamilyId = 900;
         in.conditions = {onLot};
     },
     12,
     12,
     12},
    {"lot mode without its product's data: no classification condition matches",
     [](Inputs &in) {
         in.tariff = coefTariff(2, "DYNAMIC");
         TariffCalcLot bare;
         bare.productId = 1;
         bare.price = 3;
         in.lot = bare;
         auto byCategory = additional(1, "DISCOUNT_AMOUNT", 1);
         byCategory.productApplicationType = QStringLiteral("PRODUCT_CATEGORY");
         byCategory.productCategoryId = 100;
         auto byProduct = additional(2, "DISCOUNT_AMOUNT", 2);
         byProduct.productApplicationType = QStringLiteral("PRODUCT");
         byProduct.productId = 1;
         in.conditions = {byCategory, byProduct};
     },
     6,
     6,
     4,
     {},
     {2},
     {4}},

    // BASE conditions.
    {"base fix 9.90 on 12, then 10 per cent off",
     [](Inputs &in) {
         in.conditions = {base(1, "FIX", 9.9), additional(2, "DISCOUNT_PERCENT", 10)};
     },
     12,
     9.9,
     8.91,
     1,
     {2},
     {8.91}},
    {"the lowest base price wins, whatever the order",
     [](Inputs &in) {
         in.conditions = {base(1, "DISCOUNT_PERCENT", 5),
                          base(2, "COEFFICIENT", 0.9),
                          base(3, "FIX", 11)};
     },
     12,
     10.8,
     10.8,
     2},
    {"two base conditions giving the same price: the first in the list",
     [](Inputs &in) {
         in.conditions = {base(4, "FIX", 11), base(3, "DISCOUNT_AMOUNT", 1)};
     },
     12,
     11,
     11,
     4},
    {"a base condition may raise the price when it is the only one",
     [](Inputs &in) { in.conditions = {base(1, "COEFFICIENT", 1.5)}; },
     12,
     18,
     18,
     1},

    // ADDITIONAL conditions.
    {"additional order: priority ascending, equal priorities by id, absent last",
     [](Inputs &in) {
         in.conditions = {additional(7, "DISCOUNT_AMOUNT", 1, 2),
                          additional(3, "DISCOUNT_AMOUNT", 1),
                          additional(9, "DISCOUNT_AMOUNT", 1, 1),
                          additional(4, "DISCOUNT_AMOUNT", 1, 2)};
     },
     12,
     12,
     8,
     {},
     {9, 4, 7, 3},
     {11, 10, 9, 8}},
    {"two conditions without priority by id",
     [](Inputs &in) {
         in.conditions = {additional(8, "FIX", 5), additional(6, "FIX", 6)};
     },
     12,
     12,
     5,
     {},
     {6, 8},
     {6, 5}},
    {"the last fix in the order wins",
     [](Inputs &in) {
         in.conditions = {additional(1, "FIX", 5, 1),
                          additional(2, "DISCOUNT_PERCENT", 50, 2),
                          additional(3, "FIX", 7, 3)};
     },
     12,
     12,
     7,
     {},
     {1, 2, 3},
     {5, 2.5, 7}},
    {"coefficient, then percent, then amount",
     [](Inputs &in) {
         in.conditions = {additional(1, "COEFFICIENT", 1.1, 1),
                          additional(2, "DISCOUNT_PERCENT", 12.5, 2),
                          additional(3, "DISCOUNT_AMOUNT", 0.05, 3)};
     },
     12,
     12,
     11.5,
     {},
     {1, 2, 3},
     {13.2, 11.55, 11.5}},
    {"percent of 12.34: step unrounded, final rounded",
     [](Inputs &in) {
         in.product.basePrice = 12.34;
         in.tariff = coefTariff(std::nullopt);
         in.conditions = {additional(1, "DISCOUNT_PERCENT", 10)};
     },
     12.34,
     12.34,
     11.11,
     {},
     {1},
     {11.106}},
    {"an amount discount larger than the price gives a negative price",
     [](Inputs &in) { in.conditions = {additional(1, "DISCOUNT_AMOUNT", 15)}; },
     12,
     12,
     -3,
     {},
     {1},
     {-3}},
    {"absent values leave the price unchanged",
     [](Inputs &in) {
         auto fix = additional(1, "FIX", 0);
         fix.fixedPrice.reset();
         auto coef = additional(2, "COEFFICIENT", 0);
         coef.coefficient.reset();
         auto percent = additional(3, "DISCOUNT_PERCENT", 0);
         percent.discountPercent.reset();
         auto amount = additional(4, "DISCOUNT_AMOUNT", 0);
         amount.discountAmount.reset();
         in.conditions = {fix, coef, percent, amount};
     },
     12,
     12,
     12,
     {},
     {1, 2, 3, 4},
     {12, 12, 12, 12}},
    {"an unknown price type leaves the price; an unknown condition type takes no part",
     [](Inputs &in) {
         auto odd = additional(1, "MARKUP", 3);
         auto other = condition(2, "EXTRA", "FIX", 1);
         auto lower = condition(3, "additional", "FIX", 1);
         in.conditions = {odd, other, lower};
     },
     12,
     12,
     12,
     {},
     {1},
     {12}},

    // Customer side.
    {"customer side ALL applies without a customer",
     [](Inputs &in) {
         in.customer.reset();
         in.conditions = {additional(1, "DISCOUNT_AMOUNT", 1)};
     },
     12,
     12,
     11,
     {},
     {1},
     {11}},
    {"customer side CUSTOMER needs a customer",
     [](Inputs &in) {
         in.customer.reset();
         auto c = additional(1, "DISCOUNT_AMOUNT", 1);
         c.customerApplicationType = QStringLiteral("CUSTOMER");
         c.customerId = 5;
         in.conditions = {c};
     },
     12,
     12,
     12},
    {"each customer target against its own field",
     [](Inputs &in) {
         struct T
         {
             const char *type;
             std::optional<qint64> TariffCalcCondition::*target;
             qint64 value;
         };
         const T targets[]
             = {{"CUSTOMER", &TariffCalcCondition::customerId, 5},
                {"CUSTOMER_GROUP", &TariffCalcCondition::customerGroupId, 51},
                {"CUSTOMER_FAMILY", &TariffCalcCondition::customerFamilyId, 52},
                {"CUSTOMER_SUB_FAMILY", &TariffCalcCondition::customerSubFamilyId, 53},
                {"CUSTOMER_TARIFF_SEGMENT", &TariffCalcCondition::customerTariffSegmentId, 54},
                // misses: a wrong target, a target in another field, no target, unknown type
                {"CUSTOMER", &TariffCalcCondition::customerId, 6},
                {"CUSTOMER_GROUP", &TariffCalcCondition::customerFamilyId, 51},
                {"CUSTOMER_FAMILY", nullptr, 0},
                {"CLIENT", &TariffCalcCondition::customerId, 5}};
         qint64 id = 1;
         for (const T &t : targets) {
             auto c = additional(id++, "DISCOUNT_AMOUNT", 1);
             c.customerApplicationType = QString::fromLatin1(t.type);
             if (t.target)
                 c.*t.target = t.value;
             in.conditions.append(c);
         }
     },
     12,
     12,
     7,
     {},
     {1, 2, 3, 4, 5},
     {11, 10, 9, 8, 7}},
    {"a customer without family never matches a family condition",
     [](Inputs &in) {
         in.customer->familyId.reset();
         auto c = additional(1, "DISCOUNT_AMOUNT", 1);
         c.customerApplicationType = QStringLiteral("CUSTOMER_FAMILY");
         c.customerFamilyId = 52;
         in.conditions = {c};
     },
     12,
     12,
     12},
    {"an excluding customer condition skips exactly the customer it excludes",
     [](Inputs &in) {
         auto exceptMe = additional(1, "DISCOUNT_AMOUNT", 1);
         exceptMe.customerApplicationType = QStringLiteral("CUSTOMER");
         exceptMe.customerId = 5;
         exceptMe.customerApplicationExcluding = true;
         auto exceptOther = additional(2, "DISCOUNT_AMOUNT", 2);
         exceptOther.customerApplicationType = QStringLiteral("CUSTOMER_GROUP");
         exceptOther.customerGroupId = 99;
         exceptOther.customerApplicationExcluding = true;
         in.conditions = {exceptMe, exceptOther};
     },
     12,
     12,
     10,
     {},
     {2},
     {10}},
    {"excluding customer side: ALL matches nobody, a missing value is outside the target",
     [](Inputs &in) {
         auto none = additional(1, "DISCOUNT_AMOUNT", 1);
         none.customerApplicationExcluding = true;
         in.customer->subFamilyId.reset();
         auto outside = additional(2, "DISCOUNT_AMOUNT", 2);
         outside.customerApplicationType = QStringLiteral("CUSTOMER_SUB_FAMILY");
         outside.customerSubFamilyId = 53;
         outside.customerApplicationExcluding = true;
         in.conditions = {none, outside};
     },
     12,
     12,
     10,
     {},
     {2},
     {10}},
    {"an excluding customer condition does not apply to a line without customer",
     [](Inputs &in) {
         in.customer.reset();
         auto c = additional(1, "DISCOUNT_AMOUNT", 1);
         c.customerApplicationType = QStringLiteral("CUSTOMER");
         c.customerId = 5;
         c.customerApplicationExcluding = true;
         in.conditions = {c};
     },
     12,
     12,
     12},

    // Product side.
    {"each product target against its own field",
     [](Inputs &in) {
         struct T
         {
             const char *type;
             std::optional<qint64> TariffCalcCondition::*target;
             qint64 value;
         };
         const T targets[]
             = {{"PRODUCT", &TariffCalcCondition::productId, 1},
                {"PRODUCT_CATEGORY", &TariffCalcCondition::productCategoryId, 100},
                {"PRODUCT_FAMILY", &TariffCalcCondition::productFamilyId, 200},
                {"PRODUCT_SUB_FAMILY", &TariffCalcCondition::productSubFamilyId, 300},
                {"PRODUCT_TARIFF_SEGMENT", &TariffCalcCondition::productTariffSegmentId, 400},
                {"PRODUCT", &TariffCalcCondition::productId, 2},
                {"PRODUCT_FAMILY", &TariffCalcCondition::productSubFamilyId, 200},
                {"PRODUCT_CATEGORY", nullptr, 0},
                {"ARTICLE", &TariffCalcCondition::productId, 1}};
         qint64 id = 1;
         for (const T &t : targets) {
             auto c = additional(id++, "DISCOUNT_AMOUNT", 1);
             c.productApplicationType = QString::fromLatin1(t.type);
             if (t.target)
                 c.*t.target = t.value;
             in.conditions.append(c);
         }
     },
     12,
     12,
     7,
     {},
     {1, 2, 3, 4, 5},
     {11, 10, 9, 8, 7}},
    {"product ALL with exclusion never matches",
     [](Inputs &in) {
         auto c = base(1, "FIX", 1);
         c.productApplicationExcluding = true;
         in.conditions = {c};
     },
     12,
     12,
     12},
    {"excluding family: other families and products without family match, the family does not",
     [](Inputs &in) {
         auto mine = additional(1, "DISCOUNT_AMOUNT", 1);
         mine.productApplicationType = QStringLiteral("PRODUCT_FAMILY");
         mine.productFamilyId = 200;
         mine.productApplicationExcluding = true;
         auto other = additional(2, "DISCOUNT_AMOUNT", 2);
         other.productApplicationType = QStringLiteral("PRODUCT_FAMILY");
         other.productFamilyId = 201;
         other.productApplicationExcluding = true;
         in.conditions = {mine, other};
     },
     12,
     12,
     10,
     {},
     {2},
     {10}},
    {"a product without family matches an excluding family condition",
     [](Inputs &in) {
         in.product.familyId.reset();
         auto c = additional(1, "DISCOUNT_AMOUNT", 1);
         c.productApplicationType = QStringLiteral("PRODUCT_FAMILY");
         c.productFamilyId = 200;
         c.productApplicationExcluding = true;
         in.conditions = {c};
     },
     12,
     12,
     11,
     {},
     {1},
     {11}},

    // Validity, by calendar day, both ends inclusive.
    {"valid to today, valid from today, open ends: all apply; tomorrow and yesterday do not",
     [](Inputs &in) {
         auto toToday = additional(1, "DISCOUNT_AMOUNT", 1);
         toToday.validTo = ZavoDateTime::local(2026, 3, 15, 0, 0);
         auto fromToday = additional(2, "DISCOUNT_AMOUNT", 1);
         fromToday.validFrom = ZavoDateTime::local(2026, 3, 15, 23, 59);
         auto window = additional(3, "DISCOUNT_AMOUNT", 1);
         window.validFrom = ZavoDateTime::local(2026, 1, 1);
         window.validTo = ZavoDateTime::local(2026, 12, 31);
         auto fromTomorrow = additional(4, "DISCOUNT_AMOUNT", 1);
         fromTomorrow.validFrom = ZavoDateTime::local(2026, 3, 16);
         auto toYesterday = additional(5, "DISCOUNT_AMOUNT", 1);
         toYesterday.validTo = ZavoDateTime::local(2026, 3, 14, 23, 59, 59);
         auto baseTomorrow = base(6, "FIX", 1);
         baseTomorrow.validFrom = ZavoDateTime::local(2026, 3, 16);
         in.conditions = {toToday, fromToday, window, fromTomorrow, toYesterday, baseTomorrow};
     },
     12,
     12,
     9,
     {},
     {1, 2, 3},
     {11, 10, 9}},
    {"a UTC validity date counts by the day it was written",
     [](Inputs &in) {
         auto c = additional(1, "DISCOUNT_AMOUNT", 1);
         c.validTo = ZavoDateTime::utc(2026, 3, 15, 23, 30);
         in.conditions = {c};
     },
     12,
     12,
     11,
     {},
     {1},
     {11}},

    // Rounding of the final price only.
    {"half away from zero to the price decimals",
     [](Inputs &in) {
         in.tariff = coefTariff(std::nullopt);
         in.product.basePrice = 2.345;
     },
     2.345,
     2.345,
     2.35},
    {"negative halves away from zero",
     [](Inputs &in) {
         in.tariff = coefTariff(std::nullopt);
         in.product.basePrice = -2.345;
     },
     -2.345,
     -2.345,
     -2.35},
    {"without price decimals: up to 5 decimals",
     [](Inputs &in) {
         in.tariff = coefTariff(std::nullopt);
         in.product.basePrice = 1.1234567;
         in.product.priceDecimal.reset();
     },
     1.1234567,
     1.1234567,
     1.12346},
    {"without price decimals: fewer decimals are kept",
     [](Inputs &in) {
         in.tariff = coefTariff(std::nullopt);
         in.product.basePrice = 1.5;
         in.product.priceDecimal.reset();
     },
     1.5,
     1.5,
     1.5},
    {"price decimals 0",
     [](Inputs &in) {
         in.tariff = coefTariff(std::nullopt);
         in.product.basePrice = 12.5;
         in.product.priceDecimal = 0;
     },
     12.5,
     12.5,
     13},
    {"price decimals 3 on an exact product",
     [](Inputs &in) {
         in.tariff = coefTariff(1.15);
         in.product.basePrice = 3.3333;
         in.product.priceDecimal = 3;
     },
     3.833295,
     3.833295,
     3.833},
    {"a negative price decimals counts as none after the point",
     [](Inputs &in) {
         in.tariff = coefTariff(std::nullopt);
         in.product.basePrice = 12.5;
         in.product.priceDecimal = -1;
     },
     12.5,
     12.5,
     13},
    {"a tiny negative price rounds to zero, not negative zero",
     [](Inputs &in) {
         in.tariff = coefTariff(std::nullopt);
         in.product.basePrice = 1;
         in.conditions = {additional(1, "DISCOUNT_AMOUNT", 1.004)};
     },
     1,
     1,
     0,
     {},
     {1},
     {-0.004}},
};

class TariffEngineTable : public ::testing::TestWithParam<EngineCase>
{};

} // namespace

TEST_P(TariffEngineTable, PricesAsWorkedOutByHand)
{
    const EngineCase &c = GetParam();
    Inputs in;
    c.setUp(in);
    const ComputedTariff result = run(in);
    ASSERT_TRUE(result.grossPrice && result.priceAfterBase && result.finalPrice);
    EXPECT_EQ(*result.grossPrice, c.gross);
    EXPECT_EQ(*result.priceAfterBase, c.afterBase);
    EXPECT_EQ(*result.finalPrice, c.final);
    EXPECT_FALSE(std::signbit(*result.finalPrice) && *result.finalPrice == 0) << "negative zero";
    EXPECT_EQ(result.baseStep.has_value(), c.baseId.has_value());
    if (result.baseStep && c.baseId) {
        EXPECT_EQ(result.baseStep->conditionId, *c.baseId);
        EXPECT_EQ(result.baseStep->priceAfter, c.afterBase);
    }
    std::vector<qint64> ids;
    std::vector<double> prices;
    for (const TariffConditionStep &step : result.steps) {
        ids.push_back(step.conditionId);
        prices.push_back(step.priceAfter);
    }
    EXPECT_EQ(ids, c.stepIds);
    EXPECT_EQ(prices, c.stepPrices);
}

INSTANTIATE_TEST_SUITE_P(Rules, TariffEngineTable, ::testing::ValuesIn(kCases));

TEST(TariffEngine, WithoutTariffNothingIsPriced)
{
    Inputs in;
    in.tariff.reset();
    in.conditions = {base(1, "FIX", 9), additional(2, "FIX", 8)};
    const ComputedTariff result = run(in);
    EXPECT_EQ(result, ComputedTariff{});
    EXPECT_TRUE(result.steps.isEmpty());
    EXPECT_EQ(ZavoTariffHelper::computeTariff(in.conditions,
                                              in.customer,
                                              in.lot,
                                              in.marginCostBase,
                                              in.product,
                                              std::nullopt),
              ComputedTariff{});
}

TEST(TariffEngine, StepsCarryTheConditionCodeAndItsOwnValue)
{
    Inputs in;
    auto odd = additional(4, "MARKUP", 0, 4);
    odd.fixedPrice = 3;
    in.conditions = {base(1, "FIX", 9.9),
                     additional(2, "DISCOUNT_PERCENT", 10, 1),
                     additional(3, "COEFFICIENT", 2, 2),
                     odd};
    const ComputedTariff result = run(in);
    ASSERT_TRUE(result.baseStep);
    EXPECT_EQ(*result.baseStep, (TariffConditionStep{1, QStringLiteral("C1"), 9.9, 9.9}));
    ASSERT_EQ(result.steps.size(), 3);
    EXPECT_EQ(result.steps[0], (TariffConditionStep{2, QStringLiteral("C2"), 10.0, 8.91}));
    EXPECT_EQ(result.steps[1], (TariffConditionStep{3, QStringLiteral("C3"), 2.0, 17.82}));
    EXPECT_EQ(result.steps[2], (TariffConditionStep{4, QStringLiteral("C4"), std::nullopt, 17.82}));
}

TEST(TariffEngine, TodayIsTheLocalDayOfNow)
{
    auto c = additional(1, "FIX", 1);
    c.validFrom = ZavoDateTime::local(2026, 3, 15);
    c.validTo = ZavoDateTime::local(2026, 3, 15, 8);
    EXPECT_TRUE(ZavoTariffHelper::isConditionValid(c, ZavoDateTime::local(2026, 3, 15, 0, 0)));
    EXPECT_TRUE(ZavoTariffHelper::isConditionValid(c, ZavoDateTime::local(2026, 3, 15, 23, 59, 59)));
    EXPECT_FALSE(ZavoTariffHelper::isConditionValid(c, ZavoDateTime::local(2026, 3, 16)));
    EXPECT_FALSE(ZavoTariffHelper::isConditionValid(c, ZavoDateTime::local(2026, 3, 14, 23, 59)));
    const ZavoDateTime utcNow = ZavoDateTime::local(2026, 3, 15, 12).toUtc();
    EXPECT_TRUE(ZavoTariffHelper::isConditionValid(c, utcNow));
}

TEST(TariffEngine, ApplicableConditionOfAnyTypeNeverLooksAtALot)
{
    const TariffCalcProduct p = product();
    auto onLotFamily = base(1, "FIX", 1);
    onLotFamily.productApplicationType = QStringLiteral("PRODUCT_FAMILY");
    onLotFamily.productFamilyId = 900;
    auto expired = additional(2, "FIX", 1);
    expired.validTo = ZavoDateTime::local(2026, 3, 14);
    auto forCustomer = additional(3, "FIX", 1);
    forCustomer.customerApplicationType = QStringLiteral("CUSTOMER");
    forCustomer.customerId = 5;
    auto oddType = condition(4, "EXTRA", "FIX", 1);

    struct EngineCase
    {
        QList<TariffCalcCondition> conditions;
        std::optional<TariffCalcCustomer> customer;
        bool expected;
    };
    const EngineCase cases[] = {
        {{}, customer(), false},
        {{onLotFamily, expired}, customer(), false},
        {{onLotFamily, expired, forCustomer}, customer(), true},
        {{forCustomer}, std::nullopt, false},
        {{base(5, "FIX", 1)}, std::nullopt, true},
        {{additional(6, "DISCOUNT_PERCENT", 1)}, customer(), true},
        {{oddType}, customer(), true}, // whatever its type
    };
    for (const EngineCase &c : cases)
        EXPECT_EQ(ZavoTariffHelper::hasApplicableCondition(c.conditions, c.customer, p, kNow),
                  c.expected);
}

TEST(TariffEngine, CostBasisByCode)
{
    TariffCalcProduct p = product();
    EXPECT_EQ(ZavoTariffHelper::articleDynamicPrice(p, QStringLiteral("pmpa")), 6.5);
    EXPECT_EQ(ZavoTariffHelper::articleDynamicPrice(p, QStringLiteral("pmps")), 7.25);
    EXPECT_EQ(ZavoTariffHelper::articleDynamicPrice(p, QStringLiteral("tarif_base")), 10.0);
    EXPECT_EQ(ZavoTariffHelper::articleDynamicPrice(p, QStringLiteral("prix_revient")), 8.125);
    EXPECT_EQ(ZavoTariffHelper::articleDynamicPrice(p, QStringLiteral("")), 7.25);
    p.basePrice.reset();
    EXPECT_EQ(ZavoTariffHelper::articleDynamicPrice(p, QStringLiteral("tarif_base")), std::nullopt);
}

TEST(TariffEngineRounding, RoundSignificantClampsTheDecimals)
{
    struct EngineCase
    {
        std::optional<double> value;
        int maximum;
        int minimum;
        double expected;
    };
    const EngineCase cases[] = {
        {12.3456, 3, 3, 12.346},
        {12.3, 3, 3, 12.3},
        {2.345, 2, 2, 2.35},
        {-2.345, 2, 2, -2.35},
        {1.0049999, 5, 2, 1.005},
        {7, 5, 2, 7},
        {std::nullopt, 3, 3, 0},
        {0.125, 2, 0, 0.13},
        {1.005, 2, 2, 1.01},
        {123456.785, 2, 2, 123456.79},
        {-0.004, 2, 2, 0},
    };
    for (const EngineCase &c : cases) {
        SCOPED_TRACE(c.value.value_or(0));
        const double r = ZavoTariffHelper::roundSignificant(c.value, c.maximum, c.minimum);
        EXPECT_EQ(r, c.expected);
        EXPECT_FALSE(r == 0 && std::signbit(r));
    }
}

TEST(TariffEngineRounding, FormatSignificantKeepsBetweenMinimumAndMaximumDecimals)
{
    struct EngineCase
    {
        double value;
        int maximum;
        int minimum;
        const char *expected;
    };
    const EngineCase cases[] = {
        {12.5, 5, 2, "12.50"},
        {3.141593, 5, 2, "3.14159"},
        {7, 5, 2, "7.00"},
        {0.1234, 5, 2, "0.1234"},
        {-0.001, 2, 2, "0.00"},
        {-0.0, 5, 2, "0.00"},
        {-0.000001, 5, 2, "0.00"},
        {-12.345, 2, 2, "-12.35"},
        {1.005, 2, 2, "1.01"},
        {7, 3, 0, "7"},
        {7.5, 3, 0, "7.5"},
        {1234567.125, 2, 2, "1234567.13"},
        {0.1 + 0.2, 5, 2, "0.30"},
    };
    for (const EngineCase &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ZavoTariffHelper::formatSignificant(c.value, c.maximum, c.minimum),
                  QString::fromLatin1(c.expected));
    }
}
