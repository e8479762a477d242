/*
 * Builds the form of one contact, checks it and gives its values back; the widgets themselves hold
 * what is typed until then. A derived class calls buildForm() once with the loaded values, which
 * makes the service, the texts, the flags and the buttons in that order. "Ok" runs
 * validateClick(), which calls the derived commit(), and that reads the form through formFields().
 * Texts and flags are found again by their keys in m_texts and m_flags, so a key must be the same
 * wherever it is written.
 */
#include "pages/partner/partner_contact_editor.h"

#include "components/phone/phone_number_input.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "l10n/tx.h"
#include "theme/components/zavo_elevated_button.h"
#include "validators/zavo_validators.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zavo {

// Only stores the options. The widget pointers stay null until the derived constructor calls
// buildForm(), because the loaded values come from its typed contact.
PartnerContactEditor::PartnerContactEditor(PartnerContactOptions options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{}

// The key becomes both the object name and the entry in m_texts. A required field gets a validator
// without a message, and error texts are off, so a refusal shows no words. An optional field has
// its validators switched off.
ZavoTextForm *PartnerContactEditor::addText(const QString &key, const QString &label, int max, bool required)
{
    auto *field = new ZavoTextForm(label, this);
    field->setObjectName(key);
    field->setMaxLength(max);
    field->setShowErrorText(false);
    field->setApplyValidators(required);
    if (required)
        field->setValidator(&ZavoValidators::isNullOrEmptyValidatorNoMessage);
    m_texts.insert(key, field);
    return field;
}

// The chosen id lives as text in a hidden line edit shared with the selector, and formFields()
// parses it back: 42 is held as "42", and no service as an empty text.
void PartnerContactEditor::buildServiceField(const std::optional<qint64> &serviceId)
{
    m_serviceId = new QLineEdit(this);
    m_serviceId->hide();
    m_serviceId->setText(serviceId ? QString::number(*serviceId) : QString());
    ZavoTextFormSelectorOptions serviceOptions;
    serviceOptions.label = QStringLiteral("Service");
    serviceOptions.listType = ETypeList::service;
    serviceOptions.idController = m_serviceId;
    serviceOptions.canAdd = m_options.serviceEditable;
    serviceOptions.canEdit = m_options.serviceEditable;
    m_service = new ZavoTextFormSelector(serviceOptions, this);
    m_service->setObjectName(QStringLiteral("serviceId"));
    // Connected after the loaded id was set above, so only later changes of the id reach the
    // selector this way.
    if (!m_options.serviceEditable)
        connect(m_serviceId, &QLineEdit::textChanged, m_service, [this] {
            m_service->idControllerChanged();
        });
}

void PartnerContactEditor::buildTextFields(const PartnerContactFields &loaded)
{
    auto *firstname = addText(QStringLiteral("firstname"), tx("Firstname", "Prénom"), 50, true);
    auto *lastname = addText(QStringLiteral("lastname"), tx("Lastname", "Nom"), 50, true);
    auto *job = addText(QStringLiteral("job"), tx("Position", "Poste"), 50, false);
    m_email = addText(QStringLiteral("email"), QStringLiteral("Email"), 100, false);
    // addText() switched validators off for an optional field; the e-mail needs them on, since its
    // own validator decides when the address matters.
    m_email->setApplyValidators(true);
    // The address is checked only when a mail flag is ticked and the text differs from the stored
    // one. The validator's message is replaced by an empty string, which still counts as an error
    // but carries no text.
    m_email->setValidator([this](const std::optional<QString> &value) -> std::optional<QString> {
        if (!anyMailFlag() || keepsStoredEmail())
            return std::nullopt;
        return ZavoValidators::isEmailValidator(value).has_value() ? std::optional(QString())
                                                                   : std::nullopt;
    });
    auto *notes = addText(QStringLiteral("internalNotes"), tx("Notes", "Remarque(s)"), 1000, false);
    notes->setMaxLines(m_options.notesLines);
    firstname->setText(loaded.firstname);
    lastname->setText(loaded.lastname);
    job->setText(loaded.job);
    m_email->setText(loaded.email);
    // Must be set before markEmail() runs, as keepsStoredEmail() compares the field with it.
    m_storedEmail = loaded.email;
    // An address stored in a form the field does not take is kept as it is,
    // marked, until it is typed over.
    const auto markEmail = [this] {
        m_email->setMark(keepsStoredEmail() && ZavoValidators::isEmailValidator(m_email->text())
                             ? tx("Not read as a mail address: kept as stored",
                                  "Adresse non reconnue : gardée telle qu'enregistrée")
                             : QString());
    };
    markEmail();
    connect(m_email, &ZavoTextForm::textEdited, this, markEmail);
    notes->setText(loaded.internalNotes);

    // Looks the fields up by key at the time of the call and checks all three, so leaving one name
    // can also mark the other name or the e-mail.
    const auto checkForm = [this] {
        for (const char *key : {"firstname", "lastname", "email"})
            m_texts.value(QString::fromLatin1(key))->validate();
    };
    for (ZavoTextForm *field : {firstname, lastname, m_email})
        field->setSubmitOnFocusChange(true);
    // Submitting a name checks the form; the e-mail checks it too, or only itself.
    for (ZavoTextForm *field : {firstname, lastname})
        connect(field, &ZavoTextForm::submitted, this, checkForm);
    if (m_options.emailFollowsFlags) {
        connect(m_email, &ZavoTextForm::submitted, this, checkForm);
    } else {
        // The field is both the captured pointer and the connection's context, so this check
        // touches the e-mail alone and ends with it.
        ZavoTextForm *email = m_email;
        connect(email, &ZavoTextForm::submitted, email, [email] { email->validate(); });
        connect(email, &ZavoTextForm::enterPressed, this, [this] { validateClick(); });
    }

    m_phone = new PhoneNumberInput(tx("Phone", "Téléphone"), this);
    m_phone->setObjectName(QStringLiteral("phone"));
    m_phone->setStoredNumber(loaded.phone);
    m_mobile = new PhoneNumberInput(tx("Mobile phone", "Mobile"), this);
    m_mobile->setObjectName(QStringLiteral("mobilePhone"));
    m_mobile->setStoredNumber(loaded.mobilePhone);
}

// Needs buildTextFields() to have run, for the notes come from m_texts. Roles go in one row and
// mail flags in a grid below; only mail flags are tied to the e-mail check, as roles do not count
// in anyMailFlag().
QLayout *PartnerContactEditor::buildFlags(const PartnerContactFields &loaded)
{
    auto *right = new QVBoxLayout;
    right->addWidget(m_texts.value(QStringLiteral("internalNotes")));
    auto *roles = new QHBoxLayout;
    auto *mails = new QGridLayout;
    int mailCount = 0;
    for (const PartnerContactFlag &flag : m_options.flags) {
        const QString key = QString::fromLatin1(flag.key);
        auto *box = new ZavoCheckbox(tx(flag.english, flag.french), loaded.flags.value(key), this);
        box->setObjectName(key);
        m_flags.insert(key, box);
        if (!flag.mail) {
            roles->addWidget(box);
            continue;
        }
        // Three in the first column, the others in the second.
        const int i = mailCount++;
        // With five mail flags, i = 0, 1, 2 fill rows 0 to 2 of column 0, and i = 3, 4 fill rows 0
        // and 1 of column 1.
        mails->addWidget(box, i < 3 ? i : i - 3, i < 3 ? 0 : 1);
        // An e-mail already in error is checked again on any toggle, so that unticking the last
        // mail flag clears it. Without an error, only emailFollowsFlags with a ticked mail flag
        // starts a check here; otherwise it waits for the field's submit or "Ok".
        connect(box, &ZavoCheckbox::toggled, this, [this] {
            if (m_email->hasError() || (m_options.emailFollowsFlags && anyMailFlag()))
                m_email->validate();
        });
    }
    // A layout that was never added has no owner, so an empty one is deleted here.
    if (roles->isEmpty())
        delete roles;
    else
        right->addLayout(roles);
    // Created without a parent: the editor takes the label over when buildForm() puts these
    // columns into its own layout.
    right->addWidget(new QLabel(tx("Mails recipients :", "Destinataire des mails :")));
    right->addLayout(mails);
    right->addStretch(1);
    return right;
}

QLayout *PartnerContactEditor::buildButtons()
{
    m_mainButton = new ZavoElevatedButton(tx("Set as primary contact",
                                             "Définir comme contact principal"),
                                          this);
    m_mainButton->setObjectName(QStringLiteral("contactMakeMain"));
    m_mainButton->setBackgroundColor(QColor(0xFF3BA90F));
    // Reads m_main, which buildForm() sets before it calls this; a contact that is already the
    // main one gets no button.
    m_mainButton->setVisible(!m_main);
    connect(m_mainButton, &ZavoElevatedButton::clicked, this, [this] { defineMainContact(); });
    auto *cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"), this);
    cancel->setObjectName(QStringLiteral("contactCancel"));
    connect(cancel, &ZavoElevatedButton::clicked, this, [this] { DialogHelper::close(this); });
    m_ok = new ZavoElevatedButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("contactOk"));
    connect(m_ok, &ZavoElevatedButton::clicked, this, [this] { validateClick(); });
    TypedDataGuard::markSaves(m_ok); // "Ok" writes the contact
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_mainButton);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(m_ok);
    return buttons;
}

// Call it once, as it installs the editor's layout. The order matters: m_main is read by
// buildButtons(), and the fields made by buildTextFields() are placed here and in buildFlags().
void PartnerContactEditor::buildForm(const PartnerContactFields &loaded, bool main)
{
    const Scale scale = Scale::of(this);
    m_main = main;
    // Kept because formFields() gives this record back when the selector still holds an id that
    // its list lacks.
    m_storedService = loaded.service;
    buildServiceField(loaded.serviceId);
    buildTextFields(loaded);

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Contact")));
    for (QWidget *field : QList<QWidget *>{m_service,
                                           m_texts.value(QStringLiteral("firstname")),
                                           m_texts.value(QStringLiteral("lastname")),
                                           m_texts.value(QStringLiteral("job")),
                                           m_phone,
                                           m_mobile,
                                           m_email})
        left->addWidget(field);
    left->addStretch(1);

    auto *columns = new QHBoxLayout;
    columns->setSpacing(int(scale.sw(24)));
    columns->addLayout(left, 1);
    columns->addLayout(buildFlags(loaded), 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buildButtons());
    setMinimumWidth(int(scale.sw(900)));
}

// Compares texts and does not track edits, so typing the stored address back makes it kept again.
// An empty stored address does not count: an empty field goes to the e-mail check once a mail flag
// is ticked.
bool PartnerContactEditor::keepsStoredEmail() const
{
    return !m_storedEmail.isEmpty() && m_email->text() == m_storedEmail;
}

// Expects a box in m_flags for each mail flag, so it must not reach one before buildFlags() has
// made them. A box without a value counts as unticked.
bool PartnerContactEditor::anyMailFlag() const
{
    for (const PartnerContactFlag &flag : m_options.flags)
        if (flag.mail && m_flags.value(QString::fromLatin1(flag.key))->value().value_or(false))
            return true;
    return false;
}

// Changes only the editor's own state. The list learns of it in commit(), through isMain(), so
// "Cancel" leaves the former main contact in place.
void PartnerContactEditor::defineMainContact()
{
    m_main = true;
    m_mainButton->hide();
}

bool PartnerContactEditor::validateClick()
{
    bool valid = true;
    // validate() stands left of && so that it runs for each field even after one has failed. With
    // both names empty, both get marked; the other way round, the check would stop at the first.
    for (ZavoTextForm *field : {m_texts.value(QStringLiteral("firstname")),
                                m_texts.value(QStringLiteral("lastname")),
                                m_email,
                                m_service->codeField()})
        valid = !field->validate().has_value() && valid;
    if (!valid)
        return false;
    // commit() reads the widgets, so it comes before the dialog closes. The `true` passed on
    // closing sets this end apart from "Cancel", which passes no value.
    commit();
    DialogHelper::close(this, QVariant(true));
    return true;
}

// Collects the form without checking it; validateClick() has done that before commit() asks for
// it. Texts are returned as typed, not trimmed.
PartnerContactFields PartnerContactEditor::formFields() const
{
    PartnerContactFields fields;
    bool ok = false;
    const qint64 service = m_serviceId->text().toLongLong(&ok);
    // An empty text does not parse as a number, so a cleared service comes back as no id and not
    // as 0.
    fields.serviceId = ok ? std::optional<qint64>(service) : std::nullopt;
    // A service the list no longer holds keeps its stored record too.
    fields.service = m_service->keptId() ? m_storedService : m_service->currentItem();
    fields.firstname = m_texts.value(QStringLiteral("firstname"))->text();
    fields.lastname = m_texts.value(QStringLiteral("lastname"))->text();
    fields.job = m_texts.value(QStringLiteral("job"))->text();
    fields.email = m_email->text();
    fields.internalNotes = m_texts.value(QStringLiteral("internalNotes"))->text();
    // An emptied number is stored empty, an untouched one as it was stored.
    fields.phone = m_phone->storedNumber();
    fields.mobilePhone = m_mobile->storedNumber();
    // Roles and mail flags alike get an entry under their key, so the page's store() finds each of
    // its flags; a box without a value is stored as false.
    for (auto it = m_flags.cbegin(); it != m_flags.cend(); ++it)
        fields.flags.insert(it.key(), it.value()->value().value_or(false));
    return fields;
}

} // namespace zavo
