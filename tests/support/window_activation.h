#pragma once

// A test's window made the active one, as a user's click would. The platform
// is asked for it: under X without a window manager (Xvfb, as screenshots are
// taken) nothing else gives a new window the keyboard focus, and
// QApplication::setActiveWindow alone only tells the widgets.
#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QWidget>

namespace zavo::test {

// True once the platform reports `window` active. A real pointer (Xvfb's
// rests at the screen's centre) is first moved to the window's bottom-right
// corner, so that no control shows itself under the mouse in a screenshot.
inline bool activateWindow(QWidget &window)
{
    QCursor::setPos(window.mapToGlobal(QPoint(window.width() - 1, window.height() - 1)));
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

} // namespace zavo::test
