#include "models/json/codec.h"
#include "models/unit/unit.h"

#include <array>

namespace zavo {
BOOST_DESCRIBE_STRUCT(
    Unit, (), (id, createDate, createUser, code, name, complements, actif, baseUnit, valueItemTrads))
BOOST_DESCRIBE_STRUCT(UnitCreate, (), (code, name, complements, actif, baseUnit))
BOOST_DESCRIBE_STRUCT(UnitUpdate, (), (unitId, name, complements, actif, baseUnit))

namespace {
struct BaseUnit
{
    UnitEnum member;
    const char *letter;
    const char *name;
};
constexpr std::array<BaseUnit, 4> kBaseUnits{{
    {UnitEnum::box, "B", "box"},
    {UnitEnum::weight, "W", "weight"},
    {UnitEnum::unit, "U", "unit"},
    {UnitEnum::volume, "V", "volume"},
}};
} // namespace

QString unitEnumValue(UnitEnum member)
{
    return QString::fromLatin1(kBaseUnits[std::size_t(member)].letter);
}

std::optional<UnitEnum> unitEnumFromValue(const QString &letter)
{
    for (const BaseUnit &base : kBaseUnits)
        if (letter == QLatin1String(base.letter))
            return base.member;
    return std::nullopt;
}

QString toString(UnitEnum member)
{
    return QStringLiteral("UnitEnum.") + QLatin1String(kBaseUnits[std::size_t(member)].name);
}

Unit Unit::empty(const QString &code, const QString &name)
{
    Unit unit;
    unit.code = code;
    unit.name = name;
    unit.actif = true;
    unit.baseUnit = unitEnumValue(UnitEnum::weight);
    return unit;
}

QString toString(const Unit &value)
{
    return value.code + QStringLiteral(" - ") + value.name;
}
} // namespace zavo

// Unit has its own short text form; the others are generated.
ZAVO_JSON_POLICY(zavo::Unit,
                 on(Default | Truncate, &Unit::id),
                 on(Truncate, &Unit::createUser),
                 on(Default, &Unit::name, &Unit::complements))
namespace zavo::json {
template<>
QString TypeName<Unit>::name()
{
    return QStringLiteral("Unit");
}
template<>
Unit decode<Unit>(const nlohmann::json &value)
{
    return detail::readModel<Unit>(value);
}
template<>
nlohmann::ordered_json encode<Unit>(const Unit &value)
{
    return detail::writeModel(value);
}
} // namespace zavo::json

ZAVO_JSON_CODEC(zavo::UnitCreate)
ZAVO_JSON_CODEC(zavo::UnitUpdate, on(Truncate, &UnitUpdate::unitId))
