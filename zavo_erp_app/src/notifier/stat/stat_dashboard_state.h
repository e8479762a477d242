#pragma once

// The values an open user-built dashboard is made of: its periods, the kinds
// of widgets and the latest query result of one widget.
#include "models/statistic/stat_query_result.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace zavo {

// The period every widget query of a dashboard covers; `custom` is never stored.
enum class StatPeriod { today, week, month, quarter, year, allTime, custom };

QList<StatPeriod> statPeriods();
// "Jour", "Semaine", ..., "Personnalisée".
QString statPeriodLabel(StatPeriod period);
// The stored code of a period ("today" ... "allTime"); "month" for `custom`.
QString statPeriodToString(StatPeriod period);
// The period of a stored code; month for an unknown or absent one.
StatPeriod statPeriodFromString(const std::optional<QString> &code);

enum class WidgetType { kpi, line, bar, pie, table };

QList<WidgetType> widgetTypes();
QString widgetTypeName(WidgetType type);        // "kpi", "line", ...
QString widgetTypeLabel(WidgetType type);       // "KPI", "Courbe", ...
QString widgetTypeDescription(WidgetType type); // "Valeur unique", ...
// The kind named exactly by the text; kpi for any other text.
WidgetType mapWidgetTypeFromString(const QString &text);

// One group of a single-measure answer, one of a multi-measure answer.
using StatGroupValue = QPair<QString, double>;
using StatGroupValues = QPair<QString, QList<double>>;

// The latest query result of one widget. A finished query leaves exactly one
// of data, multiData, rawRows or error set; groups keep the server's order.
struct WidgetDataState
{
    std::optional<QList<StatGroupValue>> data;
    bool loading = false;
    std::optional<QString> error;
    std::optional<QList<StatGroupValues>> multiData;
    std::optional<QList<StatRawRow>> rawRows;

    static WidgetDataState idle() { return {}; }
    static WidgetDataState loadingState()
    {
        WidgetDataState state;
        state.loading = true;
        return state;
    }
    bool operator==(const WidgetDataState &) const = default;
};

// A date built the way a calendar constructor builds it: month 0 is December
// of the year before, and a day past the month's end runs into the next month
// (QDate refuses both).
QDate calendarDate(int year, int month, int day);

// Bounds of a period; none on a side means unbounded.
struct StatDateRange
{
    std::optional<QDateTime> from;
    std::optional<QDateTime> to;
    bool operator==(const StatDateRange &) const = default;
};

// The range of `period` on the local day of `now`. customStart and customEnd
// are read for `custom` only.
StatDateRange statPeriodRange(StatPeriod period,
                              const QDateTime &now,
                              const std::optional<QDate> &customStart,
                              const std::optional<QDate> &customEnd);
// The period of the same length on the local clock that ends where `range`
// begins; unbounded when either bound of `range` is.
StatDateRange previousRange(const StatDateRange &range);

} // namespace zavo
