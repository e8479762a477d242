#include "components/footer/footer_slot.h"

#include <QWidget>

namespace zavo {

QWidget *buildFooter(AppContext &, QWidget *parent)
{
    auto *footer = new QWidget(parent);
    footer->setObjectName(QStringLiteral("footer"));
    footer->setFixedHeight(24);
    return footer;
}

} // namespace zavo
