#pragma once

#include <QString>

namespace zavo {

// One slice of a pie chart: its label and its size.
struct ZavoPieChartData
{
    QString name;
    double amount = 0;

    bool operator==(const ZavoPieChartData &) const = default;
};

QString toString(const ZavoPieChartData &value);

} // namespace zavo
