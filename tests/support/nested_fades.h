#pragma once
// Watches every test for a widget drawn with a graphics effect (a fade, a
// shadow) inside another widget's effect. Qt does not nest effects: the inner
// widget is not drawn at all, with no warning when the outer one is grabbed
// into a picture. Such a widget is reported as a failure of the running test
// when the outer one is painted.
#include <QObject>

namespace zavo::test {

class NestedFadeWatch : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace zavo::test
