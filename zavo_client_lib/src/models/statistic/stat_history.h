#pragma once

// Body of the sales and arrivals history prints (PDF and XLSX); encoded only.
#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>

namespace zavo {

struct StatHistory
{
    std::optional<ZavoDateTime> dateFrom; // null: from the beginning
    std::optional<ZavoDateTime> dateTo;   // null: up to now
    QString groupingMode;                 // passed through to the server

    bool operator==(const StatHistory &) const = default;
};

// The two histories share one encoder.
using StatSaleHistory = StatHistory;
using StatArrivalHistory = StatHistory;

QString toString(const StatHistory &value);

} // namespace zavo
