/*
 * Checks the profile form's rules and its save body as plain functions, with no window and no
 * server. A rule returns its error text, or nothing when the field is valid, and the text comes in
 * the language of the default locale. The fixture therefore sets English before each test and puts
 * the earlier locale back afterwards. The last test takes one input through the whole path:
 * whether a password change is asked for, whether the input is valid, and the body built from it.
 */
#include "pages/profile/profile_general_rules.h"

#include <QCryptographicHash>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

using namespace zavo;

class ProfileGeneralRules : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English)); }
    void TearDown() override { QLocale::setDefault(saved); }
    // A default-constructed QLocale takes the current default locale. The fixture object is made
    // before SetUp runs, so this holds the locale from before the switch to English.
    QLocale saved;
};

TEST_F(ProfileGeneralRules, EmailAcceptsTheUsualFormsAndBlank)
{
    struct Case
    {
        const char *email;
        bool valid;
    };
    // A blank address is valid, as the field is optional. The domain needs a dot and a last part
    // of at least two characters, so "localhost" and "example.f" fail, while a bracketed IP
    // address passes. A space is accepted in the name part when that part is quoted.
    const Case cases[] = {
        {"", true},
        {"   ", true},
        {"ana@example.fr", true},
        {"a.b-c@mail.example.com", true},
        {"\"ana marie\"@example.org", true},
        {"ops@[10.0.0.1]", true},
        {"ana@localhost", false},
        {"ana@example.f", false},
        {"ana..b@example.fr", false},
        {"ana@exa_mple.fr", false},
        {"ana example@x.fr", false},
        {"@example.fr", false},
        {"ana@", false},
    };
    for (const Case &c : cases) {
        const auto error = profileEmailError(QString::fromUtf8(c.email));
        EXPECT_EQ(!error, c.valid) << c.email;
        // The error is read only when there is one; reading an empty optional would be undefined.
        if (error) {
            EXPECT_EQ(*error, QStringLiteral("Invalid format for email"));
        }
    }
}

TEST_F(ProfileGeneralRules, ANewPasswordIsCheckedOnlyWithTheCurrentOne)
{
    struct Case
    {
        const char *actual;
        const char *fresh;
        const char *error; // null: valid
    };
    // A blank current password turns the check off, so "ab" passes there despite its length. With
    // a current one, three spaces count as empty, not as too short, but inner spaces count as
    // characters: "a  b" has four and passes.
    const Case cases[] = {
        {"", "", nullptr},
        {"", "ab", nullptr},
        {"  ", "ab", nullptr},
        {"old", "", "Password can't be empty"},
        {"old", "   ", "Password can't be empty"},
        {"old", "abc", "Password must be at least 4 characters long"},
        {"old", "abcd", nullptr},
        {"old", "a  b", nullptr},
    };
    for (const Case &c : cases) {
        const auto error = profileNewPasswordError(QString::fromUtf8(c.actual),
                                                   QString::fromUtf8(c.fresh));
        if (c.error) {
            // An unset optional is not equal to any text, so a missing error fails here as well as
            // a wrong one.
            EXPECT_EQ(error, QString::fromUtf8(c.error)) << c.actual << "/" << c.fresh;
        } else {
            EXPECT_FALSE(error) << c.actual << "/" << c.fresh;
        }
    }
    EXPECT_FALSE(profileConfirmPasswordError(QString(), QString()));
    EXPECT_FALSE(profileConfirmPasswordError(QStringLiteral("abcd"), QStringLiteral("abcd")));
    // The confirmation is compared as typed: the trailing space makes it differ.
    EXPECT_EQ(profileConfirmPasswordError(QStringLiteral("abcd"), QStringLiteral("abcd ")),
              QStringLiteral("Passwords do not match"));

    // The text is looked up at the time of the call, so changing the default locale is enough.
    // TearDown restores it.
    QLocale::setDefault(QLocale(QLocale::French));
    EXPECT_EQ(profileNewPasswordError(QStringLiteral("old"), QString()),
              QStringLiteral("Le mot de passe ne doit pas être vide"));
}

TEST_F(ProfileGeneralRules, TheBodyCarriesDigestsAndTheRecordsOwnFlags)
{
    User user;
    user.id = 7;
    user.profileId = 3;
    user.firstname = QStringLiteral("Ana");
    // The form input has no such flags. They must come from the record, or a save of the name
    // would reset them on the server.
    user.isRepresentative = true;
    user.isDeliverer = true;
    const ProfileGeneralInput input{QStringLiteral("Ana"),
                                    QStringLiteral("Lopez"),
                                    QString(),
                                    QStringLiteral("old pw"),
                                    QStringLiteral("new1"),
                                    QStringLiteral("new1")};
    EXPECT_TRUE(profilePasswordChangeRequested(input));
    EXPECT_TRUE(profileInputIsValid(input));

    const UserUpdate body = buildProfileUpdate(user,
                                               input,
                                               QStringLiteral(R"({"themeMode":"dark"})"));
    // Lower-case hex of the SHA-256 of the text. The space in "old pw" is part of what is hashed,
    // so a trimmed password would give another digest.
    auto sha = [](const char *text) {
        return QString::fromLatin1(
            QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
    };
    EXPECT_EQ(body.id, 7);
    EXPECT_EQ(body.profileId, 3);
    EXPECT_EQ(body.lastname, QStringLiteral("Lopez"));
    EXPECT_EQ(body.email, QString(""));
    EXPECT_EQ(body.actualPassword, sha("old pw"));
    EXPECT_EQ(body.newPassword, sha("new1"));
    EXPECT_EQ(body.preferences, QStringLiteral(R"({"themeMode":"dark"})"));
    EXPECT_EQ(body.isRepresentative, true);
    EXPECT_TRUE(body.isDeliverer);

    // Without a password change both digests are empty texts.
    const UserUpdate plain = buildProfileUpdate(user,
                                                {QStringLiteral("A"),
                                                 QStringLiteral("B"),
                                                 QString(),
                                                 QString(),
                                                 QString(),
                                                 QString()},
                                                {});
    EXPECT_EQ(plain.actualPassword, QString(""));
    EXPECT_EQ(plain.newPassword, QString(""));
    // A new password without the current one is no change request. This agrees with the rule above
    // that leaves such a password unchecked.
    EXPECT_FALSE(profilePasswordChangeRequested({QStringLiteral("A"),
                                                 QStringLiteral("B"),
                                                 QString(),
                                                 QString(),
                                                 QStringLiteral("new1"),
                                                 QStringLiteral("new1")}));
}

} // namespace
