#pragma once

#include "models/json/zavo_date_time.h"
#include "models/value_list/value_item.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// The quantity column a unit counts in, by the unit's base-unit letter.
enum class UnitEnum { box, weight, unit, volume };

// The letter of a base unit: "B", "W", "U" or "V".
QString unitEnumValue(UnitEnum member);
// The member whose letter is `letter`, compared exactly.
std::optional<UnitEnum> unitEnumFromValue(const QString &letter);
// "UnitEnum.box"
QString toString(UnitEnum member);

// A unit of measure: an item of the value list "UNIT" with its base unit.
struct Unit
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString name;        // "" when absent or null
    QString complements; // "" when absent or null
    bool actif = true;
    QString baseUnit; // "B", "W", "U" or "V"
    std::optional<QList<ValueItemTrad>> valueItemTrads;

    // An active unit counted by weight, for a unit known only by code and label.
    static Unit empty(const QString &code, const QString &name);

    bool operator==(const Unit &) const = default;
};

struct UnitCreate
{
    QString code;
    QString name;
    QString complements;
    bool actif = true;
    QString baseUnit = QStringLiteral("U"); // a new unit starts on units

    bool operator==(const UnitCreate &) const = default;
};

// The code of a unit never changes.
struct UnitUpdate
{
    qint64 unitId = 0;
    QString name;
    QString complements;
    bool actif = true;
    QString baseUnit;

    bool operator==(const UnitUpdate &) const = default;
};

// "code - name"
QString toString(const Unit &value);
QString toString(const UnitCreate &value);
QString toString(const UnitUpdate &value);

} // namespace zavo
