#pragma once

#include "models/common/search_paging.h"

#include <QString>

#include <optional>

namespace zavo {

// Search body of the lines of one tariff.
struct TariffProductFilter : SearchPaging
{
    std::optional<QString> search;
    qint64 tariffId = 0; // required

    bool operator==(const TariffProductFilter &) const = default;
};

QString toString(const TariffProductFilter &value);

} // namespace zavo
