#pragma once

#include <QString>

namespace zavo {

// One point of a column chart: the label under its column and its value.
struct ChartData
{
    QString label;
    double value = 0;

    bool operator==(const ChartData &) const = default;
};

} // namespace zavo
