#pragma once

// The country of a telephone number: a drop-down of every country, ascending
// by dialling code, each with its painted flag (no emoji font needed), its
// code and its name. Closed, it shows the flag and the code; typing a name's
// first letters picks the country, as in any drop-down.
#include <QComboBox>

namespace zavo {

class PhoneCountryBox : public QComboBox
{
    Q_OBJECT
public:
    explicit PhoneCountryBox(QWidget *parent = nullptr);

    QString countryIso() const;
    // False, and nothing changes, for a country the list does not hold.
    bool setCountryIso(const QString &iso);
    // "+39" for the country shown.
    QString shownCode() const;

    // Room for the flag, the longest code and the arrow, whatever the names.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fill();
};

} // namespace zavo
