/*
 * Draws a donut chart beside a scrolling legend and keeps the two in step. New data is sorted, its
 * small shares are merged, and the resulting slices feed both the painted ring and the legend
 * rows, which share one index. Pointer moves on the ring and hover or keyboard focus on a row all
 * end in setHighlighted, which relights the legend and repaints the donut. The donut holds no
 * figures of its own: it reads the chart's slices, highlight and transition progress at each
 * paint. Whatever changes the slices must also rebuild the rows, since a highlight is just a
 * position in both lists.
 */
#include "widgets/charts/zavo_pie_chart.h"

#include "components/key_tap.h"
#include "extensions/scale.h"
#include "extensions/visible_text.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/readable_colour.h"
#include "theme/widgets/elided_label.h"
#include "theme/zavo_theme.h"
#include "widgets/charts/chart_axis.h"
#include "widgets/charts/chart_value_formatter.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace zavo {

namespace {

constexpr double kSectionGap = 2;     // pixels between two sections
// A fraction of the donut's radius: the circle along which showsInsideLabel measures how long a
// section's arc is.
constexpr double kArcLabelRadius = 0.425;
// The shortest arc, in pixels, that still gets a percentage written on it.
constexpr double kArcLabelMinimum = 40;
// The width of the centre text box, as a fraction of the donut's radius.
constexpr double kCentreWidth = 0.72;

QColor pieMutedText()
{
    QColor muted = ZavoTheme::current().onSurface;
    muted.setAlphaF(0.6f);
    return muted;
}

// Angles in degrees, clockwise from the top, as the painter path wants them.
QPainterPath ringSection(QPointF centre, double inner, double outer, double startDeg, double spanDeg)
{
    // Qt counts angles anticlockwise from three o'clock, so 90 - startDeg turns them and the
    // negative span sweeps clockwise. A start of 0 and a span of 90 run the outer arc from 90 down
    // to 0, then the inner arc back from 0 to 90; arcTo adds the straight edge between the two,
    // and closing the path adds the other.
    QPainterPath path;
    const QRectF outerBox(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerBox(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
    path.arcMoveTo(outerBox, 90 - startDeg);
    path.arcTo(outerBox, 90 - startDeg, -spanDeg);
    path.arcTo(innerBox, 90 - startDeg - spanDeg, spanDeg);
    path.closeSubpath();
    return path;
}

// The little square before a legend row, glowing while its part is highlighted.
class PieLegendSwatch : public QWidget
{
public:
    PieLegendSwatch(QColor colour, QWidget *parent)
        : QWidget(parent)
        , m_colour(colour)
    {
        // Fixed at the size of the halo, with the 10 pixel square inset by 3, so turning the glow
        // on moves nothing in the row.
        setFixedSize(16, 16);
    }
    void setGlow(bool glow)
    {
        m_glow = glow;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_glow) {
            QColor halo = m_colour;
            halo.setAlphaF(0.35f);
            painter.setPen(Qt::NoPen);
            painter.setBrush(halo);
            painter.drawRoundedRect(QRectF(rect()), 4, 4);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_colour);
        painter.drawRoundedRect(QRectF(3, 3, 10, 10), 2, 2);
    }

private:
    QColor m_colour;
    bool m_glow = false;
};

} // namespace

// The donut, painted from the chart's displayed parts.
class PieDonut : public QWidget
{
public:
    explicit PieDonut(ZavoPieChart *chart)
        : QWidget(chart)
        , m_chart(chart)
    {
        setObjectName(QStringLiteral("pieDonut"));
        // Without tracking, Qt sends mouse moves only while a button is held, and hovering would
        // light nothing.
        setMouseTracking(true);
    }

    double radius() const { return std::min(width(), height()) / 2.0; }

    // Start and span in degrees of each displayed part, clockwise from the top.
    QList<std::pair<double, double>> sectionAngles() const
    {
        // Amounts of 30 and 10 give spans of 270 and 90 degrees; at half progress they are 135 and
        // 45, the second starting at 135, so the ring unrolls clockwise from the top. Negative
        // amounts get no span, and when everything is zero each part weighs the same, so there is
        // still a ring to draw.
        const QList<ZavoPieChart::Slice> &slices = m_chart->m_slices;
        const double progress = m_chart->m_transition->progress();
        QList<double> weights;
        double sum = 0;
        for (const ZavoPieChart::Slice &slice : slices) {
            const double weight = m_chart->isAllZero() ? 1.0 : std::max(0.0, slice.amount);
            weights.append(weight);
            sum += weight;
        }
        QList<std::pair<double, double>> angles;
        double start = 0;
        for (double weight : weights) {
            const double span = sum > 0 ? weight / sum * 360 * progress : 0;
            angles.append({start, span});
            start += span;
        }
        return angles;
    }

    std::optional<int> sectionAt(const QPointF &point) const
    {
        // The outer limit includes the highlight growth for every section, lit or not. A lit
        // section therefore stays lit while the pointer is on its grown edge, instead of
        // flickering as it shrinks back.
        const double r = radius();
        const QPointF offset = point - QPointF(width() / 2.0, height() / 2.0);
        const double distance = std::hypot(offset.x(), offset.y());
        const double outer = r * (ZavoPieChart::kHoleRatio + m_chart->m_ringRatio + ZavoPieChart::kHighlightGrowth);
        if (distance < r * ZavoPieChart::kHoleRatio || distance > outer)
            return std::nullopt;
        // Swapping the arguments and negating y measures clockwise from the top, as sectionAngles
        // does: a point straight to the right gives 90, one straight to the left gives -90, which
        // becomes 270.
        double angle = std::atan2(offset.x(), -offset.y()) * 180 / std::numbers::pi;
        if (angle < 0)
            angle += 360;
        // The angles are taken without the painted gap, so the gap between two sections still
        // belongs to one of them. Each range excludes its end, so a shared border counts for the
        // later section.
        const auto angles = sectionAngles();
        for (int i = 0; i < angles.size(); ++i)
            if (angle >= angles[i].first && angle < angles[i].first + angles[i].second)
                return i;
        return std::nullopt;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double r = radius();
        if (r <= 0)
            return;
        const QPointF centre(width() / 2.0, height() / 2.0);
        const QList<ZavoPieChart::Slice> &slices = m_chart->m_slices;
        const auto angles = sectionAngles();
        const double hole = r * ZavoPieChart::kHoleRatio;
        // Turns the gap from pixels into degrees at the middle of the ring: at a middle radius of
        // 50, 2 pixels are about 2.3 degrees. A lone section has no neighbour and gets no gap.
        const double gapDeg = slices.size() > 1 ? kSectionGap / (hole + r * m_chart->m_ringRatio / 2) * 180 / std::numbers::pi : 0;
        for (int i = 0; i < slices.size(); ++i) {
            const bool lit = m_chart->m_highlighted == i;
            const double thickness = r * (m_chart->m_ringRatio + (lit ? ZavoPieChart::kHighlightGrowth : 0));
            // Half the gap is taken from each end of the section. One narrower than the gap is
            // left out below, though it keeps its place in the angles and its legend row.
            const double span = std::max(0.0, angles[i].second - gapDeg);
            if (span <= 0 && slices.size() > 1)
                continue;
            QColor colour = ZavoPieChart::colorFromName(slices[i].name);
            colour.setAlphaF(lit ? 1.0f : 0.8f);
            // A lone part would span the full 360; the cap keeps the two ends of its arc distinct.
            const QPainterPath path = ringSection(centre, hole, hole + thickness, angles[i].first + gapDeg / 2, std::min(span, 359.999));
            painter.setPen(lit ? QPen(Qt::white, 2) : Qt::NoPen);
            painter.setBrush(colour);
            painter.drawPath(path);
            // A lit section has its percentage in the centre instead, and a zero total has no
            // share worth writing.
            if (!lit && m_chart->m_total != 0 && ZavoPieChart::showsInsideLabel(slices[i].amount, m_chart->m_total, r))
                paintInsideLabel(painter, centre, hole + thickness / 2, angles[i], slices[i]);
        }
        paintCentre(painter, centre, r);
    }

    void paintInsideLabel(QPainter &painter, QPointF centre, double at, std::pair<double, double> angle, const ZavoPieChart::Slice &slice) const
    {
        // The middle of the section, clockwise from the top. With y growing downwards, x takes the
        // sine and y the negated cosine: 90 degrees lands to the right of the centre.
        const double middle = (angle.first + angle.second / 2) * std::numbers::pi / 180;
        const QPointF spot(centre.x() + at * std::sin(middle), centre.y() - at * std::cos(middle));
        painter.setFont(labelFont());
        // The ink is chosen against the same 0.8 opacity that paintEvent gives an unlit section;
        // the two must change together.
        QColor section = ZavoPieChart::colorFromName(slice.name);
        section.setAlphaF(0.8f);
        painter.setPen(ZavoPieChart::insideLabelInk(section));
        painter.drawText(QRectF(spot.x() - 40, spot.y() - 10, 80, 20), Qt::AlignCenter, ZavoPieChart::percentText(slice.fraction));
    }

public:
    // Public so that insideLabels can measure the texts in the font they are painted with.
    QFont labelFont() const
    {
        QFont font = this->font();
        font.setWeight(QFont::DemiBold);
        return font;
    }

protected:

    void paintCentre(QPainter &painter, QPointF centre, double r) const
    {
        // A non-empty answer holds exactly two texts, percentage then name, and means the
        // highlight is within the slices. The indexing and the dereference further down rely on
        // that.
        const QStringList lines = m_chart->centreLabel();
        if (lines.isEmpty())
            return;
        // With a radius of 100 the box is 72 pixels wide, the percentage starts at 22 pixels and
        // the name is written at 11. The shrinking stops at 8 pixels even if the text is still too
        // wide.
        const double boxWidth = kCentreWidth * r;
        QFont percent = font();
        percent.setPixelSize(std::max(8, int(0.22 * r)));
        percent.setWeight(QFont::Bold);
        // Shrunk until it fits the box.
        while (percent.pixelSize() > 8 && QFontMetricsF(percent).horizontalAdvance(lines[0]) > boxWidth)
            percent.setPixelSize(percent.pixelSize() - 1);
        const double percentHeight = QFontMetricsF(percent).height();
        QFont name = font();
        name.setPixelSize(std::max(7, int(0.11 * r)));
        const QFontMetricsF nameMetrics(name);
        // Room for two lines is kept even for a short name, so the percentage stays at the same
        // height from one part to the next.
        const double nameHeight = nameMetrics.height() * 2;
        const double top = centre.y() - (percentHeight + nameHeight) / 2;
        painter.setFont(percent);
        painter.setPen(ZavoPieChart::colorFromName(m_chart->m_slices[*m_chart->m_highlighted].name));
        painter.drawText(QRectF(centre.x() - boxWidth / 2, top, boxWidth, percentHeight), Qt::AlignCenter, lines[0]);
        painter.setFont(name);
        painter.setPen(pieMutedText());
        // Cut at twice the box width because the text is then wrapped over two lines.
        const QString elided = nameMetrics.elidedText(visibleText(lines[1]),
                                                      Qt::ElideRight,
                                                      boxWidth * 2);
        painter.drawText(QRectF(centre.x() - boxWidth / 2, top + percentHeight, boxWidth, nameHeight),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                         elided);
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        m_chart->setHighlighted(sectionAt(event->position()));
        QWidget::mouseMoveEvent(event);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        m_chart->setHighlighted(sectionAt(event->position()));
        QWidget::mousePressEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        m_chart->setHighlighted(std::nullopt);
        QWidget::leaveEvent(event);
    }

private:
    // The chart is also the Qt parent, so it owns this widget and outlives it.
    ZavoPieChart *m_chart;
};

// The middle of a section's unlit ring, in the donut's own coordinates, where its percentage is
// centred. An index out of range, or a section with no span yet, gives the point (0, 0).
QPointF ZavoPieChart::sectionPoint(int index) const
{
    // The member is held as a plain widget; the cast holds because the constructor puts a PieDonut
    // there.
    const auto *donut = static_cast<const PieDonut *>(m_donut);
    const auto angles = donut->sectionAngles();
    if (index < 0 || index >= angles.size() || !(angles[index].second > 0))
        return {};
    const double r = donut->radius();
    const double at = r * (kHoleRatio + m_ringRatio / 2);
    const double middle = (angles[index].first + angles[index].second / 2) * std::numbers::pi / 180;
    return {donut->width() / 2.0 + at * std::sin(middle), donut->height() / 2.0 - at * std::cos(middle)};
}

// Repeats the choice paintEvent makes, with the boxes the texts take. It must follow any change to
// the conditions there.
QList<ZavoPieChart::InsideLabel> ZavoPieChart::insideLabels() const
{
    const auto *donut = static_cast<const PieDonut *>(m_donut);
    QList<InsideLabel> out;
    const double r = donut->radius();
    // While the sections sweep in, their labels move with them.
    if (m_total == 0 || r <= 0 || m_transition->isRunning())
        return out;
    const QFontMetricsF metrics(donut->labelFont());
    for (int i = 0; i < m_slices.size(); ++i) {
        if (m_highlighted == i || !showsInsideLabel(m_slices[i].amount, m_total, r))
            continue;
        const QString text = percentText(m_slices[i].fraction);
        QRectF box(QPointF(0, 0), QSizeF(metrics.horizontalAdvance(text), metrics.ascent()));
        box.moveCenter(sectionPoint(i));
        out.append({text, box});
    }
    return out;
}

QColor ZavoPieChart::insideLabelInk(const QColor &section)
{
    // A faded section shows what is behind it: the ink is judged on it over
    // each surface a chart sits on, and the one that reads worst decides.
    const ThemeSpec &theme = ZavoTheme::current();
    // Gives an ink its lowest contrast over white and the theme's four surfaces. White wins a tie
    // with the dark ink, and if even the better one falls under 4.5 a readable shade is derived
    // from it.
    const auto worst = [&](const QColor &ink) {
        double ratio = contrastRatio(ink, colourOver(section, QColor(Qt::white)));
        for (const QColor &behind : {theme.background, theme.surface, theme.primaryContainer,
                                     theme.dialogBackground})
            ratio = std::min(ratio, contrastRatio(ink, colourOver(section, behind)));
        return ratio;
    };
    const QColor white(Qt::white), dark(0x1A, 0x1A, 0x1A);
    const QColor best = worst(white) >= worst(dark) ? white : dark;
    return worst(best) >= 4.5 ? best : readableOnThemeFill(theme, best, section);
}

// The colour depends on nothing but the name, so a part keeps it whatever its rank, its amount or
// the other data. Changing any step of the hash recolours every named part.
QColor ZavoPieChart::colorFromName(const QString &name)
{
    // Grey is set aside for the merged part, ahead of the hash.
    if (name == otherName())
        return QColor(0x9E, 0x9E, 0x9E);
    // Unsigned 32-bit arithmetic wraps on overflow, which the mixing relies on; a signed type
    // would make that undefined.
    quint32 h = 0;
    for (const QChar unit : name) {
        h += unit.unicode();
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    h &= 0x3FFFFFFF;
    if (h == 0)
        h = 1;
    // Three bytes of the hash become red, green and blue, each flipped by a fixed mask. A hash of
    // 1 gives 0x98, 0x74, 0x99.
    return QColor(int(((h >> 16) & 0xFF) ^ 0x98), int(((h >> 8) & 0xFF) ^ 0x74), int((h & 0xFF) ^ 0x98));
}

QList<ZavoPieChartData> ZavoPieChart::sortedByAmount(const QList<ZavoPieChartData> &data)
{
    // The sort is stable, so equal amounts keep the order they were given in and their sections do
    // not swap places between rebuilds.
    QList<ZavoPieChartData> sorted = data;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) {
        return a.amount > b.amount;
    });
    return sorted;
}

double ZavoPieChart::totalOf(const QList<ZavoPieChartData> &data)
{
    double total = 0;
    for (const ZavoPieChartData &item : data)
        total += item.amount;
    return total;
}

bool ZavoPieChart::hasMergedItems(const QList<ZavoPieChartData> &sorted, double total)
{
    // Written as a negation so that a NaN total is refused along with zero and negative ones.
    if (!(total > 0))
        return false;
    return std::any_of(sorted.begin(), sorted.end(), [total](const ZavoPieChartData &item) {
        return item.amount / total < kSmallShare;
    });
}

// Turns raw data into the parts shown, largest first. The result is what the ring, the legend and
// the highlight index all refer to.
QList<ZavoPieChart::Slice> ZavoPieChart::slicesFor(const QList<ZavoPieChartData> &data, bool expanded)
{
    // No data still yields one placeholder part, so the legend has a row.
    if (data.isEmpty())
        return {Slice{chart_axis::noDataText(), 0, 1.0, 0}};
    const QList<ZavoPieChartData> sorted = sortedByAmount(data);
    const double total = totalOf(sorted);
    QList<Slice> out;
    // With a zero total no share can be divided out, so the parts are made equal: four items get
    // 0.25 each. This comes before the merging, whose divisions need a total other than zero.
    if (total == 0 || expanded) {
        for (const ZavoPieChartData &item : sorted)
            out.append(Slice{item.name, item.amount, total == 0 ? 1.0 / double(sorted.size()) : item.amount / total, 0});
        return out;
    }
    // Gathers each item whose share is under kSmallShare, counting them in merged. Even a single
    // small item goes in here under the common name.
    Slice other{otherName(), 0, 0, 0};
    for (const ZavoPieChartData &item : sorted) {
        if (item.amount / total >= kSmallShare) {
            out.append(Slice{item.name, item.amount, item.amount / total, 0});
            continue;
        }
        other.amount += item.amount;
        ++other.merged;
    }
    // Added last whatever its size, so it can be larger than the part before it. When nothing was
    // gathered, no part is added.
    if (other.amount > 0) {
        other.fraction = other.amount / total;
        out.append(other);
    }
    return out;
}

QString ZavoPieChart::percentText(double fraction)
{
    return fixedPointText(fraction * 100, 1) + QLatin1Char('%');
}

bool ZavoPieChart::showsInsideLabel(double amount, double total, double radius)
{
    if (total == 0 || !(radius > 0))
        return false;
    // The length of the section's arc, in pixels. At a radius of 100 the whole circle measures
    // about 267, so a share of 0.15 gives 40.1 and is labelled, while 0.14 gives 37.4 and is not.
    return amount / total * 2 * std::numbers::pi * kArcLabelRadius * radius >= kArcLabelMinimum;
}

QString ZavoPieChart::formatAmountString(double amount)
{
    return formatChartValueFull(true, amount);
}

// A width of 600, a height of 200 and a gap of 30 give a legend of 270 and leave 270 for the
// donut, which 95% of the height then cuts to 190.
ZavoPieChart::Layout ZavoPieChart::layoutFor(double width, double height, double size, double gap)
{
    Layout layout;
    layout.legendWidth = std::min(0.45 * width, 300.0);
    // The inner maximum keeps the upper bound from falling below zero, since std::clamp is
    // undefined when its bounds cross.
    double diameter = std::clamp(width - 2 * gap - layout.legendWidth, 0.0, std::max(0.0, 0.95 * height));
    // With no room left beside the legend, or no height, the donut falls back to its preferred
    // size, held to the width.
    if (diameter <= 0)
        diameter = std::min(size, width);
    layout.diameter = diameter;
    return layout;
}

ZavoPieChart::ZavoPieChart(QList<ZavoPieChartData> data,
                           double size,
                           ValueBuilder valueBuilder,
                           double ringRatio,
                           QWidget *parent)
    : QWidget(parent)
    , m_size(size)
    , m_valueBuilder(std::move(valueBuilder))
    , m_ringRatio(ringRatio)
    , m_transition(new ChartTransition(this))
{
    setObjectName(QStringLiteral("zavoPieChart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_donut = new PieDonut(this);
    // Each step of the animation repaints the donut alone; the legend does not move with it.
    connect(m_transition->animation(), &QVariantAnimation::valueChanged, m_donut, qOverload<>(&QWidget::update));

    m_legendScroll = new QScrollArea(this);
    m_legendScroll->setObjectName(QStringLiteral("pieLegend"));
    m_legendScroll->setFrameShape(QFrame::NoFrame);
    m_legendScroll->setWidgetResizable(true);
    m_legendScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_legend = new QWidget(m_legendScroll);
    m_legend->setObjectName(QStringLiteral("pieLegendRows"));
    m_legendRows = new QVBoxLayout(m_legend);
    m_legendRows->setContentsMargins(0, 0, 0, 0);
    m_legendRows->setSpacing(4);
    m_legendScroll->setWidget(m_legend);
    // The legend sits on the card's own background (setWidget turned its fill on).
    m_legendScroll->viewport()->setAutoFillBackground(false);
    m_legend->setAutoFillBackground(false);

    m_toggle = new QPushButton(this);
    m_toggle->setObjectName(QStringLiteral("pieToggle"));
    m_toggle->setFlat(true);
    m_toggle->setCursor(Qt::PointingHandCursor);
    connect(m_toggle, &QPushButton::clicked, this, [this] { setExpanded(!m_expanded); });
    // Must come after the donut, the legend and the toggle are made: setData rebuilds, and that
    // touches all of them.
    setData(std::move(data));
    // The legend's labels hold the colours they were given: each switch of
    // theme gives them the new ones, whether or not a palette change reaches
    // the chart through the card that holds it.
    followTheme(this, [this] {
        restyleToggle();
        restyleLegend();
        m_donut->update();
    });
}

QSize ZavoPieChart::sizeHint() const
{
    return {int(m_size + 360), int(m_size)};
}

QSize ZavoPieChart::minimumSizeHint() const
{
    return {160, 100};
}

void ZavoPieChart::setData(QList<ZavoPieChartData> data)
{
    m_data = std::move(data);
    m_transition->restart();
    rebuild();
}

void ZavoPieChart::setValueBuilder(ValueBuilder builder)
{
    m_valueBuilder = std::move(builder);
    rebuildLegend();
}

void ZavoPieChart::setRingRatio(double ringRatio)
{
    // The ratio alters neither the slices nor the layout, so a repaint is enough.
    m_ringRatio = ringRatio;
    m_donut->update();
}

void ZavoPieChart::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    // Folding or unfolding changes what each index stands for, so the highlight is dropped before
    // the rebuild. The transition is not restarted: the new parts appear at once.
    m_expanded = expanded;
    m_highlighted.reset();
    rebuild();
}

void ZavoPieChart::setHighlighted(std::optional<int> index)
{
    // The donut calls this on every mouse move; leaving early spares the legend a restyle while
    // the pointer stays on one part.
    if (index == m_highlighted)
        return;
    m_highlighted = index;
    restyleLegend();
    m_donut->update();
}

QStringList ZavoPieChart::centreLabel() const
{
    // setHighlighted takes any index, so the range is checked here before the slices are read.
    if (!m_highlighted || *m_highlighted < 0 || *m_highlighted >= m_slices.size())
        return {};
    const Slice &slice = m_slices[*m_highlighted];
    return {percentText(slice.fraction), slice.name};
}

QStringList ZavoPieChart::legendValues() const
{
    // One text per slice, in slice order, so that a value can be matched to its legend row by
    // position.
    QStringList out;
    for (const Slice &slice : m_slices)
        out << (m_valueBuilder ? m_valueBuilder(slice.amount) : formatAmountString(slice.amount));
    return out;
}

void ZavoPieChart::rebuild()
{
    // The slices and total come first because the legend is built from them, and the toggle's
    // visibility is settled before placeChildren, which reserves its height.
    m_slices = slicesFor(m_data, m_expanded);
    m_total = totalOf(m_data);
    // Judged on the data and not on the slices shown, so the toggle stays there once expanded and
    // the parts can be folded again.
    const bool grouped = hasMergedItems(sortedByAmount(m_data), m_total);
    m_toggle->setVisible(grouped);
    restyleToggle();
    rebuildLegend();
    placeChildren();
    m_donut->update();
}

void ZavoPieChart::rebuildLegend()
{
    // The old rows are forgotten before they go: their FocusOut must not
    // restyle rows already deleted, or parts the new figures no longer have.
    // What was lit went with them. They are deleted once the keys have moved.
    const QList<QWidget *> oldRows = std::exchange(m_rowWidgets, {});
    // Looked up while the old rows still exist; after their deletion the keyboard focus would be
    // lost.
    const int focusedRow = indexOfFocused(oldRows);
    for (QWidget *row : oldRows)
        row->removeEventFilter(this);
    m_highlighted.reset();
    // Deleting a layout item leaves its widget alive. The old rows themselves go at the end,
    // through the list kept above.
    while (QLayoutItem *item = m_legendRows->takeAt(0))
        delete item;
    const QStringList values = legendValues();
    for (int i = 0; i < m_slices.size(); ++i) {
        auto *row = new QWidget(m_legend);
        row->setObjectName(QStringLiteral("pieLegendRow"));
        row->setCursor(Qt::PointingHandCursor);
        row->setToolTip(m_slices[i].name);
        // What eventFilter reads to tell which part a row stands for; a watched object without it
        // is ignored there.
        row->setProperty("pieIndex", i);
        // The keyboard lights a part as the pointer does.
        reachByTab(row);
        row->installEventFilter(this);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        // Must stay the first item of the row: restyleLegend casts whatever is at position 0 to a
        // swatch.
        layout->addWidget(new PieLegendSwatch(colorFromName(m_slices[i].name), row));
        // Cut with an ellipsis to the width it has when drawn, not when made.
        auto *name = new ElidedLabel(m_slices[i].name + QStringLiteral(" :"), row);
        name->setObjectName(QStringLiteral("pieLegendName"));
        name->setMinimumWidth(20);
        auto *value = new QLabel(values[i], row);
        value->setObjectName(QStringLiteral("pieLegendValue"));
        layout->addWidget(name, 1);
        layout->addWidget(value);
        m_legendRows->addWidget(row);
        m_rowWidgets.append(row);
    }
    // Takes the spare height, so that a few rows stay together at the top.
    m_legendRows->addStretch(1);
    // The new row's FocusIn goes through eventFilter and lights its part, so a keyboard user keeps
    // a highlight across new figures.
    if (focusedRow >= 0)
        keepKeysInLegend(focusedRow);
    qDeleteAll(oldRows);
    restyleLegend();
}

int ZavoPieChart::indexOfFocused(const QList<QWidget *> &rows)
{
    // A row counts as focused when the keys are on it or on something inside it; -1 means the
    // focus is elsewhere.
    const QWidget *focused = QApplication::focusWidget();
    for (int i = 0; focused && i < rows.size(); ++i)
        if (rows[i] == focused || rows[i]->isAncestorOf(focused))
            return i;
    return -1;
}

// New figures that come while a row of the legend has the keys: they stay
// on the row in its place, or the last one of a shorter legend (an empty
// chart shows its placeholder's row). Shown now rather than when the legend
// is laid out: a hidden widget takes no focus.
void ZavoPieChart::keepKeysInLegend(int index)
{
    if (m_rowWidgets.isEmpty())
        return;
    // A focus on row 4 of a legend that now has three rows goes to row 2.
    QWidget *row = m_rowWidgets.at(std::min(index, int(m_rowWidgets.size()) - 1));
    row->show();
    row->setFocus(Qt::OtherFocusReason);
}

void ZavoPieChart::restyleLegend()
{
    for (int i = 0; i < m_rowWidgets.size(); ++i) {
        // An empty highlight equals no index, so with nothing lit each row takes the plain text
        // colour.
        const bool lit = m_highlighted == i;
        // Lit, the row takes its part's colour, in a shade that reads.
        const ThemeSpec &theme = ZavoTheme::current();
        const QColor ink = lit ? readableOnThemeFill(theme, colorFromName(m_slices[i].name), Qt::transparent)
                               : theme.onSurface;
        // A style sheet of their own: a palette set on them would be put back
        // as it was when the theme's style sheet polishes them again.
        const QString colour = QStringLiteral("color: %1;").arg(ink.name());
        // This also runs on every resize, and setting a style sheet makes Qt polish the label
        // again, so labels already in the right colour are left alone.
        for (QLabel *label : m_rowWidgets[i]->findChildren<QLabel *>())
            if (label->styleSheet() != colour)
                label->setStyleSheet(colour);
        static_cast<PieLegendSwatch *>(m_rowWidgets[i]->layout()->itemAt(0)->widget())->setGlow(lit);
    }
}

void ZavoPieChart::placeChildren()
{
    const Scale scale = Scale::of(this);
    const double gap = scale.sw(30);
    const Layout layout = layoutFor(width(), height(), m_size, gap);
    const double diameter = layout.diameter;
    // The gap before the donut counts in the width. At 600 by 200 with a gap of 30, the row is 30
    // + 190 + 30 + 270 = 520 wide and starts at 40, which puts the donut at 70 and the legend at
    // 290.
    const double rowWidth = gap + diameter + gap + layout.legendWidth;
    const double left = std::max(0.0, (width() - rowWidth) / 2);
    const double top = std::max(0.0, (height() - diameter) / 2);
    m_donut->setGeometry(QRectF(left + gap, top, diameter, diameter).toRect());
    // isVisibleTo asks whether the toggle would show along with the chart. isVisible would be
    // false until the chart itself is on screen, and no room would be kept.
    const int toggleHeight = m_toggle->isVisibleTo(this) ? m_toggle->sizeHint().height() : 0;
    const QRectF legendBox(left + gap + diameter + gap, top, layout.legendWidth, diameter);
    m_legendScroll->setGeometry(legendBox.adjusted(0, 0, 0, -toggleHeight).toRect());
    m_toggle->setGeometry(QRectF(legendBox.left(), legendBox.bottom() - toggleHeight,
                                 std::min(legendBox.width(), double(m_toggle->sizeHint().width())), toggleHeight)
                              .toRect());
    restyleLegend();
}

void ZavoPieChart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

bool ZavoPieChart::eventFilter(QObject *watched, QEvent *event)
{
    // Rows react to the pointer and to the keys alike. Leaving a row clears the highlight only if
    // that row is still the lit one, so a pointer leaving one row does not put out another lit
    // since by the keyboard.
    const QVariant index = watched->property("pieIndex");
    if (index.isValid()) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::FocusIn)
            setHighlighted(index.toInt());
        else if ((event->type() == QEvent::Leave || event->type() == QEvent::FocusOut)
                 && m_highlighted == index.toInt())
            setHighlighted(std::nullopt);
    }
    // The event is passed on, so rows keep their usual behaviour.
    return QWidget::eventFilter(watched, event);
}

void ZavoPieChart::changeEvent(QEvent *event)
{
    // Only texts change here: the rows are never deleted while the
    // application is walking its widgets for a new language.
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange) {
        restyleToggle();
        const QStringList values = legendValues();
        // Both lengths bound the loop, so a row without a matching value is left as it is.
        for (int i = 0; i < m_rowWidgets.size() && i < values.size(); ++i)
            if (auto *value = m_rowWidgets[i]->findChild<QLabel *>(QStringLiteral("pieLegendValue")))
                value->setText(values[i]);
        restyleLegend();
        m_donut->update();
    }
    QWidget::changeEvent(event);
}

void ZavoPieChart::restyleToggle()
{
    // The text names what a click will do, not the present state, and the icon follows the same
    // rule.
    m_toggle->setText(m_expanded ? QStringLiteral("Réduire") : QStringLiteral("Détailler"));
    // A text link in the primary colour, not a filled button, in a shade
    // that reads on whatever surface holds the chart.
    const QColor link = readableOnThemeFill(ZavoTheme::current(), ZavoTheme::current().primary, Qt::transparent);
    m_toggle->setIcon(kitIcon(m_expanded ? KitIcon::unfoldLess : KitIcon::unfoldMore, link, 18));
    m_toggle->setStyleSheet(QStringLiteral("QPushButton#pieToggle { background: transparent; border: none;"
                                           " padding: 2px 4px; color: %1; text-align: left; }")
                                .arg(link.name()));
}

} // namespace zavo

#include "moc_zavo_pie_chart.cpp"
