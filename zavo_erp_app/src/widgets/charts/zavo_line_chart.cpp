/*
 * Draws a line chart over a shaded area, with dots, axis labels and a tooltip for the point
 * nearest to the pointer. setPoints() derives the value range and the horizontal position of the
 * points once and restarts the transition; painting and hit testing both go through
 * pointPosition(). Labels that name dates can place the points by time, and other labels spread
 * them evenly. The label layout decides the height of the band below the plot, so plotRect()
 * depends on currentStrategy(), which caches its answer by width.
 */
#include "widgets/charts/zavo_line_chart.h"

#include "widgets/charts/chart_axis.h"
#include "widgets/charts/chart_value_formatter.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace zavo {

namespace {

constexpr double kLineTopRoom = 10;
constexpr double kCharWidth = 5.5; // estimated width of one label character
constexpr double kLabelPadding = 12;
constexpr double kDotRadius = 3;
// Also the margin by which paintLine() widens its clip, so that an enlarged dot at the edge is not
// cut.
constexpr double kTouchedDotRadius = 5;

QColor lineMutedText()
{
    QColor muted = ZavoTheme::current().onSurface;
    muted.setAlphaF(0.6f);
    return muted;
}

double estimatedWidth(qsizetype characters)
{
    return double(characters) * kCharWidth + kLabelPadding;
}

// Where a label is split: the position of the space or hyphen, or -1.
struct Split
{
    qsizetype at = -1;
    bool atSpace = false;
};

Split splitPoint(const QString &label)
{
    const qsizetype length = label.size();
    const qsizetype middle = length / 2;
    // The first space from the middle on is preferred, then the last one before it, to keep the
    // halves similar. "New York City" has its middle at 6 and is split at the space at 8, into
    // "New York" and "City".
    qsizetype space = label.indexOf(QLatin1Char(' '), middle);
    // With a middle of 0 the start would be -1, which lastIndexOf() takes as the last character,
    // so that case is left out.
    if (space < 0)
        space = middle > 0 ? label.lastIndexOf(QLatin1Char(' '), middle - 1) : -1;
    // A space at position 0 is refused, since it would leave the first line empty.
    if (space >= 1)
        return {space, true};
    if (length >= 2) {
        // The search starts at 1 to skip a leading minus, and a hyphen at the very end is refused
        // as nothing would follow it. "2024-W05" is split at 4.
        const qsizetype hyphen = label.indexOf(QLatin1Char('-'), 1);
        if (hyphen >= 1 && hyphen < length - 1)
            return {hyphen, false};
    }
    return {};
}

// The first day of the period a label names, when it names one.
std::optional<QDate> periodStart(const QString &label)
{
    static const QRegularExpression week(QStringLiteral("^(\\d{4})-W(\\d{2})$"));
    if (const QRegularExpressionMatch match = week.match(label); match.hasMatch()) {
        // ISO week 1 holds 4 January; its Monday starts the count.
        const QDate fourth(match.captured(1).toInt(), 1, 4);
        // For "2024-W05", 4 January 2024 is a Thursday, so the Monday is 1 January, and four weeks
        // later gives 29 January.
        const QDate monday = fourth.addDays(1 - fourth.dayOfWeek());
        return monday.addDays(7 * (match.captured(2).toInt() - 1));
    }
    // A format without a day yields the first of the month, so "2024-03" stands for 1 March.
    for (const char *format : {"yyyy-MM-dd", "dd/MM/yyyy", "yyyy-MM"})
        if (const QDate date = QDate::fromString(label, QLatin1String(format)); date.isValid())
            return date;
    return std::nullopt;
}

} // namespace

ZavoLineChart::ZavoLineChart(QList<ZavoLineChartPoint> points, bool isMoney, bool isPercent, QWidget *parent)
    : QWidget(parent)
    , m_isMoney(isMoney)
    , m_isPercent(isPercent)
    , m_transition(new ChartTransition(this))
{
    setObjectName(QStringLiteral("zavoLineChart"));
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Comes after m_transition is created, because setPoints() restarts it.
    setPoints(std::move(points));
}

ZavoLineChart::Range ZavoLineChart::rangeFor(const QList<ZavoLineChartPoint> &points)
{
    if (points.isEmpty())
        return {};
    double maximum = points.first().value, minimum = maximum;
    for (const ZavoLineChartPoint &point : points) {
        maximum = std::max(maximum, point.value);
        minimum = std::min(minimum, point.value);
    }
    // The margin is the largest of 15 % of the spread, 10 % of the maximum and 1, so a flat line
    // still gets a range. Values of 100 and 200 give max(15, 20, 1) = 20.
    const double margin = std::max({(maximum - minimum) * 0.15, maximum * 0.1, 1.0});
    Range range;
    // The axis does not start below 0. With values of 100 and 200 it runs from 80 to 220 with an
    // interval of max(25, 20) = 25.
    range.bottom = std::max(minimum - margin, 0.0);
    range.top = maximum + margin;
    range.gridInterval = std::max((maximum - minimum) / 4, margin);
    return range;
}

int ZavoLineChart::longerPartLength(const QString &label)
{
    const qsizetype length = label.size();
    const Split split = splitPoint(label);
    if (split.at < 0)
        return int(length);
    if (split.atSpace)
        return int(std::max(split.at, length - split.at - 1));
    // The hyphen stays on the first line and counts there, while a space is dropped: "2024-W05"
    // has parts of 5 and 3 characters. This must agree with splitLabelForTwoLines(), whose lines
    // are measured here.
    return int(std::max(split.at + 1, length - split.at - 1));
}

QString ZavoLineChart::splitLabelForTwoLines(const QString &label)
{
    const Split split = splitPoint(label);
    if (split.at < 0)
        return label;
    if (split.atSpace)
        return label.left(split.at) + QLatin1Char('\n') + label.mid(split.at + 1);
    return label.left(split.at + 1) + QLatin1Char('\n') + label.mid(split.at + 1);
}

ZavoLineChart::LabelStrategy ZavoLineChart::labelStrategy(const QStringList &labels, double availableWidth)
{
    const qsizetype n = labels.size();
    if (n == 0)
        return {1, false};
    qsizetype longest = 0;
    int longestPart = 0;
    for (const QString &label : labels) {
        longest = std::max(longest, label.size());
        longestPart = std::max(longestPart, longerPartLength(label));
    }
    const double w1 = estimatedWidth(longest);
    const double slot = availableWidth / double(n);
    // The choices are tried from best to worst: every label on one line, every label on two lines,
    // then fewer labels. Ten labels of 8 characters need 8 * 5.5 + 12 = 56 pixels, so a width of
    // 560 is enough for the first.
    if (slot >= w1)
        return {1, false};
    const double w2 = estimatedWidth(longestPart);
    // Splitting must make the label narrower to be of use. Ten labels like "2024-W05" in 440
    // pixels have slots of 44, too few for 56 but enough for the 39.5 of the longer part.
    if (w2 < w1 && slot >= w2)
        return {1, true};
    for (int k = 2; k <= n; ++k)
        if (k * slot >= w1)
            return {k, false};
    // Even the whole width is too narrow for the longest label, so the interval n leaves just the
    // first one.
    return {int(n), false};
}

QList<double> ZavoLineChart::axisFractions(const QList<ZavoLineChartPoint> &points)
{
    const qsizetype n = points.size();
    QList<double> even;
    // Three points give 0, 0.5 and 1. A single point sits in the middle, which also avoids
    // dividing by 0.
    for (qsizetype i = 0; i < n; ++i)
        even.append(n == 1 ? 0.5 : double(i) / double(n - 1));
    if (n < 2)
        return even;
    QList<qint64> days;
    for (const ZavoLineChartPoint &point : points) {
        const std::optional<QDate> start = periodStart(point.label);
        // One label that names no date puts the whole chart back to even spacing, as dated and
        // undated points cannot share a time scale.
        if (!start)
            return even;
        days.append(start->toJulianDay());
    }
    const qint64 first = days.first(), span = days.last() - first;
    // Time placement needs dates in ascending order and a span above 0. Equal neighbours pass the
    // test and share one position.
    if (span <= 0 || !std::is_sorted(days.begin(), days.end()))
        return even;
    QList<double> byTime;
    for (qint64 day : days)
        byTime.append(double(day - first) / double(span));
    return byTime;
}

bool ZavoLineChart::labelShown(int position, int count, int interval)
{
    // An interval of 3 shows positions 0, 3 and 6. The lower limit of 1 keeps the remainder from
    // dividing by 0.
    return position >= 0 && position < count && position % std::max(1, interval) == 0;
}

void ZavoLineChart::setPoints(QList<ZavoLineChartPoint> points)
{
    // Read before anything else changes: shownValue() uses the old points, start values, range and
    // progress. The new line then sets out from what is on screen.
    QList<double> shown;
    for (int i = 0; i < m_points.size(); ++i)
        shown.append(shownValue(i));
    m_points = std::move(points);
    // The cached layout belongs to the old labels, and a lookup by width alone would not notice
    // the change.
    m_strategy.reset();
    m_range = rangeFor(m_points);
    m_fractions = axisFractions(m_points);
    // True as soon as one point leaves its even position. Consecutive days or weeks stay even, but
    // months differ in length: January to March 2024 puts February at 31 / 60 = 0.517 and switches
    // to labels by time.
    m_byTime = false;
    for (qsizetype i = 0; i < m_fractions.size() && m_fractions.size() > 1; ++i)
        m_byTime = m_byTime || std::abs(m_fractions[i] - double(i) / double(m_fractions.size() - 1)) > 1e-9;
    m_fromValues = shown;
    m_transition->restart();
    update();
}

void ZavoLineChart::setValueKind(bool isMoney, bool isPercent)
{
    m_isMoney = isMoney;
    m_isPercent = isPercent;
    update();
}

bool ZavoLineChart::isAnimating() const
{
    return m_transition->isRunning();
}

double ZavoLineChart::shownValue(int index) const
{
    const double to = m_points[index].value;
    // A new point rises from the axis bottom.
    const double from = index < m_fromValues.size() ? m_fromValues[index] : m_range.bottom;
    return ChartTransition::between(from, to, m_transition->progress());
}

QSize ZavoLineChart::sizeHint() const
{
    return {480, 260};
}

QSize ZavoLineChart::minimumSizeHint() const
{
    return {160, 120};
}

ZavoLineChart::LabelStrategy ZavoLineChart::currentStrategy() const
{
    if (m_byTime) // every label that has room is written, on one line
        return {1, false};
    const double room = std::max(1.0, width() - kValueAxisWidth);
    // plotRect() comes through here, and pointPosition() calls it for one point at a time, so
    // without the cache the labels would be measured again for every point. The width is a whole
    // number of pixels less a constant, so comparing exactly is sound.
    if (m_strategy && m_strategyWidth == room)
        return *m_strategy;
    QStringList labels;
    for (const ZavoLineChartPoint &point : m_points)
        labels << point.label;
    m_strategy = labelStrategy(labels, room);
    m_strategyWidth = room;
    return *m_strategy;
}

QRectF ZavoLineChart::plotRect() const
{
    // Labels on two lines need a different band, so the plot height can change with the width of
    // the widget.
    const double bottomBand = categoryAxisHeight(currentStrategy().twoLines);
    return QRectF(kValueAxisWidth,
                  kLineTopRoom,
                  std::max(0.0, width() - kValueAxisWidth - 12),
                  std::max(0.0, height() - kLineTopRoom - bottomBand));
}

double ZavoLineChart::valueToY(double value) const
{
    const QRectF plot = plotRect();
    const double span = m_range.top - m_range.bottom;
    // The divisor of 1 guards against an empty range. On an axis from 80 to 220 the value 150 lies
    // halfway up the plot.
    return plot.bottom() - (value - m_range.bottom) / (span > 0 ? span : 1) * plot.height();
}

QPointF ZavoLineChart::pointPosition(int index) const
{
    if (index < 0 || index >= m_points.size())
        return {};
    const QRectF plot = plotRect();
    // m_fractions holds one position per point because setPoints() replaces both together;
    // changing m_points elsewhere would break this.
    return {plot.left() + plot.width() * m_fractions[index], valueToY(shownValue(index))};
}

QStringList ZavoLineChart::shownLabels() const
{
    const LabelStrategy strategy = currentStrategy();
    QStringList out;
    if (m_byTime) {
        // Points by time: a label is written where it leaves room after the last one written.
        const double width = plotRect().width();
        const QFontMetricsF metrics(font());
        // Far enough to the left that the first label is written whatever its width.
        double freeFrom = -1e9;
        for (const ZavoLineChartPoint &point : m_points) {
            const double half = (metrics.horizontalAdvance(point.label) + kLabelPadding) / 2;
            // One item is added per point, written or blank, so the size of the list is the index
            // of the current point. Blank items must stay: paintAxes() uses the index to find the
            // position.
            const double x = width * m_fractions[out.size()];
            const bool room = x - half >= freeFrom;
            out << (room ? point.label : QString());
            // A label left out takes no room. The padding inside the half width keeps 12 pixels
            // between two written texts.
            if (room)
                freeFrom = x + half;
        }
        return out;
    }
    for (int i = 0; i < m_points.size(); ++i)
        out << (!labelShown(i, int(m_points.size()), strategy.interval)
                    ? QString()
                    : strategy.twoLines ? splitLabelForTwoLines(m_points[i].label)
                                        : m_points[i].label);
    return out;
}

QString ZavoLineChart::tooltipText() const
{
    if (!m_touched)
        return {};
    const ZavoLineChartPoint &point = m_points[*m_touched];
    // Shows the value of the point itself, not the one the transition has reached.
    return point.label + QLatin1Char('\n') + formatChartValueFull(m_isMoney, point.value, m_isPercent);
}

void ZavoLineChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The code below counts on at least one point: paintLine() closes its area at the last and the
    // first.
    if (m_points.isEmpty()) {
        chart_axis::paintNoData(painter, rect(), this);
        return;
    }
    const LabelStrategy strategy = currentStrategy();
    paintAxes(painter, strategy);
    paintLine(painter);
    paintTooltip(painter);
}

void ZavoLineChart::paintAxes(QPainter &painter, const LabelStrategy &strategy) const
{
    const QRectF plot = plotRect();
    const QColor muted = lineMutedText();
    painter.setFont(font());
    QString previous;
    for (double tick : chart_axis::innerTicks(m_range.bottom, m_range.top, m_range.gridInterval)) {
        const double y = valueToY(tick);
        painter.setPen(QPen(ZavoTheme::current().divider, 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        // The compact form can write two lines alike ("2k€"): the second is left out.
        const QString text = formatChartValueCompact(m_isMoney, m_isPercent, tick);
        if (text == previous)
            continue;
        previous = text;
        painter.setPen(muted);
        painter.drawText(QRectF(0, y - 9, kValueAxisWidth - 4, 18), Qt::AlignRight | Qt::AlignVCenter, text);
    }
    const QStringList labels = shownLabels();
    const QFontMetricsF metrics(font());
    // Points lie on both ends of the plot, so n points have n - 1 gaps between them.
    const double slot = m_points.size() > 1 ? plot.width() / double(m_points.size() - 1) : plot.width();
    // Boxes as wide as the interval touch but do not overlap. By time the gaps differ and
    // shownLabels() has already checked the room, so the box is wide enough not to cut a label.
    const double boxWidth = m_byTime ? plot.width() : slot * std::max(1, strategy.interval);
    painter.setPen(muted);
    for (int i = 0; i < labels.size(); ++i) {
        if (labels[i].isEmpty())
            continue;
        const QRectF box(pointPosition(i).x() - boxWidth / 2, plot.bottom() + 2, boxWidth, categoryAxisHeight(strategy.twoLines) - 2);
        const QString text = strategy.twoLines
                                 ? labels[i]
                                 : metrics.elidedText(labels[i], Qt::ElideRight, box.width());
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, text);
    }
}

void ZavoLineChart::paintLine(QPainter &painter) const
{
    const QRectF plot = plotRect();
    const QColor primary = ZavoTheme::current().primary;
    QPainterPath line;
    for (int i = 0; i < m_points.size(); ++i)
        i == 0 ? line.moveTo(pointPosition(i)) : line.lineTo(pointPosition(i));
    // The area is the line taken down to the plot bottom at both ends. It is a copy, so the stroke
    // drawn later does not follow the sides and the bottom.
    QPainterPath area = line;
    area.lineTo(pointPosition(int(m_points.size()) - 1).x(), plot.bottom());
    area.lineTo(pointPosition(0).x(), plot.bottom());
    area.closeSubpath();
    // The shade spans the plot and not the data, so its strength at a given height is the same for
    // a high line and a low one.
    QLinearGradient shade(plot.topLeft(), plot.bottomLeft());
    QColor top = primary, bottom = primary;
    top.setAlphaF(0.30f);
    bottom.setAlphaF(0.0f);
    shade.setColorAt(0, top);
    shade.setColorAt(1, bottom);
    painter.save();
    // Old values can lie outside the new range during the transition, and the clip cuts them off.
    // It is wider at the left, top and right for the dots but ends exactly at the bottom axis.
    // restore() lifts it again before the tooltip is drawn.
    painter.setClipRect(plot.adjusted(-kTouchedDotRadius, -kTouchedDotRadius, kTouchedDotRadius, 0));
    painter.fillPath(area, shade);
    painter.setPen(QPen(primary, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);
    for (int i = 0; i < m_points.size(); ++i) {
        // An empty m_touched equals no index, so without a touch the dots keep the small size.
        const bool touched = m_touched == i;
        painter.setPen(QPen(primary, 1.5));
        painter.setBrush(touched ? primary : ZavoTheme::current().surface);
        const double radius = touched ? kTouchedDotRadius : kDotRadius;
        painter.drawEllipse(pointPosition(i), radius, radius);
    }
    painter.restore();
}

void ZavoLineChart::paintTooltip(QPainter &painter) const
{
    const QString text = tooltipText();
    if (text.isEmpty())
        return;
    const QPointF at = pointPosition(*m_touched);
    const QRectF plot = plotRect();
    painter.setPen(QPen(lineMutedText(), 1, Qt::DashLine));
    painter.drawLine(QPointF(at.x(), plot.top()), QPointF(at.x(), plot.bottom()));
    const QFontMetricsF metrics(font());
    const QRectF needed = metrics.boundingRect(QRectF(0, 0, kTooltipMaxWidth - 12, 400),
                                               Qt::AlignCenter | Qt::TextWordWrap,
                                               text);
    const QSizeF size(needed.width() + 12, needed.height() + 8);
    double y = at.y() - size.height() - 8;
    // Without room above the point the box goes below it, at the same distance of 8.
    if (y < 0)
        y = at.y() + 8;
    const double x = std::clamp(at.x() - size.width() / 2, 0.0, std::max(0.0, width() - size.width()));
    const QRectF box(QPointF(x, y), size);
    const ThemeSpec &theme = ZavoTheme::current();
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.isDark() ? theme.surface.lighter(160) : QColor(0x37, 0x41, 0x51));
    painter.drawRoundedRect(box, 4, 4);
    painter.setPen(QColor(Qt::white));
    painter.drawText(box.adjusted(6, 4, -6, -4), Qt::AlignCenter | Qt::TextWordWrap, text);
}

void ZavoLineChart::touchAt(const QPointF &point)
{
    std::optional<int> touched;
    double best = 24; // the touch tolerance, in pixels along the axis
    // The margin of 8 lets the dots at the ends be reached from just outside the plot.
    if (plotRect().adjusted(-8, -8, 8, 8).contains(point))
        for (int i = 0; i < m_points.size(); ++i) {
            const double distance = std::abs(pointPosition(i).x() - point.x());
            // Distance counts along the axis alone, so the pointer may be far above or below the
            // line. With points at 100 and 130 a pointer at 112 picks the first, 12 away against
            // 18; on a tie the earlier point stays.
            if (distance < best) {
                best = distance;
                touched = i;
            }
        }
    if (touched == m_touched)
        return;
    m_touched = touched;
    update();
}

void ZavoLineChart::mouseMoveEvent(QMouseEvent *event)
{
    touchAt(event->position());
    QWidget::mouseMoveEvent(event);
}

void ZavoLineChart::mousePressEvent(QMouseEvent *event)
{
    touchAt(event->position());
    QWidget::mousePressEvent(event);
}

void ZavoLineChart::leaveEvent(QEvent *event)
{
    // This point lies outside the plot, so the loop is skipped and the touched point is cleared.
    touchAt(QPointF(-1000, -1000));
    QWidget::leaveEvent(event);
}

void ZavoLineChart::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange
        || event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        // Dropped so that the next use works out the label layout again; the points and the range
        // do not depend on these settings.
        m_strategy.reset();
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace zavo

#include "moc_zavo_line_chart.cpp"
