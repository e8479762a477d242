// Telephone numbers of every country: the table of dialling codes and
// lengths, and the number input that never loses a number, whether stored
// in a form it cannot read or typed incomplete.
#include "components/phone/phone_countries.h"
#include "components/phone/phone_country_box.h"
#include "components/phone/phone_number.h"
#include "components/phone/phone_number_input.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"

#include <QApplication>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace zavo {
namespace {

// What the table must hold for the numbers to be read back as written: one
// country per code, dialling codes that never begin one another (a prefix
// is read digit by digit), room for the digits inside the fifteen of an
// international number, one main country for each shared code.
TEST(PhoneCountryTable, EveryCodeIsReadOneWay)
{
    QSet<QString> isos;
    QMap<QString, int> mainsByCode;
    QSet<QString> codes;
    int previous = 0;
    for (const PhoneCountryRow &row : phoneCountryRows()) {
        const QString iso = QString::fromLatin1(row.iso);
        SCOPED_TRACE(row.iso);
        EXPECT_EQ(iso.size(), 2);
        EXPECT_EQ(iso, iso.toUpper());
        EXPECT_FALSE(isos.contains(iso)) << "twice";
        isos << iso;
        const QString code = QString::fromLatin1(row.dialCode);
        EXPECT_GE(code.toInt(), previous) << "ascending by dialling code";
        previous = code.toInt();
        EXPECT_TRUE(code.size() >= 1 && code.size() <= 3);
        EXPECT_GE(row.minDigits, 4);
        EXPECT_LE(row.minDigits, row.maxDigits);
        EXPECT_LE(code.size() + row.maxDigits, 15);
        EXPECT_FALSE(QString::fromUtf8(row.english).isEmpty());
        EXPECT_FALSE(QString::fromUtf8(row.french).isEmpty());
        codes << code;
        if (!*row.leading)
            ++mainsByCode[code];
    }
    for (const QString &code : std::as_const(codes)) {
        EXPECT_EQ(mainsByCode.value(code), 1) << "+" << code.toStdString();
        for (const QString &other : std::as_const(codes))
            EXPECT_TRUE(other == code || !other.startsWith(code))
                << "+" << code.toStdString() << " begins +" << other.toStdString();
    }
    // The numbering plan's countries, the shared codes' territories included.
    EXPECT_GE(isos.size(), 230);
    for (const char *iso : {"FR", "BE", "ES", "GB", "DE", "IT", "CH", "US", "LU", "CA", "PT", "NL",
                            "MA", "TN", "DZ", "SN", "CI", "RE", "GP", "NC", "PF", "CN", "JP", "BR"})
        EXPECT_TRUE(isos.contains(QLatin1String(iso))) << iso;
}

struct PhoneCase
{
    const char *typed;
    const char *region;
    const char *country; // "" when the text is not a number
    const char *stored;
};

TEST(PhoneNumbers, ReadWithTheirOwnCountryAndStoredInTheInternationalForm)
{
    const PhoneCase cases[] = {
        // The five countries grouped as they write.
        {"06 01 10 03 00", "FR", "FR", "+33 6 01 10 03 00"},
        {"+32 470 12 34 56", "FR", "BE", "+32 470 12 34 56"},
        {"912 34 56 78", "ES", "ES", "+34 912 34 56 78"},
        {"020 7946 0018", "GB", "GB", "+44 20 7946 0018"},
        {"+49 30 12345678", "FR", "DE", "+49 30 12345678"},
        // The others in plain groups; Italy keeps its leading 0.
        {"+39 06 1234 5678", "FR", "IT", "+39 061 234 5678"},
        {"0039 347 123 4567", "FR", "IT", "+39 347 123 4567"},
        {"06 1234 5678", "IT", "IT", "+39 061 234 5678"},
        {"+41 22 123 45 67", "FR", "CH", "+41 221 234 567"},
        {"+41 (0)22 123 45 67", "FR", "CH", "+41 221 234 567"},
        {"022 123 45 67", "CH", "CH", "+41 221 234 567"},
        {"+1 212 555 0100", "FR", "US", "+1 212 555 0100"},
        {"1 (212) 555-0100", "US", "US", "+1 212 555 0100"},
        {"+352 621 123 456", "FR", "LU", "+352 621 123 456"},
        {"+352 26 12 34", "FR", "LU", "+352 261 234"},
        // A shared code: the country its digits name.
        {"+1 514 555 0100", "FR", "CA", "+1 514 555 0100"},
        {"+44 1534 123456", "FR", "JE", "+44 1534 123456"},
        {"+7 701 123 45 67", "FR", "KZ", "+7 701 123 4567"},
        {"+7 495 123 45 67", "FR", "RU", "+7 495 123 4567"},
        {"+262 269 61 23 45", "FR", "YT", "+262 269 612 345"},
        // Not numbers: an unknown code, too few or too many digits, letters.
        {"+999 1234 5678", "FR", "", ""},
        {"+33 6 01 10", "FR", "", ""},
        {"06 01 10 03 00 99", "FR", "", ""},
        {"06 01 AB 03 00", "FR", "", ""},
        {"   ", "FR", "", ""},
    };
    for (const PhoneCase &c : cases) {
        SCOPED_TRACE(c.typed);
        const auto parsed = PhoneNumberFormat::parse(QString::fromUtf8(c.typed),
                                                     QString::fromLatin1(c.region));
        EXPECT_EQ(parsed ? parsed->iso : QString(), QString::fromLatin1(c.country));
        const QString stored = parsed ? PhoneNumberFormat::international(*parsed) : QString();
        EXPECT_EQ(stored, QString::fromUtf8(c.stored));
        // What is stored reads back as the same number.
        if (parsed)
            EXPECT_EQ(PhoneNumberFormat::parse(stored, QStringLiteral("FR")), parsed);
    }
}

TEST(PhoneNumbers, TypingGroupsWithinFifteenCharactersAndAnIncompleteNumberKeepsItsCode)
{
    EXPECT_EQ(PhoneNumberFormat::asTyped("0601100300", "FR"), "06 01 10 03 00");
    EXPECT_EQ(PhoneNumberFormat::asTyped("0612345678", "IT"), "061 234 5678");
    EXPECT_EQ(PhoneNumberFormat::asTyped("06011003009999", "FR").size(), PhoneNumberFormat::kMaxLength);
    // Thirteen Austrian digits still fit: fewer blanks, no digit cut.
    const QString austrian = PhoneNumberFormat::asTyped("01234567890123", "AT");
    EXPECT_LE(austrian.size(), PhoneNumberFormat::kMaxLength);
    EXPECT_EQ(QString(austrian).remove(u' '), "01234567890123");

    const auto typed = PhoneNumberFormat::typedInternational("+41 2");
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->iso, "CH");
    EXPECT_EQ(typed->national, "2");
    EXPECT_FALSE(PhoneNumberFormat::typedInternational("+41"));

    EXPECT_EQ(PhoneNumberFormat::keptForm("06 01 10", "FR"), "+33 6 01 10");
    EXPECT_EQ(PhoneNumberFormat::keptForm("221 23", "CH"), "+41 22 123");
    EXPECT_EQ(PhoneNumberFormat::keptForm("06 01 10 poste 2", "FR"), "06 01 10 poste 2");
}

// A window holding the input and a field after it, the focus in that field.
class PhoneInputWindow : public QWidget
{
public:
    PhoneInputWindow()
    {
        auto *layout = new QVBoxLayout(this);
        input = new PhoneNumberInput(QStringLiteral("Téléphone"), this);
        after = new QLineEdit(this);
        layout->addWidget(input);
        layout->addWidget(after);
        resize(500, 200);
        show();
        QApplication::setActiveWindow(this);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
        after->setFocus();
    }
    QLineEdit *numberEdit() const { return input->numberField()->lineEdit(); }
    // Tab into the number and out again, as a user passes through it.
    void passThrough()
    {
        numberEdit()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClick(numberEdit(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    void type(const char *keys)
    {
        numberEdit()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(numberEdit(), QString::fromUtf8(keys), Qt::NoModifier, 20);
    }
    PhoneNumberInput *input = nullptr;
    QLineEdit *after = nullptr;
};

struct StoredCase
{
    const char *stored;
    const char *country;
    const char *shown;
    bool marked;
};

// Whatever is stored is shown, in its country, and a contact saved without
// touching the number gives it back to the character.
TEST(PhoneNumberInputs, AStoredNumberIsShownInItsCountryAndGivenBackUntouched)
{
    const StoredCase cases[] = {
        {"+39 06 1234 5678", "IT", "061 234 5678", false},
        {"+41 22 123 45 67", "CH", "221 234 567", false},
        {"+1 212 555 0100", "US", "212 555 0100", false},
        {"+352 621 123 456", "LU", "621 123 456", false},
        {"+33601100300", "FR", "6 01 10 03 00", false},
        // Unreadable: as stored, marked, on the country its code names.
        {"+41 22 12", "CH", "+41 22 12", true},
        {"06 01 AB 03 00", "FR", "06 01 AB 03 00", true},
        {"+999 12 34 56", "FR", "+999 12 34 56", true},
        {"+39 06 1234 5678 interno 12", "IT", "+39 06 1234 5678 interno 12", true},
        {"", "FR", "", false},
    };
    for (const StoredCase &c : cases) {
        SCOPED_TRACE(c.stored);
        PhoneInputWindow w;
        w.input->setStoredNumber(QString::fromUtf8(c.stored));
        EXPECT_EQ(w.input->countryIso(), QString::fromLatin1(c.country));
        EXPECT_EQ(w.input->countryBox()->shownCode().isEmpty(), false);
        EXPECT_EQ(w.input->numberField()->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(w.input->numberField()->isMarked(), c.marked);
        w.passThrough();
        EXPECT_FALSE(w.input->isTouched());
        EXPECT_EQ(w.input->storedNumber(), QString::fromUtf8(c.stored));
    }
}

struct TypedCase
{
    const char *keys;
    const char *country; // as chosen before typing
    const char *shownCountry;
    const char *stored;
    bool marked;
};

TEST(PhoneNumberInputs, ATypedNumberIsStoredReadOrAsTypedNeverDropped)
{
    const TypedCase cases[] = {
        {"+41 22 123 45 67", "FR", "CH", "+41 221 234 567", false},
        {"+39 06 1234 5678", "FR", "IT", "+39 061 234 5678", false},
        {"0612345678", "IT", "IT", "+39 061 234 5678", false},
        {"2125550100", "US", "US", "+1 212 555 0100", false},
        {"0601100300", "FR", "FR", "+33 6 01 10 03 00", false},
        // Incomplete: kept behind its country's code, and marked once left.
        {"060110", "FR", "FR", "+33 6 01 10", true},
        {"+41 22 12", "FR", "CH", "+41 2212", true},
    };
    for (const TypedCase &c : cases) {
        SCOPED_TRACE(c.keys);
        PhoneInputWindow w;
        w.input->setStoredNumber(QString(), QString::fromLatin1(c.country));
        w.type(c.keys);
        QTest::keyClick(w.numberEdit(), Qt::Key_Tab);
        EXPECT_EQ(w.input->countryIso(), QString::fromLatin1(c.shownCountry));
        EXPECT_TRUE(w.input->isTouched());
        EXPECT_EQ(w.input->storedNumber(), QString::fromUtf8(c.stored));
        EXPECT_EQ(w.input->numberField()->isMarked(), c.marked) << w.input->numberField()->text().toStdString();
    }
}

TEST(PhoneNumberInputs, AnEmptiedNumberIsStoredEmptyAndAMendedOneInItsForm)
{
    PhoneInputWindow w;
    w.input->setStoredNumber(QStringLiteral("06 01 AB 03 00"));
    ASSERT_TRUE(w.input->numberField()->isMarked());
    w.numberEdit()->setFocus(Qt::TabFocusReason);
    w.numberEdit()->selectAll();
    QTest::keyClicks(w.numberEdit(), QStringLiteral("0601100300"), Qt::NoModifier, 20);
    EXPECT_FALSE(w.input->numberField()->isMarked());
    EXPECT_EQ(w.input->storedNumber(), "+33 6 01 10 03 00");
    w.numberEdit()->selectAll();
    QTest::keyClick(w.numberEdit(), Qt::Key_Delete);
    QTest::keyClick(w.numberEdit(), Qt::Key_Tab);
    EXPECT_EQ(w.input->storedNumber(), QString());
}

// Another country chosen for a stored number is a change: the digits are
// read again in that country.
TEST(PhoneNumberInputs, ChoosingTheCountryReadsTheDigitsInIt)
{
    PhoneInputWindow w;
    w.input->setStoredNumber(QStringLiteral("+33 6 01 10 03 00"));
    w.input->countryBox()->setFocus(Qt::TabFocusReason);
    // Typed on the closed box, a name picks its country.
    QTest::keyClicks(w.input->countryBox(), QStringLiteral("Belg"));
    EXPECT_EQ(w.input->countryIso(), "BE");
    EXPECT_TRUE(w.input->isTouched());
    EXPECT_EQ(w.input->storedNumber(), "+32 601 10 03 00");
}

} // namespace
} // namespace zavo
