#pragma once

// A telephone number field with its country: a drop-down of the countries
// (painted flag and dialling code, ascending by code) beside the number,
// which is grouped as typed for the chosen country. The field never makes a
// form invalid and never loses a number: one it cannot read (a stored one,
// or one typed incomplete) is shown as it is, marked, and kept.
#include "components/phone/phone_number.h"

#include <QWidget>

namespace zavo {

class PhoneCountryBox;
class ZavoTextForm;

class PhoneNumberInput : public QWidget
{
    Q_OBJECT
public:
    explicit PhoneNumberInput(const QString &label, QWidget *parent = nullptr);

    // Shows a stored number in its country, grouped; one that cannot be read
    // is shown as stored, marked, on the country its prefix names (else the
    // default region's).
    void setStoredNumber(const QString &text, const QString &defaultRegion = QStringLiteral("FR"));
    // The number to store: what was stored, to the character, while the user
    // has changed neither the number nor its country; "" for an emptied
    // field; the international form ("+33 6 01 10 03 00") of a number that
    // reads as one; else the digits typed behind the country's code, or the
    // text itself when it holds more than digits.
    QString storedNumber() const;
    // Whether the user changed the number or its country.
    bool isTouched() const { return m_touched; }
    QString countryIso() const;
    void setCountryIso(const QString &iso);
    void setLabel(const QString &label);

    ZavoTextForm *numberField() const { return m_number; }
    PhoneCountryBox *countryBox() const { return m_country; }

signals:
    // The user changed the number or its country.
    void numberChanged();

private:
    void reformat();
    void touch();
    // Marks a number that does not read as one (once typed, as it is left).
    void updateMark(bool typed);

    PhoneCountryBox *m_country = nullptr;
    ZavoTextForm *m_number = nullptr;
    QString m_stored;
    bool m_touched = false;
};

} // namespace zavo
