#pragma once

#include "models/json/zavo_date_time.h"
#include "models/statistic/stat_widget.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// A folder of dashboards; folders nest through parentId (null: the root).
struct StatFolder
{
    qint64 id = 0; // 0 for a folder not stored yet
    QString name;
    std::optional<qint64> parentId;
    std::optional<ZavoDateTime> createDate;

    bool operator==(const StatFolder &) const = default;
};

// A user-built dashboard with its widgets, in the server's order.
struct StatDashboard
{
    qint64 id = 0; // 0 before the first save
    std::optional<qint64> folderId;
    QString name;
    std::optional<QString> description;
    std::optional<QString> period; // a StatPeriodEnum code; null reads as "month"
    QList<StatWidget> widgets;
    std::optional<ZavoDateTime> createDate;

    bool operator==(const StatDashboard &) const = default;
};

QString toString(const StatFolder &value);
QString toString(const StatDashboard &value);

} // namespace zavo
