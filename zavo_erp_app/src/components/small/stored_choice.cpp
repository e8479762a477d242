#include "components/small/stored_choice.h"

#include "l10n/follow_language.h"
#include "l10n/tx.h"

#include <QComboBox>

namespace zavo {

namespace {

constexpr int kStoredRole = Qt::UserRole + 7;
constexpr int kStoredNameRole = Qt::UserRole + 8;
constexpr const char *kFollowsLanguage = "zavoStoredChoiceFollowsLanguage";

QString notOfferedText(const QString &stored)
{
    return tx("%1 (not offered)", "%1 (non proposé)").arg(stored);
}

// The entry naming a value no entry offers says so in the language shown.
void followLanguageOnce(QComboBox *box)
{
    if (box->property(kFollowsLanguage).toBool())
        return;
    box->setProperty(kFollowsLanguage, true);
    followLanguage(box, [box] {
        for (int i = 0; i < box->count(); ++i)
            if (const QVariant name = box->itemData(i, kStoredNameRole); name.isValid())
                box->setItemText(i, notOfferedText(name.toString()));
    });
}

} // namespace

void showStoredChoice(QComboBox *box, const QVariant &value, const QString &stored, bool entriesRead)
{
    // The entry of a value no longer held goes.
    for (int i = box->count() - 1; i >= 0; --i)
        if (box->itemData(i, kStoredRole).toBool() && box->itemData(i) != value)
            box->removeItem(i);
    int index = box->findData(value);
    if (index < 0) {
        box->addItem(entriesRead ? notOfferedText(stored) : stored, value);
        index = box->count() - 1;
        box->setItemData(index, true, kStoredRole);
        if (entriesRead) {
            box->setItemData(index, stored, kStoredNameRole);
            followLanguageOnce(box);
        }
    }
    box->setCurrentIndex(index);
}

} // namespace zavo
