#pragma once

// Inputs and results of the tariff price engine (ZavoTariffHelper). The inputs
// are plain copies of the business records, built just before a computation;
// every price is a double here and exact inside the engine.
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

struct TariffCalcProduct
{
    qint64 id = 0;
    std::optional<double> basePrice;
    std::optional<double> forecastPrice; // carried, not priced
    std::optional<int> priceDecimal;
    double weightedAveragePurchasePrice = 0; // cost basis "pmpa"
    double weightedAverageStockPrice = 0;    // cost basis "pmps", also the fallback
    double weightedAverageCostPrice = 0;     // cost basis "prix_revient"
    qint64 categoryId = 0;
    std::optional<qint64> familyId;
    std::optional<qint64> subFamilyId;
    std::optional<qint64> tariffSegmentId;
    std::optional<QString> sellUnitBase;

    bool operator==(const TariffCalcProduct &) const = default;
};

struct TariffCalcTariffProduct
{
    qint64 productId = 0;
    std::optional<QString> specificType; // "FIX", "COEF", "AMOUNT" or none
    std::optional<double> fixedTariff;
    std::optional<double> specificCoefficient;
    std::optional<double> addedAmount;

    bool operator==(const TariffCalcTariffProduct &) const = default;
};

struct TariffCalcTariff
{
    QString type;                     // "FIX", otherwise the coefficient rules
    std::optional<QString> reference; // "BASE" or "DYNAMIC"
    std::optional<double> coefficient;
    double transportValue = 0;
    double brokerageValue = 0;
    std::optional<QString> unitBase; // the fees apply to products sold in this unit base
    QString code;
    QString name;
    QList<TariffCalcTariffProduct> tariffProducts;

    bool operator==(const TariffCalcTariff &) const = default;
};

struct TariffCalcCustomer
{
    qint64 id = 0;
    std::optional<qint64> groupId;
    std::optional<qint64> familyId;
    std::optional<qint64> subFamilyId;
    std::optional<qint64> tariffSegmentId;

    bool operator==(const TariffCalcCustomer &) const = default;
};

// A lot carries its own copy of its product's classification; in lot mode the
// conditions are matched against it, not against the product record.
struct TariffCalcLot
{
    qint64 productId = 0;
    double price = 0;
    std::optional<QString> sellUnitBase;
    std::optional<qint64> categoryId;
    std::optional<qint64> familyId;
    std::optional<qint64> subFamilyId;
    std::optional<qint64> tariffSegmentId;

    bool operator==(const TariffCalcLot &) const = default;
};

struct TariffCalcCondition
{
    qint64 id = 0;
    QString code;
    QString name;
    QString type;      // "BASE" or "ADDITIONAL"; anything else takes no part
    QString priceType; // "FIX", "COEFFICIENT", "DISCOUNT_PERCENT", "DISCOUNT_AMOUNT"
    std::optional<int> priority;
    QString customerApplicationType;
    // Inverts the customer side, as productApplicationExcluding does the product
    // side: an excluding condition applies to every customer but its target.
    bool customerApplicationExcluding = false;
    std::optional<qint64> customerId;
    std::optional<qint64> customerGroupId;
    std::optional<qint64> customerFamilyId;
    std::optional<qint64> customerSubFamilyId;
    std::optional<qint64> customerTariffSegmentId;
    QString productApplicationType;
    bool productApplicationExcluding = false;
    std::optional<qint64> productId;
    std::optional<qint64> productCategoryId;
    std::optional<qint64> productFamilyId;
    std::optional<qint64> productSubFamilyId;
    std::optional<qint64> productTariffSegmentId;
    std::optional<double> fixedPrice;
    std::optional<double> coefficient;
    std::optional<double> discountPercent; // 10 means ten per cent
    std::optional<double> discountAmount;
    std::optional<ZavoDateTime> validFrom; // first day, inclusive
    std::optional<ZavoDateTime> validTo;   // last day, inclusive

    bool operator==(const TariffCalcCondition &) const = default;
};

struct TariffConditionStep
{
    qint64 conditionId = 0;
    QString code;
    std::optional<double> value; // the condition's own value for its price type
    double priceAfter = 0;       // not rounded

    bool operator==(const TariffConditionStep &) const = default;
};

// One computation: without a tariff every figure is absent; with one, the
// gross price, the price after the BASE condition and the final price are set.
// Only the final price is rounded.
struct ComputedTariff
{
    std::optional<double> grossPrice;
    std::optional<TariffConditionStep> baseStep;
    std::optional<double> priceAfterBase;
    QList<TariffConditionStep> steps; // ADDITIONAL conditions in the order applied
    std::optional<double> finalPrice;

    bool operator==(const ComputedTariff &) const = default;
};

} // namespace zavo
