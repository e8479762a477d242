/*
 * Turns mouse releases and pointer crossings of a frame into a tapped() signal and a hover
 * callback.
 */
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_tap_frame.h"

#include <QMouseEvent>

namespace zavo {

SupplyTapFrame::SupplyTapFrame(QWidget *parent)
    : QFrame(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void SupplyTapFrame::setTappable(bool tappable)
{
    m_tappable = tappable;
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void SupplyTapFrame::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    // The release must fall inside the frame, so a user can cancel a tap by dragging off it before
    // letting go of the button.
    if (m_tappable && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped();
}

void SupplyTapFrame::enterEvent(QEnterEvent *event)
{
    QFrame::enterEvent(event);
    if (m_onHover)
        m_onHover(true);
}

void SupplyTapFrame::leaveEvent(QEvent *event)
{
    QFrame::leaveEvent(event);
    if (m_onHover)
        m_onHover(false);
}

} // namespace zavo
