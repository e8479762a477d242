#include "pages/customer/customer_detail_view/customer_contact_view.h"

#include "components/cards/contact_card_widget.h"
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
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    m_searchField = new ZavoTextForm(tx("Search", "Recherche"), content);
    m_searchField->setObjectName(QStringLiteral("contactSearch"));
    m_searchField->setShowClear(true);
    m_searchField->setApplyValidators(false);
    connect(m_searchField, &ZavoTextForm::textEdited, this, [this](const QString &text) {
        setSearch(text);
    });
    connect(m_searchField, &ZavoTextForm::submitted, this, [this](const QString &text) {
        setSearch(text);
    });
    column->addWidget(m_searchField);
    m_cards = new QWidget;
    m_grid = new QGridLayout(m_cards);
    m_grid->setAlignment(Qt::AlignTop);
    auto *scroll = new QScrollArea(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_cards);
    column->addWidget(scroll, 1);
    m_empty = new QLabel(tx("No contacts set.", "Aucun contact défini."), content);
    m_empty->setObjectName(QStringLiteral("contactEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    column->addWidget(m_empty);

    ZavoShadowContainer *frame = section(QStringLiteral("Contacts"), content);
    auto *add = new QToolButton(frame);
    add->setObjectName(QStringLiteral("contactAdd"));
    add->setText(QStringLiteral("+"));
    add->setToolTip(tx("New contact", "Nouveau contact"));
    connect(add, &QToolButton::clicked, this, [this] { addOrUpdateContact(); });
    frame->setHeaderTrailing(add);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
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
    return customerSheet::shownContacts(*current->contacts, m_search);
}

void CustomerContactView::setSearch(const QString &text)
{
    if (m_search == text)
        return;
    m_search = text;
    rebuildCards();
}

void CustomerContactView::updateControllersValue()
{
    rebuildCards();
}

void CustomerContactView::rebuildCards()
{
    while (QLayoutItem *item = m_grid->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    const Customer *current = customer();
    const QList<qsizetype> shown = shownIndexes();
    m_empty->setVisible(shown.isEmpty());
    if (!current)
        return;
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
            m_cards);
        card->setObjectName(QStringLiteral("contactCard%1").arg(position));
        m_grid->addWidget(card, int(position / 4), int(position % 4));
    }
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
