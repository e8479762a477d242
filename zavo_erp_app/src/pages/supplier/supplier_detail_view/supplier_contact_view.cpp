#include "pages/supplier/supplier_detail_view/supplier_contact_view.h"

#include "components/cards/contact_card_widget.h"
#include "components/cards/searchable_card_list.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "models/common/sub_list_action.h"
#include "pages/common/contact_list_rules.h"
#include "pages/partner/partner_contact_cards.h"
#include "pages/supplier/supplier_detail_view/sub_page/supplier_contact_page.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/zavo_theme.h"

#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

SupplierContactView::SupplierContactView(SupplierDetailChangeNotifier &notifier, QWidget *parent)
    : SupplierSheetTab(notifier, parent)
{
    setObjectName(QStringLiteral("SupplierContactView"));
    m_list = partner_contacts::addCardList(
        this, [this] { rebuildCards(); }, [this] { addOrUpdateContact(); });
    initFormViewPage(&m_notifier);
}

QList<SupplierContact> &SupplierContactView::contactList()
{
    Supplier *edited = editedSupplier();
    if (!edited->contacts)
        edited->contacts = QList<SupplierContact>();
    return *edited->contacts;
}

QList<qsizetype> SupplierContactView::shownIndexes() const
{
    const Supplier *current = supplier();
    if (!current || !current->contacts)
        return {};
    return contactRules::shown(*current->contacts, m_list->search());
}

void SupplierContactView::setSearch(const QString &text)
{
    m_list->setSearch(text);
}

void SupplierContactView::updateControllersValue()
{
    rebuildCards();
}

void SupplierContactView::rebuildCards()
{
    const Supplier *current = supplier();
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

void SupplierContactView::addOrUpdateContact(qsizetype index, qsizetype position)
{
    if (!editedSupplier())
        return;
    QList<SupplierContact> &contacts = contactList();
    const QString title = index < 0 ? tx("New contact", "Nouveau contact")
                                    : QStringLiteral("%1 %2 - Contact #%3")
                                          .arg(contacts[index].firstname, contacts[index].lastname)
                                          .arg(position + 1);
    auto *page = new SupplierContactPage(contacts, index);
    auto *header = new ZavoDialogModalHeader(title);
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CustomDialogOptions options;
    options.backgroundColor = ZavoTheme::current().dialogBackground;
    QPointer<SupplierContactView> self(this);
    DialogHelper::customDialog(this, header, page, options).then(this, [self](auto) {
        if (self)
            self->m_notifier.checkState();
    });
}

void SupplierContactView::deleteContact(qsizetype index)
{
    if (!editedSupplier())
        return;
    QList<SupplierContact> &contacts = contactList();
    if (!contactRules::canDelete(contacts, index)) {
        DialogHelper::error(this,
                            tx("Please set another primary contact before deleting this one.",
                               "Veuillez définir un autre contact principal avant de supprimer "
                               "celui-ci."),
                            QStringLiteral("Impossible"));
        return;
    }
    const SupplierContact &contact = contacts[index];
    const QString text
        = tx("Do you want to delete this contact?", "Voulez-vous supprimer ce contact ?")
          + QStringLiteral("\n%1 - %2 %3").arg(contact.id).arg(contact.firstname, contact.lastname);
    QPointer<SupplierContactView> self(this);
    DialogHelper::confirm(this, text, tx("Deletion", "Suppression"))
        .then(this, [self, index](std::optional<bool> answer) {
            if (!self || !answer.value_or(false) || !self->editedSupplier())
                return;
            subList::remove(self->contactList(), index);
            self->m_notifier.checkState();
        });
}

} // namespace zavo

#include "moc_supplier_contact_view.cpp"
