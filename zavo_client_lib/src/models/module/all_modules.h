#pragma once

#include "models/module/module_records.h"

#include <QString>

#include <optional>

namespace zavo {

// The optional modules of the folder, as the catalogue answers them; a
// member is null when its module was never installed. A default-made value
// has every module absent. Change a member by copying and assigning it.
struct AllModules
{
    std::optional<FishModule> fish;
    std::optional<AlcoholModule> alcohol;
    std::optional<CustomsModule> customs;
    std::optional<SupplyInputModule> supplyInput;
    std::optional<MeatModule> meat;
    std::optional<B2bModule> b2b;
    std::optional<QuadraModule> quadra;

    // Present and enabled.
    bool isActive(ModuleCode code) const;

    bool operator==(const AllModules &) const = default;
};

QString toString(const AllModules &value);

} // namespace zavo
