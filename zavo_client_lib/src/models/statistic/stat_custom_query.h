#pragma once

#include "models/json/zavo_date_time.h"
#include "models/statistic/stat_field.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// A group-by query over one source table: one number per group and measure.
struct StatCustomQuery
{
    QString tableSlug;
    QList<QString> groupBy;
    std::optional<QString> valueField; // older measure list; never sent by the service
    QList<StatField> fields;
    std::optional<ZavoDateTime> dateFrom; // null: no lower bound
    std::optional<ZavoDateTime> dateTo;   // null: no upper bound
    std::optional<QList<StatFilter>> filters;

    bool operator==(const StatCustomQuery &) const = default;
};

// A query of raw rows of one source table, one text per column path.
struct StatRawQuery
{
    QString tableSlug;
    QList<QString> fields;
    std::optional<ZavoDateTime> dateFrom;
    std::optional<ZavoDateTime> dateTo;
    std::optional<QList<StatFilter>> filters;
    qint64 limit = 0;

    bool operator==(const StatRawQuery &) const = default;
};

// Text forms labelled with the JSON keys: "StatCustomQuery(table_slug: ...".
QString toString(const StatCustomQuery &value);
QString toString(const StatRawQuery &value);

} // namespace zavo
