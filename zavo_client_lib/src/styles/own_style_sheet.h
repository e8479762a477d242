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

} // namespace zavo
