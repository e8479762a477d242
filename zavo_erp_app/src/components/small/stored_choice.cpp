#include "components/small/stored_choice.h"

#include "l10n/tx.h"

#include <QComboBox>

namespace zavo {

namespace {

constexpr int kStoredRole = Qt::UserRole + 7;

} // namespace

void showStoredChoice(QComboBox *box, const QVariant &value, const QString &stored, bool entriesRead)
{
    // The entry of a value no longer held goes.
    for (int i = box->count() - 1; i >= 0; --i)
        if (box->itemData(i, kStoredRole).toBool() && box->itemData(i) != value)
            box->removeItem(i);
    int index = box->findData(value);
    if (index < 0) {
        box->addItem(entriesRead ? tx("%1 (not offered)", "%1 (non proposé)").arg(stored) : stored,
                     value);
        index = box->count() - 1;
        box->setItemData(index, true, kStoredRole);
    }
    box->setCurrentIndex(index);
}

} // namespace zavo
