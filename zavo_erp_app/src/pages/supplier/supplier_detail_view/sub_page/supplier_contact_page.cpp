#include "pages/supplier/supplier_detail_view/sub_page/supplier_contact_page.h"

#include "components/phone/phone_number_input.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "models/common/sub_list_action.h"
#include "pages/common/contact_list_rules.h"
#include "theme/components/zavo_elevated_button.h"
#include "validators/zavo_validators.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zavo {

namespace {

struct SupplierMailFlag
{
    const char *key;
    const char *english;
    const char *french;
    bool SupplierContact::*field;
};

const SupplierMailFlag kSupplierContactMailFlags[] = {
    {"emailQuote", "Quote", "Devis", &SupplierContact::emailQuote},
    {"emailPurchaseOrder", "Purchase order", "Bon de commande", &SupplierContact::emailPurchaseOrder},
    {"emailDeliveryNote", "Delivery note", "Bon de livraison", &SupplierContact::emailDeliveryNote},
    {"emailInvoice", "Invoice", "Facture", &SupplierContact::emailInvoice},
    {"emailInvoiceStatement",
     "Invoice statements",
     "Relevés de facture",
     &SupplierContact::emailInvoiceStatement},
    {"emailAccountingStatement",
     "Account statements",
     "Relevés de compte",
     &SupplierContact::emailAccountingStatement},
};

} // namespace

SupplierContactPage::SupplierContactPage(QList<SupplierContact> &contacts,
                                         qsizetype index,
                                         QWidget *parent)
    : QWidget(parent)
    , m_contacts(contacts)
    , m_index(index)
{
    setObjectName(QStringLiteral("SupplierContactPage"));
    const Scale scale = Scale::of(this);
    if (index < 0) {
        m_contact = SupplierContact::create();
        m_contact.action = subList::kCreate;
    } else {
        m_contact = m_contacts[index];
    }
    // The first contact of a supplier is its main one.
    if (contactRules::shownCount(m_contacts) == 0)
        m_contact.mainContact = true;
    m_main = m_contact.mainContact;

    m_serviceId = new QLineEdit(this);
    m_serviceId->hide();
    m_serviceId->setText(m_contact.serviceId ? QString::number(*m_contact.serviceId) : QString());
    ZavoTextFormSelectorOptions serviceOptions;
    serviceOptions.label = QStringLiteral("Service");
    serviceOptions.listType = ETypeList::service;
    serviceOptions.idController = m_serviceId;
    serviceOptions.applyValidators = true;
    m_service = new ZavoTextFormSelector(serviceOptions, this);
    m_service->setObjectName(QStringLiteral("serviceId"));
    connect(m_serviceId, &QLineEdit::textChanged, m_service, [this] {
        m_service->idControllerChanged();
    });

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
    auto *email = text(QStringLiteral("email"), QStringLiteral("Email"), 100, false);
    email->setApplyValidators(true);
    email->setValidator([this](const std::optional<QString> &value) -> std::optional<QString> {
        if (!anyMailFlag())
            return std::nullopt;
        return ZavoValidators::isEmailValidator(value).has_value() ? std::optional(QString())
                                                                   : std::nullopt;
    });
    auto *notes = text(QStringLiteral("internalNotes"), tx("Notes", "Remarque(s)"), 1000, false);
    firstname->setText(m_contact.firstname);
    lastname->setText(m_contact.lastname);
    job->setText(m_contact.job);
    email->setText(m_contact.email);
    notes->setText(m_contact.internalNotes);
    for (ZavoTextForm *field : {firstname, lastname, email})
        field->setSubmitOnFocusChange(true);
    // Leaving a checked field checks it; submitting a name checks the form.
    for (ZavoTextForm *field : {firstname, lastname})
        connect(field, &ZavoTextForm::submitted, this, [this] {
            for (const char *key : {"firstname", "lastname", "email"})
                m_texts.value(QString::fromLatin1(key))->validate();
        });
    connect(email, &ZavoTextForm::submitted, email, [email] { email->validate(); });
    connect(email, &ZavoTextForm::enterPressed, this, [this] { validateClick(); });

    m_phone = new PhoneNumberInput(tx("Phone", "Téléphone"), this);
    m_phone->setObjectName(QStringLiteral("phone"));
    m_phone->setStoredNumber(m_contact.phone);
    m_mobile = new PhoneNumberInput(tx("Mobile phone", "Mobile"), this);
    m_mobile->setObjectName(QStringLiteral("mobilePhone"));
    m_mobile->setStoredNumber(m_contact.mobilePhone);

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Contact")));
    for (QWidget *field :
         QList<QWidget *>{m_service, firstname, lastname, job, m_phone, m_mobile, email})
        left->addWidget(field);
    left->addStretch(1);

    auto *right = new QVBoxLayout;
    right->addWidget(notes);
    right->addWidget(new QLabel(tx("Mails recipients :", "Destinataire des mails :")));
    auto *mails = new QGridLayout;
    for (int i = 0; i < int(std::size(kSupplierContactMailFlags)); ++i) {
        const SupplierMailFlag &flag = kSupplierContactMailFlags[i];
        const QString key = QString::fromLatin1(flag.key);
        auto *box = new ZavoCheckbox(tx(flag.english, flag.french), m_contact.*flag.field, this);
        box->setObjectName(key);
        m_flags.insert(key, box);
        mails->addWidget(box, i % 3, i / 3);
        connect(box, &ZavoCheckbox::toggled, this, [email] {
            if (email->hasError())
                email->validate();
        });
    }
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

bool SupplierContactPage::anyMailFlag() const
{
    for (const ZavoCheckbox *box : m_flags)
        if (box->value().value_or(false))
            return true;
    return false;
}

void SupplierContactPage::defineMainContact()
{
    m_main = true;
    m_mainButton->hide();
}

bool SupplierContactPage::validateClick()
{
    bool valid = true;
    for (ZavoTextForm *field : {m_texts.value(QStringLiteral("firstname")),
                                m_texts.value(QStringLiteral("lastname")),
                                m_texts.value(QStringLiteral("email")),
                                m_service->codeField()})
        valid = !field->validate().has_value() && valid;
    if (!valid)
        return false;
    if (m_index >= 0) {
        SupplierContact &edited = m_contacts[m_index];
        setContactValue(edited);
        subList::markChanged(edited);
        if (m_main)
            contactRules::makeMain(m_contacts, m_index);
    } else {
        setContactValue(m_contact);
        if (m_main)
            contactRules::makeMain(m_contacts, -1);
        m_contact.mainContact = m_main;
        m_contacts.append(m_contact);
    }
    DialogHelper::close(this, QVariant(true));
    return true;
}

void SupplierContactPage::setContactValue(SupplierContact &contact)
{
    bool ok = false;
    const qint64 service = m_serviceId->text().toLongLong(&ok);
    contact.serviceId = ok ? std::optional<qint64>(service) : std::nullopt;
    contact.service = m_service->currentItem();
    contact.firstname = m_texts.value(QStringLiteral("firstname"))->text();
    contact.lastname = m_texts.value(QStringLiteral("lastname"))->text();
    contact.job = m_texts.value(QStringLiteral("job"))->text();
    contact.email = m_texts.value(QStringLiteral("email"))->text();
    contact.internalNotes = m_texts.value(QStringLiteral("internalNotes"))->text();
    // An emptied number is stored empty; one that does not read as a number
    // keeps what was stored.
    if (const auto phone = m_phone->storedNumber())
        contact.phone = *phone;
    if (const auto mobile = m_mobile->storedNumber())
        contact.mobilePhone = *mobile;
    for (const SupplierMailFlag &flag : kSupplierContactMailFlags)
        contact.*flag.field = m_flags.value(QString::fromLatin1(flag.key))->value().value_or(false);
    if (m_main)
        contact.mainContact = true;
}

} // namespace zavo

#include "moc_supplier_contact_page.cpp"
