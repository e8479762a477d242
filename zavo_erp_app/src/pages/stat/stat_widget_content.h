#pragma once

// The content area of a dashboard widget card, drawn from the widget and its
// latest result alone: a key figure, a chart, a table, raw rows, or the
// waiting, error and no-data states. Fixed texts are French in every language.
#include "notifier/stat/stat_dashboard_state.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QTableView;

namespace zavo {

struct StatRawRow;
struct StatWidget;

enum class StatContentKind { loading, error, raw, multi, placeholder, single };

// Which content a state asks for, in the order of the rules.
StatContentKind statContentKind(const WidgetDataState *state);
// The key figure: the first value for a percent measure, else the sum.
double statKpiValue(const QList<StatGroupValue> &data, const std::optional<QString> &firstMeasure);
QString statKpiText(const StatWidget &widget, const QList<StatGroupValue> &data);
// Groups by label in ascending text order (UTF-16 code units), as bars and lines show them.
QList<StatGroupValue> sortedByLabel(QList<StatGroupValue> data);
QList<StatGroupValues> sortedByLabel(QList<StatGroupValues> data);

// The dashboard draws each widget with its measure's money and percent
// formats; the builder's preview draws a key figure as its idle look, and
// bars, lines and single-measure tables as plain numbers.
enum class StatContentStyle { dashboard, builderPreview };
QWidget *buildStatWidgetContent(const StatWidget &widget,
                                const WidgetDataState *state,
                                QWidget *parent,
                                StatContentStyle style = StatContentStyle::dashboard);

// Raw rows under `columns`, each headed by `header(column)`; a cell shows the
// row's text for its column, or nothing.
using StatColumnHeader = std::function<QString(const QString &column)>;
QTableView *buildStatRawTable(const QStringList &columns,
                              const QList<StatRawRow> &rows,
                              StatColumnHeader header,
                              QWidget *parent);

// The key figure: one bold line scaled down as a whole to fit, never cut.
class StatKpiFigure : public QWidget
{
    Q_OBJECT
public:
    explicit StatKpiFigure(QString text, QWidget *parent = nullptr);
    QString text() const { return m_text; }
    // The font size that fits the text into the width and height (72 at most).
    static double fittedPixelSize(const QString &text, const QSizeF &room);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

// A framed box with the widget kind's drawing above "Aucune donnée".
class StatNoDataBox : public QWidget
{
    Q_OBJECT
public:
    // none: the raw rows' table drawing.
    explicit StatNoDataBox(std::optional<WidgetType> type, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<WidgetType> m_type;
};

} // namespace zavo
