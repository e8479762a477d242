#pragma once

#include <QString>
#include <QWidget>

namespace zavo {

// Gives a widget its own style sheet unless it already has that text: setting
// one, even the same, parses it again and re-polishes the widget and all its
// children, which is most of the cost of refreshing a panel of fields.
inline void setOwnStyleSheet(QWidget *widget, const QString &sheet)
{
    if (widget && widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

// Styles `box` alone with `declarations`. A style sheet without a selector
// also styles each of the box's children, so every label and button laid on
// a tinted band would paint the tint once more over it. The rule is scoped to
// the box's object name; a box without one is given one.
inline void setBoxStyleSheet(QWidget *box, const QString &declarations)
{
    if (box->objectName().isEmpty())
        box->setObjectName(QStringLiteral("styledBox%1").arg(quintptr(box), 0, 16));
    setOwnStyleSheet(box, QStringLiteral("#%1 { %2 }").arg(box->objectName(), declarations));
}

} // namespace zavo
