#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// One measure of a user-built widget: an aggregated field path, or the row
// count when the path is null or empty.
struct StatField
{
    std::optional<QString> path;
    QString aggregator = QStringLiteral("sum"); // "sum", "avg", "min", "max" or "count"
    std::optional<QString> name;                // chosen by the user; null: the measure's label
    std::optional<QString> key;                 // key of the value in a group-by answer ("f0"...)

    bool operator==(const StatField &) const = default;
};

// Keeps the rows whose field is ("in") or is not ("not_in") among the values.
struct StatFilter
{
    QString field;
    QString op = QStringLiteral("in");
    QList<QString> values;

    bool operator==(const StatFilter &) const = default;
};

QString toString(const StatField &value);
QString toString(const StatFilter &value);

} // namespace zavo
