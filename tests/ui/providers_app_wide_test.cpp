/*
 * Checks the application-wide notifiers by the state they hold and the signals they send. The
 * theme and locale tests run a table of steps on one object, so each step starts from what the
 * previous one left and the signal count keeps growing. The toggler test joins widget and provider
 * in both directions, and the last test edits a user and his preferences by field name.
 */
#include "notifier/app_theme_provider.h"
#include "notifier/locale_provider.h"
#include "widgets/theme_toggler.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using zavo::ThemeMode;

TEST(ProvidersTheme, ToggleAndSetThemeNotifyEveryTimeAndUnknownTextsKeepTheMode)
{
    struct Step
    {
        const char *setTheme; // null: toggle
        // Read only when setTheme is null.
        bool toggleDark;
        ThemeMode expected;
    };
    // Names match exactly and in lower case: after "dark", both "system" and "Light" leave the
    // mode dark, and the empty text at the end leaves it light.
    const Step steps[] = {
        {"dark", false, ThemeMode::dark},
        {"system", false, ThemeMode::dark},
        {"Light", false, ThemeMode::dark},
        {"light", false, ThemeMode::light},
        {nullptr, true, ThemeMode::dark},
        {nullptr, false, ThemeMode::light},
        {"", false, ThemeMode::light},
    };
    zavo::AppThemeProvider theme;
    EXPECT_EQ(theme.themeMode(), ThemeMode::light);
    QSignalSpy changed(&theme, &zavo::AppThemeProvider::changed);
    int expectedSignals = 0;
    for (const Step &step : steps) {
        if (step.setTheme)
            theme.setTheme(QString::fromLatin1(step.setTheme));
        else
            theme.toggleTheme(step.toggleDark);
        EXPECT_EQ(theme.themeMode(), step.expected) << (step.setTheme ? step.setTheme : "toggle");
        // Steps that keep the mode count as well, so seven steps give seven signals.
        EXPECT_EQ(changed.count(), ++expectedSignals);
    }
}

TEST(ProvidersLocale, OnlyANewLanguageOrCountryNotifies)
{
    zavo::LocaleProvider locale;
    EXPECT_FALSE(locale.locale().has_value());
    QSignalSpy changed(&locale, &zavo::LocaleProvider::changed);
    struct Step
    {
        std::optional<QLocale> set;
        // Total since the start, not the signals of this step alone.
        int notified;
    };
    // French for France notifies once, and its repeat and the null step add nothing. Belgium
    // changes only the country, yet raises the total to 2.
    const Step steps[] = {
        {std::nullopt, 0},
        {QLocale(QLocale::French, QLocale::France), 1},
        {QLocale(QLocale::French, QLocale::France), 1},
        {std::nullopt, 1},
        {QLocale(QLocale::French, QLocale::Belgium), 2},
        {QLocale(QLocale::English, QLocale::UnitedStates), 3},
    };
    for (const Step &step : steps) {
        locale.setLocale(step.set);
        EXPECT_EQ(changed.count(), step.notified);
    }
    EXPECT_EQ(locale.locale()->language(), QLocale::English);
}

TEST(ProvidersThemeToggler, PressingAsksForTheOppositeMode)
{
    zavo::AppThemeProvider theme;
    zavo::ThemeToggler toggler(theme.isDark(), [&theme](bool dark) { theme.toggleTheme(dark); });
    // The toggler only asks; its own state follows the provider through this connection. Having
    // the toggler as context ends the connection when it is destroyed.
    QObject::connect(&theme, &zavo::AppThemeProvider::changed, &toggler, [&] {
        toggler.setDark(theme.isDark());
    });
    // mouseClick aims at the centre of the widget, so it is given a definite size first.
    toggler.resize(32, 32);
    QTest::mouseClick(&toggler, Qt::LeftButton);
    EXPECT_TRUE(theme.isDark());
    EXPECT_TRUE(toggler.isDark());
    QTest::mouseClick(&toggler, Qt::LeftButton);
    EXPECT_FALSE(theme.isDark());
    EXPECT_FALSE(toggler.isDark());
}

} // namespace

#include "models/_general/form_value.h"
#include "notifier/user_form_notifiers.h"

namespace {

TEST(ProvidersUserForms, StartEmptyAndTrackEditsOfTheUserAndHisPreferences)
{
    zavo::UserDetailChangeNotifier empty;
    EXPECT_FALSE(empty.hasObject());

    zavo::User user;
    user.id = 3;
    user.username = QStringLiteral("anna");
    user.firstname = QStringLiteral("Anna");
    zavo::UserDetailChangeNotifier detail(user);
    // The field is chosen by its name as text, and true means that the edit was taken.
    EXPECT_TRUE(
        detail.updateField(zavo::FormValue(QStringLiteral("Annie")), QStringLiteral("firstname")));
    EXPECT_TRUE(detail.isModified());
    EXPECT_EQ(detail.object()->firstname, QStringLiteral("Annie"));

    zavo::UserPreferencesChangeNotifier preferences(zavo::UserPreferences{});
    EXPECT_TRUE(preferences.updateField(zavo::FormValue(QStringLiteral("dark")),
                                        QStringLiteral("themeMode")));
    EXPECT_EQ(preferences.object()->themeMode, QStringLiteral("dark"));
    EXPECT_TRUE(preferences.isModified());
}

} // namespace
