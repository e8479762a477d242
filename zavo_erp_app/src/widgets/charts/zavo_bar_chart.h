#pragma once

// Vertical bars for labelled entries: one bar per entry, or with several
// series a group of bars per entry and a legend of the series above the plot.
// A normalized chart draws each series in percent of its own largest absolute
// value, so measures of different sizes share one axis. The bar under the
// pointer is drawn at full opacity with a tooltip of its real value.
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

namespace zavo {

class ChartTransition;

struct ZavoBarChartEntry
{
    QString label;
    QList<double> values; // one per series; a missing one counts as 0

    double value() const { return values.isEmpty() ? 0.0 : values.first(); }
    double valueAt(qsizetype series) const { return series < values.size() ? values[series] : 0.0; }
    bool operator==(const ZavoBarChartEntry &) const = default;
};

struct ZavoBarChartSeries
{
    QString name;
    QColor color;
    bool operator==(const ZavoBarChartSeries &) const = default;
};

class ZavoBarChart : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kValueAxisWidth = 40;
    static constexpr double kCategoryAxisHeight = 44;
    static constexpr double kBarGap = 2;
    static constexpr double kTooltipMaxWidth = 120;

    explicit ZavoBarChart(QList<ZavoBarChartEntry> entries = {},
                          std::optional<QList<ZavoBarChartSeries>> series = std::nullopt,
                          bool normalized = false,
                          bool isMoney = false,
                          bool isPercent = false,
                          QWidget *parent = nullptr);

    void setEntries(QList<ZavoBarChartEntry> entries);
    void setSeries(std::optional<QList<ZavoBarChartSeries>> series);
    void setNormalized(bool normalized);
    void setValueKind(bool isMoney, bool isPercent);

    const QList<ZavoBarChartEntry> &entries() const { return m_entries; }
    bool isMultiSeries() const { return isMultiSeries(m_series); }
    int seriesCount() const { return seriesCount(m_series); }
    std::optional<int> touchedGroup() const { return m_touchedGroup; }
    std::optional<int> touchedBar() const { return m_touchedBar; }
    // Where bar `bar` of group `group` is painted now (empty when none).
    QRectF barRect(int group, int bar) const;
    QRectF plotRect() const;
    // The tooltip of the touched bar; empty when none is touched.
    QString tooltipText() const;
    bool isAnimating() const;

    // The rules of the chart, as pure functions.
    static bool isMultiSeries(const std::optional<QList<ZavoBarChartSeries>> &series);
    static int seriesCount(const std::optional<QList<ZavoBarChartSeries>> &series);
    static QList<double> seriesMaxima(const QList<ZavoBarChartEntry> &entries, int seriesCount);
    static double axisTop(const QList<double> &maxima, bool normalized);
    // The bottom the bars need: 0, or below it for negative bars.
    static double axisBottom(const QList<double> &heights, double top);

    // The value axis as drawn: from the bottom to the first round line at or
    // above `top`, with a grid line and a label at every step, both ends
    // included, so that no bar rises past the top line and 0 is written.
    struct ValueAxis
    {
        double bottom = 0;
        double top = 1;
        double step = 1;
        QList<double> ticks;
    };
    static ValueAxis valueAxis(double bottom, double top);
    const ValueAxis &shownAxis() const { return m_axis; }
    static double barWidth(int entryCount, int seriesCount);
    static double barHeight(const ZavoBarChartEntry &entry,
                            int series,
                            bool normalized,
                            const QList<double> &maxima);
    static double barOpacity(bool touched) { return touched ? 1.0 : 0.75; }
    // Labels at even positions sit at the top of the label band, odd ones at its bottom.
    static bool categoryLabelAtTop(int position) { return position % 2 == 0; }
    static QString axisLabel(double value, bool normalized, bool isMoney, bool isPercent);
    static QString tooltipFor(const QList<ZavoBarChartEntry> &entries,
                              const std::optional<QList<ZavoBarChartSeries>> &series,
                              int group,
                              int bar,
                              double drawnHeight,
                              bool isMoney,
                              bool isPercent);
    static QColor seriesColor(const std::optional<QList<ZavoBarChartSeries>> &series, int index);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void recompute();
    void touchAt(const QPointF &point);
    double legendHeight() const;
    double valueToY(double value) const;
    double valueToYIn(const QRectF &plot, double value) const;
    QRectF barRectIn(const QRectF &plot, int group, int bar) const;
    double shownHeight(int group, int bar) const;
    void paintAxes(QPainter &painter) const;
    void paintBars(QPainter &painter) const;
    void paintLegend(QPainter &painter) const;
    void paintTooltip(QPainter &painter) const;

    QList<ZavoBarChartEntry> m_entries;
    std::optional<QList<ZavoBarChartSeries>> m_series;
    bool m_normalized;
    bool m_isMoney;
    bool m_isPercent;
    QList<double> m_maxima;
    QList<QList<double>> m_heights;     // per group, per bar
    QList<QList<double>> m_fromHeights; // what was shown when the data changed
    double m_top = 1.2;
    ValueAxis m_axis;
    std::optional<int> m_touchedGroup;
    std::optional<int> m_touchedBar;
    ChartTransition *m_transition;
};

} // namespace zavo
