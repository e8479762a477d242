/*
 * Turns the periods and widget kinds of a dashboard into stored codes, French labels and date
 * ranges. Conversions between enum and text lean on the numeric order of the enums, so a new entry
 * has to be added at the same place everywhere. Ranges start from the date of the given time, go
 * through calendarDate() for month and year steps, and end on a whole second; previousRange() then
 * takes such a range and steps back by its length.
 */
#include "notifier/stat/stat_dashboard_state.h"

#include "models/statistic/stat_enums.h"

namespace zavo {

QList<StatPeriod> statPeriods()
{
    return {StatPeriod::today, StatPeriod::week,    StatPeriod::month, StatPeriod::quarter,
            StatPeriod::year,  StatPeriod::allTime, StatPeriod::custom};
}

QString statPeriodLabel(StatPeriod period)
{
    switch (period) {
    case StatPeriod::today:
        return QStringLiteral("Jour");
    case StatPeriod::week:
        return QStringLiteral("Semaine");
    case StatPeriod::month:
        return QStringLiteral("Mois");
    case StatPeriod::quarter:
        return QStringLiteral("Trimestre");
    case StatPeriod::year:
        return QStringLiteral("Année");
    case StatPeriod::allTime:
        return QStringLiteral("Depuis toujours");
    case StatPeriod::custom:
        break;
    }
    return QStringLiteral("Personnalisée");
}

QString statPeriodToString(StatPeriod period)
{
    // Handled first because the cast below goes by number, which requires StatPeriod and
    // StatPeriodEnum to list their shared periods in the same order.
    if (period == StatPeriod::custom)
        return statPeriodCode(StatPeriodEnum::month);
    return statPeriodCode(StatPeriodEnum(int(period)));
}

StatPeriod statPeriodFromString(const std::optional<QString> &code)
{
    return StatPeriod(int(statPeriodFromValue(code.value_or(QString()))));
}

QList<WidgetType> widgetTypes()
{
    return {WidgetType::kpi, WidgetType::line, WidgetType::bar, WidgetType::pie, WidgetType::table};
}

QString widgetTypeName(WidgetType type)
{
    // Indexed by the enum's value, like the labels and descriptions below: a new kind needs an
    // entry at the same position in all three arrays, and in widgetTypes() to be found by name.
    static const char *const names[] = {"kpi", "line", "bar", "pie", "table"};
    return QLatin1String(names[int(type)]);
}

QString widgetTypeLabel(WidgetType type)
{
    static const char *const labels[] = {"KPI", "Courbe", "Barres", "Camembert", "Tableau"};
    return QString::fromUtf8(labels[int(type)]);
}

QString widgetTypeDescription(WidgetType type)
{
    static const char *const descriptions[] = {"Valeur unique", "Tendance temporelle",
                                               "Comparaison par catégorie", "Répartition en parts",
                                               "Données structurées"};
    return QString::fromUtf8(descriptions[int(type)]);
}

WidgetType mapWidgetTypeFromString(const QString &text)
{
    // The comparison is exact, case included, so "Bar" does not match and ends as kpi.
    for (WidgetType type : widgetTypes())
        if (widgetTypeName(type) == text)
            return type;
    return WidgetType::kpi;
}

QDate calendarDate(int year, int month, int day)
{
    const int monthIndex = month - 1;
    // Rounds down for negative months too, where plain division would round towards zero. Month 0
    // of 2024 has index -1, which gives a shift of -1 and month 12 of 2023.
    const int yearShift = monthIndex >= 0 ? monthIndex / 12 : -((11 - monthIndex) / 12);
    const int normalMonth = monthIndex - yearShift * 12 + 1;
    // Counting from the 1st lets the day run over: 31 February 2023 is 1 February plus 30 days, 3
    // March.
    return QDate(year + yearShift, normalMonth, 1).addDays(day - 1);
}

namespace {

QDateTime startOfDay(const QDate &date)
{
    return QDateTime(date, QTime(0, 0));
}

QDateTime endOfDay(const QDate &date)
{
    return QDateTime(date, QTime(23, 59, 59));
}

} // namespace

StatDateRange statPeriodRange(StatPeriod period,
                              const QDateTime &now,
                              const std::optional<QDate> &customStart,
                              const std::optional<QDate> &customEnd)
{
    const QDate today = now.date();
    const QDateTime end = endOfDay(today);
    switch (period) {
    case StatPeriod::today:
        return {startOfDay(today), end};
    case StatPeriod::week:
        return {startOfDay(today.addDays(-7)), end};
    case StatPeriod::month:
        // The same day one month back, which may not exist: on 31 March 2023 the range starts on 3
        // March. Quarter and year can run over in the same way.
        return {startOfDay(calendarDate(today.year(), today.month() - 1, today.day())), end};
    case StatPeriod::quarter:
        return {startOfDay(calendarDate(today.year(), today.month() - 3, today.day())), end};
    case StatPeriod::year:
        return {startOfDay(calendarDate(today.year() - 1, today.month(), today.day())), end};
    case StatPeriod::allTime:
        return {};
    case StatPeriod::custom:
        break;
    }
    StatDateRange range;
    // Each side is set on its own, so a custom period with only a start date has no upper bound.
    if (customStart)
        range.from = startOfDay(*customStart);
    if (customEnd)
        range.to = endOfDay(*customEnd);
    return range;
}

namespace {

// A local date and time read off the clock's face, as if no clock change
// ever came between two of them.
QDateTime clockFace(const QDateTime &local)
{
    // Keeps the digits and only relabels them as UTC, with no conversion, so every day counts 24
    // hours.
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

} // namespace

StatDateRange previousRange(const StatDateRange &range)
{
    if (!range.from || !range.to)
        return {};
    // Measured on the clock's face, a period holding a clock change is
    // followed back to the same local time of day, not an hour off it.
    const QDateTime from = clockFace(*range.from);
    // For one day, 00:00:00 to 23:59:59, the length is 86399 seconds, so the previous range starts
    // at 00:00:01 the day before.
    const QDateTime start = from.addMSecs(-from.msecsTo(clockFace(*range.to)));
    // The digits become local time again, and the end is the very moment the given range starts.
    return {QDateTime(start.date(), start.time()), range.from};
}

} // namespace zavo
