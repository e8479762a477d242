#include "pages/customer/customer_detail_view/customer_contact_view.h"

#include "components/cards/contact_card_widget.h"
#include "components/cards/searchable_card_list.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/customer/customer_detail_view/customer_sub_lists.h"
#include "pages/customer/customer_detail_view/sub_page/contact_page.h"
#include "pages/partner/partner_contact_cards.h"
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
    m_list = partner_contacts::addCardList(
        this, [this] { rebuildCards(); }, [this] { addOrUpdateContact(); });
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
    m_list->setCards(current && current->contacts
                         ? partner_contacts::cards(
                               *current->contacts,
                               shownIndexes(),
                               m_list->cardsHolder(),
                               [this](qsizetype index, qsizetype position) {
                                   addOrUpdateContact(index, position);
                               },
                               [this](qsizetype index) { deleteContact(index); })
                         : QList<QWidget *>());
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
