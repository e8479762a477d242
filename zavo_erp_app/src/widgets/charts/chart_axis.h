#pragma once

// What the painted charts share: the round steps of a value axis, the texts
// of a chart without data, and the short linear transition that moves a
// chart from the values it shows to new ones.
#include <QList>
#include <QObject>
#include <QString>

class QPainter;
class QRectF;
class QVariantAnimation;
class QWidget;

namespace zavo {

namespace chart_axis {

// The smallest round step (1, 2, 2.5 or 5 times a power of ten) not below `raw`; 1 for nothing.
double roundStep(double raw);

// The values of [bottom, top] that are whole multiples of `step`, the two
// ends excluded: the labels of an axis that writes none at its ends.
QList<double> innerTicks(double bottom, double top, double step);

// The text a chart or table shows when it has no data, in both languages.
inline QString noDataText()
{
    return QStringLiteral("Aucune donnée");
}

// Writes noDataText() centred in `box`, in the theme's muted colour.
void paintNoData(QPainter &painter, const QRectF &box, const QWidget *widget);

} // namespace chart_axis

// Moves a chart from the values shown to new ones: 150 ms, linear. The owner
// reads progress() (0 to 1) when it paints; every step repaints it.
class ChartTransition : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDurationMs = 150;

    explicit ChartTransition(QWidget *chart);

    void restart();
    double progress() const;
    bool isRunning() const;
    const QVariantAnimation *animation() const { return m_animation; }

    // The value `progress` of the way from `from` to `to`.
    static double between(double from, double to, double progress)
    {
        return from + (to - from) * progress;
    }

private:
    QVariantAnimation *m_animation;
};

} // namespace zavo
