#pragma once

// A widget worked by a tap (a card, a tab, a painted icon) made a stop of
// Tab: a ring in the focus colour shows while it holds the keyboard, and
// Enter and Space act as its tap does. A click still leaves the focus where
// it was.
#include <QPoint>

#include <functional>

class QAbstractItemView;
class QModelIndex;
class QWidget;

namespace zavo {

void tapByKeys(QWidget *widget, std::function<void()> onTap);

// A widget put in order among its neighbours (a selected column, a step of a
// route) made a stop of Tab, with the ring: Ctrl+Left and Ctrl+Up move it one
// place back (`onMove(-1)`), Ctrl+Right and Ctrl+Down one place on
// (`onMove(1)`). A widget also tapped by keys keeps its one ring.
void moveByKeys(QWidget *widget, std::function<void(int step)> onMove);

// A widget placed on a grid (a dashboard's widget) made a stop of Tab, with
// the ring: Ctrl and an arrow move it one cell that way (`onMove`), Ctrl,
// Shift and an arrow make it one cell wider or narrower, taller or shorter
// (`onResize`); each is given the step in columns and rows (x or y, -1 or 1).
void arrangeByKeys(QWidget *widget,
                   std::function<void(QPoint step)> onMove,
                   std::function<void(QPoint step)> onResize);

// A list whose entries are worked by a tap (a picker's fields, a list of
// ticks): Space and Enter on the current entry act as the tap does, and Qt's
// own Space (a tick the tap would not see) does not.
void chooseByKeys(QAbstractItemView *view, std::function<void(const QModelIndex &)> onChoose);

// A button painted without a focus mark (a tool button, an icon) made a stop
// of Tab that shows the ring while focused; Space and Enter press it.
void reachByTab(QWidget *button);

// A control its page keeps out of the keyboard on purpose (worked by the mouse
// alone, or by a key of the page): no Tab stop, and the keyboard walks know it.
void keepForTheMouse(QWidget *widget, bool kept = true);
bool isKeptForTheMouse(const QWidget *widget);

// Made so: a stop of Tab itself, even around controls of its own (a card's menu).
bool isTappedByKeys(const QWidget *widget);

} // namespace zavo
