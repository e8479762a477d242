/*
 * Checks how text codes given to the settings setters turn into line-entry modes and tare flags,
 * and which providers of an AppContext announce a change of appearance. The first test drives one
 * SettingsProvider through a table of codes and counts its changed signals; the second sets
 * settings, theme and locale in turn on one context while a single spy counts appearanceChanged.
 */
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "notifier/locale_provider.h"
#include "notifier/settings_provider.h"

#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using zavo::ArrivalSeizureTypeEnum;
using zavo::SaleSeizureTypeEnum;

TEST(ProvidersSettings, LineEntryModesFallBackToNormalAndOnlyTrueInLowerCaseSetsTare)
{
    struct Case
    {
        const char *code;
        SaleSeizureTypeEnum sale;
        ArrivalSeizureTypeEnum arrival;
        bool tare;
    };
    // Each code goes to all four setters, so a row also shows what a code of one setting does to
    // the others: "fast" leaves both tares false, and "supply-input" is a sale mode that an
    // arrival reads as normal.
    const Case cases[] = {
        {"normal", SaleSeizureTypeEnum::normal, ArrivalSeizureTypeEnum::normal, false},
        {"fast", SaleSeizureTypeEnum::fast, ArrivalSeizureTypeEnum::fast, false},
        {"supply-input", SaleSeizureTypeEnum::supplyInput, ArrivalSeizureTypeEnum::normal, false},
        {"FAST", SaleSeizureTypeEnum::normal, ArrivalSeizureTypeEnum::normal, false},
        {"", SaleSeizureTypeEnum::normal, ArrivalSeizureTypeEnum::normal, false},
        {"true", SaleSeizureTypeEnum::normal, ArrivalSeizureTypeEnum::normal, true},
        {"TRUE", SaleSeizureTypeEnum::normal, ArrivalSeizureTypeEnum::normal, false},
        {"True", SaleSeizureTypeEnum::normal, ArrivalSeizureTypeEnum::normal, false},
    };
    zavo::SettingsProvider settings;
    EXPECT_EQ(settings.saleDetailSeizure(), SaleSeizureTypeEnum::normal);
    EXPECT_EQ(settings.arrivalDetailSeizure(), ArrivalSeizureTypeEnum::normal);
    EXPECT_FALSE(settings.saleTare());
    EXPECT_FALSE(settings.arrivalTare());
    QSignalSpy changed(&settings, &zavo::SettingsProvider::changed);
    int notified = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        settings.setSaleDetailSeizure(code);
        settings.setArrivalDetailSeizure(code);
        settings.setSaleTare(code);
        settings.setArrivalTare(code);
        EXPECT_EQ(settings.saleDetailSeizure(), c.sale);
        EXPECT_EQ(settings.arrivalDetailSeizure(), c.arrival);
        EXPECT_EQ(settings.saleTare(), c.tare);
        EXPECT_EQ(settings.arrivalTare(), c.tare);
        // Each setter signals even when its value stays the same: "FAST" leaves everything normal
        // and false, the empty code sets that again, and the count still goes from 16 to 20.
        notified += 4;
        EXPECT_EQ(changed.count(), notified);
    }
}

// The line-entry settings a sign-in reads change no look: only the theme and
// the locale restyle the window.
TEST(ProvidersSettings, OnlyTheThemeAndTheLocaleChangeTheAppearance)
{
    // Declared before the context, which holds on to its address, so that it is destroyed after
    // it.
    QWidget root;
    zavo::AppContext context(&root);
    QSignalSpy appearance(&context, &zavo::AppContext::appearanceChanged);
    context.settings().setSaleDetailSeizure(QStringLiteral("fast"));
    context.settings().setArrivalTare(QStringLiteral("true"));
    EXPECT_EQ(appearance.count(), 0);
    context.theme().setTheme(QStringLiteral("dark"));
    EXPECT_EQ(appearance.count(), 1);
    context.locale().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(appearance.count(), 2);
}

} // namespace
