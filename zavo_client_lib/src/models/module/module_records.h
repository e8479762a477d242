#pragma once

#include "models/json/zavo_date_time.h"
#include "models/module/module_code.h"
#include "models/module/module_parameters.h"

#include <QString>

#include <optional>

namespace zavo {

// What the server keeps of one installed module, before its parameters.
struct ModuleRecord
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;         // "FISH", "SUPPLY_INPUT"...
    bool enabled = false; // what every screen depending on the module tests
    QString type;         // the server's kind of module, kept and sent back as read

    bool operator==(const ModuleRecord &) const = default;
};

// One record per module, each with its own parameter record.
struct FishModule : ModuleRecord
{
    static constexpr ModuleCode kCode = ModuleCode::fish;
    FishParameter parameters;
    bool operator==(const FishModule &) const = default;
};

struct AlcoholModule : ModuleRecord
{
    static constexpr ModuleCode kCode = ModuleCode::alcohol;
    AlcoholParameter parameters;
    bool operator==(const AlcoholModule &) const = default;
};

struct CustomsModule : ModuleRecord
{
    static constexpr ModuleCode kCode = ModuleCode::customs;
    CustomsParameter parameters;
    bool operator==(const CustomsModule &) const = default;
};

struct SupplyInputModule : ModuleRecord
{
    static constexpr ModuleCode kCode = ModuleCode::supplyInput;
    SupplyInputParameter parameters;
    bool operator==(const SupplyInputModule &) const = default;
};

struct MeatModule : ModuleRecord
{
    static constexpr ModuleCode kCode = ModuleCode::meat;
    MeatParameter parameters;
    bool operator==(const MeatModule &) const = default;
};

struct B2bModule : ModuleRecord
{
    static constexpr ModuleCode kCode = ModuleCode::b2b;
    B2bParameter parameters;
    bool operator==(const B2bModule &) const = default;
};

struct QuadraModule : ModuleRecord
{
    static constexpr ModuleCode kCode = ModuleCode::quadra;
    QuadraParameter parameters;
    bool operator==(const QuadraModule &) const = default;
};

// A module is active when it is installed and enabled; a module not
// installed counts exactly like a disabled one.
template<class M>
bool isModuleActive(const std::optional<M> &module)
{
    return module && module->enabled;
}

QString toString(const FishModule &value);
QString toString(const AlcoholModule &value);
QString toString(const CustomsModule &value);
QString toString(const SupplyInputModule &value);
QString toString(const MeatModule &value);
QString toString(const B2bModule &value);
QString toString(const QuadraModule &value);

} // namespace zavo
