#pragma once

// The editor of one contact person of a customer or a supplier, in a dialog.
// "Ok" writes the form into the contact (and appends a new one to the list);
// "Cancel" changes nothing. Nothing is sent: the sheet's save carries the
// contact. A domain gives its contact type, its flags and how its e-mail field
// follows them.
#include "models/common/sub_list_action.h"
#include "models/value_list/value_item.h"
#include "pages/common/contact_list_rules.h"

#include <QList>
#include <QMap>
#include <QWidget>

#include <optional>

class QLineEdit;

namespace zavo {

class PhoneNumberInput;
class ZavoCheckbox;
class ZavoElevatedButton;
class ZavoTextForm;
class ZavoTextFormSelector;

// One check box of the editor: a document mailed to the contact, or a role.
struct PartnerContactFlag
{
    const char *key;
    const char *english;
    const char *french;
    bool mail = true; // a mail flag requires the e-mail; a role does not
};

// What the form shows and gives back, whatever the contact's type.
struct PartnerContactFields
{
    std::optional<qint64> serviceId;
    std::optional<ValueItem> service;
    QString firstname;
    QString lastname;
    QString job;
    QString email;
    QString internalNotes;
    // Loaded: the stored numbers. Given back: the stored number itself where
    // its input was not changed (PhoneNumberInput::storedNumber).
    QString phone;
    QString mobilePhone;
    QMap<QString, bool> flags;
};

// How a domain's editor differs.
struct PartnerContactOptions
{
    QList<PartnerContactFlag> flags; // the mail flags, then the roles
    bool serviceEditable = false;    // the service list offers to add and edit services
    // Toggling a mail flag checks the e-mail at once and submitting the e-mail
    // checks the form; otherwise the e-mail is checked on its own and Enter in it
    // is "Ok".
    bool emailFollowsFlags = false;
    int notesLines = 6; // the height of the notes, in which Enter starts a line
};

// The form and its buttons; the contact's type is left to PartnerContactPage.
class PartnerContactEditor : public QWidget
{
public:
    // Validates the form; when valid, writes the contact and closes the dialog.
    bool validateClick();
    void defineMainContact();

    bool isMain() const { return m_main; }
    ZavoElevatedButton *mainButton() const { return m_mainButton; }
    ZavoElevatedButton *okButton() const { return m_ok; }
    ZavoTextForm *emailField() const { return m_email; }
    ZavoTextForm *field(const QString &key) const { return m_texts.value(key); }
    ZavoCheckbox *flag(const QString &key) const { return m_flags.value(key); }
    PhoneNumberInput *phoneInput() const { return m_phone; }
    PhoneNumberInput *mobileInput() const { return m_mobile; }

protected:
    explicit PartnerContactEditor(PartnerContactOptions options, QWidget *parent = nullptr);

    // Builds the form over the loaded values; `main` says whether the contact
    // is (or will be) the main one.
    void buildForm(const PartnerContactFields &loaded, bool main);
    PartnerContactFields formFields() const;
    // Writes the valid form into the list.
    virtual void commit() = 0;

private:
    ZavoTextForm *addText(const QString &key, const QString &label, int max, bool required);
    void buildServiceField(const std::optional<qint64> &serviceId);
    void buildTextFields(const PartnerContactFields &loaded);
    QLayout *buildFlags(const PartnerContactFields &loaded);
    QLayout *buildButtons();
    bool anyMailFlag() const;
    // The field holds the address as it was stored: read or not, it is kept.
    bool keepsStoredEmail() const;

    PartnerContactOptions m_options;
    bool m_main = false;
    QLineEdit *m_serviceId = nullptr;
    std::optional<ValueItem> m_storedService;
    ZavoTextFormSelector *m_service = nullptr;
    QMap<QString, ZavoTextForm *> m_texts;
    ZavoTextForm *m_email = nullptr;
    QString m_storedEmail;
    PhoneNumberInput *m_phone = nullptr;
    PhoneNumberInput *m_mobile = nullptr;
    QMap<QString, ZavoCheckbox *> m_flags;
    ZavoElevatedButton *m_mainButton = nullptr;
    ZavoElevatedButton *m_ok = nullptr;
};

// The editor over a domain's contacts: `Contact` has the fields of
// PartnerContactFields, `mainContact` and an `action` mark.
template<class Contact>
class PartnerContactPage : public PartnerContactEditor
{
public:
    struct Flag
    {
        PartnerContactFlag flag;
        bool Contact::*field;
    };

    bool isUpdate() const { return m_index >= 0; }
    const Contact &contact() const { return m_contact; }

protected:
    // `index` names the contact of `contacts` to edit; -1 creates one. With
    // `markOnOpen` an edited contact is marked changed as soon as it is opened,
    // else when "Ok" writes it.
    PartnerContactPage(QList<Contact> &contacts,
                       qsizetype index,
                       const QList<Flag> &flags,
                       PartnerContactOptions options,
                       bool markOnOpen,
                       QWidget *parent)
        : PartnerContactEditor(withFlags(std::move(options), flags), parent)
        , m_contacts(contacts)
        , m_index(index)
        , m_flagFields(flags)
        , m_markOnOpen(markOnOpen)
    {
        if (index < 0) {
            m_contact = Contact::create();
            m_contact.action = subList::kCreate;
        } else {
            if (markOnOpen)
                subList::markChanged(m_contacts[index]);
            m_contact = m_contacts[index];
        }
        // The first contact the user sees is the main one.
        if (contactRules::shownCount(m_contacts) == 0 && index < 0)
            m_contact.mainContact = true;
        buildForm(fieldsOf(m_contact), m_contact.mainContact);
    }

private:
    static PartnerContactOptions withFlags(PartnerContactOptions options, const QList<Flag> &flags)
    {
        for (const Flag &flag : flags)
            options.flags << flag.flag;
        return options;
    }

    PartnerContactFields fieldsOf(const Contact &contact) const
    {
        PartnerContactFields fields{contact.serviceId,
                                    contact.service,
                                    contact.firstname,
                                    contact.lastname,
                                    contact.job,
                                    contact.email,
                                    contact.internalNotes,
                                    contact.phone,
                                    contact.mobilePhone,
                                    {}};
        for (const Flag &flag : m_flagFields)
            fields.flags.insert(QString::fromLatin1(flag.flag.key), contact.*flag.field);
        return fields;
    }

    void store(Contact &contact) const
    {
        const PartnerContactFields fields = formFields();
        contact.serviceId = fields.serviceId;
        contact.service = fields.service;
        contact.firstname = fields.firstname;
        contact.lastname = fields.lastname;
        contact.job = fields.job;
        contact.email = fields.email;
        contact.internalNotes = fields.internalNotes;
        contact.phone = fields.phone;
        contact.mobilePhone = fields.mobilePhone;
        for (const Flag &flag : m_flagFields)
            contact.*flag.field = fields.flags.value(QString::fromLatin1(flag.flag.key));
    }

    void commit() override
    {
        if (m_index >= 0) {
            Contact &edited = m_contacts[m_index];
            store(edited);
            if (!m_markOnOpen)
                subList::markChanged(edited);
            if (isMain())
                contactRules::makeMain(m_contacts, m_index);
        } else {
            store(m_contact);
            if (isMain())
                contactRules::makeMain(m_contacts, -1);
            m_contact.mainContact = isMain();
            m_contacts.append(m_contact);
        }
    }

    QList<Contact> &m_contacts;
    qsizetype m_index;
    QList<Flag> m_flagFields;
    bool m_markOnOpen;
    Contact m_contact;
};

} // namespace zavo
