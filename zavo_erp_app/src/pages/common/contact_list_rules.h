#pragma once

// The rules of a record's contact persons as a sheet edits them in place (a
// customer's or a supplier's): which ones show under a search, which one may
// be deleted, how the main one changes. Marks follow
// models/common/sub_list_action.h.
#include "extensions/zavo_diacritics.h"
#include "models/common/sub_list_action.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zavo::contactRules {

inline bool anyHolds(const QStringList &texts, const QString &folded)
{
    for (const QString &text : texts)
        if (foldForSearch(text).contains(folded))
            return true;
    return false;
}

// Indexes of the shown (not deleted) contacts matching the search: first
// name, last name, e-mail, phone or mobile contains it, accents and case
// ignored on both sides.
template<class Contact>
QList<qsizetype> shown(const QList<Contact> &contacts, const QString &search)
{
    const QString folded = foldForSearch(search.trimmed());
    QList<qsizetype> indexes;
    for (qsizetype i = 0; i < contacts.size(); ++i) {
        const Contact &c = contacts[i];
        if (!subList::isShown(c))
            continue;
        if (folded.isEmpty()
            || anyHolds({c.firstname, c.lastname, c.email, c.phone, c.mobilePhone}, folded))
            indexes << i;
    }
    return indexes;
}

template<class Contact>
qsizetype shownCount(const QList<Contact> &contacts)
{
    qsizetype count = 0;
    for (const Contact &contact : contacts)
        count += subList::isShown(contact) ? 1 : 0;
    return count;
}

// The main contact may be deleted only when it is the only one shown.
template<class Contact>
bool canDelete(const QList<Contact> &contacts, qsizetype index)
{
    return !contacts[index].mainContact || shownCount(contacts) <= 1;
}

// Every other shown contact loses the main flag and is marked changed; the
// one at `index` (or none, for a contact not yet in the list) becomes main.
template<class Contact>
void makeMain(QList<Contact> &contacts, qsizetype index)
{
    for (qsizetype i = 0; i < contacts.size(); ++i) {
        Contact &c = contacts[i];
        if (!subList::isShown(c))
            continue;
        if (i == index) {
            c.mainContact = true;
        } else if (c.mainContact) {
            c.mainContact = false;
            subList::markChanged(c);
        }
    }
}

} // namespace zavo::contactRules
