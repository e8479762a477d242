#include "pages/sale/sale_detail_view/sub_page/sale_price_detail_rules.h"

#include "helpers/tariff/zavo_tariff_helper.h"
#include "helpers/tariff_helper.h"
#include "l10n/tx.h"
#include "models/customer/customer.h"
#include "models/product/product.h"
#include "models/product/product_units.h"
#include "models/stock/lot.h"
#include "models/tariff/tariff.h"
#include "models/tariff/tariff_conditional_price.h"
#include "models/tariff/tariff_product.h"

namespace zavo::SalePriceDetailRules {

QString money(std::optional<double> value, int maxDecimals, int minDecimals)
{
    if (!value)
        return QStringLiteral("N/A");
    return ZavoTariffHelper::formatSignificant(*value, maxDecimals, minDecimals);
}

double articleCost(const Product *product, SaleMarginCostBase base)
{
    if (!product)
        return 0;
    const ProductSellUnitCosts costs = sellUnitCostsOf(*product);
    switch (base) {
    case SaleMarginCostBase::pmpa:
        return costs.weightedAveragePurchasePrice;
    case SaleMarginCostBase::pmps:
        return costs.weightedAverageStockPrice;
    case SaleMarginCostBase::prixRevient:
        return costs.weightedAverageCostPrice;
    case SaleMarginCostBase::tarifBase:
        return product->tariffBase ? product->tariffBase->tariff : 0;
    }
    return 0;
}

QString marginCostBaseLabel(SaleMarginCostBase base)
{
    switch (base) {
    case SaleMarginCostBase::pmpa:
        return tx("PMPA (Weighted average purchase price)", "PMPA (Prix moyen pondéré d'achat)");
    case SaleMarginCostBase::pmps:
        return tx("PMPS (Weighted average exit price)", "PMPS (Prix moyen pondéré de stock)");
    case SaleMarginCostBase::prixRevient:
        return tx("Cost price", "Prix de revient");
    case SaleMarginCostBase::tarifBase:
        return tx("Base price", "Tarif de base");
    }
    return {};
}

ComputedTariff compute(const SalePriceDetailInputs &inputs)
{
    if (!inputs.product)
        return {};
    TariffPricingOptions options;
    options.customer = inputs.customer;
    options.customerIncluded = inputs.customerIncluded;
    options.lot = inputs.lot;
    options.marginCostBase = inputs.marginCostBase;
    return TariffHelper::computeTariff(inputs.conditions,
                                       *inputs.product,
                                       inputs.tariffProduct,
                                       inputs.tariff,
                                       options);
}

bool lotMode(const SalePriceDetailInputs &inputs)
{
    return inputs.lot && inputs.tariff && inputs.tariff->type == u"COEF"
           && inputs.tariff->reference == QStringLiteral("DYNAMIC");
}

namespace {

QString timesText(std::optional<double> coefficient)
{
    if (!coefficient || *coefficient == 1)
        return {};
    return QStringLiteral("(× %1)").arg(money(coefficient));
}

QString plusText(std::optional<double> amount)
{
    if (!amount || *amount == 0)
        return {};
    return QStringLiteral("(+ %1)").arg(money(amount));
}

} // namespace

// What made the gross price, as the engine decides it: the product's own line
// in the tariff (fixed price, its coefficient or an added amount) before the
// tariff's coefficient, which makes it only for a product without one.
QString grossSource(const Tariff &tariff, const TariffProduct *line)
{
    const std::optional<QString> type = line ? line->specificType : std::nullopt;
    if (type == u"FIX")
        return QStringLiteral("(Prix Fixe)");
    if (tariff.type == u"FIX")
        return line ? plusText(line->addedAmount) : QString();
    if (type == u"COEF")
        return timesText(line->specificCoefficient ? line->specificCoefficient : tariff.coefficient);
    if (type == u"AMOUNT")
        return plusText(line->addedAmount);
    return timesText(tariff.coefficient);
}

SalePriceFlow flow(const SalePriceDetailInputs &inputs, const ComputedTariff &computed)
{
    SalePriceFlow out;
    if (lotMode(inputs)) {
        // In the selling unit, as the engine prices from it and the line costs at it.
        out.startLabel = QStringLiteral("Prix Achat Lot");
        out.startValue = lotPricePerSellUnit(*inputs.lot,
                                             inputs.customerIncluded
                                                 ? inputs.lot->priceExcludingVatIncludingTax
                                                 : inputs.lot->priceExcludingVatAndTax);
    } else if (inputs.tariff && inputs.tariff->reference == QStringLiteral("DYNAMIC")) {
        out.startLabel = marginCostBaseLabel(inputs.marginCostBase);
        out.startValue = articleCost(inputs.product, inputs.marginCostBase);
    } else {
        out.startLabel = QStringLiteral("Tarif Base");
        out.startValue = inputs.product && inputs.product->tariffBase ? inputs.product->tariffBase->tariff
                                                                      : 0;
    }
    if (inputs.tariff) {
        out.tariffLabel = inputs.tariff->code + QStringLiteral(" · ") + inputs.tariff->name;
        out.coefficientText = grossSource(*inputs.tariff, inputs.tariffProduct);
    }
    out.grossPrice = computed.grossPrice.value_or(0);
    out.conditionsApplied = computed.baseStep.has_value() || !computed.steps.isEmpty();
    if (out.conditionsApplied) {
        out.priceAfterConditions = !computed.steps.isEmpty() ? computed.steps.last().priceAfter
                                   : computed.priceAfterBase ? *computed.priceAfterBase
                                                             : out.grossPrice;
        QStringList texts;
        const auto stepText = [](const TariffConditionStep &step) {
            return step.code + QLatin1Char(' ') + money(step.value);
        };
        if (computed.baseStep)
            texts.append(stepText(*computed.baseStep));
        for (const TariffConditionStep &step : computed.steps)
            texts.append(stepText(step));
        out.stepsText = QStringLiteral("(") + texts.join(QStringLiteral(" · ")) + QStringLiteral(")");
    }
    const int decimals = inputs.product && inputs.product->priceDecimal ? *inputs.product->priceDecimal : 2;
    out.finalText = money(computed.finalPrice, decimals, decimals);
    if (inputs.lastSoldPrice) {
        out.finalText = money(inputs.lastSoldPrice, decimals, decimals);
        out.finalSource = QStringLiteral("Dernier prix client");
    }
    return out;
}

bool isApplied(const TariffConditionalPrice &condition, const ComputedTariff &computed)
{
    if (condition.type == u"BASE")
        return computed.baseStep && computed.baseStep->conditionId == condition.id;
    for (const TariffConditionStep &step : computed.steps)
        if (step.conditionId == condition.id)
            return true;
    return false;
}

QStringList tariffProductNote(const TariffProduct *tariffProduct)
{
    if (!tariffProduct)
        return {QStringLiteral("Article pas présent dans la grille tarifaire")};
    if (!tariffProduct->specificType)
        return {QStringLiteral("Article présent dans la grille tarifaire sans type spécifique")};
    const QString &type = *tariffProduct->specificType;
    const QString label = type == u"FIX"    ? QStringLiteral("Fixe")
                          : type == u"COEF" ? QStringLiteral("Coefficient")
                          : type == u"AMOUNT" ? QStringLiteral("Montant")
                                              : QString();
    QStringList lines{QStringLiteral("Article présent dans la grille tarifaire avec le type spécifique : ")
                      + label};
    if (type == u"FIX")
        lines.append(QStringLiteral("Prix Fixe : ") + money(tariffProduct->fixedTariff));
    else if (type == u"COEF")
        lines.append(QStringLiteral("Coef : ") + money(tariffProduct->specificCoefficient));
    else if (type == u"AMOUNT")
        lines.append(QStringLiteral("Montant : ") + money(tariffProduct->addedAmount));
    return lines;
}

} // namespace zavo::SalePriceDetailRules
