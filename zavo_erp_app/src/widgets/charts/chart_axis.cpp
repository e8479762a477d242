#include "widgets/charts/chart_axis.h"

#include "theme/zavo_theme.h"

#include <QPainter>
#include <QVariantAnimation>
#include <QWidget>

#include <cmath>

namespace zavo {

namespace chart_axis {

double roundStep(double raw)
{
    if (!(raw > 0) || !std::isfinite(raw))
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (factor * power >= raw * (1 - 1e-12))
            return factor * power;
    return 10 * power;
}

QList<double> innerTicks(double bottom, double top, double step)
{
    QList<double> ticks;
    if (!(step > 0) || !(top > bottom))
        return ticks;
    const double tolerance = step * 1e-9;
    for (double k = std::ceil(bottom / step - 1e-9); k * step < top - tolerance; ++k) {
        const double value = k * step;
        if (value > bottom + tolerance)
            ticks.append(std::abs(value) < tolerance ? 0.0 : value);
        if (ticks.size() > 200)
            break;
    }
    return ticks;
}

void paintNoData(QPainter &painter, const QRectF &box, const QWidget *widget)
{
    QColor muted = ZavoTheme::current().onSurface;
    muted.setAlphaF(0.6f);
    painter.setPen(muted);
    painter.setFont(widget->font());
    painter.drawText(box, Qt::AlignCenter, noDataText());
}

} // namespace chart_axis

ChartTransition::ChartTransition(QWidget *chart)
    : QObject(chart)
    , m_animation(new QVariantAnimation(this))
{
    m_animation->setDuration(kDurationMs);
    m_animation->setEasingCurve(QEasingCurve::Linear);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, chart, [chart] { chart->update(); });
}

void ChartTransition::restart()
{
    m_animation->stop();
    m_animation->start();
}

double ChartTransition::progress() const
{
    return m_animation->state() == QAbstractAnimation::Running
               ? m_animation->currentValue().toDouble()
               : 1.0;
}

bool ChartTransition::isRunning() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

} // namespace zavo

#include "moc_chart_axis.cpp"
