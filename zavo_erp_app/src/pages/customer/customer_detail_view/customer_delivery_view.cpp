/*
 * Shows the customer's addresses as cards and routes each card's edit and delete back to the entry
 * behind it. A refresh or a new search text goes through rebuildCards, which asks shownIndexes for
 * the matching entries and hands the new cards to the list widget. Edits work on the customer's
 * own list in place, and checkState is called on the notifier once a dialog is done. Two numbers
 * travel with a card: its index in the full list and its position among the cards shown.
 */
#include "pages/customer/customer_detail_view/customer_delivery_view.h"

#include "components/cards/delivery_address_card_widget.h"
#include "components/cards/searchable_card_list.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/customer/customer_detail_view/customer_sub_lists.h"
#include "pages/customer/customer_detail_view/sub_page/address_page.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/zavo_theme.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

CustomerDeliveryView::CustomerDeliveryView(CustomerDetailChangeNotifier &notifier, QWidget *parent)
    : CustomerSheetTab(notifier, parent)
{
    setObjectName(QStringLiteral("CustomerDeliveryView"));
    m_list = new SearchableCardList(QStringLiteral("address"),
                                    tx("Delivery", "Livraison"),
                                    tx("No shipping address set.",
                                       "Aucune adresse de livraison définie."),
                                    tx("New address", "Nouvelle adresse"),
                                    this);
    connect(m_list, &SearchableCardList::searchChanged, this, [this] { rebuildCards(); });
    // Called without arguments, so the index stays -1 and the editor opens for a new address.
    connect(m_list, &SearchableCardList::addRequested, this, [this] { addOrUpdateAddress(); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    // Comes last because rebuildCards and shownIndexes use m_list without a null check.
    initFormViewPage(&m_notifier);
}

// Needs an edited customer, which callers check first. A missing list is made an empty one, so the
// reference returned points into the customer itself and not to a temporary.
QList<CustomerAddress> &CustomerDeliveryView::addressList()
{
    Customer *edited = editedCustomer();
    if (!edited->addresses)
        edited->addresses = QList<CustomerAddress>();
    return *edited->addresses;
}

// The results index the customer's full list, not the filtered one, so they can be used directly
// for editing and deleting. Without a customer or a list the result is empty.
QList<qsizetype> CustomerDeliveryView::shownIndexes() const
{
    const Customer *current = customer();
    if (!current || !current->addresses)
        return {};
    return customerSheet::shownAddresses(*current->addresses, m_list->search());
}

void CustomerDeliveryView::setSearch(const QString &text)
{
    m_list->setSearch(text);
}

void CustomerDeliveryView::updateControllersValue()
{
    rebuildCards();
}

void CustomerDeliveryView::rebuildCards()
{
    const Customer *current = customer();
    const QList<qsizetype> shown = shownIndexes();
    QList<QWidget *> cards;
    // A null customer yields no shown indexes, so the body never dereferences it.
    for (qsizetype position = 0; position < shown.size(); ++position) {
        const qsizetype index = shown[position];
        const CustomerAddress &address = (*current->addresses)[index];
        // The number counts cards, the main address included: if a search leaves entries 2 and 5
        // and entry 2 is the main one, the labels are P and 2, while the callbacks still carry 2
        // and 5.
        const QString label = address.mainAddress ? QStringLiteral("P")
                                                  : QString::number(position + 1);
        auto *card = new DeliveryAddressCardWidget(
            label,
            address,
            [this, index, position] { addOrUpdateAddress(index, position); },
            [this, index] { deleteAddress(index); },
            m_list->cardsHolder());
        cards << card;
    }
    m_list->setCards(cards);
}

void CustomerDeliveryView::addOrUpdateAddress(qsizetype index, qsizetype position)
{
    if (!editedCustomer())
        return;
    QList<CustomerAddress> &addresses = addressList();
    // The number in the title is the one a card shows: position 1 gives #2, whatever the index.
    const QString title = index < 0 ? tx("New address", "Nouvelle adresse")
                                    : addresses[index].name + tx(" - Address #", " - Adresse #")
                                          + QString::number(position + 1);
    auto *page = new AddressPage(addresses, index);
    auto *header = new ZavoDialogModalHeader(title);
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CustomDialogOptions options;
    QPointer<CustomerDeliveryView> self(this);
    // Runs however the dialog ended, since the result is ignored. The guarded pointer covers the
    // tab being destroyed while the dialog was open.
    DialogHelper::customDialog(this, header, page, options).then(this, [self](auto) {
        if (self)
            self->m_notifier.checkState();
    });
}

void CustomerDeliveryView::deleteAddress(qsizetype index)
{
    if (!editedCustomer())
        return;
    QList<CustomerAddress> &addresses = addressList();
    // Checked before asking, so a refused deletion never reaches the confirmation.
    if (!customerSheet::canDeleteAddress(addresses, index)) {
        DialogHelper::error(this,
                            tx("Please set another primary address before deleting this one.",
                               "Veuillez définir une autre adresse principal avant de supprimer "
                               "celle-ci."),
                            QStringLiteral("Impossible"));
        return;
    }
    const QString text = tx("Do you want to delete this address ?",
                            "Voulez-vous supprimer cette adresse ?")
                         + u'\n' + addresses[index].address1;
    QPointer<CustomerDeliveryView> self(this);
    DialogHelper::confirm(this, text, tx("Deletion", "Suppression"))
        .then(this, [self, index](std::optional<bool> answer) {
            // A dialog closed without an answer counts as no. The customer is checked and its list
            // fetched again, because a reference taken before the question may no longer be valid
            // when the answer comes.
            if (!self || !answer.value_or(false) || !self->editedCustomer())
                return;
            // Tracked by its mark, never by touching the name.
            customerSheet::deleteAddress(self->addressList(), index);
            self->m_notifier.checkState();
        });
}

} // namespace zavo

#include "moc_customer_delivery_view.cpp"
