#include "pages/customer/customer_detail_view/customer_contact_view.h"

#include "components/cards/contact_card_widget.h"
#include "components/cards/searchable_card_list.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/customer/customer_detail_view/customer_sub_lists.h"
#include "pages/customer/customer_detail_view/sub_page/contact_page.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/zavo_theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

CustomerContactView::CustomerContactView(CustomerDetailChangeNotifier &notifier, QWidget *parent)
    : CustomerSheetTab(notifier, parent)
{
    setObjectName(QStringLiteral("CustomerContactView"));
    m_list = new SearchableCardList(QStringLiteral("contact"),
                                    QStringLiteral("Contacts"),
                                    tx("No contacts set.", "Aucun contact défini."),
                                    tx("New contact", "Nouveau contact"),
                                    this);
    connect(m_list, &SearchableCardList::searchChanged, this, [this] { rebuildCards(); });
    connect(m_list, &SearchableCardList::addRequested, this, [this] { addOrUpdateContact(); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    initFormViewPage(&m_notifier);
}

QList<CustomerContact> &CustomerContactView::contactList()
{
    Customer *edited = editedCustomer();
    if (!edited->contacts)
        edited->contacts = QList<CustomerContact>();
    return *edited->contacts;
}

QList<qsizetype> CustomerContactView::shownIndexes() const
{
    const Customer *current = customer();
    if (!current || !current->contacts)
        return {};
    return customerSheet::shownContacts(*current->contacts, m_list->search());
}

void CustomerContactView::setSearch(const QString &text)
{
    m_list->setSearch(text);
}

void CustomerContactView::updateControllersValue()
{
    rebuildCards();
}

void CustomerContactView::rebuildCards()
{
    const Customer *current = customer();
    const QList<qsizetype> shown = shownIndexes();
    QList<QWidget *> cards;
    for (qsizetype position = 0; position < shown.size(); ++position) {
        const qsizetype index = shown[position];
        const CustomerContact &contact = (*current->contacts)[index];
        ContactCardData data{contact.lastname,
                             contact.firstname,
                             contact.job,
                             contact.phone,
                             contact.mobilePhone,
                             contact.emailInvoice,
                             contact.emailInvoiceStatement};
        std::function<void()> onDelete;
        if (customerSheet::canDeleteContact(*current->contacts, index))
            onDelete = [this, index] { deleteContact(index); };
        auto *card = new ContactCardWidget(
            data,
            [this, index, position] { addOrUpdateContact(index, position); },
            onDelete,
            m_list->cardsHolder());
        cards << card;
    }
    m_list->setCards(cards);
}

void CustomerContactView::addOrUpdateContact(qsizetype index, qsizetype position)
{
    if (!editedCustomer())
        return;
    QList<CustomerContact> &contacts = contactList();
    const QString title = index < 0 ? tx("New contact", "Nouveau contact")
                                    : QStringLiteral("%1 %2 - Contact #%3")
                                          .arg(contacts[index].firstname, contacts[index].lastname)
                                          .arg(position + 1);
    auto *page = new ContactPage(contacts, index);
    auto *header = new ZavoDialogModalHeader(title);
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CustomDialogOptions options;
    options.backgroundColor = ZavoTheme::current().dialogBackground;
    QPointer<CustomerContactView> self(this);
    DialogHelper::customDialog(this, header, page, options).then(this, [self](auto) {
        if (!self)
            return;
        self->m_notifier.checkState();
    });
}

void CustomerContactView::deleteContact(qsizetype index)
{
    if (!editedCustomer())
        return;
    QList<CustomerContact> &contacts = contactList();
    if (!customerSheet::canDeleteContact(contacts, index)) {
        DialogHelper::error(this,
                            tx("Please set another primary contact before deleting this one.",
                               "Veuillez définir un autre contact principal avant de supprimer "
                               "celui-ci."),
                            QStringLiteral("Impossible"));
        return;
    }
    const CustomerContact &contact = contacts[index];
    const QString text
        = tx("Do you want to delete this contact?", "Voulez-vous supprimer ce contact ?")
          + QStringLiteral("\n%1 - %2 %3").arg(contact.id).arg(contact.firstname, contact.lastname);
    QPointer<CustomerContactView> self(this);
    DialogHelper::confirm(this, text, tx("Deletion", "Suppression"))
        .then(this, [self, index](std::optional<bool> answer) {
            if (!self || !answer.value_or(false) || !self->editedCustomer())
                return;
            customerSheet::deleteContact(self->contactList(), index);
            self->m_notifier.checkState();
        });
}

} // namespace zavo

#include "moc_customer_contact_view.cpp"
