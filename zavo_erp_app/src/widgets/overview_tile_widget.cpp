/*
 * Draws a themed tile and turns clicks and confirming keys into one activated() signal. event()
 * records whether the mouse is over the tile and passes every event on to QWidget, which
 * dispatches keys, mouse releases and paints to the handlers below. paintEvent() works out
 * colours, sizes and the shortened title afresh from the theme, the scale and the enabled, hover
 * and focus states, so a change of state needs only a repaint.
 */
#include "widgets/overview_tile_widget.h"

#include "extensions/scale.h"
#include "theme/zavo_theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace zavo {

OverviewTileWidget::OverviewTileWidget(KitIcon icon, const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_title(title)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(title);
    Scale::follow(this);
}

QSize OverviewTileWidget::sizeHint() const
{
    const Scale scale = Scale::of(this);
    return QSize(int(scale.sw(320)), int(scale.sh(72)));
}

bool OverviewTileWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
        m_hovered = true;
        update();
        break;
    case QEvent::HoverLeave:
        m_hovered = false;
        update();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void OverviewTileWidget::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Qt reports the main key as Return and the keypad one as Enter. Other keys go on to QWidget,
    // which leaves them to the parent.
    if (isEnabled() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        event->accept();
        emit activated();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OverviewTileWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the tile does not activate it, so dragging off before letting go cancels
    // the click.
    if (isEnabled() && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint())) {
        event->accept();
        emit activated();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void OverviewTileWidget::paintEvent(QPaintEvent *)
{
    const ThemeSpec &theme = ZavoTheme::current();
    const Scale scale = Scale::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The border is centred on the box edge, so the focused pen of 2 reaches 1 beyond it; the
    // inset of 1 keeps that inside the widget.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor fill = theme.surface;
    if (isEnabled() && (m_hovered || hasFocus()))
        fill = theme.primaryContainer;
    QColor border = hasFocus() ? theme.primary : theme.outline;
    QColor ink = isEnabled() ? theme.onSurface : theme.outline;
    const double radius = scale.sf(10);
    painter.setPen(QPen(border, hasFocus() ? 2 : 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);

    const double iconSize = scale.sf(28);
    const double margin = scale.sw(16);
    const QRectF iconRect(box.left() + margin, box.center().y() - iconSize / 2, iconSize, iconSize);
    paintKitIcon(painter, iconRect, m_icon, isEnabled() ? theme.primary : theme.outline);

    painter.setPen(ink);
    painter.setFont(ZavoTheme::font(TextStyle::titleMedium, scale));
    // With a margin of 16 and an icon of 28, the text starts 60 from the box's left and stops 16
    // before its right.
    const QRectF textRect = box.adjusted(margin * 2 + iconSize, 0, -margin, 0);
    painter.drawText(textRect,
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(m_title,
                                                      Qt::ElideRight,
                                                      int(textRect.width())));
}

} // namespace zavo
