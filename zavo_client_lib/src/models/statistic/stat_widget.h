#pragma once

#include "models/statistic/stat_field.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// One tile of a user-built dashboard: a KPI, a chart or a table over one
// source table, placed on the 8-column dashboard grid.
struct StatWidget
{
    qint64 id = 0; // 0 for a widget not stored yet
    qint64 dashboardId = 0;
    QString widgetType; // "kpi", "line", "bar", "pie" or "table"
    QString title;
    QString tableSlug;
    QList<QString> groupBy;
    bool rawMode = false;
    std::optional<QString> valueField; // older comma list of the measures
    std::optional<QList<StatField>> valueFields;
    std::optional<bool> normalize;
    std::optional<bool> usePreviousPeriod;
    std::optional<QList<StatFilter>> filters;
    qint64 gridX = 0;
    qint64 gridY = 0;
    qint64 colSpan = 0;
    qint64 rowSpan = 0;

    // The measure paths, the row count as "": from valueFields when it has
    // entries, else decoded from valueField.
    QList<QString> valueFieldList() const;

    bool operator==(const StatWidget &) const = default;
};

QString toString(const StatWidget &value);

} // namespace zavo
