#pragma once

// The editor of one contact person of a supplier, in a dialog. "Ok" writes
// the form into the contact (and appends a new one to the list); "Cancel"
// or closing changes nothing. Nothing is sent: the sheet's save carries it.
#include "models/supplier/supplier_contact.h"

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

class SupplierContactPage : public QWidget
{
    Q_OBJECT
public:
    // `index` names the contact of `contacts` to edit; -1 creates one.
    SupplierContactPage(QList<SupplierContact> &contacts,
                        qsizetype index,
                        QWidget *parent = nullptr);

    // Validates the form; when valid, writes the contact and closes the dialog.
    bool validateClick();
    void defineMainContact();

    bool isMain() const { return m_main; }
    bool isUpdate() const { return m_index >= 0; }
    const SupplierContact &contact() const { return m_contact; }
    ZavoElevatedButton *mainButton() const { return m_mainButton; }
    ZavoElevatedButton *okButton() const { return m_ok; }
    ZavoTextForm *field(const QString &key) const { return m_texts.value(key); }
    ZavoCheckbox *flag(const QString &key) const { return m_flags.value(key); }
    PhoneNumberInput *phoneInput() const { return m_phone; }
    PhoneNumberInput *mobileInput() const { return m_mobile; }

private:
    void setContactValue(SupplierContact &contact);
    bool anyMailFlag() const;

    QList<SupplierContact> &m_contacts;
    qsizetype m_index;
    SupplierContact m_contact;
    bool m_main = false;
    QLineEdit *m_serviceId = nullptr;
    ZavoTextFormSelector *m_service = nullptr;
    QMap<QString, ZavoTextForm *> m_texts;
    PhoneNumberInput *m_phone = nullptr;
    PhoneNumberInput *m_mobile = nullptr;
    QMap<QString, ZavoCheckbox *> m_flags;
    ZavoElevatedButton *m_mainButton = nullptr;
    ZavoElevatedButton *m_ok = nullptr;
};

} // namespace zavo
