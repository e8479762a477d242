/*
 * Lays a date picker over the whole window of its anchor and answers once, with a day or a
 * cancellation. Clicks, double clicks and Enter go through choose(), which drops unselectable
 * days; Escape and clicks outside go through cancel(). Both paths end in close(), where m_closed
 * lets only the first answer out. An event filter on the calendar, its children and the window
 * catches keys before the calendar does and follows the window's resizing.
 */
#include "components/calendar_overlay.h"

#include "styles/picture_icon.h"
#include "styles/zavo_palette.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

QIcon zavoCalendarIcon(const QColor &color)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 2.5));
    p.drawRoundedRect(QRectF(5, 8, 22, 19), 3, 3);
    p.drawLine(QPointF(5, 14), QPointF(27, 14));
    p.drawLine(QPointF(11, 4), QPointF(11, 10));
    p.drawLine(QPointF(21, 4), QPointF(21, 10));
    p.setBrush(color);
    p.setPen(Qt::NoPen);
    // Two rows of three squares: columns start at x 9, 14.5 and 20, rows at y 17 and 22, all
    // inside the frame drawn above.
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(9 + col * 5.5, 17 + row * 5, 3, 3));
    }
    return pictureIcon(pixmap);
}

ZavoCalendarOverlay::ZavoCalendarOverlay(
    QWidget *anchor, std::optional<QDate> initial, QDate first, QDate last, DayRule selectable)
    : QWidget(anchor->window())
    , m_anchor(anchor)
    , m_selectable(std::move(selectable))
{
    setObjectName(QStringLiteral("zavoCalendarOverlay"));
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("zavoCalendarPanel"));
    m_panel->setFrameShape(QFrame::StyledPanel);
    m_panel->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(4, 4, 4, 4);
    m_calendar = new QCalendarWidget(m_panel);
    m_calendar->setGridVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setDateRange(first, last);
    if (initial && initial->isValid())
        m_calendar->setSelectedDate(*initial);
    layout->addWidget(m_calendar);
    m_panel->adjustSize();

    // A double click can fire both signals; the second finds the overlay already closed and does
    // nothing.
    connect(m_calendar, &QCalendarWidget::activated, this, &ZavoCalendarOverlay::choose);
    connect(m_calendar, &QCalendarWidget::clicked, this, &ZavoCalendarOverlay::choose);
    connect(m_calendar,
            &QCalendarWidget::currentPageChanged,
            this,
            &ZavoCalendarOverlay::markUnselectableDays);
    // The signal above tells only of later page changes, so the first page is marked here.
    markUnselectableDays();

    // Keys typed in the calendar stay in it: Escape closes only the calendar.
    m_calendar->installEventFilter(this);
    // A filter on the calendar alone would miss keys sent to its inner widgets, which can hold the
    // focus themselves.
    const auto children = m_calendar->findChildren<QWidget *>();
    for (QWidget *child : children)
        child->installEventFilter(this);
    window()->installEventFilter(this);

    place();
    // Read before the calendar takes the focus, or it would name the calendar itself.
    m_focusBefore = QApplication::focusWidget();
    show();
    raise();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

// Without a rule, every valid day within the calendar's range is selectable.
bool ZavoCalendarOverlay::isSelectable(const QDate &date) const
{
    return date.isValid() && date >= m_calendar->minimumDate() && date <= m_calendar->maximumDate()
           && (!m_selectable || m_selectable(date));
}

void ZavoCalendarOverlay::markUnselectableDays()
{
    if (!m_selectable)
        return;
    QTextCharFormat grey;
    grey.setForeground(QColor(Palette::kGrey400));
    // The span reaches past both ends of the month: for March 2026 it runs from 22 February to 14
    // April.
    const QDate firstOfMonth(m_calendar->yearShown(), m_calendar->monthShown(), 1);
    // The grid shows up to six weeks around the month.
    for (QDate d = firstOfMonth.addDays(-7); d <= firstOfMonth.addDays(44); d = d.addDays(1)) {
        if (!m_selectable(d))
            m_calendar->setDateTextFormat(d, grey);
    }
}

void ZavoCalendarOverlay::place()
{
    QWidget *window = parentWidget();
    setGeometry(window->rect());
    if (!m_anchor)
        return;
    const QSize size = m_panel->sizeHint();
    QPoint pos = m_anchor->mapTo(window, QPoint(0, m_anchor->height() + 2));
    // With no room below, the panel goes above the anchor: in a window 600 high, an anchor at 500
    // and 30 high with a panel of 200 would end at 732, so the panel starts at 298.
    if (pos.y() + size.height() > height())
        pos.setY(std::max(0, m_anchor->mapTo(window, QPoint(0, 0)).y() - size.height() - 2));
    // The inner max keeps the upper bound at 0 or more when the window is narrower than the panel;
    // std::clamp needs its bounds in order.
    pos.setX(std::clamp(pos.x(), 0, std::max(0, width() - size.width())));
    m_panel->setGeometry(QRect(pos, size));
}

void ZavoCalendarOverlay::choose(const QDate &date)
{
    if (isSelectable(date))
        close(date);
}

void ZavoCalendarOverlay::cancel()
{
    close(std::nullopt);
}

void ZavoCalendarOverlay::close(std::optional<QDate> result)
{
    if (m_closed)
        return;
    // Set before the focus moves and the signals go out, so that a handler calling cancel() or
    // choose() gets no second answer.
    m_closed = true;
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    giveFocusBack();
    hide();
    if (result)
        emit chosen(*result);
    else
        emit cancelled();
    // Deferred, because this can run inside a signal or event of the calendar, a child that would
    // be destroyed with the overlay.
    deleteLater();
}

// Moved before hiding, so that Qt does not hand the keys to a widget of its
// own choosing (the first of the window).
void ZavoCalendarOverlay::giveFocusBack()
{
    QWidget *focused = QApplication::focusWidget();
    // Focus that has already moved outside the overlay is left where it is.
    if (!focused || (focused != this && !isAncestorOf(focused)))
        return;
    for (QWidget *back : {m_focusBefore.data(), m_anchor.data()})
        if (back && back != this && !isAncestorOf(back) && back->isVisible() && back->isEnabled()) {
            back->setFocus(Qt::PopupFocusReason);
            return;
        }
}

bool ZavoCalendarOverlay::eventFilter(QObject *watched, QEvent *event)
{
    // The window is only watched: its events always go on to it.
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize)
            place();
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            cancel();
            return true;
        }
        // Taken here and swallowed, so the calendar does not act on Enter as well. On an
        // unselectable day nothing happens and the overlay stays open.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            choose(m_calendar->selectedDate());
            return true;
        }
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return true; // focus stays in the calendar while it is open
    }
    return false;
}

void ZavoCalendarOverlay::mousePressEvent(QMouseEvent *event)
{
    if (!m_panel->geometry().contains(event->position().toPoint()))
        cancel();
    // Accepted even inside the panel's margins, so that the press does not travel on to the window
    // underneath.
    event->accept();
}

void ZavoCalendarOverlay::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        cancel();
        event->accept();
        return;
    }
    event->ignore();
}

} // namespace zavo

#include "moc_calendar_overlay.cpp"
