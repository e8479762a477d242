#pragma once

// The definition a user builds in the widget builder, and its rules: the
// field catalogues of each source, the start-up from an edited widget, the
// source and raw-mode switches, validity, the preview query and the widget
// finally handed to the dashboard. Plain values: the dialog draws them.
#include "models/statistic/stat_custom_query.h"
#include "models/statistic/stat_widget.h"
#include "notifier/stat/stat_dashboard_state.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zavo {

// One measure: a field path ("" is the row count), its aggregator and the column name typed.
struct WidgetMeasureConfig
{
    QString path;
    QString aggregator = QStringLiteral("sum");
    QString label;
    bool operator==(const WidgetMeasureConfig &) const = default;
};

struct WidgetFilterConfig
{
    QString field;
    QString op = QStringLiteral("in");
    QStringList values;
    bool operator==(const WidgetFilterConfig &) const = default;
};

// The catalogues of the fields a widget may name.
namespace stat_fields {
QStringList sourceTables();                // the sixteen offered sources
QString sourceLabel(const QString &slug);  // "Commandes", "Orders"...
QStringList dimensions(const QString &table);
QStringList measures(const QString &table);
bool hasDimensionList(const QString &table);
// The join paths of a source and the table each leads to, in catalogue order.
QList<QPair<QString, QString>> joins(const QString &source);
QString aggregatorLabel(const QString &code); // "Somme", "Moyenne"...
QStringList aggregators();
// "lot › product › Code"; the row count's label for "".
QString fieldLabel(const QString &path, bool asMeasure);
// Whether a path names a measure of its table, reached through the source's joins.
bool isMeasureField(const QString &source, const QString &path);
} // namespace stat_fields

struct WidgetBuilderState
{
    WidgetType type = WidgetType::bar;
    QString source;
    QStringList groupBy;
    bool rawMode = false;
    QStringList rawFields;
    std::optional<WidgetMeasureConfig> measure;
    QList<WidgetMeasureConfig> measures;
    bool normalize = false;
    bool usePreviousPeriod = false;
    QList<WidgetFilterConfig> filters;
    QString title;

    bool operator==(const WidgetBuilderState &) const = default;

    // A new widget, or the edited one read back.
    static WidgetBuilderState forNew();
    static WidgetBuilderState forWidget(const StatWidget &widget);

    void changeSource(const QString &slug);
    void setRawMode(bool on);
    bool isValid() const;
    bool usesMeasureList() const { return type == WidgetType::table || type == WidgetType::bar; }
    // The filter rows with a field and at least one value.
    std::optional<QList<StatFilter>> activeFilters() const;
    // The preview's queries; no raw query without raw fields.
    StatCustomQuery previewGroupBy(const StatDateRange &range) const;
    std::optional<StatRawQuery> previewRaw(const StatDateRange &range) const;
    // The dashboard's period, or the one before it when asked and bounded.
    StatDateRange previewRange(const StatDateRange &dashboard) const;
    // The pills under the preview, each tinted in its role's colour: the type,
    // raw fields and measures in the primary one, the source and the
    // groupings in the secondary one; "Sans regroupement" and the filters
    // would take a tertiary colour, which the themes do not have, so they
    // take the secondary one.
    enum class PillTone { primary, secondary };
    struct SummaryPill
    {
        QString text;
        PillTone tone;
    };
    QList<SummaryPill> summaryPillList() const;
    QStringList summaryPills() const;
    // The widget handed to the dashboard; `existing` keeps its id, place and size.
    StatWidget toWidget(const std::optional<StatWidget> &existing, qint64 newId) const;
};

} // namespace zavo
