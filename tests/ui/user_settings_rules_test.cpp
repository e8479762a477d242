// The rules of the users' settings apart from their screens: the changes an
// edited profile sends for its rights, the two password fields and the
// e-mail of the user form, the question before a user's customers lose
// their representative, and the checks, days, names, statuses and holders'
// chips of the representative delegations.
#include "l10n/ui_language.h"
#include "models/user/password_rules.h"
#include "models/user/user.h"
#include "models/user/user_profile.h"
#include "pages/settings/users/delegation_rules.h"
#include "pages/settings/users/user_form_rules.h"
#include "translations/zavo_package_localizations.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace zavo {
namespace {

// Calls the plain functions behind the user, profile and delegation screens directly and compares
// what they return with expected values, without showing a widget. heldRight and tickedRow build
// the two sides of the rights comparison, the rights a profile has and the rows ticked in the
// table. The tests share the UserSettingsRules fixture, which sets the language first because many
// expected messages are written out in English. Larger rule sets are tables of cases, and a
// failure prints the name or status of its row.
Right heldRight(qint64 id, bool c, bool r, bool u, bool d, bool x)
{
    // The name comes from the id, so id 2 gives right2 here and in tickedRow, and the two sides of
    // one right differ only in their flags.
    return Right{id, QStringLiteral("right%1").arg(id), c, r, u, d, x, std::nullopt};
}

RightForList tickedRow(qint64 id, bool c, bool r, bool u, bool d, bool x)
{
    RightForList row(std::nullopt, id, QStringLiteral("right%1").arg(id));
    // Always set, since these rows stand for the ticked ones. An unticked right is expressed by
    // leaving its row out of the list.
    row.selected = true;
    row.canCreate = c;
    row.canRead = r;
    row.canUpdate = u;
    row.canDelete = d;
    row.canExecute = x;
    return row;
}

// Fixes the language for each test, so that the literal messages do not depend on the machine's
// settings or on a test run earlier.
class UserSettingsRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The interface locale and the package's own texts are set separately, and both are given
        // the same British English.
        applyUiLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        ZavoPackageLocalizations::setCurrentLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
};

// Changes come out in a fixed order: updates and deletions as the profile lists its rights, then
// creations as the table lists its ticks. In the second case the profile holds 1 and 2 while rows
// 3 and 1 are ticked, which gives Update 1, Delete 2, Create 3. A right whose flags are the same
// yields no entry.
TEST_F(UserSettingsRules, RightsChangesFollowTheHeldRightsThenTheNewlyTickedOnes)
{
    const QList<Right> held = {heldRight(1, true, true, false, false, false),
                               heldRight(2, false, true, false, false, false)};
    struct Case
    {
        const char *name;
        QList<Right> held;
        QList<RightForList> ticked;
        // An update carries all the new flags, not just the changed one, and a deletion carries
        // them all as false.
        QList<UserProfileRightUpdate> expected;
    };
    const QList<Case> cases{
        {"nothing touched", held,
         {tickedRow(1, true, true, false, false, false), tickedRow(2, false, true, false, false, false)},
         {}},
        {"row 2 unticked, a flag of row 1 changed, row 3 ticked", held,
         {tickedRow(3, false, true, false, false, false), tickedRow(1, true, true, true, false, false)},
         {{RightAction::Update, 1, true, true, true, false, false},
          {RightAction::Delete, 2, false, false, false, false, false},
          {RightAction::Create, 3, false, true, false, false, false}}},
        {"the profile's own order, whatever the table's",
         {heldRight(5, false, true, false, false, false), heldRight(4, false, true, false, false, false)},
         {},
         {{RightAction::Delete, 5, false, false, false, false, false},
          {RightAction::Delete, 4, false, false, false, false, false}}},
        {"a new profile's ticks are all created", {},
         {tickedRow(2, false, false, false, false, true), tickedRow(1, true, false, false, false, false)},
         {{RightAction::Create, 2, false, false, false, false, true},
          {RightAction::Create, 1, true, false, false, false, false}}},
    };
    // Compares whole lists, so a change in the wrong place fails as much as a missing one.
    for (const Case &c : cases)
        EXPECT_EQ(UserProfileRightUpdate::changes(c.held, c.ticked), c.expected) << c.name;
}

// The two errors are worked out separately. The password is asked for when creating, or when
// editing with something in the confirmation; blanks alone do not count as a password. The
// confirmation only has to equal the password exactly, so three blanks typed twice give the first
// error and not the second.
TEST_F(UserSettingsRules, PasswordFieldsAndEmail)
{
    const QString enter = QStringLiteral("Please enter a value");
    const QString mismatch = QStringLiteral("Passwords do not match");
    struct Case
    {
        const char *name;
        bool creating;
        QString password, confirmation;
        // An empty optional means the field shows no error, and both fields can have one at once,
        // as when only the confirmation is filled in.
        std::optional<QString> passwordError, confirmationError;
    };
    const QList<Case> cases{
        {"creating without a password", true, "", "", enter, std::nullopt},
        {"creating with blanks only", true, "   ", "   ", enter, std::nullopt},
        {"creating without the confirmation", true, "secret", "", std::nullopt, mismatch},
        {"creating with both equal", true, "secret", "secret", std::nullopt, std::nullopt},
        {"editing with both empty keeps the password", false, "", "", std::nullopt, std::nullopt},
        {"editing with a confirmation only", false, "", "x", enter, mismatch},
        {"edge blanks must be typed alike", false, " pw ", " pw", std::nullopt, mismatch},
        {"edge blanks typed alike", false, " pw ", " pw ", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(userPasswordError(c.creating, c.password, c.confirmation), c.passwordError) << c.name;
        // Takes no creating flag, because the comparison is the same for a new and an existing
        // user.
        EXPECT_EQ(userConfirmationError(c.password, c.confirmation), c.confirmationError) << c.name;
    }

    // The digest is of the text as typed, the one sign-in makes.
    const QString typed = QStringLiteral(" pw ");
    // Expects the SHA-256 of the UTF-8 text in hexadecimal, blanks included. Trimming the text
    // here would give another digest than the one made from what the user types.
    EXPECT_EQ(userPasswordBody(typed),
              QString::fromLatin1(
                  QCryptographicHash::hash(typed.toUtf8(), QCryptographicHash::Sha256).toHex()));
    EXPECT_EQ(userPasswordBody(typed), passwordDigest(typed));
    // Nothing typed must give an empty body and not the digest of an empty text, which would look
    // like a real new password.
    EXPECT_EQ(userPasswordBody(QString()), QString()) << "no new password";

    EXPECT_EQ(userEmailError(QString()), std::nullopt);
    // The address is optional, so blanks pass as an empty field does; only a text that is there
    // has its format checked.
    EXPECT_EQ(userEmailError(QStringLiteral("  ")), std::nullopt);
    EXPECT_EQ(userEmailError(QStringLiteral("nora@demo-zavo.example")), std::nullopt);
    EXPECT_EQ(userEmailError(QStringLiteral("nora@")), QStringLiteral("Email format invalid"));
}

// Runs through all four combinations of the two flags; only true followed by false asks the
// question.
TEST_F(UserSettingsRules, OnlyTurningTheRepresentativeSwitchOffAsksAboutTheCustomers)
{
    EXPECT_TRUE(savingReleasesCustomers(true, false));
    EXPECT_FALSE(savingReleasesCustomers(true, true));
    EXPECT_FALSE(savingReleasesCustomers(false, false));
    EXPECT_FALSE(savingReleasesCustomers(false, true));
    EXPECT_EQ(representedCustomersWarning(3),
              QStringLiteral("The user is a representative of 3 client(s).\nThese clients will be "
                             "updated without a representative.\nContinue ?"));
}

// The missing holder is reported before anything about the dates: the second case has no holder
// and reversed dates and expects the holder message. A missing end gives the same message as an
// end that is too early.
TEST_F(UserSettingsRules, DelegationChecksInTheirOrder)
{
    const ZavoDateTime monday = delegationStartOf(QDate(2026, 12, 21));
    const ZavoDateTime mondayEnd = delegationEndOf(QDate(2026, 12, 21));
    // The closest wrong end there is at this precision: 20 December at 23:59:59.999999 lies one
    // microsecond before Monday's start.
    const ZavoDateTime sunday = delegationEndOf(QDate(2026, 12, 20));
    const QString noHolder = QStringLiteral("Select at least one holder salesperson.");
    const QString delegateHolds = QStringLiteral("The delegate cannot be one of the holders.");
    const QString badDates = QStringLiteral("The end date must be on or after the start date.");
    struct Case
    {
        const char *name;
        QList<qint64> holders;
        std::optional<ZavoDateTime> start, end;
        std::optional<QString> expected;
    };
    const QList<Case> cases{
        {"no holder", {}, monday, mondayEnd, noHolder},
        {"no holder comes first", {}, mondayEnd, monday, noHolder},
        {"the delegate among the holders", {2, 4}, monday, mondayEnd, delegateHolds},
        {"an end before the start", {2}, monday, sunday, badDates},
        {"no end", {2}, monday, std::nullopt, badDates},
        {"one whole day", {2}, monday, mondayEnd, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(delegationSaveError(4, c.holders, c.start, c.end), c.expected) << c.name;
}

// Covers how a delegation is shown: the bounds of its days, the order of day and month, the name
// of a user and the look of a status.
TEST_F(UserSettingsRules, DelegationDaysNamesAndStatuses)
{
    // Day and month are both below 13 and differ, so swapping them gives another valid-looking
    // date that the two text checks can tell apart.
    const QDate day(2026, 3, 9);
    EXPECT_EQ(delegationStartOf(day).toIso8601String(), QStringLiteral("2026-03-09T00:00:00.000"));
    // The end is the last microsecond of the same day, not midnight of the next, so its date text
    // still shows 9 March.
    EXPECT_EQ(delegationEndOf(day).toIso8601String(), QStringLiteral("2026-03-09T23:59:59.999999"));
    // The bounds are local times, and the ISO texts above accordingly end without a Z.
    EXPECT_FALSE(delegationStartOf(day).isUtc());
    EXPECT_EQ(delegationDateText(delegationEndOf(day), true), QStringLiteral("09/03/2026"));
    EXPECT_EQ(delegationDateText(delegationEndOf(day), false), QStringLiteral("03/09/2026"));

    User claire;
    claire.id = 3;
    claire.username = QStringLiteral("claire");
    claire.firstname = QStringLiteral("Claire");
    claire.lastname = QStringLiteral("Dubois");
    User bare;
    bare.id = 9;
    bare.username = QStringLiteral("bare");
    const QHash<qint64, User> users{{3, claire}, {9, bare}};
    EXPECT_EQ(userNameOf(users, 3), QStringLiteral("Claire Dubois"));
    // The name falls back in steps: first and last name, then the login, then the id after a hash
    // sign for a user not in the map.
    EXPECT_EQ(userNameOf(users, 9), QStringLiteral("bare")) << "no names: the login";
    EXPECT_EQ(userNameOf(users, 7), QStringLiteral("#7")) << "not loaded";

    struct Case
    {
        QString status;
        bool french;
        QString text;
        // The leading FF is the alpha part, so the colours are expected fully opaque.
        QRgb colour;
    };
    // An empty status expects the same text and colour as a historical one, so a status without a
    // value still gets a label.
    const QList<Case> cases{{"active", true, "Active", 0xFF00B243},
                            {"planned", true, "Planifiée", 0xFF1D4ED8},
                            {"planned", false, "Planned", 0xFF1D4ED8},
                            {"historical", false, "Terminée", 0xFF737373},
                            {"", true, "Terminée", 0xFF737373}};
    for (const Case &c : cases) {
        const DelegationStatusLook look = delegationStatusLook(c.status, c.french);
        EXPECT_EQ(look.text, c.text) << c.status.toStdString();
        EXPECT_EQ(look.colour.rgba(), c.colour) << c.status.toStdString();
    }
}

// Holders' chips that do not fit the cell whole say so with an ellipsis and
// stay within it.
TEST_F(UserSettingsRules, HoldersChipsPastTheCellAreCutWithAnEllipsis)
{
    // Widths are measured with the font at hand, and the case widths are derived from them, so the
    // test does not rely on the fonts of one machine.
    const QFontMetrics metrics(QFont(QStringLiteral("Sans"), 10, QFont::Bold));
    const QStringList names{QStringLiteral("Olivier Bernard"), QStringLiteral("Claire Dubois")};
    const int first = metrics.horizontalAdvance(names[0]) + 12;
    const int second = metrics.horizontalAdvance(names[1]) + 12;
    const int ellipsis = metrics.horizontalAdvance(QStringLiteral("…")) + 12;
    const struct
    {
        // Each width sits near a limit. Ten short of both chips cuts the second one. With room
        // left for only half an ellipsis chip, the second cannot be shown even cut, so the first
        // is cut instead to show that names are missing, and no name stays whole.
        const char *name;
        int width;
        QStringList whole; // the names shown whole, in order
        bool cut;          // a last chip showing its name cut
    } cases[] = {
        {"room for both", first + 4 + second, names, false},
        {"the second cut", first + 4 + second - 10, {names[0]}, true},
        {"no room for the second", first + 4 + ellipsis / 2, {}, true},
        {"the first cut", first - 10, {}, true},
    };
    for (const auto &c : cases) {
        const QList<HolderChip> chips = holderChipsWithin(names, metrics, c.width);
        QStringList whole;
        for (const HolderChip &chip : chips) {
            // Checked for each chip, as a cut one must end inside the cell too.
            EXPECT_LE(chip.left + chip.width, c.width) << c.name;
            // A cut name no longer equals its full text, so only chips shown whole are collected,
            // in their order.
            if (names.contains(chip.text))
                whole.append(chip.text);
        }
        EXPECT_EQ(whole, c.whole) << c.name;
        // Must come before the call to last(), which needs a list that is not empty; ASSERT leaves
        // the test here instead.
        ASSERT_FALSE(chips.isEmpty()) << c.name;
        EXPECT_EQ(chips.last().text.endsWith(QStringLiteral("…")), c.cut)
            << c.name << ": " << chips.last().text.toStdString();
    }
}

} // namespace
} // namespace zavo
