#include "helpers/tariff/zavo_tariff_helper.h"

#include "core/client_clock_day.h"
#include "core/exact_decimal.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zavo {

namespace {

// Decimal counts beyond this are past what a double can carry anyway.
constexpr int kMaxDecimals = 18;

// An absent number counts as 0; a double enters through its shortest text.
ExactDecimal dec(std::optional<double> value)
{
    if (!value || !std::isfinite(*value))
        return ExactDecimal::zero();
    return ExactDecimal::fromDouble(*value);
}

// The codes are short ASCII words, compared here character by character
// (the library's general comparison costs more than the words themselves).
template<std::size_t N>
bool is(const QString &code, const char (&expected)[N])
{
    if (code.size() != qsizetype(N - 1))
        return false;
    const QChar *chars = code.constData();
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (chars[i].unicode() != char16_t(static_cast<unsigned char>(expected[i])))
            return false;
    return true;
}
template<std::size_t N>
bool is(const std::optional<QString> &code, const char (&expected)[N])
{
    return code && is(*code, expected);
}

ExactDecimal effectiveCoef(std::optional<double> lineCoefficient,
                           std::optional<double> tariffCoefficient)
{
    if (lineCoefficient)
        return dec(lineCoefficient);
    if (tariffCoefficient)
        return dec(tariffCoefficient);
    return ExactDecimal::one();
}

ExactDecimal fees(const TariffCalcTariff &tariff, const std::optional<QString> &sellUnitBase)
{
    if (sellUnitBase != tariff.unitBase)
        return ExactDecimal::zero();
    return dec(tariff.transportValue) + dec(tariff.brokerageValue);
}

// The rule of a line over a price basis, shared by products and lots under
// the coefficient rules.
ExactDecimal coefficientGross(const TariffCalcTariff &tariff,
                              const TariffCalcTariffProduct *line,
                              const ExactDecimal &basis,
                              const ExactDecimal &fee)
{
    if (line && is(line->specificType, "FIX"))
        return dec(line->fixedTariff) + fee;
    if (line && is(line->specificType, "COEF"))
        return effectiveCoef(line->specificCoefficient, tariff.coefficient) * basis + fee;
    if (line && is(line->specificType, "AMOUNT"))
        return basis + dec(line->addedAmount) + fee;
    return effectiveCoef(std::nullopt, tariff.coefficient) * basis + fee;
}

ExactDecimal productGrossPrice(const TariffCalcTariff &tariff,
                               const TariffCalcTariffProduct *line,
                               const TariffCalcProduct &product,
                               const std::optional<QString> &marginCostBase)
{
    const ExactDecimal fee = fees(tariff, product.sellUnitBase);
    if (is(tariff.type, "FIX")) {
        if (line && is(line->specificType, "FIX"))
            return dec(line->fixedTariff) + fee;
        // Under a fixed tariff a coefficient line is not multiplied.
        return dec(product.basePrice) + (line ? dec(line->addedAmount) : ExactDecimal::zero())
               + fee;
    }
    ExactDecimal basis;
    if (is(tariff.reference, "BASE") || !marginCostBase)
        basis = dec(product.basePrice);
    else
        basis = dec(ZavoTariffHelper::articleDynamicPrice(product, *marginCostBase));
    return coefficientGross(tariff, line, basis, fee);
}

ExactDecimal lotGrossPrice(const TariffCalcTariff &tariff,
                           const TariffCalcTariffProduct *line,
                           const TariffCalcLot &lot)
{
    return coefficientGross(tariff, line, dec(lot.price), fees(tariff, lot.sellUnitBase));
}

bool sameTarget(const std::optional<qint64> &target, const std::optional<qint64> &value)
{
    return target && value && *target == *value;
}

bool matchesProductTarget(const TariffCalcCondition &c,
                          qint64 productId,
                          const std::optional<qint64> &categoryId,
                          const std::optional<qint64> &familyId,
                          const std::optional<qint64> &subFamilyId,
                          const std::optional<qint64> &tariffSegmentId)
{
    const QString &type = c.productApplicationType;
    bool matched = false;
    if (is(type, "ALL"))
        matched = true;
    else if (is(type, "PRODUCT"))
        matched = sameTarget(c.productId, productId);
    else if (is(type, "PRODUCT_CATEGORY"))
        matched = sameTarget(c.productCategoryId, categoryId);
    else if (is(type, "PRODUCT_FAMILY"))
        matched = sameTarget(c.productFamilyId, familyId);
    else if (is(type, "PRODUCT_SUB_FAMILY"))
        matched = sameTarget(c.productSubFamilyId, subFamilyId);
    else if (is(type, "PRODUCT_TARIFF_SEGMENT"))
        matched = sameTarget(c.productTariffSegmentId, tariffSegmentId);
    return matched != c.productApplicationExcluding;
}

ExactDecimal applyCondition(const ExactDecimal &price, const TariffCalcCondition &c)
{
    const QString &type = c.priceType;
    if (is(type, "FIX"))
        return c.fixedPrice ? dec(c.fixedPrice) : price;
    if (is(type, "COEFFICIENT"))
        return c.coefficient ? price * dec(c.coefficient) : price;
    if (is(type, "DISCOUNT_PERCENT")) {
        // A hundredth: the same digits, two more of them after the point.
        const ExactDecimal discount = (price * dec(c.discountPercent)).shifted(-2);
        return price - discount;
    }
    if (is(type, "DISCOUNT_AMOUNT"))
        return price - dec(c.discountAmount);
    return price;
}

std::optional<double> conditionValue(const TariffCalcCondition &c)
{
    const QString &type = c.priceType;
    if (is(type, "FIX"))
        return c.fixedPrice;
    if (is(type, "COEFFICIENT"))
        return c.coefficient;
    if (is(type, "DISCOUNT_PERCENT"))
        return c.discountPercent;
    if (is(type, "DISCOUNT_AMOUNT"))
        return c.discountAmount;
    return std::nullopt;
}

TariffConditionStep buildStep(const TariffCalcCondition &c, const ExactDecimal &price)
{
    return TariffConditionStep{c.id, c.code, conditionValue(c), price.toDouble()};
}

// n = the value's decimals clamped into [lower, upper], then rounded to n.
ExactDecimal roundSignificantDec(const ExactDecimal &value, int lower, int upper)
{
    const int n = std::min(std::max(value.significantScale(), lower), upper);
    return value.rounded(std::clamp(n, 0, kMaxDecimals));
}

// BASE: the lowest price wins, the earliest in the caller's order on a tie.
const TariffCalcCondition *mostAdvantageousBase(
    const std::vector<const TariffCalcCondition *> &candidates,
    const ExactDecimal &gross,
    ExactDecimal &bestPrice)
{
    const TariffCalcCondition *best = nullptr;
    for (const TariffCalcCondition *candidate : candidates) {
        ExactDecimal price = applyCondition(gross, *candidate);
        if (!best || price < bestPrice) {
            best = candidate;
            bestPrice = std::move(price);
        }
    }
    return best;
}

// Equal priorities (both absent included) by id; otherwise an absent priority last.
bool additionalBefore(const TariffCalcCondition *a, const TariffCalcCondition *b)
{
    if (a->priority == b->priority)
        return a->id < b->id;
    if (!a->priority || !b->priority)
        return bool(a->priority);
    return *a->priority < *b->priority;
}

constexpr qint64 kMicrosPerDay = 86'400'000'000LL;

// The calendar day of the value's own reading (UTC or local wall clock), as
// days since 1970-01-01: ordered as the year, month and day are.
qint64 dayNumber(const ZavoDateTime &value)
{
    const qint64 micros = value.rawMicros();
    return micros / kMicrosPerDay - (micros % kMicrosPerDay < 0 ? 1 : 0);
}

// `now` is taken in local time.
qint64 localDayOf(const ZavoDateTime &now)
{
    return dayNumber(now.isUtc() ? now.toLocal() : now);
}

bool validOnDay(const TariffCalcCondition &c, qint64 today)
{
    if (c.validFrom && today < dayNumber(*c.validFrom))
        return false;
    if (c.validTo && today > dayNumber(*c.validTo))
        return false;
    return true;
}

ComputedTariff computeOnDay(const QList<TariffCalcCondition> &conditions,
                            const std::optional<TariffCalcCustomer> &customer,
                            const std::optional<TariffCalcLot> &lot,
                            const std::optional<QString> &marginCostBase,
                            const TariffCalcProduct &product,
                            const TariffCalcTariff &tariff,
                            qint64 today);

bool applicableOnDay(const QList<TariffCalcCondition> &conditions,
                     const std::optional<TariffCalcCustomer> &customer,
                     const TariffCalcProduct &product,
                     qint64 today)
{
    return std::any_of(conditions.begin(), conditions.end(), [&](const TariffCalcCondition &c) {
        return ZavoTariffHelper::matchesCustomer(c, customer)
               && ZavoTariffHelper::matchesProduct(c, product) && validOnDay(c, today);
    });
}

} // namespace

ComputedTariff ZavoTariffHelper::computeTariff(const QList<TariffCalcCondition> &conditions,
                                               const std::optional<TariffCalcCustomer> &customer,
                                               const std::optional<TariffCalcLot> &lot,
                                               const std::optional<QString> &marginCostBase,
                                               const TariffCalcProduct &product,
                                               const std::optional<TariffCalcTariff> &tariff)
{
    if (!tariff)
        return {};
    return computeOnDay(conditions, customer, lot, marginCostBase, product, *tariff,
                        clientClockLocalDay());
}

ComputedTariff ZavoTariffHelper::computeTariff(const QList<TariffCalcCondition> &conditions,
                                               const std::optional<TariffCalcCustomer> &customer,
                                               const std::optional<TariffCalcLot> &lot,
                                               const std::optional<QString> &marginCostBase,
                                               const TariffCalcProduct &product,
                                               const std::optional<TariffCalcTariff> &tariff,
                                               const ZavoDateTime &now)
{
    if (!tariff)
        return {};
    return computeOnDay(conditions, customer, lot, marginCostBase, product, *tariff,
                        localDayOf(now));
}

namespace {

ComputedTariff computeOnDay(const QList<TariffCalcCondition> &conditions,
                            const std::optional<TariffCalcCustomer> &customer,
                            const std::optional<TariffCalcLot> &lot,
                            const std::optional<QString> &marginCostBase,
                            const TariffCalcProduct &product,
                            const TariffCalcTariff &tariff,
                            qint64 today)
{
    const TariffCalcTariffProduct *line = nullptr;
    for (const TariffCalcTariffProduct &candidate : tariff.tariffProducts) {
        if (candidate.productId == product.id) {
            line = &candidate;
            break;
        }
    }
    // A lot counts only under a coefficient tariff on the dynamic cost.
    const bool lotMode = lot && is(tariff.type, "COEF") && is(tariff.reference, "DYNAMIC");
    const ExactDecimal gross = lotMode ? lotGrossPrice(tariff, line, *lot)
                                       : productGrossPrice(tariff, line, product, marginCostBase);

    const auto matches = [&](const TariffCalcCondition &c) {
        return ZavoTariffHelper::matchesCustomer(c, customer)
               && (lotMode ? ZavoTariffHelper::matchesLot(c, *lot)
                           : ZavoTariffHelper::matchesProduct(c, product))
               && validOnDay(c, today);
    };
    std::vector<const TariffCalcCondition *> bases;
    std::vector<const TariffCalcCondition *> additionals;
    for (const TariffCalcCondition &c : conditions) {
        const bool base = is(c.type, "BASE");
        if ((base || is(c.type, "ADDITIONAL")) && matches(c))
            (base ? bases : additionals).push_back(&c);
    }

    ComputedTariff result;
    result.grossPrice = gross.toDouble();
    ExactDecimal running = gross;
    ExactDecimal basePrice;
    if (const TariffCalcCondition *picked = mostAdvantageousBase(bases, gross, basePrice)) {
        running = basePrice;
        result.baseStep = buildStep(*picked, running);
    }
    result.priceAfterBase = running.toDouble();

    std::stable_sort(additionals.begin(), additionals.end(), additionalBefore);
    result.steps.reserve(qsizetype(additionals.size()));
    for (const TariffCalcCondition *c : additionals) {
        running = applyCondition(running, *c);
        result.steps.append(buildStep(*c, running));
    }

    const int lower = product.priceDecimal.value_or(2);
    const int upper = product.priceDecimal.value_or(5);
    result.finalPrice = roundSignificantDec(running, lower, upper).toDouble();
    return result;
}

} // namespace

bool ZavoTariffHelper::hasApplicableCondition(const QList<TariffCalcCondition> &conditions,
                                              const std::optional<TariffCalcCustomer> &customer,
                                              const TariffCalcProduct &product)
{
    return applicableOnDay(conditions, customer, product, clientClockLocalDay());
}

bool ZavoTariffHelper::hasApplicableCondition(const QList<TariffCalcCondition> &conditions,
                                              const std::optional<TariffCalcCustomer> &customer,
                                              const TariffCalcProduct &product,
                                              const ZavoDateTime &now)
{
    return applicableOnDay(conditions, customer, product, localDayOf(now));
}

bool ZavoTariffHelper::matchesCustomer(const TariffCalcCondition &c,
                                       const std::optional<TariffCalcCustomer> &customer)
{
    const QString &type = c.customerApplicationType;
    if (is(type, "ALL"))
        return !c.customerApplicationExcluding;
    // Even an excluding condition concerns customers: a line without one is out.
    if (!customer)
        return false;
    bool matched = false;
    if (is(type, "CUSTOMER"))
        matched = sameTarget(c.customerId, customer->id);
    else if (is(type, "CUSTOMER_GROUP"))
        matched = sameTarget(c.customerGroupId, customer->groupId);
    else if (is(type, "CUSTOMER_FAMILY"))
        matched = sameTarget(c.customerFamilyId, customer->familyId);
    else if (is(type, "CUSTOMER_SUB_FAMILY"))
        matched = sameTarget(c.customerSubFamilyId, customer->subFamilyId);
    else if (is(type, "CUSTOMER_TARIFF_SEGMENT"))
        matched = sameTarget(c.customerTariffSegmentId, customer->tariffSegmentId);
    else
        return false; // an unknown type matches nobody, excluding or not
    return matched != c.customerApplicationExcluding;
}

bool ZavoTariffHelper::matchesProduct(const TariffCalcCondition &c, const TariffCalcProduct &product)
{
    return matchesProductTarget(c,
                                product.id,
                                product.categoryId,
                                product.familyId,
                                product.subFamilyId,
                                product.tariffSegmentId);
}

bool ZavoTariffHelper::matchesLot(const TariffCalcCondition &c, const TariffCalcLot &lot)
{
    return matchesProductTarget(c,
                                lot.productId,
                                lot.categoryId,
                                lot.familyId,
                                lot.subFamilyId,
                                lot.tariffSegmentId);
}

bool ZavoTariffHelper::isConditionValid(const TariffCalcCondition &c, const ZavoDateTime &now)
{
    return validOnDay(c, localDayOf(now));
}

std::optional<double> ZavoTariffHelper::articleDynamicPrice(const TariffCalcProduct &product,
                                                            const QString &marginCostBase)
{
    if (is(marginCostBase, "pmpa"))
        return product.weightedAveragePurchasePrice;
    if (is(marginCostBase, "pmps"))
        return product.weightedAverageStockPrice;
    if (is(marginCostBase, "tarif_base"))
        return product.basePrice;
    if (is(marginCostBase, "prix_revient"))
        return product.weightedAverageCostPrice;
    return product.weightedAverageStockPrice;
}

double ZavoTariffHelper::roundSignificant(std::optional<double> value, int maximum, int minimum)
{
    return roundSignificantDec(dec(value), minimum, maximum).toDouble();
}

QString ZavoTariffHelper::formatSignificant(double value, int maximum, int minimum)
{
    // Written from the decimal, never from the binary value: no stray digits
    // and no negative zero ("-0.00").
    const ExactDecimal rounded = dec(roundSignificant(value, maximum, minimum));
    QString text = QString::fromStdString(rounded.toFixed(std::clamp(maximum, 0, kMaxDecimals)));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return text;
    while (text.endsWith(QLatin1Char('0')) && text.size() - point - 1 > minimum)
        text.chop(1);
    // Trimming down to no decimals leaves no bare point behind.
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace zavo
