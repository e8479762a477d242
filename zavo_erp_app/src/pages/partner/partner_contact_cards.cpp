/*
 * Fills a tab with a searchable card list, ties the list's search and add signals to the caller's
 * callbacks and returns the list, which the tab owns.
 */
#include "pages/partner/partner_contact_cards.h"

#include "components/cards/searchable_card_list.h"
#include "l10n/tx.h"

#include <QVBoxLayout>

namespace zavo::partner_contacts {

SearchableCardList *addCardList(QWidget *tab, std::function<void()> searchChanged, std::function<void()> add)
{
    auto *list = new SearchableCardList(QStringLiteral("contact"),
                                        QStringLiteral("Contacts"),
                                        tx("No contacts set.", "Aucun contact défini."),
                                        tx("New contact", "Nouveau contact"),
                                        tab);
    QObject::connect(list, &SearchableCardList::searchChanged, tab, std::move(searchChanged));
    QObject::connect(list, &SearchableCardList::addRequested, tab, std::move(add));
    // The tab must have no layout yet: Qt refuses a second one, and the list would not follow the
    // tab's size.
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
    return list;
}

} // namespace zavo::partner_contacts
