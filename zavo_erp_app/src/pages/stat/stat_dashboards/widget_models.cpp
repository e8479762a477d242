/*
 * Turns the catalogue of tables and fields into choices for a widget builder, and holds the state
 * being edited. A state starts from defaults or from a stored widget, is changed by switching
 * source or raw mode, and then feeds the preview queries, the summary pills and finally the widget
 * to save. Grouped and raw modes keep separate field lists, and switching modes rebuilds one from
 * the other. Throughout the state an empty measure path means the row count, and the conversions
 * to and from stored fields turn it into an absent path and back.
 */
#include "pages/stat/stat_dashboards/widget_models.h"

#include "models/statistic/stat_helpers.h"
#include "translations/zavo_stat_labels.h"

#include <zavo_shared/stat_catalogue.h>

namespace zavo {

namespace catalogue = shared::stat;

namespace {

WidgetMeasureConfig measureOn(const QString &path)
{
    WidgetMeasureConfig measure;
    measure.path = path;
    return measure;
}

QString qtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QStringList listOf(const std::vector<catalogue::TableFields> &tables, const QString &table)
{
    QStringList out;
    const std::string key = table.toStdString();
    // A table missing from the catalogue yields a null pointer and so an empty list, the same
    // result as a table listed without fields. hasDimensionList is the way to tell the two apart.
    if (const auto *fields = catalogue::fieldsOf(tables, key))
        for (std::string_view field : *fields)
            out.append(qtText(field));
    return out;
}

QString firstDimension(const QString &source)
{
    const QStringList dimensions = stat_fields::dimensions(source);
    return dimensions.isEmpty() ? QString() : dimensions.first();
}

// A source without measures gives an empty path, so the row count becomes its default measure.
WidgetMeasureConfig firstMeasure(const QString &source)
{
    const QStringList measures = stat_fields::measures(source);
    return measureOn(measures.isEmpty() ? QString() : measures.first());
}

// Absent path and name become empty strings here, and fieldOf reverses this. Both must change
// together, or a widget would alter merely by being loaded and saved.
WidgetMeasureConfig configOf(const StatField &field)
{
    WidgetMeasureConfig measure = measureOn(field.path.value_or(QString()));
    measure.aggregator = field.aggregator;
    measure.label = field.name.value_or(QString());
    return measure;
}

// With `keepEmptyName` an empty label is still set as the field's name, which differs from an
// absent one: measureHeading uses a set name as it is and builds a label only when there is none.
StatField fieldOf(const WidgetMeasureConfig &measure, bool keepEmptyName)
{
    StatField field;
    if (!measure.path.isEmpty())
        field.path = measure.path;
    field.aggregator = measure.aggregator.isEmpty() ? QStringLiteral("sum") : measure.aggregator;
    if (!measure.label.isEmpty() || keepEmptyName)
        field.name = measure.label;
    return field;
}

// A single entry is shown by its own label, several by their number: 3 with " mesures" gives "3
// mesures". Zero would also take the plural form, so the callers test for an empty list first.
QString countText(qsizetype count, const QString &one, const QString &many)
{
    return count == 1 ? one : QString::number(count) + many;
}

} // namespace

QStringList stat_fields::sourceTables()
{
    QStringList out;
    for (std::string_view table : catalogue::sourceTables())
        out.append(qtText(table));
    return out;
}

QString stat_fields::sourceLabel(const QString &slug)
{
    return statSourceLabel(slug);
}

QStringList stat_fields::dimensions(const QString &table)
{
    return listOf(catalogue::dimensions(), table);
}

QStringList stat_fields::measures(const QString &table)
{
    return listOf(catalogue::measures(), table);
}

bool stat_fields::hasDimensionList(const QString &table)
{
    return catalogue::fieldsOf(catalogue::dimensions(), table.toStdString()) != nullptr;
}

QList<QPair<QString, QString>> stat_fields::joins(const QString &source)
{
    QList<QPair<QString, QString>> out;
    for (const catalogue::JoinEntry &entry : catalogue::joins())
        if (qtText(entry.source) == source)
            out.append({qtText(entry.path), qtText(entry.target)});
    return out;
}

QStringList stat_fields::aggregators()
{
    return {QStringLiteral("sum"), QStringLiteral("avg"), QStringLiteral("min"), QStringLiteral("max"),
            QStringLiteral("count")};
}

QString stat_fields::aggregatorLabel(const QString &code)
{
    // Matched by position with aggregators(): "avg" is at index 1 and gives "Moyenne". A new code
    // needs its label at the same place, or the index would run past the list or pick the wrong
    // text. An unknown code is returned unchanged.
    static const QStringList labels{QStringLiteral("Somme"), QStringLiteral("Moyenne"), QStringLiteral("Min"),
                                    QStringLiteral("Max"), QStringLiteral("Nombre")};
    const qsizetype index = aggregators().indexOf(code);
    return index < 0 ? code : labels[index];
}

QString stat_fields::fieldLabel(const QString &path, bool asMeasure)
{
    // The row count has no column, so it takes the measure label whatever `asMeasure` says.
    if (path.isEmpty())
        return statMeasureLabel(QString());
    if (!asMeasure)
        return statColumnLabel(path);
    // Only the last segment is translated; the join segments before it appear as stored. A path
    // "a.b.c" reads "a › b › " followed by the measure label of "c".
    QStringList segments = path.split(QLatin1Char('.'));
    const QString field = segments.takeLast();
    const QString label = asMeasure || field.isEmpty() ? statMeasureLabel(field) : statDimensionLabel(field);
    if (segments.isEmpty())
        return label;
    return segments.join(QStringLiteral(" › ")) + QStringLiteral(" › ") + label;
}

bool stat_fields::isMeasureField(const QString &source, const QString &path)
{
    // The row count is a measure in any table.
    if (path.isEmpty())
        return true;
    QString table = source;
    QString field = path;
    // The split is at the last dot, as a join path may contain dots itself: "a.b.c" looks for the
    // field "c" in the table that join "a.b" leads to. If the catalogue knows no such join, the
    // field is looked up in the source table.
    if (const qsizetype dot = path.lastIndexOf(QLatin1Char('.')); dot >= 0) {
        field = path.mid(dot + 1);
        const std::string_view target = catalogue::joinTarget(source.toStdString(), path.left(dot).toStdString());
        if (!target.empty())
            table = qtText(target);
    }
    return measures(table).contains(field);
}

WidgetBuilderState WidgetBuilderState::forNew()
{
    WidgetBuilderState state;
    state.source = QStringLiteral("sal_header");
    if (const QString dimension = firstDimension(state.source); !dimension.isEmpty())
        state.groupBy = {dimension};
    // Both the single measure and the list are filled, so either kind of widget finds a measure
    // already chosen.
    state.measure = firstMeasure(state.source);
    state.measures = {firstMeasure(state.source)};
    return state;
}

WidgetBuilderState WidgetBuilderState::forWidget(const StatWidget &widget)
{
    WidgetBuilderState state;
    state.type = mapWidgetTypeFromString(widget.widgetType);
    // A table without a dimension list is replaced by the default source. The stored groupings and
    // fields are still copied below as they are, without a check against that source.
    state.source = stat_fields::hasDimensionList(widget.tableSlug) ? widget.tableSlug : QStringLiteral("sal_header");
    state.rawMode = widget.rawMode;
    const bool hasFields = widget.valueFields && !widget.valueFields->isEmpty();
    // A raw widget fills only rawFields; groupBy and measures stay empty until setRawMode(false)
    // derives them.
    if (widget.rawMode) {
        if (widget.valueFields)
            for (const StatField &field : *widget.valueFields)
                if (field.path && !field.path->isEmpty())
                    state.rawFields.append(*field.path);
    } else {
        state.groupBy = widget.groupBy;
        // The newer valueFields take precedence, since they carry aggregator and name. The older
        // comma list holds paths alone, so its measures keep the default aggregator and no label.
        if (state.usesMeasureList()) {
            if (hasFields)
                for (const StatField &field : *widget.valueFields)
                    state.measures.append(configOf(field));
            else
                for (const QString &path : decodeValueFieldCsv(widget.valueField))
                    state.measures.append(measureOn(path));
            if (state.type == WidgetType::bar)
                state.normalize = widget.normalize.value_or(false);
        } else if (hasFields) {
            // A widget with a single measure uses the first field only; toWidget then writes back
            // just that one.
            state.measure = configOf(widget.valueFields->first());
        } else {
            const QString legacy = widget.valueField.value_or(QString());
            // The older form marks the row count with "__COUNT__", which becomes the empty path
            // used everywhere in the state.
            state.measure = measureOn(legacy == QLatin1String("__COUNT__") ? QString() : legacy);
        }
    }
    state.usePreviousPeriod = widget.usePreviousPeriod.value_or(false);
    state.title = widget.title;
    if (widget.filters)
        for (const StatFilter &filter : *widget.filters)
            state.filters.append({filter.field, filter.op, filter.values});
    return state;
}

// Groupings, fields and filters name columns of the old table, so all are replaced or cleared.
// Type, title and raw mode stay. In raw mode the state is then invalid until a field is chosen,
// because rawFields is left empty.
void WidgetBuilderState::changeSource(const QString &slug)
{
    source = slug;
    groupBy.clear();
    if (const QString dimension = firstDimension(slug); !dimension.isEmpty())
        groupBy = {dimension};
    rawFields.clear();
    measure = firstMeasure(slug);
    measures = {firstMeasure(slug)};
    filters.clear();
}

// Rebuilds the target mode's lists on each call, even if the mode does not change. A repeated call
// with true discards edits made to rawFields, and one with false and no raw fields resets
// groupings and measures to the defaults.
void WidgetBuilderState::setRawMode(bool on)
{
    rawMode = on;
    if (on) {
        type = WidgetType::table;
        rawFields = groupBy;
        // Row counts have no column to show and are skipped. Aggregators and labels are not
        // carried over, so leaving raw mode brings the measures back with default ones.
        for (const WidgetMeasureConfig &entry : measures)
            if (!entry.path.isEmpty())
                rawFields.append(entry.path);
        if (rawFields.isEmpty())
            if (const QString dimension = firstDimension(source); !dimension.isEmpty())
                rawFields = {dimension};
        return;
    }
    groupBy.clear();
    measures.clear();
    // Splits the columns by kind and keeps their order within each: dimension A, measure M,
    // dimension B become groupings A, B and measure M. The type remains table.
    for (const QString &field : rawFields) {
        if (stat_fields::isMeasureField(source, field))
            measures.append(measureOn(field));
        else
            groupBy.append(field);
    }
    if (measures.isEmpty())
        measures = {firstMeasure(source)};
    if (groupBy.isEmpty())
        if (const QString dimension = firstDimension(source); !dimension.isEmpty())
            groupBy = {dimension};
}

bool WidgetBuilderState::isValid() const
{
    if (source.isEmpty())
        return false;
    if (rawMode)
        return !rawFields.isEmpty();
    // A widget with a single measure passes even when none is set, because the preview and
    // toWidget then use the row count.
    return !usesMeasureList() || !measures.isEmpty();
}

// Half-filled filters, without a field or without values, are left out. If none remains the result
// is absent rather than an empty list, and summaryPillList relies on this to omit its pill.
std::optional<QList<StatFilter>> WidgetBuilderState::activeFilters() const
{
    QList<StatFilter> out;
    for (const WidgetFilterConfig &filter : filters)
        if (!filter.field.isEmpty() && !filter.values.isEmpty())
            out.append(StatFilter{filter.field, filter.op, filter.values});
    if (out.isEmpty())
        return std::nullopt;
    return out;
}

StatDateRange WidgetBuilderState::previewRange(const StatDateRange &dashboard) const
{
    // A previous period can be derived only from a range closed at both ends; an open one is used
    // unchanged.
    if (usePreviousPeriod && dashboard.from && dashboard.to)
        return previousRange(dashboard);
    return dashboard;
}

StatCustomQuery WidgetBuilderState::previewGroupBy(const StatDateRange &range) const
{
    const StatDateRange bounds = previewRange(range);
    StatCustomQuery query;
    query.tableSlug = source;
    // A key figure has no groups, yet groupBy stays in the state, so a change back to another type
    // finds it again.
    if (type != WidgetType::kpi)
        query.groupBy = groupBy;
    if (bounds.from)
        query.dateFrom = ZavoDateTime::fromQDateTime(*bounds.from);
    if (bounds.to)
        query.dateTo = ZavoDateTime::fromQDateTime(*bounds.to);
    query.filters = activeFilters();
    if (usesMeasureList()) {
        for (const WidgetMeasureConfig &entry : measures) {
            StatField field = fieldOf(entry, false);
            // The size is read before the append, so keys run f0, f1, f2 in the order of the
            // measures.
            field.key = QStringLiteral("f%1").arg(query.fields.size());
            query.fields.append(field);
        }
    } else {
        StatField field = fieldOf(measure.value_or(measureOn(QString())), true);
        field.key = QStringLiteral("f0");
        query.fields.append(field);
    }
    return query;
}

std::optional<StatRawQuery> WidgetBuilderState::previewRaw(const StatDateRange &range) const
{
    // No chosen column means there is nothing to query; callers must handle the absent result.
    if (rawFields.isEmpty())
        return std::nullopt;
    const StatDateRange bounds = previewRange(range);
    StatRawQuery query;
    query.tableSlug = source;
    query.fields = rawFields;
    if (bounds.from)
        query.dateFrom = ZavoDateTime::fromQDateTime(*bounds.from);
    if (bounds.to)
        query.dateTo = ZavoDateTime::fromQDateTime(*bounds.to);
    query.filters = activeFilters();
    query.limit = 50;
    return query;
}

// Pills come in a fixed order: type, source, mode, groupings or raw fields, measures, filters. A
// source outside the catalogue gets no pill.
QList<WidgetBuilderState::SummaryPill> WidgetBuilderState::summaryPillList() const
{
    QList<SummaryPill> pills{{widgetTypeLabel(type), PillTone::primary}};
    if (stat_fields::sourceTables().contains(source))
        pills.append({stat_fields::sourceLabel(source), PillTone::secondary});
    if (rawMode)
        pills.append({QStringLiteral("Sans regroupement"), PillTone::secondary});
    if (!rawMode && type != WidgetType::kpi && !groupBy.isEmpty())
        pills.append({countText(groupBy.size(), stat_fields::fieldLabel(groupBy.first(), false),
                                QStringLiteral(" regroupements")),
                      PillTone::secondary});
    if (rawMode && !rawFields.isEmpty())
        pills.append({countText(rawFields.size(), stat_fields::fieldLabel(rawFields.first(), false),
                                QStringLiteral(" champs")),
                      PillTone::primary});
    if (!rawMode && usesMeasureList() && !measures.isEmpty())
        pills.append({countText(measures.size(), stat_fields::fieldLabel(measures.first().path, true),
                                QStringLiteral(" mesures")),
                      PillTone::primary});
    if (!rawMode && !usesMeasureList() && measure)
        pills.append({stat_fields::fieldLabel(measure->path, true), PillTone::primary});
    if (const auto active = activeFilters())
        pills.append({QString::number(active->size()) + QStringLiteral(" filtre")
                          + (active->size() >= 2 ? QStringLiteral("s") : QString()),
                      PillTone::secondary});
    return pills;
}

QStringList WidgetBuilderState::summaryPills() const
{
    QStringList texts;
    for (const SummaryPill &pill : summaryPillList())
        texts.append(pill.text);
    return texts;
}

// Builds the widget afresh and takes only id, dashboard, position and spans from `existing`. Any
// other field of StatWidget not set here falls back to its default when a widget is edited.
StatWidget WidgetBuilderState::toWidget(const std::optional<StatWidget> &existing, qint64 newId) const
{
    StatWidget widget;
    widget.id = existing ? existing->id : newId;
    widget.dashboardId = existing ? existing->dashboardId : 0;
    widget.widgetType = widgetTypeName(type);
    const QString typed = title.trimmed();
    const QString sourceName = stat_fields::sourceTables().contains(source) ? stat_fields::sourceLabel(source) : source;
    // A title of blanks counts as empty and is replaced by the type label, a dash and the source
    // name.
    widget.title = typed.isEmpty() ? widgetTypeLabel(type) + QStringLiteral(" — ") + sourceName : typed;
    widget.tableSlug = source;
    if (type != WidgetType::kpi && !rawMode)
        widget.groupBy = groupBy;
    widget.rawMode = rawMode;
    QList<StatField> fields;
    if (rawMode) {
        widget.valueField = QString();
        for (const QString &path : rawFields)
            fields.append(fieldOf(measureOn(path), false));
    } else if (usesMeasureList()) {
        QStringList paths;
        for (const WidgetMeasureConfig &entry : measures) {
            paths.append(entry.path);
            fields.append(fieldOf(entry, false));
        }
        // The older comma list is written beside valueFields, which forWidget prefers when
        // reading. Both follow the same order of measures.
        widget.valueField = encodeUiListToStoredCsv(paths);
    } else {
        widget.valueField = measure ? measure->path : QString();
        fields.append(fieldOf(measure.value_or(measureOn(QString())), false));
    }
    widget.valueFields = fields;
    if (type == WidgetType::bar && !rawMode)
        widget.normalize = normalize;
    // Stored as a definite true or false, and always false in raw mode.
    widget.usePreviousPeriod = !rawMode && usePreviousPeriod;
    widget.filters = activeFilters();
    widget.gridX = existing ? existing->gridX : 0;
    widget.gridY = existing ? existing->gridY : 0;
    const bool kpi = type == WidgetType::kpi;
    // A new key figure takes 2 columns by 1 row, other types 4 by 2. An existing widget keeps its
    // size even when its type changes.
    widget.colSpan = existing ? existing->colSpan : (kpi ? 2 : 4);
    widget.rowSpan = existing ? existing->rowSpan : (kpi ? 1 : 2);
    return widget;
}

} // namespace zavo
