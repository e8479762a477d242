#pragma once

#include "models/value_list/e_type_list.h"

#include <QString>

#include <optional>

namespace zavo {

class ETypeListService
{
public:
    ETypeListService() = delete;

    // The kind's title in the current language.
    static QString getTitleFromEnum(ETypeList kind);
    // The kind of a list code named by a dynamic attribute definition. Only
    // the lists such attributes may name are known; any other code gives nothing.
    static std::optional<ETypeList> getEnumFromCode(const QString &code);
};

} // namespace zavo
