#pragma once
// Watches every test for a widget shown before it has its parent: shown
// without one, it opens as a window of its own, which takes the activation
// (and so the keyboard focus) from the program's window, and a desktop shows
// it for a moment. Such a widget is reported as a failure of the running test
// when it is then put in its parent.
#include <QObject>
#include <QSet>

namespace zavo::test {

class StrayWindowWatch : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSet<QObject *> m_shownAsWindows;
};

} // namespace zavo::test
