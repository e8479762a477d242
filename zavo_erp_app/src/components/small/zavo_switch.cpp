#include "components/small/zavo_switch.h"

#include "extensions/scale.h"
#include "styles/zavo_palette.h"
#include "theme/zavo_theme.h"
#include "styles/cached_text.h"

#include <QKeyEvent>
#include <QPainter>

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

QSize ZavoSwitch::sizeHint() const
{
    const double h = switchHeight();
    const int text = m_label.isEmpty() ? 0 : fontMetrics().horizontalAdvance(m_label) + 12;
    return QSize(int(h * 0.6 * 1.8 + 4 + text), int(std::max<double>(h, fontMetrics().height())));
}

QSize ZavoSwitch::minimumSizeHint() const
{
    const double h = switchHeight();
    return QSize(int(h * 0.6 * 1.8 + 4), sizeHint().height());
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
    if (!m_label.isEmpty()) {
        painter.setPen(ZavoTheme::current().onSurface);
        drawCachedText(painter,
                       QRectF(track.right() + 10, 0, width() - track.right() - 10, height()),
                       Qt::AlignVCenter | Qt::AlignLeft,
                       m_label);
    }
}

} // namespace zavo

#include "moc_zavo_switch.cpp"
