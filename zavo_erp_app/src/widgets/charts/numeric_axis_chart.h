#pragma once

// A column chart of one series ("Sales"): a value axis with round steps on the
// left, one column per point, its label underneath. The column under the
// pointer is highlighted and its value shown in a tool tip.
#include "widgets/charts/chart_data.h"

#include <QList>
#include <QWidget>

namespace zavo {

class NumericAxisChart : public QWidget
{
    Q_OBJECT
public:
    explicit NumericAxisChart(QList<ChartData> data = {}, QWidget *parent = nullptr);

    void setData(QList<ChartData> data);
    const QList<ChartData> &data() const { return m_data; }
    static QString seriesName() { return QStringLiteral("Sales"); }

    // The axis covering 0 and every value in about `steps` round steps
    // (1, 2, 2.5 or 5 times a power of ten); 0 to 1 when there is nothing to show.
    struct Axis
    {
        double minimum = 0;
        double maximum = 1;
        double step = 1;
        QList<double> ticks() const;
    };
    static Axis axisFor(const QList<ChartData> &data, int steps = 5);

    // Where a column is painted (empty rect for none) and which column a point is over (-1 for none).
    QRectF columnRect(int index) const;
    int columnAt(const QPointF &point) const;
    int hoveredColumn() const { return m_hovered; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QRectF plotRect() const;
    QString tickText(double value) const;
    double axisWidth() const;

    QList<ChartData> m_data;
    Axis m_axis;
    int m_hovered = -1;
};

} // namespace zavo
