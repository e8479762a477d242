#pragma once

#include "models/json/enum_codes.h"

#include <QString>

#include <optional>

namespace zavo {

// The optional modules a folder may install, in catalogue order.
enum class ModuleCode { fish, alcohol, meat, customs, supplyInput, b2b, quadra };

} // namespace zavo

template<>
struct zavo::json::EnumCodes<zavo::ModuleCode>
{
    static constexpr EnumCode<ModuleCode> table[] = {{ModuleCode::fish, "FISH"},
                                                     {ModuleCode::alcohol, "ALCOHOL"},
                                                     {ModuleCode::meat, "MEAT"},
                                                     {ModuleCode::customs, "CUSTOMS"},
                                                     {ModuleCode::supplyInput, "SUPPLY_INPUT"},
                                                     {ModuleCode::b2b, "B2B"},
                                                     {ModuleCode::quadra, "QUADRA"}};
};

namespace zavo {

// "FISH", "SUPPLY_INPUT"...: the code the server knows the module by.
inline QString moduleCodeText(ModuleCode code)
{
    return json::enumText(code);
}

// The module of a server code; nothing for a code no module has.
inline std::optional<ModuleCode> moduleCodeFrom(const QString &text)
{
    return json::enumFromCode<ModuleCode>(text.toStdString());
}

} // namespace zavo
