/*
 * Checks the form validators and the e-mail syntax test beneath them. A validator returns no value
 * when the input is accepted and a text when it is refused; that text is a message, or empty when
 * the field is wrong but nothing is to be shown. Messages are looked up when the validator runs,
 * so the fixture sets the locale to English first and restores the former one afterwards. The
 * syntax and number cases are tables, and a failing row prints its input.
 */
#include "translations/zavo_package_localizations.h"
#include "validators/zavo_email_syntax.h"
#include "validators/zavo_validators.h"

#include <gtest/gtest.h>

using namespace zavo;

namespace {

// Accepted and refused without a message are two different results: the first holds no value, the
// second holds an empty string. A check that only asked whether the text is empty would mix them
// up.
const std::optional<QString> kValid = std::nullopt;
const QString kWrongSilently = QStringLiteral("");

class Validators : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before the switch to English, otherwise the test would restore its own setting and
        // not the one it found.
        m_saved = ZavoPackageLocalizations::currentLocale();
        ZavoPackageLocalizations::setCurrentLocale(QLocale(QLocale::English));
    }
    void TearDown() override { ZavoPackageLocalizations::setCurrentLocale(m_saved); }

private:
    std::optional<QLocale> m_saved;
};

// Wraps a literal as a given value, so that an empty text stays distinct from a missing one, which
// the tests pass as std::nullopt.
std::optional<QString> text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

TEST_F(Validators, NullOrEmpty)
{
    const QString enterValue = QStringLiteral("Please enter a value");
    EXPECT_EQ(ZavoValidators::isNullOrEmptyValidator(std::nullopt), enterValue);
    EXPECT_EQ(ZavoValidators::isNullOrEmptyValidator(text("")), enterValue);
    EXPECT_EQ(ZavoValidators::isNullOrEmptyValidator(text(" \t ")), enterValue);
    EXPECT_EQ(ZavoValidators::isNullOrEmptyValidator(text(" a")), kValid);

    EXPECT_EQ(ZavoValidators::isNullOrEmptyValidatorNoMessage(std::nullopt), kWrongSilently);
    EXPECT_EQ(ZavoValidators::isNullOrEmptyValidatorNoMessage(text("   ")), kWrongSilently);
    EXPECT_EQ(ZavoValidators::isNullOrEmptyValidatorNoMessage(text("x")), kValid);
}

TEST_F(Validators, MessagesFollowThePackageLocaleAtValidationTime)
{
    const auto english = ZavoValidators::isNullOrEmptyValidator(text(""));
    ZavoPackageLocalizations::setCurrentLocale(QLocale(QLocale::French, QLocale::Canada));
    EXPECT_EQ(ZavoValidators::isNullOrEmptyValidator(text("")),
              QStringLiteral("Veuillez rentrer une valeur"));
    // The address has no dot in its domain, so it fails on format and gives the second message,
    // not the one for an empty field.
    EXPECT_EQ(ZavoValidators::isEmailValidator(text("a@b")),
              QStringLiteral("Format de l'email invalide"));
    // A result already given stays in the language it was made in.
    EXPECT_EQ(english, QStringLiteral("Please enter a value"));
}

TEST_F(Validators, Email)
{
    const QString enterValue = QStringLiteral("Please enter a value");
    const QString badFormat = QStringLiteral("Email format invalid");
    EXPECT_EQ(ZavoValidators::isEmailValidator(std::nullopt), enterValue);
    EXPECT_EQ(ZavoValidators::isEmailValidator(text("")), enterValue);
    // Only the exactly empty text asks for a value; a blank one has a bad format.
    EXPECT_EQ(ZavoValidators::isEmailValidator(text("   ")), badFormat);
    EXPECT_EQ(ZavoValidators::isEmailValidator(text("jean@localhost")), badFormat);
    EXPECT_EQ(ZavoValidators::isEmailValidator(text("jean.dupont@example.fr")), kValid);

    // The validator must also fit the general field type as a plain function, so its signature
    // cannot change without breaking this line.
    const ZavoFieldValidator asValue = &ZavoValidators::isEmailValidator;
    EXPECT_EQ(asValue(text("x@y.io")), kValid);
}

TEST(EmailSyntax, TableOfAddresses)
{
    struct Case
    {
        const char *address;
        bool valid;
    };
    // The longest accepted sizes: 64 characters before the at sign and 63 in one label of the
    // domain. The checks after the table add one character to each.
    const QString longLocal = QString(64, u'a');
    const QString longLabel = QString(63, u'b');
    // Some rows differ in one point only. An IPv4 address is accepted in brackets but not bare, an
    // IPv6 one needs its tag in any letter case, and digits may fill a label such as "123" but not
    // the last one. Quotes allow a space before the at sign.
    const Case cases[] = {
        {"user@example.com", true},
        {"first.last+tag@sub.example.co.uk", true},
        {"o'brien@example.ie", true},
        {"!#$%&'*+-/=?^_`{|}~@example.org", true},
        {"élodie@société.fr", true},
        {"\"john doe\"@example.com", true},
        {"\"a\\\"b\"@example.com", true},
        {"user@[192.168.0.1]", true},
        {"user@[IPv6:2001:db8::1]", true},
        {"user@[ipv6:::1]", true},
        {"user@[IPv6:::ffff:10.0.0.1]", true},
        {"user@x-1.example", true},
        {"user@123.example", true},
        {"", false},
        {"   ", false},
        {"plainaddress", false},
        {"@example.com", false},
        {"user@", false},
        {"user@localhost", false},
        {".user@example.com", false},
        {"user.@example.com", false},
        {"us..er@example.com", false},
        {"us er@example.com", false},
        {"user@@example.com", false},
        {"user@example..com", false},
        {"user@-example.com", false},
        {"user@example-.com", false},
        {"user@example.c0m1", false},
        {"user@1.2.3.4", false},
        {"user@example.com ", false},
        {"user@example.com.", false},
        {"user@exa_mple.com", false},
        {"user@[300.1.1.1]", false},
        {"user@[1.2.3]", false},
        {"user@[IPv6:1:2:3:4:5:6:7:8:9]", false},
        {"user@[IPv6:1::2::3]", false},
        {"user@[2001:db8::1]", false},
        {"user@[192.168.0.1]x", false},
        {"\"unterminated@example.com", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isValidEmailSyntax(QString::fromUtf8(c.address)), c.valid) << c.address;

    EXPECT_TRUE(isValidEmailSyntax(longLocal + "@example.com"));
    EXPECT_FALSE(isValidEmailSyntax(longLocal + "a@example.com"));
    EXPECT_TRUE(isValidEmailSyntax("a@" + longLabel + ".com"));
    EXPECT_FALSE(isValidEmailSyntax("a@" + longLabel + "b.com"));
    // 255 characters or more is too long even with valid parts.
    const QString threeLabels = longLabel + "." + longLabel + "." + longLabel + ".";
    // With the at sign this is 11 characters, and three labels of 63 with their dots are 192, so
    // 203 come before the last label. Adding 51 gives 254, which passes, and 52 gives 255, which
    // does not.
    const QString local = QString(10, u'a') + "@";
    EXPECT_TRUE(isValidEmailSyntax(local + threeLabels + QString(51, u'c')));  // 254
    EXPECT_FALSE(isValidEmailSyntax(local + threeLabels + QString(52, u'c'))); // 255
}

TEST_F(Validators, Number)
{
    struct Case
    {
        std::optional<QString> text;
        bool valid;
    };
    // The comma is the decimal mark and may stand at either end of the digits, as in "+3," and
    // ",5", but only once. A narrow no-break space groups digits, whereas an ordinary space
    // between them is refused; spaces around the number are allowed.
    const Case cases[] = {
        {std::nullopt, false},
        {QString(""), false},
        {QString("   "), false},
        {QString("12,5"), true},
        {QString("1.234,5"), true},
        {QString("1.5"), true}, // "." is a grouping mark: read as 15
        {QString("1") + QChar(0x202F) + "234,50", true},
        {QString(" -42 "), true},
        {QString("+3,"), true},
        {QString(",5"), true},
        {QString("1,5e3"), true},
        {QString("0x1F"), true},
        {QString("-NaN"), true},
        {QString("Infinity"), true},
        {QString("-Infinity"), true},
        {QString("1,2,3"), false},
        {QString("abc"), false},
        {QString("12a"), false},
        {QString("."), false},
        {QString(","), false},
        {QString("e5"), false},
        {QString("1 234"), false},
        {QString("--1"), false},
    };
    for (const Case &c : cases) {
        const auto result = ZavoValidators::isNumberValidator(c.text);
        const std::string shown = c.text ? c.text->toStdString() : "<null>";
        if (c.valid)
            EXPECT_EQ(result, kValid) << shown;
        else
            EXPECT_EQ(result, kWrongSilently) << shown;
    }
}

} // namespace
