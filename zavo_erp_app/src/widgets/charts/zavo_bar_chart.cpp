/*
 * Draws a bar chart and answers the pointer, with the scale and bar rules kept as static functions
 * apart from the widget. The data setters end in recompute(), which turns entries into target
 * heights, picks the value axis and restarts the transition. Painting and hit testing then read
 * the same geometry, from plotRect() through barRectIn(), so a bar is touched where it is drawn,
 * even in mid-transition. Heights are in axis units, which are percent in a normalized chart and
 * plain values otherwise. The tooltip goes back to the entry for its number.
 */
#include "widgets/charts/zavo_bar_chart.h"

#include "extensions/visible_text.h"
#include "theme/zavo_theme.h"
#include "widgets/charts/chart_axis.h"
#include "widgets/charts/chart_value_formatter.h"

#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zavo {

namespace {

constexpr double kBarTopRoom = 8;

// Each channel of a premultiplied pixel times alpha / 255, rounded.
inline QRgb byteMul(QRgb pixel, uint alpha)
{
    // Two channels are handled at once, 16 bits apart. A product is at most 255 * 255 = 65025, and
    // the rounding terms keep it below 65536, so nothing carries into the neighbouring channel.
    uint t = (pixel & 0xff00ff) * alpha;
    // Adding the high byte and 0x80 before the shift divides by 255 with rounding and without a
    // division. A channel of 200 at alpha 64 gives 12800 + 50 + 128 = 12978, and 12978 >> 8 is 50.
    t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    uint u = ((pixel >> 8) & 0xff00ff) * alpha;
    // The other two channels already belong in the high bytes of their halves, so the result is
    // masked in place instead of shifted down.
    u = (u + ((u >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return u | t;
}

// `colour` (premultiplied) over the pixels of `box` in `layer`.
void blendBox(QImage &layer, QRect box, QRgb colour)
{
    // Clipping comes first because the loops write straight into the image memory. A box wholly
    // outside becomes an empty rectangle whose bottom is above its top, and the loops do not run.
    box &= layer.rect();
    // The share of the old pixel that stays. An opaque colour gives 0 and replaces the pixel; an
    // alpha of 191 keeps 64 of 255. The sum below cannot overflow a channel as long as both sides
    // are premultiplied.
    const uint keep = 255 - qAlpha(colour);
    for (int y = box.top(); y <= box.bottom(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(layer.scanLine(y));
        for (int x = box.left(); x <= box.right(); ++x)
            line[x] = colour + byteMul(line[x], keep);
    }
}
constexpr double kLegendSquare = 10;
constexpr double kLegendRowHeight = 18;
constexpr double kLegendItemGap = 14;

QColor barMutedText()
{
    QColor muted = ZavoTheme::current().onSurface;
    muted.setAlphaF(0.6f);
    return muted;
}

// A bar with its two corners away from the axis rounded (the top ones for a
// bar above 0), the two on the axis square.
QPainterPath barShape(const QRectF &bar, bool upward)
{
    // The radius shrinks with the bar so that the two arcs fit side by side and stay within its
    // height: a bar 18 wide and 3 high gets 3 instead of 4.
    const double radius = std::min({4.0, bar.width() / 2, bar.height()});
    QPainterPath path;
    if (radius <= 0) {
        path.addRect(bar);
        return path;
    }
    const double d = 2 * radius;
    if (upward) {
        path.moveTo(bar.bottomLeft());
        path.lineTo(bar.left(), bar.top() + radius);
        // Qt counts angles counter-clockwise from three o'clock, so starting at 180 with a sweep
        // of -90 runs from the left edge up to the top. The downward bar mirrors this with
        // positive sweeps.
        path.arcTo(QRectF(bar.left(), bar.top(), d, d), 180, -90);
        path.arcTo(QRectF(bar.right() - d, bar.top(), d, d), 90, -90);
        path.lineTo(bar.bottomRight());
    } else {
        path.moveTo(bar.topLeft());
        path.lineTo(bar.left(), bar.bottom() - radius);
        path.arcTo(QRectF(bar.left(), bar.bottom() - d, d, d), 180, 90);
        path.arcTo(QRectF(bar.right() - d, bar.bottom() - d, d, d), 270, 90);
        path.lineTo(bar.topRight());
    }
    path.closeSubpath();
    return path;
}

} // namespace

ZavoBarChart::ZavoBarChart(QList<ZavoBarChartEntry> entries,
                           std::optional<QList<ZavoBarChartSeries>> series,
                           bool normalized,
                           bool isMoney,
                           bool isPercent,
                           QWidget *parent)
    : QWidget(parent)
    , m_entries(std::move(entries))
    , m_series(std::move(series))
    , m_normalized(normalized)
    , m_isMoney(isMoney)
    , m_isPercent(isPercent)
    , m_transition(new ChartTransition(this))
{
    // m_transition must exist before recompute() restarts it. There are no earlier heights at this
    // point, so the first bars grow from 0.
    setObjectName(QStringLiteral("zavoBarChart"));
    // Without tracking, Qt sends move events only while a button is held, and hovering would show
    // no tooltip.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    recompute();
}

bool ZavoBarChart::isMultiSeries(const std::optional<QList<ZavoBarChartSeries>> &series)
{
    // A list holding a single series counts as no grouping: one bar per entry and no legend,
    // though seriesColor() still uses that series' colour.
    return series && series->size() > 1;
}

int ZavoBarChart::seriesCount(const std::optional<QList<ZavoBarChartSeries>> &series)
{
    // With no list, or an empty one, the count is still 1, so the first value of an entry is drawn
    // and further values are ignored.
    return isMultiSeries(series) ? int(series->size()) : 1;
}

QList<double> ZavoBarChart::seriesMaxima(const QList<ZavoBarChartEntry> &entries, int seriesCount)
{
    // The maxima start at 0 and use absolute values, so a series of -80 and 50 has the maximum 80,
    // and a series without values keeps 0. Callers dividing by a maximum must handle that 0.
    QList<double> maxima(seriesCount, 0.0);
    for (const ZavoBarChartEntry &entry : entries)
        for (int i = 0; i < seriesCount; ++i)
            maxima[i] = std::max(maxima[i], std::abs(entry.valueAt(i)));
    return maxima;
}

double ZavoBarChart::axisTop(const QList<double> &maxima, bool normalized)
{
    if (normalized)
        return 100;
    const double overall = maxima.isEmpty() ? 0 : *std::max_element(maxima.begin(), maxima.end());
    // A fifth of headroom goes above the largest value, so 50 gives 60. With nothing above 0 the
    // result is 1.2, which keeps the axis from collapsing to zero height.
    return overall > 0 ? overall * 1.2 : 1.2;
}

double ZavoBarChart::axisBottom(const QList<double> &heights, double top)
{
    const double lowest = heights.isEmpty() ? 0 : *std::min_element(heights.begin(), heights.end());
    if (lowest >= 0)
        return 0;
    // The bottom is moved down to a whole step below the lowest bar. With a lowest of -30, a top
    // of 60 and a rounded step of 20, floor(-1.5) * 20 gives -40.
    const double step = chart_axis::roundStep((top - lowest) / 5);
    return std::floor(lowest / step) * step;
}

ZavoBarChart::ValueAxis ZavoBarChart::valueAxis(double bottom, double top)
{
    ValueAxis axis;
    axis.step = chart_axis::roundStep((top - bottom) / 5);
    // Measured in steps, this absorbs floating point noise: a quotient of 3.0000000000000004
    // counts as 3 and does not add a fourth, empty step.
    const double tolerance = 1e-9;
    axis.bottom = std::floor(bottom / axis.step + tolerance) * axis.step;
    // The top is at least one step above the bottom, so the axis has a height even when both
    // arguments round to the same line.
    axis.top = std::max(axis.bottom + axis.step, std::ceil(top / axis.step - tolerance) * axis.step);
    const int lines = int(std::lround((axis.top - axis.bottom) / axis.step));
    // Ticks are computed from their index and not by repeated adding, so rounding errors do not
    // pile up. A bottom of 0, a top of 100 and a step of 20 give five steps and six ticks. The
    // limit of 200 bounds the list.
    for (int i = 0; i <= lines && i <= 200; ++i) {
        const double value = axis.bottom + i * axis.step;
        // A residue such as -1e-17 near the zero line is replaced by a plain 0, so that its label
        // is written as zero.
        axis.ticks.append(std::abs(value) < axis.step * tolerance ? 0.0 : value);
    }
    return axis;
}

double ZavoBarChart::barWidth(int entryCount, int seriesCount)
{
    // An entry gets an equal part of 120 pixels, at most 18, which its series share, with 4 as the
    // least width of a bar. Five entries with two series give min(24, 18) / 2 = 9; ten entries
    // with three series give 12 / 3 = 4.
    const double perEntry = std::min(120.0 / std::max(1, entryCount), 18.0);
    return std::max(perEntry / std::max(1, seriesCount), 4.0);
}

double ZavoBarChart::barHeight(const ZavoBarChartEntry &entry,
                               int series,
                               bool normalized,
                               const QList<double> &maxima)
{
    const double value = entry.valueAt(series);
    if (!normalized)
        return value;
    const double maximum = series < maxima.size() ? maxima[series] : 0;
    // In a series whose maximum is 200, a value of 50 becomes 25 and -200 becomes -100. A series
    // of zeros is divided by 1 and stays at 0.
    return value / (maximum > 0 ? maximum : 1) * 100;
}

QString ZavoBarChart::axisLabel(double value, bool normalized, bool isMoney, bool isPercent)
{
    if (normalized)
        return fixedPointText(value, 0) + QLatin1Char('%');
    return formatChartValueCompact(isMoney, isPercent, value);
}

QColor ZavoBarChart::seriesColor(const std::optional<QList<ZavoBarChartSeries>> &series, int index)
{
    if (series && index >= 0 && index < series->size())
        return series->at(index).color;
    // Reached when there is no series list or the index lies outside it, which is the usual case
    // for a plain chart.
    return ZavoTheme::current().primary;
}

QString ZavoBarChart::tooltipFor(const QList<ZavoBarChartEntry> &entries,
                                 const std::optional<QList<ZavoBarChartSeries>> &series,
                                 int group,
                                 int bar,
                                 double drawnHeight,
                                 bool isMoney,
                                 bool isPercent)
{
    const bool hasEntry = group >= 0 && group < entries.size();
    QString text = hasEntry ? entries[group].label : QString();
    text += QLatin1Char('\n');
    if (isMultiSeries(series) && bar < seriesCount(series))
        text += series->at(bar).name + QStringLiteral(": ");
    // The entry's own value comes first because the drawn height of a normalized chart is a
    // percentage: a value of 50 drawn at 25 must read 50. The drawn height serves where the entry
    // has no value for that bar.
    const bool hasValue = hasEntry && bar >= 0 && bar < entries[group].values.size();
    text += formatChartValueFull(isMoney, hasValue ? entries[group].values[bar] : drawnHeight, isPercent);
    return text;
}

void ZavoBarChart::setEntries(QList<ZavoBarChartEntry> entries)
{
    m_entries = std::move(entries);
    recompute();
}

void ZavoBarChart::setSeries(std::optional<QList<ZavoBarChartSeries>> series)
{
    m_series = std::move(series);
    recompute();
}

void ZavoBarChart::setNormalized(bool normalized)
{
    m_normalized = normalized;
    recompute();
}

void ZavoBarChart::setValueKind(bool isMoney, bool isPercent)
{
    m_isMoney = isMoney;
    m_isPercent = isPercent;
    // The kind changes the label texts but not the heights, so a repaint is enough and no
    // transition starts.
    update();
}

void ZavoBarChart::recompute()
{
    // What was shown, at the point the running transition had reached.
    QList<QList<double>> shown;
    // This must run before m_heights, m_fromHeights and the transition change, since shownHeight()
    // reads all three. Starting from the shown heights lets new data arriving in mid-transition
    // continue without a jump.
    for (int g = 0; g < m_heights.size(); ++g) {
        shown.append(QList<double>());
        for (int b = 0; b < m_heights[g].size(); ++b)
            shown[g].append(shownHeight(g, b));
    }
    const int count = seriesCount();
    // The order matters: the maxima feed both the top of the axis and the normalized heights, and
    // the heights then decide how far the axis must reach below 0.
    m_maxima = seriesMaxima(m_entries, count);
    m_top = axisTop(m_maxima, m_normalized);
    m_heights.clear();
    QList<double> all;
    for (const ZavoBarChartEntry &entry : m_entries) {
        QList<double> bars;
        for (int i = 0; i < count; ++i)
            bars.append(barHeight(entry, i, m_normalized, m_maxima));
        all += bars;
        m_heights.append(bars);
    }
    // axisBottom() and valueAxis() each round on their own. The second call settles the final step
    // and ends, so drawing code must use m_axis and not m_top.
    m_axis = valueAxis(axisBottom(all, m_top), m_top);
    // Kept by position and not by label: the third group starts from whatever the third group
    // showed before. Bars without a predecessor start from 0 in shownHeight().
    m_fromHeights = shown;
    m_transition->restart();
    updateGeometry();
    update();
}

bool ZavoBarChart::isAnimating() const
{
    return m_transition->isRunning();
}

double ZavoBarChart::shownHeight(int group, int bar) const
{
    const double to = m_heights[group][bar];
    const double from = group < m_fromHeights.size() && bar < m_fromHeights[group].size()
                            ? m_fromHeights[group][bar]
                            : 0.0;
    return ChartTransition::between(from, to, m_transition->progress());
}

QSize ZavoBarChart::sizeHint() const
{
    return {480, 280};
}

QSize ZavoBarChart::minimumSizeHint() const
{
    return {160, 140};
}

double ZavoBarChart::legendHeight() const
{
    if (!isMultiSeries())
        return 0;
    const QFontMetricsF metrics(font());
    double x = 0;
    int rows = 1;
    for (const ZavoBarChartSeries &series : *m_series) {
        const double item = kLegendSquare + 6 + metrics.horizontalAdvance(series.name);
        // The first item of a row is not wrapped, so a name wider than the widget takes a row of
        // its own. paintLegend() walks the items with the same test and constants; change them
        // together, as the plot starts below the height returned here.
        if (x > 0 && x + item > width()) {
            ++rows;
            x = 0;
        }
        x += item + kLegendItemGap;
    }
    // One row reserves 24 pixels and two rows 42, the last 6 being the gap to the plot.
    return rows * kLegendRowHeight + 6;
}

QRectF ZavoBarChart::plotRect() const
{
    const double top = legendHeight() + kBarTopRoom;
    // A 480 by 280 widget without a legend gets a plot at (40, 8) of 436 by 228. The lower limit
    // of 0 keeps a tiny widget from producing a negative size.
    return QRectF(kValueAxisWidth,
                  top,
                  std::max(0.0, width() - kValueAxisWidth - 4),
                  std::max(0.0, height() - top - kCategoryAxisHeight));
}

double ZavoBarChart::valueToY(double value) const
{
    return valueToYIn(plotRect(), value);
}

double ZavoBarChart::valueToYIn(const QRectF &plot, double value) const
{
    const double range = m_axis.top - m_axis.bottom;
    // Widget y grows downwards, hence the subtraction from the bottom. On an axis from 0 to 60
    // with the plot bottom at 236 and a height of 228, the value 30 lands at 236 - 114 = 122.
    return plot.bottom() - (value - m_axis.bottom) / (range > 0 ? range : 1) * plot.height();
}

QRectF ZavoBarChart::barRect(int group, int bar) const
{
    return barRectIn(plotRect(), group, bar);
}

// Takes the plot as an argument so that loops over many bars compute it once; plotRect() measures
// the legend names on every call.
QRectF ZavoBarChart::barRectIn(const QRectF &plot, int group, int bar) const
{
    if (group < 0 || group >= m_heights.size() || bar < 0 || bar >= m_heights[group].size())
        return {};
    const int count = seriesCount();
    const double width = barWidth(int(m_entries.size()), count);
    const double slot = plot.width() / m_entries.size();
    const double groupWidth = count * width + (count - 1) * kBarGap;
    // The group is centred in its slot. With five entries, two series and a plot of 436 from x 40,
    // the slot is 87.2 and the group 9 + 2 + 9 = 20 wide, so the first bar starts at 40 + 43.6 -
    // 10 = 73.6 and the second at 84.6.
    const double left = plot.left() + slot * (group + 0.5) - groupWidth / 2 + bar * (width + kBarGap);
    // Heights left over from earlier data can lie beyond the new axis while the transition runs;
    // clamping keeps those bars inside the plot.
    const double height = std::clamp(shownHeight(group, bar), m_axis.bottom, m_axis.top);
    const double zero = valueToYIn(plot, std::clamp(0.0, m_axis.bottom, m_axis.top));
    const double top = valueToYIn(plot, height);
    return QRectF(left, std::min(zero, top), width, std::abs(zero - top));
}

QString ZavoBarChart::tooltipText() const
{
    if (!m_touchedGroup || !m_touchedBar)
        return {};
    return tooltipFor(m_entries,
                      m_series,
                      *m_touchedGroup,
                      *m_touchedBar,
                      m_heights[*m_touchedGroup][*m_touchedBar],
                      m_isMoney,
                      m_isPercent);
}

void ZavoBarChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Returning here also protects the painting below, which divides the plot width by the number
    // of entries.
    if (m_entries.isEmpty()) {
        chart_axis::paintNoData(painter, rect(), this);
        return;
    }
    paintLegend(painter);
    paintAxes(painter);
    paintBars(painter);
    // The tooltip comes last so that it lies over the bars.
    paintTooltip(painter);
}

void ZavoBarChart::paintLegend(QPainter &painter) const
{
    if (!isMultiSeries())
        return;
    const QFontMetricsF metrics(font());
    painter.setFont(font());
    double x = 0, y = 0;
    for (int i = 0; i < m_series->size(); ++i) {
        const QString name = visibleText(m_series->at(i).name);
        const double item = kLegendSquare + 6 + metrics.horizontalAdvance(name);
        if (x > 0 && x + item > width()) {
            x = 0;
            y += kLegendRowHeight;
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(seriesColor(m_series, i));
        painter.drawRoundedRect(QRectF(x, y + (kLegendRowHeight - kLegendSquare) / 2, kLegendSquare, kLegendSquare), 2, 2);
        painter.setPen(ZavoTheme::current().onSurface);
        painter.drawText(QRectF(x + kLegendSquare + 6, y, item, kLegendRowHeight), Qt::AlignVCenter | Qt::AlignLeft, name);
        x += item + kLegendItemGap;
    }
}

void ZavoBarChart::paintAxes(QPainter &painter) const
{
    const QRectF plot = plotRect();
    const QColor muted = barMutedText();
    painter.setFont(font());
    QString previous;
    for (double tick : m_axis.ticks) {
        const double y = valueToYIn(plot, tick);
        painter.setPen(QPen(ZavoTheme::current().divider, 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        // The compact form can write two lines alike ("2k€"): the second is left out.
        const QString text = axisLabel(tick, m_normalized, m_isMoney, m_isPercent);
        if (text == previous)
            continue;
        previous = text;
        painter.setPen(muted);
        painter.drawText(QRectF(0, y - 9, kValueAxisWidth - 4, 18), Qt::AlignRight | Qt::AlignVCenter, text);
    }
    const double slot = plot.width() / m_entries.size();
    const QFontMetricsF metrics(font());
    const double lineHeight = metrics.height();
    // A slot too narrow for one letter and the ellipsis would write only "…": nothing is written.
    if (slot * 2 < metrics.horizontalAdvance(QStringLiteral("W…")))
        return;
    painter.setPen(muted);
    for (int i = 0; i < m_entries.size(); ++i) {
        // Neighbours sit on the other line, so a label may use two slots.
        const double y = categoryLabelAtTop(i) ? plot.bottom() + 2
                                               : plot.bottom() + kCategoryAxisHeight - lineHeight - 2;
        // The box is two slots wide and centred on the middle of slot i, so it reaches half a slot
        // into both neighbours.
        const QRectF centred(plot.left() + slot * i - slot / 2, y, slot * 2, lineHeight);
        painter.drawText(centred,
                         Qt::AlignHCenter | Qt::AlignVCenter,
                         metrics.elidedText(m_entries[i].label, Qt::ElideRight, centred.width()));
    }
}

void ZavoBarChart::paintBars(QPainter &painter) const
{
    painter.save();
    painter.setPen(Qt::NoPen);
    const QRectF plot = plotRect();
    // Bars share one width. Too narrow for their corners to show, they are
    // plain rectangles without smoothing, set once: a chart of many entries
    // is thousands of them, drawn in order as they overlap.
    const bool plain = barWidth(int(m_entries.size()), seriesCount()) < 6;
    // Plain bars are blended into one layer, then the layer onto the chart
    // in one go: "over" is associative, so the picture is the same as bar
    // by bar, without thousands of separate fills.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QImage layer;
    if (plain) {
        // The layer is in device pixels, so a 480 by 280 widget at ratio 2 gets 960 by 560.
        // blendBox() relies on this 32-bit premultiplied format.
        layer = QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
    }
    for (int g = 0; g < m_heights.size(); ++g)
        for (int b = 0; b < m_heights[g].size(); ++b) {
            const QRectF bar = barRectIn(plot, g, b);
            if (bar.isEmpty())
                continue;
            QColor colour = seriesColor(m_series, b);
            // This replaces the alpha of the series colour, so a translucent series colour is
            // drawn at the bar opacity too.
            colour.setAlphaF(float(barOpacity(m_touchedGroup == g && m_touchedBar == b)));
            if (plain) {
                const QRectF scaled(bar.topLeft() * ratio, bar.size() * ratio);
                blendBox(layer, scaled.toRect(), qPremultiply(colour.rgba()));
            } else {
                // The sign of the target height decides which end is rounded, whatever height the
                // transition shows at the moment.
                painter.fillPath(barShape(bar, m_heights[g][b] >= 0), colour);
            }
        }
    if (plain) {
        // Without the ratio the layer would be drawn at its device pixel size, twice too large at
        // ratio 2.
        layer.setDevicePixelRatio(ratio);
        painter.drawImage(QPointF(0, 0), layer);
    }
    painter.restore();
}

void ZavoBarChart::paintTooltip(QPainter &painter) const
{
    const QString text = tooltipText();
    if (text.isEmpty())
        return;
    const QRectF bar = barRect(*m_touchedGroup, *m_touchedBar);
    const QFontMetricsF metrics(font());
    // The text wraps within the greatest width less the side padding of 6 on both sides. The same
    // padding is added to the size below and taken off again when the text is drawn.
    const QRectF needed = metrics.boundingRect(QRectF(0, 0, kTooltipMaxWidth - 12, 400),
                                               Qt::AlignCenter | Qt::TextWordWrap,
                                               text);
    const QSizeF size(needed.width() + 12, needed.height() + 8);
    double y = bar.top() - size.height() - 4;
    if (y < 0)
        y = bar.bottom() + 4; // no room above: below the bar
    // The box is centred on the bar and pushed back inside the widget. The inner max keeps the
    // upper limit from falling below the lower one, which std::clamp does not allow.
    const double x = std::clamp(bar.center().x() - size.width() / 2, 0.0, std::max(0.0, width() - size.width()));
    const QRectF box(QPointF(x, y), size);
    const ThemeSpec &theme = ZavoTheme::current();
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.isDark() ? theme.surface.lighter(160) : QColor(0x37, 0x41, 0x51));
    painter.drawRoundedRect(box, 4, 4);
    painter.setPen(QColor(Qt::white));
    painter.drawText(box.adjusted(6, 4, -6, -4), Qt::AlignCenter | Qt::TextWordWrap, text);
}

void ZavoBarChart::touchAt(const QPointF &point)
{
    std::optional<int> group, bar;
    const QRectF plot = plotRect();
    for (int g = 0; g < m_heights.size() && !group; ++g)
        for (int b = 0; b < m_heights[g].size(); ++b) {
            // A short bar is still easy to point at.
            QRectF target = barRectIn(plot, g, b).adjusted(-1, -4, 1, 4);
            // The first match wins, and the outer loop stops once a group is set. A bar of height
            // 0 paints nothing but still has a target 8 pixels high, so its tooltip can be
            // reached.
            if (target.contains(point)) {
                group = g;
                bar = b;
                break;
            }
        }
    // Most moves stay on the same bar or on none, and returning here saves a repaint for them.
    if (group == m_touchedGroup && bar == m_touchedBar)
        return;
    m_touchedGroup = group;
    m_touchedBar = bar;
    update();
}

void ZavoBarChart::mouseMoveEvent(QMouseEvent *event)
{
    touchAt(event->position());
    QWidget::mouseMoveEvent(event);
}

void ZavoBarChart::mousePressEvent(QMouseEvent *event)
{
    touchAt(event->position());
    QWidget::mousePressEvent(event);
}

void ZavoBarChart::leaveEvent(QEvent *event)
{
    // A point far outside the plot hits no bar, so the touched bar is cleared by the same path as
    // a move.
    touchAt(QPointF(-1000, -1000));
    QWidget::leaveEvent(event);
}

void ZavoBarChart::changeEvent(QEvent *event)
{
    // Legend, labels and colours are worked out while painting, so a repaint picks up the new
    // language, font or palette.
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange
        || event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace zavo

#include "moc_zavo_bar_chart.cpp"
