#pragma once

// The application's door to the tariff price engine, over the business
// records, and the short texts of tariff and conditional-price codes (the
// same French texts in both interface languages).
#include "helpers/tariff/tariff_calc_models.h"
#include "models/sale/sale_margin_cost_base.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace zavo {

struct Customer;
struct Lot;
struct Product;
struct Tariff;
struct TariffConditionalPrice;
struct TariffProduct;

// The optional inputs of a price computation; the pointed records must outlive the call.
struct TariffPricingOptions
{
    const Customer *customer = nullptr;
    bool customerIncluded = false; // the customer's prices include the taxes other than VAT
    const Lot *lot = nullptr;
    std::optional<SaleMarginCostBase> marginCostBase;
};

struct TariffSideLabels
{
    QString kind;
    QString code;
    QString name;

    bool operator==(const TariffSideLabels &) const = default;
};

class TariffHelper
{
public:
    TariffHelper() = delete;

    // A tariff line, when given, stands for all the tariff's lines.
    static ComputedTariff computeTariff(const QList<TariffConditionalPrice> &conditionalPrices,
                                        const Product &product,
                                        const TariffProduct *tariffLine,
                                        const Tariff *tariff,
                                        const TariffPricingOptions &options = {});
    static bool hasApplicableCondition(const QList<TariffConditionalPrice> &conditionalPrices,
                                       const Customer *customer,
                                       const Product &product);

    // ("Pourcentage de remise", 10.0); an absent value counts as 0.
    static std::pair<QString, double> getConditionalPriceValueAndLabel(
        const TariffConditionalPrice &condition);
    static TariffSideLabels getConditionalPriceProductLabels(const TariffConditionalPrice &condition);
    static TariffSideLabels getConditionalPriceCustomerLabels(
        const TariffConditionalPrice &condition);
    static QString getTariffTypeLabel(const std::optional<QString> &code);
    // "Base" or "Additional" for a conditional price's type code; another code as it is.
    static QString getConditionalTypeLabel(const QString &code);
    static QString getTariffReferenceLabel(const std::optional<QString> &code);
    static QString getTariffSpecificTypeLabel(const std::optional<QString> &code);
    static QString getTariffOffCatalogModeLabel(const std::optional<QString> &code);
};

} // namespace zavo
