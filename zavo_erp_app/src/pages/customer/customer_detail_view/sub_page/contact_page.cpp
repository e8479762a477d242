#include "pages/customer/customer_detail_view/sub_page/contact_page.h"

#include "components/phone/phone_number_input.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "models/common/sub_list_action.h"
#include "pages/customer/customer_detail_view/customer_sub_lists.h"
#include "theme/components/zavo_elevated_button.h"
#include "validators/zavo_validators.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zavo {

namespace {

struct ContactFlag
{
    const char *key;
    const char *english;
    const char *french;
};

// The seven mail flags, then the two roles.
const ContactFlag kContactFlags[] = {
    {"emailQuote", "Quote", "Devis"},
    {"emailPurchaseOrder", "Purchase order", "Bon de commande"},
    {"emailDeliveryNote", "Delivery note", "Bon de livraison"},
    {"emailInvoice", "Invoice", "Facture"},
    {"emailInvoiceStatement", "Invoice statements", "Relevés de facture"},
    {"emailAccountingStatement", "Account statements", "Relevés de compte"},
    {"emailTariff", "Tariff", "Tarif"},
    {"deliveryContact", "Delivery contact", "Contact livraison"},
    {"accountingContact", "Accounting contact", "Contact comptabilité"},
};
constexpr int kMailFlagCount = 7;

bool *contactFlagField(CustomerContact &contact, const QString &key)
{
    static const QMap<QString, bool CustomerContact::*> fields{
        {QStringLiteral("emailQuote"), &CustomerContact::emailQuote},
        {QStringLiteral("emailPurchaseOrder"), &CustomerContact::emailPurchaseOrder},
        {QStringLiteral("emailDeliveryNote"), &CustomerContact::emailDeliveryNote},
        {QStringLiteral("emailInvoice"), &CustomerContact::emailInvoice},
        {QStringLiteral("emailInvoiceStatement"), &CustomerContact::emailInvoiceStatement},
        {QStringLiteral("emailAccountingStatement"), &CustomerContact::emailAccountingStatement},
        {QStringLiteral("emailTariff"), &CustomerContact::emailTariff},
        {QStringLiteral("deliveryContact"), &CustomerContact::deliveryContact},
        {QStringLiteral("accountingContact"), &CustomerContact::accountingContact},
    };
    return &(contact.*fields.value(key));
}

} // namespace

ContactPage::ContactPage(QList<CustomerContact> &contacts, qsizetype index, QWidget *parent)
    : QWidget(parent)
    , m_contacts(contacts)
    , m_index(index)
{
    setObjectName(QStringLiteral("ContactPage"));
    const Scale scale = Scale::of(this);
    if (index < 0) {
        m_contact = CustomerContact::create();
        m_contact.action = subList::kCreate;
    } else {
        subList::markChanged(m_contacts[index]);
        m_contact = m_contacts[index];
    }
    // The first contact the user sees is the main one.
    if (customerSheet::shownCount(m_contacts) == 0 && index < 0)
        m_contact.mainContact = true;
    m_main = m_contact.mainContact;

    m_serviceId = new QLineEdit(this);
    m_serviceId->hide();
    m_serviceId->setText(m_contact.serviceId ? QString::number(*m_contact.serviceId) : QString());
    ZavoTextFormSelectorOptions serviceOptions;
    serviceOptions.label = QStringLiteral("Service");
    serviceOptions.listType = ETypeList::service;
    serviceOptions.idController = m_serviceId;
    serviceOptions.canAdd = true;
    serviceOptions.canEdit = true;
    m_service = new ZavoTextFormSelector(serviceOptions, this);
    m_service->setObjectName(QStringLiteral("serviceId"));

    const auto text = [this](const QString &key, const QString &label, int max, bool required) {
        auto *field = new ZavoTextForm(label, this);
        field->setObjectName(key);
        field->setMaxLength(max);
        field->setShowErrorText(false);
        field->setApplyValidators(required);
        if (required)
            field->setValidator(&ZavoValidators::isNullOrEmptyValidatorNoMessage);
        m_texts.insert(key, field);
        return field;
    };
    auto *firstname = text(QStringLiteral("firstname"), tx("Firstname", "Prénom"), 50, true);
    auto *lastname = text(QStringLiteral("lastname"), tx("Lastname", "Nom"), 50, true);
    auto *job = text(QStringLiteral("job"), tx("Position", "Poste"), 50, false);
    m_email = text(QStringLiteral("email"), QStringLiteral("Email"), 100, false);
    m_email->setApplyValidators(true);
    m_email->setValidator([this](const std::optional<QString> &value) -> std::optional<QString> {
        if (!anyMailFlag())
            return std::nullopt;
        return ZavoValidators::isEmailValidator(value).has_value() ? std::optional(QString())
                                                                   : std::nullopt;
    });
    auto *notes = text(QStringLiteral("internalNotes"), tx("Notes", "Remarque(s)"), 1000, false);
    firstname->setText(m_contact.firstname);
    lastname->setText(m_contact.lastname);
    job->setText(m_contact.job);
    m_email->setText(m_contact.email);
    notes->setText(m_contact.internalNotes);
    // Submitting a name or the e-mail checks the whole form.
    for (ZavoTextForm *field : {firstname, lastname, m_email}) {
        field->setSubmitOnFocusChange(true);
        connect(field, &ZavoTextForm::submitted, this, [this] {
            for (const QString &key : {QStringLiteral("firstname"), QStringLiteral("lastname")})
                m_texts.value(key)->validate();
            m_email->validate();
        });
    }

    m_phone = new PhoneNumberInput(tx("Phone", "Téléphone"), this);
    m_phone->setObjectName(QStringLiteral("phone"));
    m_phone->setStoredNumber(m_contact.phone);
    m_mobile = new PhoneNumberInput(tx("Mobile phone", "Mobile"), this);
    m_mobile->setObjectName(QStringLiteral("mobilePhone"));
    m_mobile->setStoredNumber(m_contact.mobilePhone);

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Contact")));
    for (QWidget *field :
         QList<QWidget *>{m_service, firstname, lastname, job, m_phone, m_mobile, m_email})
        left->addWidget(field);
    left->addStretch(1);

    auto *right = new QVBoxLayout;
    right->addWidget(notes);
    auto *roles = new QHBoxLayout;
    auto *mails = new QGridLayout;
    for (int i = 0; i < int(std::size(kContactFlags)); ++i) {
        const ContactFlag &flag = kContactFlags[i];
        const QString key = QString::fromLatin1(flag.key);
        auto *box = new ZavoCheckbox(tx(flag.english, flag.french),
                                     *contactFlagField(m_contact, key),
                                     this);
        box->setObjectName(key);
        m_flags.insert(key, box);
        if (i < kMailFlagCount) {
            mails->addWidget(box, i < 3 ? i : i - 3, i < 3 ? 0 : 1);
            connect(box, &ZavoCheckbox::toggled, this, [this] {
                if (m_email->hasError() || anyMailFlag())
                    m_email->validate();
            });
        } else {
            roles->addWidget(box);
        }
    }
    right->addLayout(roles);
    right->addWidget(new QLabel(tx("Mails recipients :", "Destinataire des mails :")));
    right->addLayout(mails);
    right->addStretch(1);

    auto *columns = new QHBoxLayout;
    columns->setSpacing(int(scale.sw(24)));
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    m_mainButton = new ZavoElevatedButton(tx("Set as primary contact",
                                             "Définir comme contact principal"),
                                          this);
    m_mainButton->setObjectName(QStringLiteral("contactMakeMain"));
    m_mainButton->setBackgroundColor(QColor(0xFF3BA90F));
    m_mainButton->setVisible(!m_main);
    connect(m_mainButton, &ZavoElevatedButton::clicked, this, [this] { defineMainContact(); });
    auto *cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"), this);
    cancel->setObjectName(QStringLiteral("contactCancel"));
    connect(cancel, &ZavoElevatedButton::clicked, this, [this] { DialogHelper::close(this); });
    m_ok = new ZavoElevatedButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("contactOk"));
    connect(m_ok, &ZavoElevatedButton::clicked, this, [this] { validateClick(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_mainButton);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(m_ok);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    setMinimumWidth(int(scale.sw(900)));
}

bool ContactPage::anyMailFlag() const
{
    for (int i = 0; i < kMailFlagCount; ++i)
        if (m_flags.value(QString::fromLatin1(kContactFlags[i].key))->value().value_or(false))
            return true;
    return false;
}

void ContactPage::defineMainContact()
{
    m_main = true;
    m_mainButton->hide();
}

bool ContactPage::validateClick()
{
    bool valid = true;
    for (ZavoTextForm *field : {m_texts.value(QStringLiteral("firstname")),
                                m_texts.value(QStringLiteral("lastname")),
                                m_email,
                                m_service->codeField()})
        valid = !field->validate().has_value() && valid;
    if (!valid)
        return false;
    if (m_index >= 0) {
        setContactValue(m_contacts[m_index]);
        if (m_main)
            customerSheet::makeMainContact(m_contacts, m_index);
    } else {
        setContactValue(m_contact);
        if (m_main)
            customerSheet::makeMainContact(m_contacts, -1);
        m_contact.mainContact = m_main;
        m_contacts.append(m_contact);
    }
    DialogHelper::close(this, QVariant(true));
    return true;
}

void ContactPage::setContactValue(CustomerContact &contact)
{
    bool ok = false;
    const qint64 service = m_serviceId->text().toLongLong(&ok);
    contact.serviceId = ok ? std::optional<qint64>(service) : std::nullopt;
    contact.service = m_service->currentItem();
    contact.firstname = m_texts.value(QStringLiteral("firstname"))->text();
    contact.lastname = m_texts.value(QStringLiteral("lastname"))->text();
    contact.job = m_texts.value(QStringLiteral("job"))->text();
    contact.email = m_email->text();
    contact.internalNotes = m_texts.value(QStringLiteral("internalNotes"))->text();
    // An emptied number is stored empty; one that does not read as a number
    // keeps what was stored.
    if (const auto phone = m_phone->storedNumber())
        contact.phone = *phone;
    if (const auto mobile = m_mobile->storedNumber())
        contact.mobilePhone = *mobile;
    for (auto it = m_flags.cbegin(); it != m_flags.cend(); ++it)
        *contactFlagField(contact, it.key()) = it.value()->value().value_or(false);
}

} // namespace zavo

#include "moc_contact_page.cpp"
