#pragma once

// A test's window made the active one, as a user's click would. The platform
// is asked for it: under X without a window manager (Xvfb, as screenshots are
// taken) nothing else gives a new window the keyboard focus, and
// QApplication::setActiveWindow alone only tells the widgets.
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace zavo::test {

// True once the platform reports `window` active.
inline bool activateWindow(QWidget &window)
{
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

} // namespace zavo::test
