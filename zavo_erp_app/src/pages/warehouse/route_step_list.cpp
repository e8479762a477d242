/*
 * Turns mouse presses, moves and releases on a row's handle into a drop position, and reports it
 * without changing the order itself. setRows() takes the rows and installs the list as event
 * filter on their handles; eventFilter() then follows a drag, with m_from holding the dragged
 * row's index from press to release. slotAt() turns the mouse height into a slot and
 * showIndicator() draws a line there. The receiver of moved() is expected to reorder its own data
 * and supply new rows.
 */
#include "pages/warehouse/route_step_list.h"

#include "components/key_tap.h"
#include "theme/zavo_theme.h"

#include <QMouseEvent>
#include <QVBoxLayout>

namespace zavo {

RouteStepRow::RouteStepRow(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("routeStepRow"));
    setCursor(Qt::PointingHandCursor);
    // Keys emit the same signal as a click, so a receiver needs one connection for both.
    tapByKeys(this, [this] { emit tapped(); });
}

void RouteStepRow::mousePressEvent(QMouseEvent *event)
{
    // A press on the drag handle does not get here, because the list's event filter consumes it;
    // starting a drag therefore does not also tap the row. A receiver may replace the rows during
    // this signal, but must delete the old ones with deleteLater(), since the row is still used on
    // the next line.
    if (event->button() == Qt::LeftButton)
        emit tapped();
    QFrame::mousePressEvent(event);
}

RouteStepList::RouteStepList(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("routeStepList"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(6);
    // Rows are later inserted in front of this stretch, which keeps them packed at the top when
    // the list is taller than its rows.
    m_layout->addStretch();
    // The indicator is a child of the list but not in its layout, so it can lie over the gaps
    // without pushing the rows apart.
    m_indicator = new QFrame(this);
    m_indicator->setObjectName(QStringLiteral("routeStepDropIndicator"));
    m_indicator->setFixedHeight(3);
    m_indicator->hide();
}

void RouteStepList::setRows(const QList<RouteStepRow *> &rows, const QList<QWidget *> &handles)
{
    // A drag under way refers to an index among the old rows, so it ends here and its line
    // disappears.
    m_from.reset();
    m_indicator->hide();
    // Deletion waits for the event loop, because the call may come from a signal of one of these
    // rows. A row already in the list must not be passed in again: it would be deleted too.
    for (RouteStepRow *old : std::as_const(m_rows))
        old->deleteLater();
    m_rows = rows;
    m_handles = handles;
    for (int index = 0; index < m_rows.size(); ++index) {
        m_layout->insertWidget(index, m_rows[index]);
        // value() gives null past the end, so a shorter `handles` list or a null entry just leaves
        // that row without dragging.
        if (QWidget *grip = m_handles.value(index)) {
            grip->setCursor(Qt::SizeVerCursor);
            grip->installEventFilter(this);
        }
    }
}

int RouteStepList::slotAt(int y) const
{
    // Rows 40 high with a gap of 6 start at 0, 46 and 92, and have their middles at 19, 65 and
    // 111. A height of 50 passes the first middle but not the second and gives slot 1; a height of
    // 200 gives slot 3, the end.
    for (int index = 0; index < m_rows.size(); ++index)
        if (y < m_rows[index]->geometry().center().y())
            return index;
    return int(m_rows.size());
}

void RouteStepList::showIndicator(int slot)
{
    if (m_rows.isEmpty())
        return;
    // The layout leaves 6 pixels between rows and the line is 3 high, so 4 above a row's top puts
    // it within the gap: for a row at 46 it covers 42 to 44. The end slot has no row below and is
    // measured from the last row's bottom.
    const int y = slot < m_rows.size() ? m_rows[slot]->geometry().top() - 4
                                       : m_rows.last()->geometry().bottom() + 2;
    m_indicator->setStyleSheet(
        QStringLiteral("background:%1;border:none").arg(ZavoTheme::current().primary.name()));
    // Slot 0 would give -4, outside the list, and is held at 0.
    m_indicator->setGeometry(0, std::max(0, y), width(), 3);
    m_indicator->raise();
    m_indicator->show();
}

bool RouteStepList::eventFilter(QObject *watched, QEvent *event)
{
    // The pointer is only compared here. A handle of rows already replaced is no longer in
    // m_handles, so its late events pass through untouched.
    const int index = int(m_handles.indexOf(static_cast<QWidget *>(watched)));
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    auto *grip = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_from = index;
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (m_from) {
            // Qt keeps sending the moves to the pressed handle even when the mouse has left it, in
            // the handle's own coordinates. They are mapped to the list, where the rows' geometry
            // is measured.
            const QPoint at = grip->mapTo(this, static_cast<QMouseEvent *>(event)->position().toPoint());
            showIndicator(slotAt(at.y()));
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_from && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            const QPoint at = grip->mapTo(this, static_cast<QMouseEvent *>(event)->position().toPoint());
            const int from = *m_from;
            const int slot = slotAt(at.y());
            // The drag is closed before moved() goes out, so a receiver sees isDragging() false
            // and may replace the rows. `from` was copied for this reason. With rows A, B, C and
            // `from` 1, slots 1 and 2 both border B and report nothing, while slot 0 reports
            // moved(1, 0).
            m_from.reset();
            m_indicator->hide();
            // Dropped where it already stands: nothing moves.
            if (slot != from && slot != from + 1)
                emit moved(from, slot);
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zavo

#include "moc_route_step_list.cpp"
