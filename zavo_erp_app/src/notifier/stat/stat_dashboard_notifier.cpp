/*
 * Holds the widgets of one statistics dashboard, the period they are queried for and a data state
 * for each widget. A load gives the widget a new request number, puts it in the loading state and
 * sends a raw, multi-measure or single-measure query; the answer is stored only if isCurrent()
 * still accepts that number. Changing the period reloads the widgets, while adding or editing one
 * loads just that widget. After dispose(), answers still under way are dropped.
 */
#include "notifier/stat/stat_dashboard_notifier.h"

#include "core/client_clock.h"
#include "helpers/dialog_helper.h"
#include "models/statistic/stat_custom_query.h"
#include "services/stat/stat_dashboard_service.h"
#include "services/stat/stat_service.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace zavo {

namespace {

const QString kNewDashboardName = QStringLiteral("Nouveau tableau de bord");
const QString kUnknownError = QStringLiteral("Erreur inconnue");

// The error text sits two levels deep; if either level is absent or the message is empty, the
// general text is used, so a failed query never shows a blank error.
template<class T>
QString queryErrorText(const ZavoResponseDTO<T> &reply)
{
    if (reply.error && reply.error->error && !reply.error->error->errorMessage.isEmpty())
        return reply.error->error->errorMessage;
    return kUnknownError;
}

// Column -2 with a span of 0 becomes column 0 with a span of 1. Only lower bounds are applied; a
// place too far right stays as it is.
StatWidget clampedPlace(StatWidget widget)
{
    widget.gridX = std::max<qint64>(0, widget.gridX);
    widget.gridY = std::max<qint64>(0, widget.gridY);
    widget.colSpan = std::max<qint64>(1, widget.colSpan);
    widget.rowSpan = std::max<qint64>(1, widget.rowSpan);
    return widget;
}

// A missing bound stays missing, which leaves that side of the query's date range open.
std::optional<ZavoDateTime> wireTime(const std::optional<QDateTime> &time)
{
    if (!time)
        return std::nullopt;
    return ZavoDateTime::fromQDateTime(*time);
}

// Other widget types take the single-measure query even when several fields are chosen. A true
// result also guarantees that valueFields is set, which runMultiQuery() relies on when it
// dereferences it.
bool asksSeveralMeasures(const StatWidget &widget)
{
    const WidgetType type = mapWidgetTypeFromString(widget.widgetType);
    return (type == WidgetType::table || type == WidgetType::bar) && widget.valueFields
           && widget.valueFields->size() >= 2;
}

// The one measure of a single-measure query: the first chosen one, else the
// first of the older list, else the row count.
StatField singleMeasure(const StatWidget &widget)
{
    if (widget.valueFields && !widget.valueFields->isEmpty())
        return widget.valueFields->first();
    StatField measure;
    const QList<QString> legacy = widget.valueFieldList();
    if (!legacy.isEmpty())
        measure.path = legacy.first();
    return measure;
}

} // namespace

StatDashboardNotifier::StatDashboardNotifier(std::optional<StatDashboard> dashboard,
                                             std::optional<qint64> folderId,
                                             std::optional<QString> initialName,
                                             QList<StatWidget> initialWidgets,
                                             QObject *parent)
    : QObject(parent)
    , m_dashboard(std::move(dashboard))
{
    // A given name wins over the dashboard's own, which wins over the default for a new one.
    m_name = initialName ? *initialName : m_dashboard ? m_dashboard->name : kNewDashboardName;
    m_nameText = m_name;
    m_editMode = !m_dashboard;
    // The folder of an existing dashboard goes before the argument, which serves when the
    // dashboard has none.
    m_folderId = m_dashboard && m_dashboard->folderId ? m_dashboard->folderId : folderId;
    m_period = statPeriodFromString(m_dashboard ? m_dashboard->period : std::nullopt);
    m_defaultPeriod = m_period;
    // Ids of 0 or below count as not stored: m_dashboardId stays unset, and the next line marks
    // the dashboard as read because there is nothing to fetch.
    if (m_dashboard && m_dashboard->id > 0)
        m_dashboardId = m_dashboard->id;
    m_read = !m_dashboardId;
    for (const StatWidget &widget : initialWidgets) {
        m_widgets.append(widget);
        m_states.insert(widget.id, WidgetDataState::idle());
    }
}

// Returns a copy, so the caller's value stays valid when the list changes later.
std::optional<StatWidget> StatDashboardNotifier::widget(qint64 id) const
{
    const int index = indexOf(id);
    if (index < 0)
        return std::nullopt;
    return m_widgets[index];
}

int StatDashboardNotifier::indexOf(qint64 id) const
{
    for (int i = 0; i < m_widgets.size(); ++i)
        if (m_widgets[i].id == id)
            return i;
    return -1;
}

// A clock function, when set, takes the place of ClientClock, and the period ranges follow it.
QDateTime StatDashboardNotifier::now() const
{
    return m_clock ? m_clock() : ClientClock::now();
}

// The returned future finishes once the dashboard's answer is handled, not when the widgets have
// their data: loadAllWidgets() does not wait for its queries.
QFuture<void> StatDashboardNotifier::loadDashboard(QWidget *context)
{
    // A dashboard without a stored id has no definition to read, so just the widgets passed to the
    // constructor are loaded.
    if (!m_dashboard || m_dashboard->id <= 0) {
        if (!m_widgets.isEmpty())
            loadAllWidgets();
        return QtFuture::makeReadyFuture();
    }
    QPointer<QWidget> page(context);
    return StatDashboardService::getDashboardById(m_dashboard->id)
        .then(this, [this, page](ZavoResponseDTO<StatDashboard> reply) {
            // dispose() may have run while this object still exists, a case that the context
            // argument of then() does not cover.
            if (m_disposed)
                return;
            if (!reply.error && reply.response) {
                applyLoadedDashboard(*reply.response);
                return;
            }
            // The name, widgets and period held so far are kept; the message needs a page that
            // still exists, but the failure flag is set either way.
            m_readFailed = true;
            notify();
            if (page)
                DialogHelper::showNotification(page, reply.getErrorMessage(), ToastKind::error);
        });
}

void StatDashboardNotifier::applyLoadedDashboard(const StatDashboard &loaded)
{
    m_name = loaded.name;
    m_nameText = loaded.name;
    m_folderId = loaded.folderId;
    m_period = statPeriodFromString(loaded.period);
    m_defaultPeriod = m_period;
    m_read = true;
    m_readFailed = false;
    m_widgets.clear();
    m_states.clear();
    // Each widget gets an idle state together with its place, so the notification below finds a
    // state for every widget before the loads begin.
    for (const StatWidget &widget : loaded.widgets) {
        m_widgets.append(clampedPlace(widget));
        m_states.insert(widget.id, WidgetDataState::idle());
    }
    m_dirty = false;
    notify();
    loadAllWidgets();
}

void StatDashboardNotifier::loadAllWidgets()
{
    // Loading a widget notifies, and a listener may change m_widgets, so the loop runs over its
    // own copy. A widget removed meanwhile is skipped by the index check in loadWidget().
    const QList<StatWidget> widgets = m_widgets;
    for (const StatWidget &widget : widgets)
        loadWidget(widget.id);
}

// Worked out on each call from the current time, so a reload after midnight can cover other days
// than the load before it.
StatDateRange StatDashboardNotifier::dateRange() const
{
    return statPeriodRange(m_period, now(), m_customStart, m_customEnd);
}

StatDateRange StatDashboardNotifier::previousPeriodDateRange() const
{
    return previousRange(dateRange());
}

void StatDashboardNotifier::storeState(qint64 id, WidgetDataState state)
{
    m_states.insert(id, std::move(state));
    notify();
}

// Once removeWidget() has dropped the id, the lookup gives a default value instead of the
// request's number, so a late answer does not bring the state back.
bool StatDashboardNotifier::isCurrent(qint64 id, quint64 serial) const
{
    return !m_disposed && m_requestSerials.value(id) == serial;
}

QFuture<void> StatDashboardNotifier::loadWidget(qint64 id)
{
    const int index = indexOf(id);
    if (index < 0)
        return QtFuture::makeReadyFuture();
    // A copy, because storeState() below notifies before the query is built and a listener could
    // change the list.
    const StatWidget widget = m_widgets[index];
    // Only the answer to the latest request of a widget is kept.
    const quint64 serial = ++m_nextSerial;
    // The numbers are shared by all widgets. If a widget is loaded as 7 and again as 8, answer 7
    // no longer matches and is thrown away, even when it arrives last.
    m_requestSerials.insert(id, serial);
    storeState(id, WidgetDataState::loadingState());
    const StatDateRange range = widget.usePreviousPeriod.value_or(false) ? previousPeriodDateRange()
                                                                          : dateRange();
    // Raw mode is tested first, so a raw table with several fields still asks for rows and not for
    // grouped measures.
    if (widget.rawMode)
        return runRawQuery(widget, range, serial);
    if (asksSeveralMeasures(widget))
        return runMultiQuery(widget, range, serial);
    return runSingleQuery(widget, range, serial);
}

QFuture<void> StatDashboardNotifier::runRawQuery(const StatWidget &widget,
                                                 const StatDateRange &range,
                                                 quint64 serial)
{
    StatRawQuery query;
    query.tableSlug = widget.tableSlug;
    if (widget.valueFields)
        for (const StatField &field : *widget.valueFields)
            if (field.path && !field.path->isEmpty())
                query.fields.append(*field.path);
    query.dateFrom = wireTime(range.from);
    query.dateTo = wireTime(range.to);
    query.filters = widget.filters;
    query.limit = kRawRowsLimit;
    const qint64 id = widget.id;
    return StatService::customRaw(query).then(this, [this, id, serial](ZavoResponseDTO<QList<StatRawRow>> reply) {
        if (!isCurrent(id, serial))
            return;
        // A fresh state replaces the loading one. A reply with neither error nor response gives an
        // empty row list, so the widget does not stay in loading.
        WidgetDataState state;
        if (reply.error)
            state.error = queryErrorText(reply);
        else
            state.rawRows = reply.response.value_or(QList<StatRawRow>{});
        storeState(id, std::move(state));
    });
}

QFuture<void> StatDashboardNotifier::runMultiQuery(const StatWidget &widget,
                                                   const StatDateRange &range,
                                                   quint64 serial)
{
    StatCustomQuery query;
    query.tableSlug = widget.tableSlug;
    query.groupBy = widget.groupBy;
    // Copied by value because the key is overwritten. The size before the append is the index, so
    // two measures get the keys f0 and f1, even if both have the same path.
    for (StatField field : *widget.valueFields) {
        field.key = QStringLiteral("f%1").arg(query.fields.size());
        query.fields.append(field);
    }
    query.dateFrom = wireTime(range.from);
    query.dateTo = wireTime(range.to);
    query.filters = widget.filters;
    const qint64 id = widget.id;
    // Captured on its own because the callback needs just the number of keys to ask for, not the
    // query.
    const qsizetype count = query.fields.size();
    return StatService::customGroupBy(query).then(
        this, [this, id, serial, count](ZavoResponseDTO<QList<StatGroup>> reply) {
            if (!isCurrent(id, serial))
                return;
            WidgetDataState state;
            if (reply.error) {
                state.error = queryErrorText(reply);
            } else {
                QList<StatGroupValues> groups;
                for (const StatGroup &group : reply.response.value_or(QList<StatGroup>{})) {
                    QList<double> values;
                    // Reads f0, f1 and so on in the order of the request, so values[m] belongs to
                    // the m-th chosen measure in every group.
                    for (qsizetype m = 0; m < count; ++m)
                        values.append(group.value(QStringLiteral("f%1").arg(m)));
                    groups.append({group.key, values});
                }
                state.multiData = groups;
            }
            storeState(id, std::move(state));
        });
}

QFuture<void> StatDashboardNotifier::runSingleQuery(const StatWidget &widget,
                                                    const StatDateRange &range,
                                                    quint64 serial)
{
    StatCustomQuery query;
    query.tableSlug = widget.tableSlug;
    query.groupBy = widget.groupBy;
    // Exactly one measure is sent, which is why the answer below reads just the first value of
    // each group.
    query.fields = {singleMeasure(widget)};
    query.dateFrom = wireTime(range.from);
    query.dateTo = wireTime(range.to);
    query.filters = widget.filters;
    const qint64 id = widget.id;
    return StatService::customGroupBy(query).then(
        this, [this, id, serial](ZavoResponseDTO<QList<StatGroup>> reply) {
            if (!isCurrent(id, serial))
                return;
            WidgetDataState state;
            if (reply.error) {
                state.error = queryErrorText(reply);
            } else {
                QList<StatGroupValue> groups;
                // A group that comes back without values is kept and counts as 0.0.
                for (const StatGroup &group : reply.response.value_or(QList<StatGroup>{}))
                    groups.append({group.key, group.values.isEmpty() ? 0.0 : group.values.first().value});
                state.data = groups;
            }
            storeState(id, std::move(state));
        });
}

void StatDashboardNotifier::setPeriod(StatPeriod period)
{
    if (period == m_period)
        return;
    if (period == StatPeriod::custom) {
        // Must be read before m_period changes, since dateRange() depends on it: the custom range
        // starts out as the one on screen. Where the old period is open, the end becomes today and
        // the start one month earlier, such as 15 April for 15 May.
        const StatDateRange current = dateRange();
        const QDate today = now().date();
        m_customStart = current.from ? current.from->date()
                                     : calendarDate(today.year(), today.month() - 1, today.day());
        m_customEnd = current.to ? current.to->date() : today;
    }
    m_period = period;
    notify();
    loadAllWidgets();
}

void StatDashboardNotifier::setCustomRange(std::optional<QDate> start, std::optional<QDate> end)
{
    // A missing argument leaves that bound as it was, so one end can be changed alone.
    if (start)
        m_customStart = *start;
    if (end)
        m_customEnd = *end;
    // With an end of 5 March already held, a new start of 10 March gives 5 to 10 March.
    if (m_customStart && m_customEnd && *m_customStart > *m_customEnd)
        std::swap(m_customStart, m_customEnd);
    notify();
    loadAllWidgets();
}

void StatDashboardNotifier::resetPeriod()
{
    // Already on the default period nothing is reloaded. The custom bounds are not cleared.
    if (m_period == m_defaultPeriod)
        return;
    m_period = m_defaultPeriod;
    notify();
    loadAllWidgets();
}

void StatDashboardNotifier::addWidget(const StatWidget &widget)
{
    // Searched before the append, so the new widget is not compared with itself. The position it
    // came with is ignored; only its spans count.
    const StatGridCell slot = findFreeSlot(widget.colSpan, widget.rowSpan);
    StatWidget placed = widget;
    placed.gridX = slot.column;
    placed.gridY = slot.row;
    m_widgets.append(placed);
    m_states.insert(placed.id, WidgetDataState::idle());
    markEdited();
    notify();
    loadWidget(placed.id);
}

void StatDashboardNotifier::editWidget(const StatWidget &widget)
{
    const int index = indexOf(widget.id);
    if (index < 0)
        return;
    m_widgets[index] = clampedPlace(widget);
    // Set before the notification, so that listeners do not see the old result under the new
    // definition.
    m_states.insert(widget.id, WidgetDataState::loadingState());
    markEdited();
    notify();
    loadWidget(widget.id);
}

void StatDashboardNotifier::removeWidget(qint64 id)
{
    m_widgets.removeIf([id](const StatWidget &widget) { return widget.id == id; });
    m_states.remove(id);
    // Makes an answer still under way fail isCurrent(), so it cannot store a state for a widget
    // that is gone.
    m_requestSerials.remove(id);
    markEdited();
    notify();
}

// The edges are half-open: a widget in column 0 with a span of 2 does not overlap one starting in
// column 2, since 2 < 0 + 2 is false. Both axes must cross. An excluded id lets a widget be tested
// against the others without meeting itself.
bool StatDashboardNotifier::hasOverlap(std::optional<qint64> excludeId,
                                       qint64 x,
                                       qint64 y,
                                       qint64 w,
                                       qint64 h) const
{
    for (const StatWidget &other : m_widgets) {
        if (excludeId && other.id == *excludeId)
            continue;
        if (x < other.gridX + other.colSpan && other.gridX < x + w && y < other.gridY + other.rowSpan
            && other.gridY < y + h)
            return true;
    }
    return false;
}

// Tries rows 0 to 99 from the top, each from left to right. With one widget of 2 by 1 at the
// origin, another of that size lands in column 2 of row 0 if the grid has at least four columns. A
// span wider than the grid finds no column to try and gets {0, 0}, as does a full grid, and may
// then cover other widgets.
StatGridCell StatDashboardNotifier::findFreeSlot(qint64 colSpan, qint64 rowSpan) const
{
    for (qint64 y = 0; y < 100; ++y)
        for (qint64 x = 0; x <= kColumns - colSpan; ++x)
            if (!hasOverlap(std::nullopt, x, y, colSpan, rowSpan))
                return {x, y};
    return {0, 0};
}

void StatDashboardNotifier::dispose()
{
    // The flag stops late answers, and the disconnect cuts off every listener of changed(); the
    // object itself stays alive until its owner deletes it.
    m_disposed = true;
    disconnect(this, &StatDashboardNotifier::changed, nullptr, nullptr);
}

} // namespace zavo
