#include "components/phone/phone_number_input.h"

#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"

#include <QComboBox>
#include <QHBoxLayout>

namespace zavo {

namespace {

// The flag of a country as its two regional-indicator letters.
QString flagOf(const QString &iso)
{
    QString flag;
    for (const QChar letter : iso.toUpper())
        flag += QString::fromUcs4(std::u32string(1, char32_t(0x1F1E6 + (letter.unicode() - u'A')))
                                      .c_str(),
                                  1);
    return flag;
}

} // namespace

PhoneNumberInput::PhoneNumberInput(const QString &label, QWidget *parent)
    : QWidget(parent)
{
    const Scale scale = Scale::of(this);
    m_country = new QComboBox(this);
    m_country->setObjectName(QStringLiteral("phoneCountry"));
    for (const PhoneCountry &country : PhoneNumberFormat::countries())
        m_country->addItem(QStringLiteral("%1 +%2").arg(flagOf(country.iso), country.dialCode),
                           country.iso);
    m_country->setToolTip(label);
    m_country->setMinimumWidth(int(scale.sw(90)));
    setCountryIso(QStringLiteral("FR"));

    m_number = new ZavoTextForm(label, this);
    m_number->setObjectName(QStringLiteral("phoneNumber"));
    m_number->setMaxLength(PhoneNumberFormat::kMaxLength);
    m_number->setApplyValidators(false);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(scale.sw(6)));
    row->addWidget(m_country);
    row->addWidget(m_number, 1);
    setFocusProxy(m_number);

    connect(m_number, &ZavoTextForm::textEdited, this, [this] {
        reformat();
        emit numberChanged();
    });
    connect(m_country, &QComboBox::activated, this, [this] {
        reformat();
        emit numberChanged();
    });
}

void PhoneNumberInput::setLabel(const QString &label)
{
    m_number->setLabel(label);
    m_country->setToolTip(label);
}

void PhoneNumberInput::setCountryIso(const QString &iso)
{
    const int index = m_country->findData(iso.toUpper());
    if (index >= 0)
        m_country->setCurrentIndex(index);
}

QString PhoneNumberInput::countryIso() const
{
    return m_country->currentData().toString();
}

void PhoneNumberInput::setStoredNumber(const QString &text, const QString &defaultRegion)
{
    const auto number = PhoneNumberFormat::parse(text, defaultRegion);
    if (!number) {
        setCountryIso(defaultRegion);
        m_number->setText(QString());
        return;
    }
    setCountryIso(number->iso);
    m_number->setText(PhoneNumberFormat::formatNational(number->national, number->iso));
}

std::optional<QString> PhoneNumberInput::storedNumber() const
{
    const QString typed = m_number->text().trimmed();
    if (typed.isEmpty())
        return QString();
    const auto number = PhoneNumberFormat::parse(typed, countryIso());
    if (!number)
        return std::nullopt;
    return PhoneNumberFormat::international(*number);
}

void PhoneNumberInput::reformat()
{
    QLineEdit *edit = m_number->lineEdit();
    // A number typed or pasted with its international prefix picks its country.
    const QString typed = edit->text().trimmed();
    if (typed.startsWith(u'+') || typed.startsWith(QLatin1String("00"))) {
        if (const auto number = PhoneNumberFormat::parse(typed, countryIso())) {
            setCountryIso(number->iso);
            edit->setText(PhoneNumberFormat::formatNational(number->national, number->iso));
        }
        return;
    }
    const QString shown = PhoneNumberFormat::asTyped(edit->text(), countryIso());
    if (shown == edit->text())
        return;
    // Keep the caret after the same number of digits.
    int digitsBefore = 0;
    for (int i = 0; i < edit->cursorPosition() && i < edit->text().size(); ++i)
        digitsBefore += edit->text()[i].isDigit() ? 1 : 0;
    edit->setText(shown);
    int caret = 0;
    for (int seen = 0; caret < shown.size() && seen < digitsBefore; ++caret)
        seen += shown[caret].isDigit() ? 1 : 0;
    edit->setCursorPosition(caret);
}

} // namespace zavo

#include "moc_phone_number_input.cpp"
