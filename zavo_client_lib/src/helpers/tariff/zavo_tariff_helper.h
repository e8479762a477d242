#pragma once

#include "helpers/tariff/tariff_calc_models.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// The tariff price engine: the price of a product for a customer, optionally
// served from a lot, under a tariff and the customer's conditional prices, on
// today's date. Pure and stateless; every figure is computed in exact decimals
// (a double enters as the decimal of its shortest text) and only the final
// price is rounded, half away from zero.
class ZavoTariffHelper
{
public:
    ZavoTariffHelper() = delete;

    // `marginCostBase` is the code "pmpa", "pmps", "tarif_base" or "prix_revient".
    static ComputedTariff computeTariff(const QList<TariffCalcCondition> &conditions,
                                        const std::optional<TariffCalcCustomer> &customer,
                                        const std::optional<TariffCalcLot> &lot,
                                        const std::optional<QString> &marginCostBase,
                                        const TariffCalcProduct &product,
                                        const std::optional<TariffCalcTariff> &tariff);
    // The same on the day of `now` (a local or UTC date-time).
    static ComputedTariff computeTariff(const QList<TariffCalcCondition> &conditions,
                                        const std::optional<TariffCalcCustomer> &customer,
                                        const std::optional<TariffCalcLot> &lot,
                                        const std::optional<QString> &marginCostBase,
                                        const TariffCalcProduct &product,
                                        const std::optional<TariffCalcTariff> &tariff,
                                        const ZavoDateTime &now);

    // Some condition, of any type, matches the customer and the product (never a
    // lot) and is valid today.
    static bool hasApplicableCondition(const QList<TariffCalcCondition> &conditions,
                                       const std::optional<TariffCalcCustomer> &customer,
                                       const TariffCalcProduct &product);
    static bool hasApplicableCondition(const QList<TariffCalcCondition> &conditions,
                                       const std::optional<TariffCalcCustomer> &customer,
                                       const TariffCalcProduct &product,
                                       const ZavoDateTime &now);

    static bool matchesCustomer(const TariffCalcCondition &condition,
                                const std::optional<TariffCalcCustomer> &customer);
    static bool matchesProduct(const TariffCalcCondition &condition,
                               const TariffCalcProduct &product);
    static bool matchesLot(const TariffCalcCondition &condition, const TariffCalcLot &lot);
    // Both ends inclusive, compared by calendar day; `now` is taken in local time.
    static bool isConditionValid(const TariffCalcCondition &condition, const ZavoDateTime &now);

    // The product's cost price chosen by a margin cost basis code.
    static std::optional<double> articleDynamicPrice(const TariffCalcProduct &product,
                                                     const QString &marginCostBase);

    // The value with its decimals clamped into [minimum, maximum]: fewer than the
    // maximum are kept, more are rounded half away from zero to the maximum.
    // An absent value counts as 0.
    static double roundSignificant(std::optional<double> value, int maximum, int minimum);
    // roundSignificant, written with `maximum` decimals, then trailing zeros
    // dropped down to `minimum`: (12.5, 5, 2) -> "12.50", (3.141593, 5, 2) -> "3.14159".
    static QString formatSignificant(double value, int maximum, int minimum);
};

} // namespace zavo
