#include "models/json/codec.h"
#include "models/tariff/tariff.h"
#include "models/tariff/tariff_base.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(TariffBase, (), (id, createDate, createUser, productId, tariff, tariffForecast))
BOOST_DESCRIBE_STRUCT(Tariff, (), (code, name, type, coefficient, reference, transportValue, brokerageValue, unitId,
                                   unitCode))
} // namespace zavo

ZAVO_JSON_CODEC(zavo::TariffBase, all(Truncate))
ZAVO_JSON_CODEC(zavo::Tariff, on(Default, &Tariff::name))

namespace zavo {

QString TariffHelper::getTariffTypeLabel(const std::optional<QString> &type)
{
    if (type == QStringLiteral("FIX"))
        return QStringLiteral("Fixe");
    if (type == QStringLiteral("COEF"))
        return QStringLiteral("Coefficient");
    return {};
}

QString TariffHelper::getTariffReferenceLabel(const std::optional<QString> &reference)
{
    if (reference == QStringLiteral("BASE"))
        return QStringLiteral("Base");
    if (reference == QStringLiteral("DYNAMIC"))
        return QStringLiteral("Dynamique");
    return {};
}

} // namespace zavo
