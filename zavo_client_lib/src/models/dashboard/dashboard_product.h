#pragma once

#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>

namespace zavo {

// The counters of the product dashboard.
struct DashboardProduct
{
    int productActifNumber = 0;
    int productActifNumberThisMonth = 0;
    int lotActifNumber = 0;
    int lotActifNumberThisMonth = 0;
    std::optional<ZavoDateTime> lastInventoryDate; // none: never counted

    bool operator==(const DashboardProduct &) const = default;
};

QString toString(const DashboardProduct &value);

} // namespace zavo
