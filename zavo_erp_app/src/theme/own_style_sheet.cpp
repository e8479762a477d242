/*
 * Turns bare declarations into a rule with an id selector, first naming a nameless box after its
 * own address in hexadecimal.
 */
#include "theme/own_style_sheet.h"

#include <QString>
#include <QWidget>

namespace zavo {

void setOwnStyleSheet(QWidget *box, const QString &declarations)
{
    if (box->objectName().isEmpty())
        box->setObjectName(QStringLiteral("ownStyleBox%1").arg(quintptr(box), 0, 16));
    box->setStyleSheet(QStringLiteral("#%1 { %2 }").arg(box->objectName(), declarations));
}

} // namespace zavo
