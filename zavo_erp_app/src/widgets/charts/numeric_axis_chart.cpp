#include "widgets/charts/numeric_axis_chart.h"

#include "styles/zavo_palette.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace zavo {

namespace {
// Columns in a vertical purple gradient, lighter at the top.
constexpr QRgb kColumnTop = 0xFFB39DDB;
constexpr QRgb kColumnBottom = 0xFF7E57C2;
constexpr QRgb kColumnHoveredBottom = 0xFF5E35B1;
constexpr double kLabelBand = 22; // room under the plot for the column labels
constexpr double kTopRoom = 8;
constexpr double kColumnGapShare = 0.5; // a column takes half of its slot

// The smallest round step (1, 2, 2.5, 5 times 10^k) not below `raw`.
double roundStep(double raw)
{
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (factor * power >= raw * (1 - 1e-12))
            return factor * power;
    return 10 * power;
}
} // namespace

QList<double> NumericAxisChart::Axis::ticks() const
{
    QList<double> out;
    const int count = int(std::llround((maximum - minimum) / step));
    for (int i = 0; i <= count; ++i)
        out.append(minimum + i * step);
    return out;
}

NumericAxisChart::Axis NumericAxisChart::axisFor(const QList<ChartData> &data, int steps)
{
    double low = 0, high = 0;
    for (const ChartData &point : data) {
        if (!std::isfinite(point.value))
            continue;
        low = std::min(low, point.value);
        high = std::max(high, point.value);
    }
    Axis axis;
    if (high - low <= 0)
        return axis;
    axis.step = roundStep((high - low) / std::max(1, steps));
    axis.minimum = std::floor(low / axis.step) * axis.step;
    axis.maximum = std::ceil(high / axis.step) * axis.step;
    return axis;
}

NumericAxisChart::NumericAxisChart(QList<ChartData> data, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("numericAxisChart"));
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setData(std::move(data));
}

void NumericAxisChart::setData(QList<ChartData> data)
{
    m_data = std::move(data);
    m_axis = axisFor(m_data);
    m_hovered = -1;
    update();
}

QSize NumericAxisChart::sizeHint() const
{
    return {480, 260};
}
QSize NumericAxisChart::minimumSizeHint() const
{
    return {160, 120};
}

QString NumericAxisChart::tickText(double value) const
{
    const double step = m_axis.step;
    const int decimals = step >= 1 || step <= 0 ? 0
                                                : std::min(6, int(std::ceil(-std::log10(step))));
    return QLocale().toString(value, 'f', decimals);
}

double NumericAxisChart::axisWidth() const
{
    const QFontMetricsF metrics(font());
    double widest = 0;
    for (double tick : m_axis.ticks())
        widest = std::max(widest, metrics.horizontalAdvance(tickText(tick)));
    return widest + 10;
}

QRectF NumericAxisChart::plotRect() const
{
    const double left = axisWidth();
    return QRectF(left,
                  kTopRoom,
                  std::max(0.0, width() - left - 4),
                  std::max(0.0, height() - kTopRoom - kLabelBand));
}

QRectF NumericAxisChart::columnRect(int index) const
{
    if (index < 0 || index >= m_data.size())
        return {};
    const QRectF plot = plotRect();
    const double slot = plot.width() / m_data.size();
    const double range = m_axis.maximum - m_axis.minimum;
    auto yOf = [&](double v) {
        return plot.bottom() - (v - m_axis.minimum) / range * plot.height();
    };
    const double value = std::isfinite(m_data[index].value) ? m_data[index].value : 0;
    const double zero = yOf(0), top = yOf(value);
    return QRectF(plot.left() + slot * index + slot * kColumnGapShare / 2,
                  std::min(zero, top),
                  slot * (1 - kColumnGapShare),
                  std::abs(zero - top));
}

int NumericAxisChart::columnAt(const QPointF &point) const
{
    const QRectF plot = plotRect();
    if (m_data.isEmpty() || !plot.contains(point))
        return -1;
    const int index = int((point.x() - plot.left()) / (plot.width() / m_data.size()));
    return std::clamp(index, 0, int(m_data.size()) - 1);
}

void NumericAxisChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeSpec &theme = ZavoTheme::current();
    const QRectF plot = plotRect();
    const double range = m_axis.maximum - m_axis.minimum;
    QColor grid = theme.divider;
    QColor text = theme.onSurface;
    text.setAlphaF(0.6f);

    painter.setFont(font());
    for (double tick : m_axis.ticks()) {
        const double y = plot.bottom() - (tick - m_axis.minimum) / range * plot.height();
        painter.setPen(QPen(grid, 1, tick == 0 ? Qt::SolidLine : Qt::DashLine));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(text);
        painter.drawText(QRectF(0, y - 10, plot.left() - 6, 20),
                         Qt::AlignRight | Qt::AlignVCenter,
                         tickText(tick));
    }

    if (m_data.isEmpty())
        return;
    const double slot = plot.width() / m_data.size();
    const QFontMetricsF metrics(font());
    // Labels are thinned out when they would overlap.
    double widestLabel = 0;
    for (const ChartData &point : m_data)
        widestLabel = std::max(widestLabel, metrics.horizontalAdvance(point.label));
    const int every = std::max(1, int(std::ceil((widestLabel + 4) / std::max(1.0, slot))));
    for (int i = 0; i < m_data.size(); ++i) {
        const QRectF column = columnRect(i);
        if (column.height() > 0) {
            QLinearGradient fill(column.topLeft(), column.bottomLeft());
            fill.setColorAt(0, QColor(kColumnTop));
            fill.setColorAt(1, QColor(i == m_hovered ? kColumnHoveredBottom : kColumnBottom));
            // Two rounded top corners, a square foot.
            const double radius = std::min({4.0, column.width() / 2, column.height()});
            QPainterPath shape;
            shape.addRoundedRect(column, radius, radius);
            QPainterPath foot;
            foot.addRect(column.adjusted(0, radius, 0, 0));
            painter.fillPath(shape.united(foot), fill);
        }
        if (i % every == 0) {
            painter.setPen(text);
            painter.drawText(QRectF(plot.left() + slot * i - slot,
                                    plot.bottom() + 2,
                                    slot * 3,
                                    kLabelBand - 2),
                             Qt::AlignHCenter | Qt::AlignTop,
                             m_data[i].label);
        }
    }
}

void NumericAxisChart::mouseMoveEvent(QMouseEvent *event)
{
    const int index = columnAt(event->position());
    if (index != m_hovered) {
        m_hovered = index;
        update();
    }
    if (index >= 0)
        QToolTip::showText(event->globalPosition().toPoint(),
                           seriesName() + QStringLiteral("\n") + m_data[index].label
                               + QStringLiteral(": ")
                               + QLocale().toString(m_data[index].value, 'f', 2),
                           this);
    else
        QToolTip::hideText();
    QWidget::mouseMoveEvent(event);
}

void NumericAxisChart::leaveEvent(QEvent *event)
{
    m_hovered = -1;
    update();
    QWidget::leaveEvent(event);
}

void NumericAxisChart::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange
        || event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace zavo

#include "moc_numeric_axis_chart.cpp"
