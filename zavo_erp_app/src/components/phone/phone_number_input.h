#pragma once

// A telephone number field with its country: a drop-down of the countries
// (flag and dialling code, ascending by code) beside the number, which is
// grouped as typed for the chosen country. The field never makes a form
// invalid; it reports its number in the international form it is stored in.
#include "components/phone/phone_number.h"

#include <QWidget>

class QComboBox;

namespace zavo {

class ZavoTextForm;

class PhoneNumberInput : public QWidget
{
    Q_OBJECT
public:
    explicit PhoneNumberInput(const QString &label, QWidget *parent = nullptr);

    // Shows a stored number; one that cannot be read leaves the field empty
    // on the default region's country.
    void setStoredNumber(const QString &text, const QString &defaultRegion = QStringLiteral("FR"));
    // The number as it is stored: "+33 6 01 10 03 00", "" when the field is
    // empty, none while it holds something that is not a number.
    std::optional<QString> storedNumber() const;
    QString countryIso() const;
    void setCountryIso(const QString &iso);
    void setLabel(const QString &label);

    ZavoTextForm *numberField() const { return m_number; }
    QComboBox *countryBox() const { return m_country; }

signals:
    // The user changed the number or its country.
    void numberChanged();

private:
    void reformat();

    QComboBox *m_country = nullptr;
    ZavoTextForm *m_number = nullptr;
};

} // namespace zavo
