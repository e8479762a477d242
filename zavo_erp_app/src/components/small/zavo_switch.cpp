#include "components/small/zavo_switch.h"

#include "extensions/scale.h"
#include "styles/zavo_palette.h"
#include "theme/zavo_theme.h"
#include "styles/cached_text.h"
#include "styles/word_lines.h"

#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>

namespace zavo {

namespace {
constexpr QRgb kDisabledThumb = Palette::kGrey500;
constexpr QRgb kDisabledTrack = Palette::kGrey300;
constexpr QRgb kFocus = Palette::kFocusRing;
} // namespace

ZavoSwitch::ZavoSwitch(const QString &label,
                       bool value,
                       std::function<void(bool)> onChanged,
                       QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_value(value)
    , m_onChanged(std::move(onChanged))
{
    setFocusPolicy(isInteractive() ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(isInteractive() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    Scale::follow(this);
}

void ZavoSwitch::setColours(Colours colours)
{
    m_colours = colours;
    update();
}
void ZavoSwitch::setValue(bool value)
{
    m_value = value;
    update();
}
void ZavoSwitch::setSwitchHeight(std::optional<double> height)
{
    m_height = height;
    updateGeometry();
    update();
}
void ZavoSwitch::setLabel(const QString &label)
{
    m_label = label;
    updateGeometry();
    update();
}

double ZavoSwitch::switchHeight() const
{
    return m_height.value_or(Scale::of(this).sh(32));
}

QColor ZavoSwitch::thumbColour() const
{
    if (!isInteractive())
        return QColor(kDisabledThumb);
    return m_value ? m_colours.activeThumb : m_colours.inactiveThumb;
}

QColor ZavoSwitch::trackColour() const
{
    if (!isInteractive())
        return QColor(kDisabledTrack);
    return m_value ? m_colours.activeTrack : m_colours.inactiveTrack;
}

QRectF ZavoSwitch::trackRect() const
{
    const double h = switchHeight() * 0.6;
    return QRectF(2, (height() - h) / 2, h * 1.8, h);
}

// The label stands 10 pixels after the track and keeps 2 more at its end.
constexpr double kLabelGap = 10;
constexpr double kLabelEnd = 2;

double ZavoSwitch::labelRoom(double width) const
{
    const double h = switchHeight() * 0.6;
    return std::max(0.0, width - (2 + h * 1.8) - kLabelGap - kLabelEnd);
}

double ZavoSwitch::heightFor(qsizetype lineCount) const
{
    const QFontMetricsF fm(font());
    const double lines = fm.height() + std::max<qsizetype>(0, lineCount - 1) * fm.lineSpacing();
    return std::max(switchHeight(), lines);
}

QSize ZavoSwitch::sizeHint() const
{
    const double h = switchHeight();
    const int text = m_label.isEmpty() ? 0 : fontMetrics().horizontalAdvance(m_label) + 12;
    // The height holds the lines the current width wraps the label into: a
    // box layout gives a fixed height, whatever the height for its width.
    const int tall = width() > 0 && !m_label.isEmpty() ? heightForWidth(width())
                                                       : int(std::ceil(heightFor(1)));
    return QSize(int(h * 0.6 * 1.8 + 4 + text), tall);
}

QSize ZavoSwitch::minimumSizeHint() const
{
    const double h = switchHeight();
    const double word = m_label.isEmpty() ? 0 : widestWord(QFontMetricsF(font()), m_label) + 12;
    return QSize(int(std::ceil(h * 0.6 * 1.8 + 4 + word)), int(std::ceil(heightFor(1))));
}

int ZavoSwitch::heightForWidth(int width) const
{
    const QStringList lines = wrappedAtWords(QFontMetricsF(font()), m_label, labelRoom(width));
    return int(std::ceil(heightFor(std::max<qsizetype>(1, lines.size()))));
}

QStringList ZavoSwitch::shownLines() const
{
    if (m_label.isEmpty())
        return {};
    return shownWordLines(font(), m_label, labelRoom(width()), height());
}

QRectF ZavoSwitch::labelRect() const
{
    const double left = trackRect().right() + kLabelGap;
    return QRectF(left, 0, std::max(0.0, width() - left), height());
}

void ZavoSwitch::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_label.isEmpty()
        && heightForWidth(event->size().width()) != heightForWidth(event->oldSize().width()))
        updateGeometry();
}

void ZavoSwitch::toggle()
{
    if (!isInteractive())
        return;
    m_value = !m_value;
    update();
    m_onChanged(m_value);
}

void ZavoSwitch::mouseReleaseEvent(QMouseEvent *)
{
    toggle();
}

void ZavoSwitch::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && isInteractive()) {
        event->accept();
        toggle();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ZavoSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackRect();
    if (hasFocus()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(kFocus));
        painter.drawRoundedRect(track.adjusted(-2, -2, 2, 2),
                                track.height() / 2 + 2,
                                track.height() / 2 + 2);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColour());
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const double d = track.height() - 4;
    const double x = m_value ? track.right() - 2 - d : track.left() + 2;
    painter.setBrush(thumbColour());
    painter.drawEllipse(QRectF(x, track.top() + 2, d, d));
    if (m_label.isEmpty())
        return;
    painter.setPen(ZavoTheme::current().onSurface);
    // The lines stand as one block across the middle of the row.
    const QStringList lines = shownLines();
    const QFontMetricsF fm(font());
    const QRectF room = labelRect();
    double top = room.center().y() - (fm.height() + (lines.size() - 1) * fm.lineSpacing()) / 2;
    for (const QString &line : lines) {
        drawCachedText(painter,
                       QRectF(room.left(), top, room.width(), fm.height()),
                       Qt::AlignVCenter | Qt::AlignLeft,
                       line);
        top += fm.lineSpacing();
    }
}

} // namespace zavo

#include "moc_zavo_switch.cpp"
