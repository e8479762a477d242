/*
 * Lays a child widget over a view and outlines it while that view has the keyboard focus. The
 * constructor makes it an event filter on the view, whose resizes then set its geometry and whose
 * focus changes make it repaint.
 */
#include "components/focus_frame.h"

#include "styles/zavo_input_styles.h"

#include <QEvent>
#include <QPainter>

namespace zavo {

FocusFrame::FocusFrame(QWidget *view)
    : QWidget(view)
    , m_view(view)
{
    setObjectName(QStringLiteral("zavoFocusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    view->installEventFilter(this);
    setGeometry(view->rect());
}

bool FocusFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view) {
        if (event->type() == QEvent::Resize) {
            setGeometry(m_view->rect());
            // Children added to the view later are stacked above the frame, so it is brought back
            // to the top.
            raise();
        } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            raise();
            update();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusFrame::paintEvent(QPaintEvent *)
{
    if (!m_view->hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double width = 2;
    painter.setPen(QPen(ZavoInputStyles::focusColour(), width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2), 4, 4);
}

} // namespace zavo
