#include "pages/common/list_card.h"

#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zavo {

ListCard makeListCard(QWidget *page, const QString &addText, const QString &addName)
{
    auto *card = new ZavoShadowContainer(page);
    card->setHeaderShown(false);
    ListCard parts;
    parts.content = new QWidget(card);
    parts.column = new QVBoxLayout(parts.content);
    auto *actions = new QHBoxLayout;
    actions->addStretch();
    parts.add = new ZavoElevatedButton(addText, parts.content);
    parts.add->setObjectName(addName);
    actions->addWidget(parts.add);
    parts.column->addLayout(actions);
    card->setContent(parts.content);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(card);
    return parts;
}

} // namespace zavo
