#pragma once

// What the widget cards, their spreadsheets and the builder's preview share:
// the measure classes that choose money and percent formats, the series
// colours and the measure and column rules of a widget.
#include "models/statistic/stat_field.h"
#include "models/statistic/stat_query_result.h"
#include "models/statistic/stat_widget.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QPainter;
class QRectF;

namespace zavo {

enum class WidgetType;

// The 20 measure fields whose values are amounts in euros.
const QStringList &moneyFields();
// The 2 measure fields whose values are percentages.
const QStringList &percentFields();
// Eight series colours; series i takes entry i mod 8.
const QList<QColor> &seriesPalette();
QColor seriesColour(int series);

// Tested on the whole path: a path through a join is neither.
bool isMoneyField(const std::optional<QString> &path);
bool isPercentField(const std::optional<QString> &path);

// The widget's measures: its valueFields, else each path of the older list
// as a sum (an empty path, the row count, as an absent one).
QList<StatField> widgetMeasures(const StatWidget &widget);
// A group's key as the clerk reads it: a day or a moment in the
// application's date form, as the raw rows show theirs, also as one value of
// a key of several dimensions ("FROM02 / 14/12/2026"); other values as they
// came. Groups sort by their keys.
QString groupLabelText(const QString &key);
// The heading of a measure: its name, else its label ("Count" for the row
// count) followed by " (AVG)" and the like when not a sum. A percent measure
// keeps the bare label when `bareForPercent`.
QString measureHeading(const StatField &field, bool bareForPercent);
// The columns of raw rows: the widget's chosen paths, else the first row's keys.
QStringList rawColumns(const StatWidget &widget, const QList<StatRawRow> &rows);

// The key figure text in fr_FR patterns whatever the language: "1 234,50 €",
// "12,30 %", or a whole number for any other measure.
QString formatRawValue(const std::optional<QString> &field, double value);

// A small drawing of the widget kind.
void paintWidgetTypeIcon(QPainter &painter, const QRectF &rect, WidgetType type, const QColor &colour);
// The same drawing for raw rows (a table sheet).
void paintRawTableIcon(QPainter &painter, const QRectF &rect, const QColor &colour);

} // namespace zavo
