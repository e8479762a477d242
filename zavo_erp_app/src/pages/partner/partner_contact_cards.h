#pragma once

// The "Contact" tab of the customer and supplier sheets: the searchable list of
// contact cards, each card opening the contact editor and offering its deletion
// when the main-contact rule allows it.
#include "components/cards/contact_card_widget.h"
#include "pages/common/contact_list_rules.h"

#include <QList>

#include <functional>

namespace zavo {

class SearchableCardList;

namespace partner_contacts {

// The list of the tab, filling `tab`; its search and its add button call back.
SearchableCardList *addCardList(QWidget *tab, std::function<void()> searchChanged, std::function<void()> add);

// The cards of the contacts at `shown` (indexes in `contacts`); `edit` takes the
// contact's index and the card's position, `remove` the index.
template<class Contact>
QList<QWidget *> cards(const QList<Contact> &contacts,
                       const QList<qsizetype> &shown,
                       QWidget *holder,
                       const std::function<void(qsizetype index, qsizetype position)> &edit,
                       const std::function<void(qsizetype index)> &remove)
{
    QList<QWidget *> made;
    for (qsizetype position = 0; position < shown.size(); ++position) {
        const qsizetype index = shown[position];
        const Contact &contact = contacts[index];
        ContactCardData data{contact.lastname,
                             contact.firstname,
                             contact.job,
                             contact.phone,
                             contact.mobilePhone,
                             contact.emailInvoice,
                             contact.emailInvoiceStatement};
        std::function<void()> onDelete;
        if (contactRules::canDelete(contacts, index))
            onDelete = [remove, index] { remove(index); };
        made << new ContactCardWidget(
            data, [edit, index, position] { edit(index, position); }, onDelete, holder);
    }
    return made;
}

} // namespace partner_contacts

} // namespace zavo
