/*
 * Joins a country box and a number field into one input that loads, edits and returns a stored
 * telephone text. setStoredNumber() keeps the original text, and storedNumber() hands it back
 * unchanged until the user edits the number or picks a country. From then on the result is built
 * from the two fields, in international form when it parses. reformat() regroups the field during
 * editing, and updateMark() tells the user when the content does not read as a number.
 */
#include "components/phone/phone_number_input.h"

#include "components/phone/phone_country_box.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/tx.h"

#include <QEvent>
#include <QHBoxLayout>

namespace zavo {

namespace {

bool startsInternational(const QString &text)
{
    return text.startsWith(u'+') || text.startsWith(QLatin1String("00"));
}

// Leaving the number marks it when it does not read as one.
class FocusOutHook : public QObject
{
public:
    FocusOutHook(QObject *parent, std::function<void()> left)
        : QObject(parent)
        , m_left(std::move(left))
    {}

protected:
    // Returning false lets the field handle the event as usual.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_left();
        return false;
    }

private:
    std::function<void()> m_left;
};

} // namespace

PhoneNumberInput::PhoneNumberInput(const QString &label, QWidget *parent)
    : QWidget(parent)
{
    const Scale scale = Scale::of(this);
    m_country = new PhoneCountryBox(this);
    m_country->setObjectName(QStringLiteral("phoneCountry"));
    m_country->setToolTip(label);

    m_number = new ZavoTextForm(label, this);
    m_number->setObjectName(QStringLiteral("phoneNumber"));
    m_number->setMaxLength(PhoneNumberFormat::kMaxLength);
    m_number->setApplyValidators(false);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(scale.sw(6)));
    row->addWidget(m_country, 0, Qt::AlignBottom);
    row->addWidget(m_number, 1);
    setFocusProxy(m_number);

    // The order matters: touch() comes first because updateMark() and storedNumber() depend on it,
    // and the signal last, so that a listener reads the regrouped number and its new country.
    connect(m_number, &ZavoTextForm::textEdited, this, [this] {
        touch();
        reformat();
        updateMark(false);
        emit numberChanged();
    });
    // activated() comes from the user's choice only, so setting the country from code does not
    // count as an edit. Nobody is in the middle of typing here, so an incomplete number is marked
    // at once.
    connect(m_country, &QComboBox::activated, this, [this] {
        touch();
        reformat();
        updateMark(true);
        emit numberChanged();
    });
    m_number->lineEdit()->installEventFilter(new FocusOutHook(this, [this] { updateMark(true); }));
}

void PhoneNumberInput::setLabel(const QString &label)
{
    m_number->setLabel(label);
    m_country->setToolTip(label);
}

void PhoneNumberInput::setCountryIso(const QString &iso)
{
    m_country->setCountryIso(iso);
}

QString PhoneNumberInput::countryIso() const
{
    return m_country->countryIso();
}

void PhoneNumberInput::touch()
{
    m_touched = true;
}

// Loading does not rewrite the data: "0601100300" shows as "6 01 10 03 00" under France, yet
// storedNumber() still returns "0601100300" until an edit turns it into "+33 6 01 10 03 00".
void PhoneNumberInput::setStoredNumber(const QString &text, const QString &defaultRegion)
{
    m_stored = text;
    m_touched = false;
    const QString trimmed = text.trimmed();
    if (const auto number = PhoneNumberFormat::parse(trimmed, defaultRegion)) {
        setCountryIso(number->iso);
        m_number->setText(PhoneNumberFormat::formatNational(number->national, number->iso));
    } else {
        // Shown as it is stored, on the country its code names.
        const auto typed = PhoneNumberFormat::typedInternational(trimmed);
        // The default region is the fallback when the text names no country or one the box does
        // not list.
        if (!typed || !m_country->setCountryIso(typed->iso))
            setCountryIso(defaultRegion);
        m_number->setText(text);
    }
    updateMark(false);
}

QString PhoneNumberInput::storedNumber() const
{
    if (!m_touched)
        return m_stored;
    const QString typed = m_number->text().trimmed();
    // A field the user emptied stores an empty text, not the old number.
    if (typed.isEmpty())
        return QString();
    if (const auto number = PhoneNumberFormat::parse(typed, countryIso()))
        return PhoneNumberFormat::international(*number);
    return PhoneNumberFormat::keptForm(typed, countryIso());
}

void PhoneNumberInput::updateMark(bool left)
{
    const QString text = m_number->text().trimmed();
    // An empty field is no error. With an international prefix the number is judged by its own
    // country, whatever the box shows.
    if (text.isEmpty() || PhoneNumberFormat::parse(text, countryIso())) {
        m_number->setMark(QString());
        return;
    }
    if (!m_touched)
        m_number->setMark(tx("Not read as a phone number: kept as stored",
                             "Numéro non reconnu : gardé tel qu'enregistré"));
    else if (left)
        m_number->setMark(tx("Not a whole number of this country: stored as typed",
                             "Numéro incomplet pour ce pays : enregistré tel que saisi"));
    else
        m_number->setMark(QString()); // being typed
}

void PhoneNumberInput::reformat()
{
    QLineEdit *edit = m_number->lineEdit();
    // A number typed or pasted with its international prefix picks its country.
    const QString typed = edit->text().trimmed();
    if (startsInternational(typed)) {
        // Once the code is known it moves into the box and the field keeps the national digits:
        // "+336" leaves "6" under France. Until then the text stays untouched, because asTyped()
        // would strip the "+".
        if (const auto number = PhoneNumberFormat::typedInternational(typed);
            number && m_country->setCountryIso(number->iso))
            edit->setText(PhoneNumberFormat::asTyped(number->national, number->iso));
        return;
    }
    const QString shown = PhoneNumberFormat::asTyped(edit->text(), countryIso());
    // Setting the same text again would still move the caret to the end.
    if (shown == edit->text())
        return;
    // Keep the caret after the same number of digits.
    int digitsBefore = 0;
    for (int i = 0; i < edit->cursorPosition() && i < edit->text().size(); ++i)
        digitsBefore += edit->text()[i].isDigit() ? 1 : 0;
    edit->setText(shown);
    int caret = 0;
    // Counts digits rather than characters, as blanks may shift: "6 011" with the caret at 5 has
    // four digits before it, and in "6 01 1" the fourth digit ends at 6.
    for (int seen = 0; caret < shown.size() && seen < digitsBefore; ++caret)
        seen += shown[caret].isDigit() ? 1 : 0;
    edit->setCursorPosition(caret);
}

} // namespace zavo

#include "moc_phone_number_input.cpp"
