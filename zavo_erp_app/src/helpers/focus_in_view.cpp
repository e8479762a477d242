#include "helpers/focus_in_view.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariant>

namespace zavo {
namespace {

// Room left around a control for the focus ring drawn just outside it.
constexpr int kRingRoom = 4;

// What of `focused` is to be seen, in the coordinates of `area`'s content.
QRect placeToShow(const QScrollArea *area, const QWidget *focused)
{
    const QWidget *content = area->widget();
    const QRect whole(focused->mapTo(content, QPoint(0, 0)), focused->size());
    const QRect ringed = whole.adjusted(-kRingRoom, -kRingRoom, kRingRoom, kRingRoom);
    const QSize room = area->viewport()->size();
    if (ringed.height() <= room.height() && ringed.width() <= room.width())
        return ringed;
    const QRect cursor = focused->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    if (!cursor.isValid() || !focused->rect().intersects(cursor))
        return whole;
    return QRect(focused->mapTo(content, cursor.topLeft()), cursor.size());
}

// Scrolls `bar` so that [from, to] lies in the `room` shown from `shown`
// on, its start first when it is longer.
void bring(QScrollBar *bar, int shown, int from, int to, int room)
{
    if (to - from > room || from < shown)
        bar->setValue(bar->value() + from - shown);
    else if (to > shown + room)
        bar->setValue(bar->value() + to - room - shown);
}

} // namespace

void showInScrollAreas(QWidget *focused)
{
    if (!focused)
        return;
    for (QWidget *up = focused->parentWidget(); up; up = up->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(up);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(focused))
            continue;
        const QRect place = placeToShow(area, focused);
        const QSize room = area->viewport()->size();
        const QPoint shown = -area->widget()->pos();
        bring(area->verticalScrollBar(), shown.y(), place.top(), place.bottom(), room.height());
        bring(area->horizontalScrollBar(), shown.x(), place.left(), place.right(), room.width());
    }
}

void showFocusInScrollAreas(QObject *owner)
{
    QObject::connect(qApp, &QApplication::focusChanged, owner, [](QWidget *, QWidget *now) {
        if (now && now->isVisible())
            showInScrollAreas(now);
    });
}

} // namespace zavo
