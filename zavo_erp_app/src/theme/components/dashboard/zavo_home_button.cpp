/*
 * A clickable tile that paints its own box, disc and icon and leaves the text to a child QLabel.
 * Hover and focus are read again at each paint through borderColour() and currentShadows(), while
 * hover also runs an animation that writes m_discScale and repaints. The label's layout margins,
 * sizeHint() and paintEvent() share the same constants and must be changed together, or the disc
 * and the label would overlap. Mouse and keyboard both end in the m_onTap callback.
 */
#include "theme/components/dashboard/zavo_home_button.h"

#include "extensions/scale.h"
#include "theme/components/zavo_card.h"
#include "theme/zavo_theme.h"
#include "widgets/tile_keys.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace zavo {

namespace {
constexpr double kMargin = 6; // room for the shadows
constexpr double kPadding = 16;
constexpr double kDisc = 48;
constexpr double kGap = 8;
} // namespace

ZavoHomeButton::ZavoHomeButton(
    const QString &label, KitIcon icon, QColor colour, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_colour(colour)
    , m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(label);
    tile_keys::enlist(this);
    auto *column = new QVBoxLayout(this);
    // The top margin reserves the disc at its full hover size, 48 * 1.1 = 52.8, so the label stays
    // still while the disc grows.
    column->setContentsMargins(int(kMargin + kPadding),
                               int(kMargin + kPadding + kDisc * 1.1 + kGap),
                               int(kMargin + kPadding),
                               int(kMargin + kPadding));
    m_label = new QLabel(label, this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setFont(ZavoTheme::font(TextStyle::bodySmall, Scale::of(this), QFont::Medium));
    column->addWidget(m_label);
    m_grow = new QVariantAnimation(this);
    m_grow->setDuration(200);
    connect(m_grow, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_discScale = v.toDouble();
        update();
    });
}

QSize ZavoHomeButton::sizeHint() const
{
    // A label of 60 by 15 gives a width of 60 + 44 = 104 and a height of 119, from 15 + 52.8 + 8 +
    // 44 cut to a whole number.
    const QSize text = m_label->sizeHint();
    return QSize(int(std::max<double>(text.width(), kDisc * 1.1) + 2 * (kMargin + kPadding)),
                 int(text.height() + kDisc * 1.1 + kGap + 2 * (kMargin + kPadding)));
}

QColor ZavoHomeButton::borderColour() const
{
    return m_hovered || hasFocus() ? ZavoTheme::current().primary : ZavoTheme::current().divider;
}

QColor ZavoHomeButton::fillColour() const
{
    return ZavoTheme::isDark() ? ZavoTheme::current().surface : QColor(Qt::white);
}

// Focus brings the shadows and the border but does not grow the disc; targetDiscScale() looks at
// hover alone.
QList<BoxShadow> ZavoHomeButton::currentShadows() const
{
    return m_hovered || hasFocus() ? ZavoCard::shadowsFromStyle() : QList<BoxShadow>{};
}

QRectF ZavoHomeButton::boxRect() const
{
    return QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

void ZavoHomeButton::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    // Set before targetDiscScale() is called, since that reads it. The animation starts from the
    // current scale, so a pointer that leaves at 1.06 shrinks from there instead of jumping to 1.1
    // first.
    m_hovered = hovered;
    m_grow->stop();
    m_grow->setStartValue(m_discScale);
    m_grow->setEndValue(targetDiscScale());
    m_grow->start();
    update();
}

void ZavoHomeButton::enterEvent(QEnterEvent *event)
{
    setHovered(true);
    QWidget::enterEvent(event);
}

void ZavoHomeButton::leaveEvent(QEvent *event)
{
    setHovered(false);
    QWidget::leaveEvent(event);
}

void ZavoHomeButton::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void ZavoHomeButton::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void ZavoHomeButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Without a callback these keys fall through to QWidget, which ignores them and so passes them
    // on to the parent.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && m_onTap) {
        event->accept();
        m_onTap();
        return;
    }
    if (tile_keys::stepByArrow(this, key)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ZavoHomeButton::focusNextPrevChild(bool next)
{
    // When stepByTab() does not take the step, the normal Qt focus chain does.
    return tile_keys::stepByTab(this, next) || QWidget::focusNextPrevChild(next);
}

void ZavoHomeButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The margin kept for the shadows belongs to the widget but not to the button, so a release
    // there is no tap.
    if (boxRect().contains(event->position()) && m_onTap) {
        event->accept();
        m_onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ZavoHomeButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = boxRect();
    const auto shadows = currentShadows();
    if (!shadows.isEmpty()) {
        const double extent = shadowExtent(shadows);
        // The pixmap extends beyond the box by the extent on each side, so it starts that far up
        // and left to line up with it.
        painter.drawPixmap(box.topLeft() - QPointF(extent, extent),
                           shadowPixmap(box.size(), 8, shadows));
    }
    painter.setPen(QPen(borderColour(), 1));
    painter.setBrush(fillColour());
    // The half pixel inset puts the centre of the 1 pixel border on pixel centres, which keeps its
    // straight edges sharp.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    const double d = kDisc * m_discScale;
    // The centre comes from the reserved full size and not from the current one, so the disc grows
    // evenly around a fixed point.
    const QPointF centre(box.center().x(), box.top() + kPadding + kDisc * 1.1 / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colour);
    painter.drawEllipse(centre, d / 2, d / 2);
    const double icon = 24 * m_discScale;
    paintKitIcon(painter,
                 QRectF(centre - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)),
                 m_icon,
                 ZavoTheme::current().onPrimary);
}

} // namespace zavo

#include "moc_zavo_home_button.cpp"
