/*
 * Shows a record's contacts as cards and edits the list behind them through the tab's notifier.
 * Reading goes through the notifier's `object()`, writing through its `editObject()`, so
 * `shownList()` and `contactList()` may give two different lists. The cards hand back an index in
 * the full list, not among the cards shown, so a search does not shift what is edited or deleted.
 * Editing and deletion end in `checkState()` on the notifier once their dialog has answered.
 */
#pragma once

// The members of PartnerContactTab, for the domain tabs that instantiate it.
#include "components/cards/searchable_card_list.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/common/contact_list_rules.h"
#include "pages/partner/partner_contact_cards.h"
#include "pages/partner/partner_contact_tab.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/zavo_theme.h"

#include <QPointer>

namespace zavo {

template<class SheetTab, class Editor, class Contact>
void PartnerContactTab<SheetTab, Editor, Contact>::buildTab()
{
    // The card list is made before the view is bound to the notifier, since `rebuildCards()` and
    // `setSearch()` use `m_list` without testing it.
    m_list = partner_contacts::addCardList(
        this, [this] { rebuildCards(); }, [this] { addOrUpdateContact(); });
    this->initFormViewPage(&this->m_notifier);
}

template<class SheetTab, class Editor, class Contact>
QList<Contact> &PartnerContactTab<SheetTab, Editor, Contact>::contactList()
{
    // `editObject()` is dereferenced untested, so callers check it first. A record without a list
    // gets an empty one here, and the reference returned points into the edited record: it must
    // not outlive that record.
    auto *edited = this->m_notifier.editObject();
    if (!edited->contacts)
        edited->contacts = QList<Contact>();
    return *edited->contacts;
}

template<class SheetTab, class Editor, class Contact>
const QList<Contact> *PartnerContactTab<SheetTab, Editor, Contact>::shownList() const
{
    // Null stands for both no record and a record without a list. Unlike `contactList()`, this
    // read creates nothing, so showing the tab does not alter the record.
    const auto &current = this->m_notifier.object();
    return current && current->contacts ? &*current->contacts : nullptr;
}

template<class SheetTab, class Editor, class Contact>
QList<qsizetype> PartnerContactTab<SheetTab, Editor, Contact>::shownIndexes() const
{
    const QList<Contact> *contacts = shownList();
    return contacts ? contactRules::shown(*contacts, m_list->search()) : QList<qsizetype>();
}

template<class SheetTab, class Editor, class Contact>
void PartnerContactTab<SheetTab, Editor, Contact>::setSearch(const QString &text)
{
    m_list->setSearch(text);
}

template<class SheetTab, class Editor, class Contact>
void PartnerContactTab<SheetTab, Editor, Contact>::rebuildCards()
{
    const QList<Contact> *contacts = shownList();
    // A card carries two numbers. If the search leaves indexes 2 and 5, the second card edits
    // contact 5 but has position 1, and its editor title ends in "#2".
    m_list->setCards(contacts ? partner_contacts::cards(
                                    *contacts,
                                    shownIndexes(),
                                    m_list->cardsHolder(),
                                    [this](qsizetype index, qsizetype position) {
                                        addOrUpdateContact(index, position);
                                    },
                                    [this](qsizetype index) { deleteContact(index); })
                              : QList<QWidget *>());
}

template<class SheetTab, class Editor, class Contact>
void PartnerContactTab<SheetTab, Editor, Contact>::addOrUpdateContact(qsizetype index, qsizetype position)
{
    if (!this->m_notifier.editObject())
        return;
    QList<Contact> &contacts = contactList();
    // The negative index is tested first, so -1 never reaches `contacts[index]`.
    const QString title = index < 0 ? tx("New contact", "Nouveau contact")
                                    : QStringLiteral("%1 %2 - Contact #%3")
                                          .arg(contacts[index].firstname, contacts[index].lastname)
                                          .arg(position + 1);
    auto *page = new Editor(contacts, index);
    auto *header = new ZavoDialogModalHeader(title);
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPointer<PartnerContactTab> self(this);
    // The dialog's result is ignored: the state is checked again however the editor was closed.
    // `self` covers a tab destroyed while the dialog was open.
    DialogHelper::customDialog(this, header, page).then(this, [self](auto) {
        if (self)
            self->m_notifier.checkState();
    });
}

template<class SheetTab, class Editor, class Contact>
void PartnerContactTab<SheetTab, Editor, Contact>::deleteContact(qsizetype index)
{
    if (!this->m_notifier.editObject())
        return;
    QList<Contact> &contacts = contactList();
    if (!contactRules::canDelete(contacts, index)) {
        DialogHelper::error(this,
                            tx("Please set another primary contact before deleting this one.",
                               "Veuillez définir un autre contact principal avant de supprimer "
                               "celui-ci."),
                            QStringLiteral("Impossible"));
        return;
    }
    const Contact &contact = contacts[index];
    const QString text
        = tx("Do you want to delete this contact?", "Voulez-vous supprimer ce contact ?")
          + QStringLiteral("\n%1 - %2 %3").arg(contact.id).arg(contact.firstname, contact.lastname);
    QPointer<PartnerContactTab> self(this);
    DialogHelper::confirm(this, text, tx("Deletion", "Suppression"))
        .then(this, [self, index](std::optional<bool> answer) {
            // An empty answer counts as a no. The edited record is tested again because the
            // question is answered later, when it may be gone.
            if (!self || !answer.value_or(false) || !self->m_notifier.editObject())
                return;
            // The list is asked for again instead of keeping `contacts` from above, as that
            // reference could dangle if the edited record was replaced during the dialog.
            subList::remove(self->contactList(), index);
            self->m_notifier.checkState();
        });
}

} // namespace zavo
