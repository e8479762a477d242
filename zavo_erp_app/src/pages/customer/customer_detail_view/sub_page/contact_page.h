#pragma once

// The editor of one contact person of a customer, in a dialog. It edits the
// contact in place on "Ok" (and appends a new one to the list); "Cancel"
// changes nothing. Nothing is sent: the sheet's save carries the contact.
#include "models/customer/customer_contact.h"

#include <QList>
#include <QMap>
#include <QWidget>

class QLineEdit;

namespace zavo {

class PhoneNumberInput;
class ZavoCheckbox;
class ZavoElevatedButton;
class ZavoTextForm;
class ZavoTextFormSelector;

class ContactPage : public QWidget
{
    Q_OBJECT
public:
    // `index` names the contact of `contacts` to edit; -1 creates one.
    ContactPage(QList<CustomerContact> &contacts, qsizetype index, QWidget *parent = nullptr);

    // Validates the form; when valid, writes the contact and closes the dialog.
    bool validateClick();
    void defineMainContact();

    bool isMain() const { return m_main; }
    ZavoElevatedButton *mainButton() const { return m_mainButton; }
    ZavoElevatedButton *okButton() const { return m_ok; }
    ZavoTextForm *emailField() const { return m_email; }
    ZavoCheckbox *flag(const QString &key) const { return m_flags.value(key); }

private:
    void setContactValue(CustomerContact &contact);
    bool anyMailFlag() const;

    QList<CustomerContact> &m_contacts;
    qsizetype m_index;
    CustomerContact m_contact;
    bool m_main = false;
    QLineEdit *m_serviceId = nullptr;
    ZavoTextFormSelector *m_service = nullptr;
    QMap<QString, ZavoTextForm *> m_texts;
    ZavoTextForm *m_email = nullptr;
    PhoneNumberInput *m_phone = nullptr;
    PhoneNumberInput *m_mobile = nullptr;
    QMap<QString, ZavoCheckbox *> m_flags;
    ZavoElevatedButton *m_mainButton = nullptr;
    ZavoElevatedButton *m_ok = nullptr;
};

} // namespace zavo
