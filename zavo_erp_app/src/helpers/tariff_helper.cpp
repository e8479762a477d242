/*
 * Converts business records to engine inputs, passes them to ZavoTariffHelper and returns its
 * answer unchanged; a null pointer among the optional records becomes an empty optional on the
 * way. The rest turns the codes of tariffs and conditional prices into display texts, either
 * through small code tables or by comparing the code case by case. No state is kept, so the
 * functions can be called in any order.
 */
#include "helpers/tariff_helper.h"

#include "helpers/tariff/tariff_calc_mapping.h"
#include "helpers/tariff/zavo_tariff_helper.h"
#include "l10n/tx.h"
#include "models/customer/customer.h"
#include "models/product/product.h"
#include "models/stock/lot.h"
#include "models/tariff/tariff.h"
#include "models/tariff/tariff_conditional_price.h"
#include "models/tariff/tariff_product.h"

#include <initializer_list>

namespace zavo {

namespace {

// One row of a code table. The code is compared as Latin-1 and the text decoded as UTF-8, so
// accents belong in the text alone.
struct Label
{
    const char *code;
    const char *text;
};

// Walks the table and returns the text of the first row whose code matches exactly. An absent code
// and an unknown one both give an empty string, so the caller cannot tell them apart.
QString labelOf(const std::optional<QString> &code, std::initializer_list<Label> table)
{
    if (code)
        for (const Label &label : table)
            if (*code == QLatin1String(label.code))
                return QString::fromUtf8(label.text);
    return {};
}

// Converts the conditions one for one, in their given order and without dropping any; deciding
// which apply is left to the engine.
QList<TariffCalcCondition> mapped(const QList<TariffConditionalPrice> &conditionalPrices)
{
    QList<TariffCalcCondition> out;
    out.reserve(conditionalPrices.size());
    for (const TariffConditionalPrice &condition : conditionalPrices)
        out.append(toTariffCalc(condition));
    return out;
}

// Works for any record with `code` and `name`. The kind is filled even when the record is absent,
// so the display can still say what the condition targets.
template<class Item>
TariffSideLabels sideLabels(const char *kind, const std::optional<Item> &item)
{
    TariffSideLabels out{QString::fromUtf8(kind), {}, {}};
    if (item) {
        out.code = item->code;
        out.name = item->name;
    }
    return out;
}

} // namespace

ComputedTariff TariffHelper::computeTariff(const QList<TariffConditionalPrice> &conditionalPrices,
                                           const Product &product,
                                           const TariffProduct *tariffLine,
                                           const Tariff *tariff,
                                           const TariffPricingOptions &options)
{
    const TariffCalcProduct calcProduct = toTariffCalc(product);
    std::optional<TariffCalcTariff> calcTariff;
    // Without a tariff the line is ignored. With a tariff but no line, the product's own line is
    // looked up: for product 12 and lines for 11 and 12, the engine gets the line of 12 alone, and
    // for product 13 it gets the tariff with no line.
    if (tariff)
        calcTariff = tariffLine ? toTariffCalc(*tariff, tariffLine)
                                : toTariffCalcFor(*tariff, product.id);
    std::optional<TariffCalcCustomer> calcCustomer;
    if (options.customer)
        calcCustomer = toTariffCalc(*options.customer);
    std::optional<TariffCalcLot> calcLot;
    // `customerIncluded` is used for the lot's price only; without a lot it changes nothing here.
    if (options.lot)
        calcLot = toTariffCalc(*options.lot, options.customerIncluded);
    std::optional<QString> marginCostBase;
    // The engine takes the cost base as a code text, so the enum is translated first; an unset one
    // stays unset.
    if (options.marginCostBase)
        marginCostBase = saleMarginCostBaseCode(*options.marginCostBase);
    return ZavoTariffHelper::computeTariff(mapped(conditionalPrices),
                                           calcCustomer,
                                           calcLot,
                                           marginCostBase,
                                           calcProduct,
                                           calcTariff);
}

// Uses the same mappings as computeTariff, so both hand the engine the same view of the
// conditions, customer and product. A null customer is passed on as no customer.
bool TariffHelper::hasApplicableCondition(const QList<TariffConditionalPrice> &conditionalPrices,
                                          const Customer *customer,
                                          const Product &product)
{
    std::optional<TariffCalcCustomer> calcCustomer;
    if (customer)
        calcCustomer = toTariffCalc(*customer);
    return ZavoTariffHelper::hasApplicableCondition(mapped(conditionalPrices),
                                                    calcCustomer,
                                                    toTariffCalc(product));
}

std::pair<QString, double> TariffHelper::getConditionalPriceValueAndLabel(
    const TariffConditionalPrice &c)
{
    // Only the field that the price type names is read: a "FIX" condition with no fixed price but
    // a coefficient of 1.2 gives "Prix fixe" and 0.
    const QString &type = c.priceType;
    if (type == QLatin1String("FIX"))
        return {QStringLiteral("Prix fixe"), c.fixedPrice.value_or(0)};
    if (type == QLatin1String("COEFFICIENT"))
        return {QStringLiteral("Coefficient"), c.coefficient.value_or(0)};
    if (type == QLatin1String("DISCOUNT_PERCENT"))
        return {QStringLiteral("Pourcentage de remise"), c.discountPercent.value_or(0)};
    if (type == QLatin1String("DISCOUNT_AMOUNT"))
        return {QStringLiteral("Montant de remise"), c.discountAmount.value_or(0)};
    // The empty label marks an unknown price type, since 0 alone may also be an absent or real
    // value.
    return {QString(), 0};
}

TariffSideLabels TariffHelper::getConditionalPriceProductLabels(const TariffConditionalPrice &c)
{
    const QString &type = c.productApplicationType;
    if (type == QLatin1String("ALL"))
        return {QStringLiteral("Tous les articles"), {}, {}};
    if (type == QLatin1String("PRODUCT")) {
        TariffSideLabels out{QStringLiteral("Article"), {}, {}};
        // A product keeps its display name in `label1`, which is why it does not go through
        // sideLabels. If the nested record is absent, the kind stands alone.
        if (c.product) {
            out.code = c.product->code;
            out.name = c.product->label1;
        }
        return out;
    }
    if (type == QLatin1String("PRODUCT_CATEGORY"))
        return sideLabels("Catégorie Article", c.productCategory);
    if (type == QLatin1String("PRODUCT_FAMILY"))
        return sideLabels("Famille Article", c.productFamily);
    if (type == QLatin1String("PRODUCT_SUB_FAMILY"))
        return sideLabels("Sous-Famille Article", c.productSubFamily);
    if (type == QLatin1String("PRODUCT_TARIFF_SEGMENT"))
        return sideLabels("Segment Tarifaire Article", c.productTariffSegment);
    // An unknown application type leaves even the kind empty, unlike a known type whose record is
    // absent.
    return {};
}

// The customer counterpart of the product labels, with the same fallbacks. The customer itself is
// handled apart because its name is in `companyName`.
TariffSideLabels TariffHelper::getConditionalPriceCustomerLabels(const TariffConditionalPrice &c)
{
    const QString &type = c.customerApplicationType;
    if (type == QLatin1String("ALL"))
        return {QStringLiteral("Tous les clients"), {}, {}};
    if (type == QLatin1String("CUSTOMER")) {
        TariffSideLabels out{QStringLiteral("Client"), {}, {}};
        if (c.customer) {
            out.code = c.customer->code;
            out.name = c.customer->companyName;
        }
        return out;
    }
    if (type == QLatin1String("CUSTOMER_GROUP"))
        return sideLabels("Groupe Client", c.customerGroup);
    if (type == QLatin1String("CUSTOMER_FAMILY"))
        return sideLabels("Famille Client", c.customerFamily);
    if (type == QLatin1String("CUSTOMER_SUB_FAMILY"))
        return sideLabels("Sous-Famille Client", c.customerSubFamily);
    if (type == QLatin1String("CUSTOMER_TARIFF_SEGMENT"))
        return sideLabels("Segment Tarifaire Client", c.customerTariffSegment);
    return {};
}

QString TariffHelper::getTariffTypeLabel(const std::optional<QString> &code)
{
    return labelOf(code, {{"FIX", "Fixe"}, {"COEF", "Coefficient"}});
}

QString TariffHelper::getConditionalTypeLabel(const QString &code)
{
    if (code == QLatin1String("BASE"))
        return QStringLiteral("Base");
    if (code == QLatin1String("ADDITIONAL"))
        return tx("Additional", "Additionnel");
    // Unlike the table lookups, an unknown code is shown as it is instead of becoming empty.
    return code;
}

QString TariffHelper::getTariffReferenceLabel(const std::optional<QString> &code)
{
    return labelOf(code, {{"BASE", "Base"}, {"DYNAMIC", "Dynamique"}});
}

QString TariffHelper::getTariffSpecificTypeLabel(const std::optional<QString> &code)
{
    // A line's specific type has one code more than the tariff's own type, "AMOUNT", hence a
    // separate table.
    return labelOf(code, {{"FIX", "Fixe"}, {"COEF", "Coefficient"}, {"AMOUNT", "Montant"}});
}

QString TariffHelper::getTariffOffCatalogModeLabel(const std::optional<QString> &code)
{
    // Matching is case-sensitive: "STRICT" gives "Strict", while "strict" gives an empty string.
    return labelOf(code,
                   {{"ALLOWED", "Autorisé"}, {"PERMISSIVE", "Permissif"}, {"STRICT", "Strict"}});
}

} // namespace zavo
