#pragma once

// The request of the lot traceability document (a server-made PDF); encoded only.
#include "models/json/zavo_date_time.h"

#include <optional>

namespace zavo {

struct LotTraceabilityParameters
{
    ZavoDateTime dateFrom; // arrival period
    ZavoDateTime dateTo;
    std::optional<qint64> supplierId; // null: every supplier

    bool operator==(const LotTraceabilityParameters &) const = default;
};

QString toString(const LotTraceabilityParameters &value);

} // namespace zavo
