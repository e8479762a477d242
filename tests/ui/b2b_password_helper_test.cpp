// The portal password rule and the text shown under a password field.
#include "helpers/b2b_password_helper.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace {

using zavo::AppLocalizations;
using zavo::B2bPasswordHelper;

TEST(B2bPasswordHelper, NeedsTenUnitsWithAsciiLowerUpperAndDigit)
{
    // Length, lower case, capital and digit are separate conditions. "Éabcdefgh1" has its 10
    // units, lower-case letters and a digit, and is refused only because É is not an ASCII
    // capital. Five spaces, "Aa1" and three spaces make 11 units, so that password passes as
    // typed.
    const struct
    {
        std::optional<QString> password;
        bool strong;
    } cases[] = {
        {QString("Abcdefgh1"), false},                  // 9 units
        {QString("Abcdefghi1"), true},                  // 10 units
        {QString("abcdefghijklmnopQRS"), false},        // no digit
        {QString("ABCDEFGHIJ12"), false},               // no lower-case letter
        {QString::fromUtf8("ÉÀÇabcdef12"), false},      // accented capitals only
        {QString::fromUtf8("Éabcdefgh1"), false},
        {QString::fromUtf8("Zéèàùabcd1 !"), true},      // other characters count
        {QString("     Aa1   "), true},                 // not trimmed
        {std::nullopt, false},
        {QString(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(B2bPasswordHelper::isStrongEnough(c.password), c.strong)
            << c.password.value_or("<none>").toStdString();
}

TEST(B2bPasswordHelper, ValidatorExplainsTheRuleInTheInterfaceLanguage)
{
    // The text comes from the localizations handed to the validator, so both languages are checked
    // without changing the default locale.
    const auto french = AppLocalizations::forLocale(QLocale(QLocale::French));
    const auto english = AppLocalizations::forLocale(QLocale(QLocale::English));
    // No message means that the password is accepted. A missing password is refused with the same
    // text as a weak one.
    EXPECT_FALSE(B2bPasswordHelper::validator(QString("Abcdefghi1"), french));
    EXPECT_EQ(B2bPasswordHelper::validator(QString("court"), french),
              QString::fromUtf8("Au moins 10 caractères, dont une minuscule, une majuscule et un chiffre."));
    EXPECT_EQ(B2bPasswordHelper::validator(std::nullopt, english),
              QString("At least 10 characters, including a lowercase, an uppercase and a digit."));
}

} // namespace
