/*
 * Turns a widget and the state of its query into the QWidget that shows it. buildStatWidgetContent
 * asks statContentKind which case applies and then builds a spinner, an error text, a table of raw
 * rows, a view of several measures, a view of one measure or an empty box. For one measure the
 * widget's kind picks the figure, chart or table. The group data comes with raw keys: charts get
 * them already turned into labels, while tables receive the keys and a function that makes the
 * labels. The KPI figure and the empty box paint themselves and adapt to their size at each paint.
 */
#include "pages/stat/stat_widget_content.h"

#include "helpers/stored_moment.h"
#include "models/statistic/stat_widget.h"
#include "pages/stat/stat_dashboards/widget_common.h"
#include "theme/follow_theme.h"
#include "theme/zavo_theme.h"
#include "translations/zavo_stat_labels.h"
#include "widgets/charts/chart_value_formatter.h"
#include "widgets/charts/zavo_bar_chart.h"
#include "widgets/charts/zavo_line_chart.h"
#include "widgets/charts/zavo_pie_chart.h"
#include "widgets/charts/zavo_stat_table.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

namespace {

// The largest size of the KPI figure: fittedPixelSize starts from it and can only shrink it.
constexpr double kKpiPixelSize = 72;

// A turning arc while a widget's query runs.
class StatSpinner : public QWidget
{
public:
    explicit StatSpinner(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("statWidgetLoading"));
        // The timer is a child of the spinner, so it stops when the content is replaced and the
        // spinner deleted.
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            // Twelve steps of 30 degrees at 80 ms each make one turn in 960 ms. The remainder
            // keeps the angle below 360.
            m_angle = (m_angle + 30) % 360;
            update();
        });
        timer->start(80);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The arc is at most 28 pixels wide and shrinks with a smaller widget. In a space of 100
        // by 60 the box is 28 wide and starts at (36, 16), which centres it.
        const double side = std::min({double(width()), double(height()), 28.0});
        const QRectF box(width() / 2.0 - side / 2, height() / 2.0 - side / 2, side, side);
        painter.setPen(QPen(ZavoTheme::current().primary, 3, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise when positive, so the
        // negated start makes the arc turn clockwise. Its span of 270 degrees leaves a quarter
        // open.
        painter.drawArc(box.adjusted(2, 2, -2, -2), -m_angle * 16, 270 * 16);
    }

private:
    int m_angle = 0;
};

// Read-only table model over its own lists of rows and columns. The column names serve both as
// keys into a row and as the order on screen; m_header turns a name into its heading and must be
// callable, as it is called without a check.
class StatRawRowsModel : public QAbstractTableModel
{
public:
    StatRawRowsModel(QStringList columns, QList<StatRawRow> rows, StatColumnHeader header, QObject *parent)
        : QAbstractTableModel(parent)
        , m_columns(std::move(columns))
        , m_rows(std::move(rows))
        , m_header(std::move(header))
    {}
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat table has no children, so a valid parent, meaning a cell, has no rows beneath it.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        // A moment as stored reads as the export writes it, in local time.
        const QString stored = m_rows[index.row()].value(m_columns[index.column()]);
        // A value that does not read as a moment comes back empty from the helper and is shown
        // just as stored.
        return storedMomentText(stored).value_or(stored);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return m_header(m_columns[section]);
    }

private:
    QStringList m_columns;
    QList<StatRawRow> m_rows;
    StatColumnHeader m_header;
};

QWidget *rawRowsView(const StatWidget &widget, const QList<StatRawRow> &rows, QWidget *parent)
{
    const QStringList columns = rawColumns(widget, rows);
    // No columns means there is nothing to lay out. The box gets no widget kind and therefore
    // draws the raw table icon.
    if (columns.isEmpty())
        return new StatNoDataBox(std::nullopt, parent);
    QTableView *view = buildStatRawTable(
        columns, rows, [](const QString &column) { return statColumnLabel(column).toUpper(); }, parent);
    // Stretching is set here and not in buildStatRawTable, which leaves the column widths to its
    // other callers.
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return view;
}

} // namespace

QTableView *buildStatRawTable(const QStringList &columns,
                              const QList<StatRawRow> &rows,
                              StatColumnHeader header,
                              QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QStringLiteral("statRawRows"));
    // setModel does not take ownership, so the view is passed as the model's parent and the two
    // are deleted together.
    view->setModel(new StatRawRowsModel(columns, rows, std::move(header), view));
    view->verticalHeader()->hide();
    view->setTextElideMode(Qt::ElideRight);
    view->setWordWrap(false);
    view->setShowGrid(false);
    view->setFrameShape(QFrame::NoFrame);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The table takes no keyboard focus, so Tab does not stop in it.
    view->setFocusPolicy(Qt::NoFocus);
    view->setStyleSheet(QStringLiteral("QTableView { border-bottom: none; } QTableView::item { "
                                       "border-bottom: 1px solid %1; }")
                            .arg(ZavoTheme::current().divider.name()));
    return view;
}

namespace {

// Makes the table show readable labels while its rows keep the raw group keys. The callers
// therefore pass group.first unchanged, unlike the charts, which get groupLabelText applied
// beforehand.
ZavoStatTable *groupTable(ZavoStatTable *table)
{
    table->setLabelText(groupLabelText);
    return table;
}

QWidget *errorText(const QString &message, QWidget *parent)
{
    auto *label = new QLabel(message, parent);
    label->setObjectName(QStringLiteral("statWidgetError"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(ZavoTheme::fontOfPixels(12));
    followReadableInk(label, themeColour(&ThemeSpec::error));
    return label;
}

// Shows groups that carry one value per measure. Bar is the one kind with a chart here; the
// others, line and pie included, fall through to the table.
QWidget *multiContent(const StatWidget &widget, const QList<StatGroupValues> &groups, QWidget *parent)
{
    const QList<StatField> measures = widgetMeasures(widget);
    if (mapWidgetTypeFromString(widget.widgetType) == WidgetType::bar) {
        QList<ZavoBarChartEntry> entries;
        for (const StatGroupValues &group : sortedByLabel(groups))
            entries.append({groupLabelText(group.first), group.second});
        QList<ZavoBarChartSeries> series;
        // Series are added in the order of the measures, so that position i in a group's values
        // belongs to heading and colour i.
        for (int i = 0; i < measures.size(); ++i)
            series.append({measureHeading(measures[i], true), seriesColour(i)});
        // The two false flags are money and percent, which singleContent sets from its one
        // measure; here they stay off for the chart as a whole.
        return new ZavoBarChart(entries, series, widget.normalize.value_or(false), false, false, parent);
    }
    QList<ZavoStatTableRow> rows;
    for (const StatGroupValues &group : groups)
        rows.append({group.first, group.second});
    QStringList labels;
    QList<bool> money;
    QList<bool> percent;
    // The three lists grow together, one entry per measure, so each column has its own heading and
    // its own money and percent format.
    for (const StatField &measure : measures) {
        labels.append(measureHeading(measure, true));
        money.append(isMoneyField(measure.path));
        percent.append(isPercentField(measure.path));
    }
    // The formats travel in the per-column lists, so the table-wide flags at the end are false.
    // singleContent does the reverse: no lists, and the flags carry the format.
    return groupTable(new ZavoStatTable(rows, labels, money, percent, false, false, parent));
}

// Shows one value per group. The first value field decides the money or percent format, and the
// builder preview switches both off.
QWidget *singleContent(const StatWidget &widget,
                       const QList<StatGroupValue> &data,
                       QWidget *parent,
                       StatContentStyle style)
{
    const QList<QString> paths = widget.valueFieldList();
    const std::optional<QString> first = paths.isEmpty() ? std::nullopt : std::optional(paths.first());
    const bool preview = style == StatContentStyle::builderPreview;
    const bool money = !preview && isMoneyField(first);
    const bool percent = !preview && isPercentField(first);
    switch (mapWidgetTypeFromString(widget.widgetType)) {
    case WidgetType::kpi:
        if (preview) // the figure itself is drawn only on the dashboard
            return new StatNoDataBox(WidgetType::kpi, parent);
        return new StatKpiFigure(formatRawValue(first, statKpiValue(data, first)), parent);
    case WidgetType::line: {
        QList<ZavoLineChartPoint> points;
        // Sorting happens on the raw key, before groupLabelText makes the visible text, so the
        // order does not depend on how a label is worded. Pie and table keep the order of the
        // data.
        for (const StatGroupValue &group : sortedByLabel(data))
            points.append({groupLabelText(group.first), group.second});
        return new ZavoLineChart(points, money, percent, parent);
    }
    case WidgetType::bar: {
        QList<ZavoBarChartEntry> entries;
        for (const StatGroupValue &group : sortedByLabel(data))
            entries.append({groupLabelText(group.first), {group.second}});
        return new ZavoBarChart(entries, std::nullopt, false, money, percent, parent);
    }
    case WidgetType::pie: {
        QList<ZavoPieChartData> slices;
        for (const StatGroupValue &group : data)
            slices.append({groupLabelText(group.first), group.second});
        // The preview gives no formatter: the chart's own (money) format.
        ZavoPieChart::ValueBuilder values;
        if (!preview)
            values = [money, percent](double amount) {
                return formatChartValueFull(money, amount, percent);
            };
        return new ZavoPieChart(slices, 250, values, 0.45, parent);
    }
    // Leaves the switch for the table built below it, which is also what a kind without a case of
    // its own would get.
    case WidgetType::table:
        break;
    }
    QList<ZavoStatTableRow> rows;
    for (const StatGroupValue &group : data)
        rows.append({group.first, {group.second}});
    return groupTable(
        new ZavoStatTable(rows, std::nullopt, std::nullopt, std::nullopt, money, percent, parent));
}

} // namespace

// The order of the tests is the rule. Loading wins over an older result still in the state, and an
// error over any rows. Raw rows count even when empty, but empty multiData falls through to data,
// so a state with both an empty multiData and a filled data is single. Any answer but placeholder
// guarantees a state with the matching field set, which buildStatWidgetContent relies on.
StatContentKind statContentKind(const WidgetDataState *state)
{
    if (state && state->loading)
        return StatContentKind::loading;
    if (state && state->error)
        return StatContentKind::error;
    if (state && state->rawRows)
        return StatContentKind::raw;
    if (state && state->multiData && !state->multiData->isEmpty())
        return StatContentKind::multi;
    if (!state || !state->data || state->data->isEmpty())
        return StatContentKind::placeholder;
    return StatContentKind::single;
}

// Percentages are not added up, since a sum of rates is not a rate: for groups of 40 and 60 a
// percent measure gives 40, the first group, and another measure gives 100. Without data both give
// 0.
double statKpiValue(const QList<StatGroupValue> &data, const std::optional<QString> &firstMeasure)
{
    if (isPercentField(firstMeasure))
        return data.isEmpty() ? 0.0 : data.first().second;
    double sum = 0;
    for (const StatGroupValue &group : data)
        sum += group.second;
    return sum;
}

// Gives the same text as the KPI figure on the dashboard, without building a widget.
QString statKpiText(const StatWidget &widget, const QList<StatGroupValue> &data)
{
    const QList<QString> paths = widget.valueFieldList();
    const std::optional<QString> first = paths.isEmpty() ? std::nullopt : std::optional(paths.first());
    return formatRawValue(first, statKpiValue(data, first));
}

// Works on its own copy, so the caller's list keeps its order. The stable sort leaves groups with
// equal keys in the order they came.
QList<StatGroupValue> sortedByLabel(QList<StatGroupValue> data)
{
    std::stable_sort(data.begin(), data.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return data;
}

QList<StatGroupValues> sortedByLabel(QList<StatGroupValues> data)
{
    std::stable_sort(data.begin(), data.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return data;
}

QWidget *buildStatWidgetContent(const StatWidget &widget,
                                const WidgetDataState *state,
                                QWidget *parent,
                                StatContentStyle style)
{
    switch (statContentKind(state)) {
    case StatContentKind::loading:
        return new StatSpinner(parent);
    case StatContentKind::error:
        return errorText(*state->error, parent);
    case StatContentKind::raw:
        // An empty list of raw rows is still a raw result, so it is caught here and shown with the
        // icon of the widget's kind.
        if (state->rawRows->isEmpty())
            return new StatNoDataBox(mapWidgetTypeFromString(widget.widgetType), parent);
        return rawRowsView(widget, *state->rawRows, parent);
    case StatContentKind::multi:
        return multiContent(widget, *state->multiData, parent);
    case StatContentKind::placeholder:
        return new StatNoDataBox(mapWidgetTypeFromString(widget.widgetType), parent);
    case StatContentKind::single:
        break;
    }
    // Reached for the single kind alone, where data is set and not empty. The style matters to
    // this path and to none of the others.
    return singleContent(widget, *state->data, parent, style);
}

StatKpiFigure::StatKpiFigure(QString text, QWidget *parent)
    : QWidget(parent)
    , m_text(std::move(text))
{
    setObjectName(QStringLiteral("statKpiFigure"));
    setMinimumSize(20, 20);
}

// Measures the text at full size and scales by the tighter of width and height. If it measures 360
// by 90 and the room is 180 by 200, the factors are 0.5 and about 2.2, so 72 becomes 36. The lower
// bounds of 1 avoid a division by zero for an empty text and a font size of zero in a room without
// space.
double StatKpiFigure::fittedPixelSize(const QString &text, const QSizeF &room)
{
    QFont font = ZavoTheme::fontOfPixels(kKpiPixelSize, QFont::Bold);
    const QFontMetricsF metrics(font);
    const double width = std::max(1.0, metrics.horizontalAdvance(text));
    const double height = std::max(1.0, metrics.height());
    const double factor = std::min({1.0, room.width() / width, room.height() / height});
    return std::max(1.0, kKpiPixelSize * factor);
}

void StatKpiFigure::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The size is worked out at every paint, so the figure follows a resize without any stored
    // state.
    QFont font = ZavoTheme::fontOfPixels(fittedPixelSize(m_text, size()), QFont::Bold);
    painter.setFont(font);
    painter.setPen(ZavoTheme::current().onSurface);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}

StatNoDataBox::StatNoDataBox(std::optional<WidgetType> type, QWidget *parent)
    : QWidget(parent)
    , m_type(type)
{
    setObjectName(QStringLiteral("statNoData"));
}

void StatNoDataBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeSpec &theme = ZavoTheme::current();
    QColor frame = theme.outline;
    frame.setAlphaF(0.35);
    painter.setPen(QPen(frame, 1, Qt::DashLine));
    // The inset of half a pixel keeps the one-pixel dashed line wholly inside the widget, where
    // the edge would otherwise cut it.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    QColor faded = theme.onSurface;
    faded.setAlphaF(0.3);
    // The icon takes a third of the height, up to 32 pixels, and its lower edge sits on the middle
    // line. At a height of 60 it is 20 high and spans y 10 to 30, with the text starting at 34.
    const double side = std::min(32.0, height() / 3.0);
    const QRectF icon(width() / 2.0 - side / 2, height() / 2.0 - side, side, side);
    if (m_type)
        paintWidgetTypeIcon(painter, icon, *m_type, faded);
    else
        paintRawTableIcon(painter, icon, faded);
    QColor text = theme.onSurface;
    text.setAlphaF(0.55);
    painter.setPen(text);
    painter.setFont(ZavoTheme::fontOfPixels(12));
    painter.drawText(QRectF(0, height() / 2.0 + 4, width(), 20), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("Aucune donnée"));
}

} // namespace zavo
