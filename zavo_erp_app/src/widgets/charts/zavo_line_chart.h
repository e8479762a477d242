#pragma once

// One series of labelled values as a line with dots and a shaded area under
// it. The value range keeps a margin around the data; the category labels are
// all written, all written on two lines, or one every k, as the width allows.
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

namespace zavo {

class ChartTransition;

struct ZavoLineChartPoint
{
    QString label;
    double value = 0;
    bool operator==(const ZavoLineChartPoint &) const = default;
};

class ZavoLineChart : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kValueAxisWidth = 44;
    static constexpr double kTooltipMaxWidth = 120;

    explicit ZavoLineChart(QList<ZavoLineChartPoint> points = {},
                           bool isMoney = false,
                           bool isPercent = false,
                           QWidget *parent = nullptr);

    void setPoints(QList<ZavoLineChartPoint> points);
    void setValueKind(bool isMoney, bool isPercent);
    const QList<ZavoLineChartPoint> &points() const { return m_points; }
    std::optional<int> touchedPoint() const { return m_touched; }
    QPointF pointPosition(int index) const;
    QRectF plotRect() const;
    QString tooltipText() const;
    // The category labels written now, by position (empty text: none).
    QStringList shownLabels() const;
    bool isAnimating() const;

    struct Range
    {
        double bottom = 0;
        double top = 1;
        double gridInterval = 1;
        bool operator==(const Range &) const = default;
    };
    static Range rangeFor(const QList<ZavoLineChartPoint> &points);

    struct LabelStrategy
    {
        int interval = 1;
        bool twoLines = false;
        bool operator==(const LabelStrategy &) const = default;
    };
    static LabelStrategy labelStrategy(const QStringList &labels, double availableWidth);
    static QString splitLabelForTwoLines(const QString &label);
    // The length of the longer line once split (the whole length when not split).
    static int longerPartLength(const QString &label);
    static double categoryAxisHeight(bool twoLines) { return twoLines ? 36 : 24; }
    static bool labelShown(int position, int count, int interval);
    // Where each point stands along the axis, from 0 to 1. Points whose labels
    // are all days ("2026-12-03"), ISO weeks ("2026-W51") or months
    // ("2026-12") stand by their time, so a gap of a month looks like one;
    // other labels are spaced evenly.
    static QList<double> axisFractions(const QList<ZavoLineChartPoint> &points);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    LabelStrategy currentStrategy() const;
    double shownValue(int index) const;
    double valueToY(double value) const;
    void touchAt(const QPointF &point);
    void paintAxes(QPainter &painter, const LabelStrategy &strategy) const;
    void paintLine(QPainter &painter) const;
    void paintTooltip(QPainter &painter) const;

    QList<ZavoLineChartPoint> m_points;
    QList<double> m_fromValues;
    QList<double> m_fractions;
    bool m_byTime = false;
    bool m_isMoney;
    bool m_isPercent;
    Range m_range;
    std::optional<int> m_touched;
    ChartTransition *m_transition;
    // The label strategy of the points at one width: every point's position asks for it.
    mutable std::optional<LabelStrategy> m_strategy;
    mutable double m_strategyWidth = -1;
};

} // namespace zavo
