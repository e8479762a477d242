#include "components/top_bar/top_bar_slot.h"

#include "extensions/scale.h"

#include <QWidget>

namespace zavo {

QWidget *buildTopbar(AppContext &, Router &, QWidget *parent)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("topBar"));
    bar->setFixedHeight(qRound(Scale::of(parent).sh(50)));
    return bar;
}

} // namespace zavo
