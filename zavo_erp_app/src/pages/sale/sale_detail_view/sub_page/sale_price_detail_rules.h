#pragma once
// What the price detail sheet shows, without widgets: the amount format, the
// cost the margin basis picks, and the price flow from the starting value to
// the final price, all from one run of the tariff engine.
#include "helpers/tariff/tariff_calc_models.h"
#include "models/sale/sale_margin_cost_base.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zavo {

struct Customer;
struct Lot;
struct Product;
struct Tariff;
struct TariffConditionalPrice;
struct TariffProduct;

// The records the sheet explains a price from; the pointed records must
// outlive the inputs.
struct SalePriceDetailInputs
{
    const Product *product = nullptr;
    const TariffProduct *tariffProduct = nullptr;
    const Tariff *tariff = nullptr;
    const Customer *customer = nullptr;
    const Lot *lot = nullptr;
    QList<TariffConditionalPrice> conditions;
    bool customerIncluded = false;
    SaleMarginCostBase marginCostBase = SaleMarginCostBase::pmps;
    // The customer's last price, when line entry takes it instead of the
    // engine's (a product outside the customer's tariff).
    std::optional<double> lastSoldPrice;
};

// The computed-price footer: starting chip, tariff chip, conditions chip, final chip.
struct SalePriceFlow
{
    QString startLabel;
    double startValue = 0;
    QString tariffLabel;
    double grossPrice = 0;
    QString coefficientText;     // "(× 1.10)"; empty for no coefficient or 1
    bool conditionsApplied = false;
    double priceAfterConditions = 0;
    QString stepsText;           // "(CHR-5 5.00 · FRAIS 2.00)"
    QString finalText;           // with the product's price decimals; "N/A" when absent
    // Where the final price comes from: empty for the engine's price, else
    // the customer's last price, which line entry takes instead.
    QString finalSource;

    bool operator==(const SalePriceFlow &) const = default;
};

namespace SalePriceDetailRules {

// "N/A" for none, else the value with its own decimals clamped into
// [minDecimals, maxDecimals]: 12.5 -> "12.50", 0.125 -> "0.125".
QString money(std::optional<double> value, int maxDecimals = 5, int minDecimals = 2);
// The product's cost under the margin basis; 0 without a product.
double articleCost(const Product *product, SaleMarginCostBase base);
QString marginCostBaseLabel(SaleMarginCostBase base);
// The engine run the sheet explains: the same call line entry makes.
ComputedTariff compute(const SalePriceDetailInputs &inputs);
// A lot is loaded under a "COEF" tariff referenced on "DYNAMIC": the price starts from the lot.
bool lotMode(const SalePriceDetailInputs &inputs);
// The small text beside the gross price that says what made it: "(× 1.10)",
// "(+ 1.50)", "(Prix Fixe)", or nothing when the basis stands as it is.
QString grossSource(const Tariff &tariff, const TariffProduct *line);
SalePriceFlow flow(const SalePriceDetailInputs &inputs, const ComputedTariff &computed);
bool isApplied(const TariffConditionalPrice &condition, const ComputedTariff &computed);
// The note on the product's entry in the tariff, one or two lines.
QStringList tariffProductNote(const TariffProduct *tariffProduct);

} // namespace SalePriceDetailRules
} // namespace zavo
