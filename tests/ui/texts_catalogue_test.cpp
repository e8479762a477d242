/*
 * Checks that texts come out in French or English as the choice and the device decide, and that a
 * change of language reaches widgets already on screen. The catalogue tests ask AppLocalizations
 * and resolveUiLocale directly; the live tests push a language through the locale provider or
 * applyUiLocale, then read labels and Qt's own translations back. The language is state of the
 * whole process, so tests that change it hold a DefaultLocale, and those that choose one through
 * applyUiLocale end by applying no choice.
 */
#include "core/zavo_config.h"
#include "l10n/app_localizations.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "l10n/ui_language.h"
#include "notifier/app_context.h"
#include "notifier/locale_provider.h"
#include "translations/zavo_package_localizations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using zavo::AppLocalizations;

// Makes a locale the process default for one scope. It has to be a named local: a temporary would
// put the old default back at the end of its own statement.
struct DefaultLocale
{
    // The member is initialised before the body runs, so QLocale() still reads the old default
    // here; read after setDefault it would save the new one.
    explicit DefaultLocale(QLocale locale)
        : saved(QLocale())
    {
        QLocale::setDefault(locale);
    }
    ~DefaultLocale()
    {
        QLocale::setDefault(saved);
        // The package keeps its locale apart from Qt's default, so it needs its own reset. It is
        // emptied, not put back to an earlier value.
        zavo::ZavoPackageLocalizations::setCurrentLocale(std::nullopt);
    }
    QLocale saved;
};

TEST(TextsCatalogue, CodedTextsInBothLanguagesAndNotAvailableOutsideTheirTable)
{
    using Pick = QString (AppLocalizations::*)(const QString &) const;
    struct Case
    {
        Pick pick;
        const char *code;
        const char *english;
        const char *french;
    };
    // Codes are matched as exact text, not as numbers or without regard to case: "1" is Monday but
    // "01" is no month, and "O" is Ordered while "o" gives N/A. An unknown or empty code gives N/A
    // in both languages instead of failing.
    const Case cases[] = {
        {&AppLocalizations::day, "0", "Sunday", "Dimanche"},
        {&AppLocalizations::day, "1", "Monday", "Lundi"},
        {&AppLocalizations::day, "7", "N/A", "N/A"},
        {&AppLocalizations::day, "", "N/A", "N/A"},
        {&AppLocalizations::month, "8", "August", "Août"},
        {&AppLocalizations::month, "12", "December", "Décembre"},
        {&AppLocalizations::month, "0", "N/A", "N/A"},
        {&AppLocalizations::month, "01", "N/A", "N/A"},
        {&AppLocalizations::orderStatus, "O", "Ordered", "Commandée"},
        {&AppLocalizations::orderStatus, "L", "Legacy", "Legacy"},
        {&AppLocalizations::orderStatus, "X", "N/A", "N/A"},
        {&AppLocalizations::orderStatus, "o", "N/A", "N/A"},
        {&AppLocalizations::templateSettingsType,
         "SALE_TRACEABILITY_LABEL",
         "Traceability label (sales)",
         "Etiquette de traçabilité (vente)"},
        {&AppLocalizations::templateSettingsType,
         "CUSTOMER_TARIFF",
         "Customer tariff",
         "Tariff client"},
        {&AppLocalizations::columnSettingColumnType,
         "arrivalHeader",
         "Arrival Headers",
         "En-têtes Arrivage"},
        {&AppLocalizations::marketplaceIdentifiersLabel,
         "SUPPLY_INPUT",
         "Supply Input",
         "Saisie Approvisionnment"},
        {&AppLocalizations::marketplaceIdentifiersLabel, "fish", "N/A", "N/A"},
        {&AppLocalizations::productSpecificAttributeTitle, "RAISED", "Raised", "Élevé"},
        {&AppLocalizations::productSpecificAttributeTitle,
         "VOLUME_PER_UNIT",
         "Volume per unit (cl)",
         "Volume par pièce (cl)"},
    };
    const AppLocalizations english = AppLocalizations::forLocale(
        QLocale(QLocale::English, QLocale::UnitedKingdom));
    const AppLocalizations french = AppLocalizations::forLocale(
        QLocale(QLocale::French, QLocale::Canada));
    // The member pointer lets one loop call a different lookup per row, on both catalogues. The
    // expected texts go through fromUtf8 because some hold accented letters.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ((english.*c.pick)(QString::fromUtf8(c.code)), QString::fromUtf8(c.english));
        EXPECT_EQ((french.*c.pick)(QString::fromUtf8(c.code)), QString::fromUtf8(c.french));
    }
    // The territory plays no part in the name: British English reports plain "en" and Canadian
    // French plain "fr".
    EXPECT_EQ(english.localeName(), QStringLiteral("en"));
    EXPECT_EQ(french.localeName(), QStringLiteral("fr"));
}

TEST(TextsCatalogue, OnlyFrenchAndEnglishHaveACatalogue)
{
    // Caught by hand rather than with EXPECT_THROW, because the message is checked too: it has to
    // name the refused locale.
    try {
        AppLocalizations::forLocale(QLocale(QLocale::German, QLocale::Germany));
        FAIL() << "a German catalogue was made";
    } catch (const std::invalid_argument &error) {
        EXPECT_NE(std::string(error.what()).find("de_DE"), std::string::npos) << error.what();
    }
    // Unlike forLocale, current() does not throw when the default locale has no catalogue; under
    // German it answers with one that is not French.
    DefaultLocale german{QLocale(QLocale::German)};
    EXPECT_FALSE(AppLocalizations::current().isFrench());
}

TEST(TextsCatalogue, WithoutAChoiceTheDeviceLanguageDecidesAmongFrenchAndEnglish)
{
    struct Case
    {
        std::optional<QLocale> chosen;
        QLocale device;
        QLocale expected;
    };
    // German and the C locale are neither French nor English, so both fall back to American
    // English. A supported device language is kept without its own territory: Canadian French
    // resolves to QLocale(French), which Qt completes with France. In the last row a choice of
    // English wins over a French device.
    const Case cases[] = {
        {std::nullopt,
         QLocale(QLocale::German, QLocale::Germany),
         QLocale(QLocale::English, QLocale::UnitedStates)},
        {std::nullopt, QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)},
        {std::nullopt, QLocale(QLocale::French, QLocale::Canada), QLocale(QLocale::French)},
        {std::nullopt, QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::English)},
        {QLocale(QLocale::English),
         QLocale(QLocale::French, QLocale::France),
         QLocale(QLocale::English)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.device.name().toStdString());
        EXPECT_EQ(zavo::resolveUiLocale(c.chosen, c.device).language(), c.expected.language());
        EXPECT_EQ(zavo::resolveUiLocale(c.chosen, c.device).territory(), c.expected.territory());
    }
}

TEST(TextsLiveSwitch, ChoosingALanguageRetranslatesShownWidgetsWithoutLosingEdits)
{
    DefaultLocale english{QLocale(QLocale::English)};
    // The context hangs on one widget tree and the label lives in another, so the new language has
    // to reach windows outside the context's root.
    QWidget root;
    zavo::AppContext context(&root);
    QWidget window;
    auto *label = new QLabel(&window);
    zavo::followLanguage(label, [label] { label->setText(zavo::tx("Save", "Enregistrer")); });
    auto *edit = new QLineEdit(&window);
    edit->setText(QStringLiteral("typed by the user"));
    window.show();
    // A QPointer turns null when its object is destroyed, so the later comparison shows that the
    // label was retranslated in place and not rebuilt.
    QPointer<QLabel> same = label;

    context.locale().setLocale(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(label->text(), QStringLiteral("Enregistrer"));
    EXPECT_EQ(zavo::ZavoPackageLocalizations::currentLocale()->language(), QLocale::French);
    EXPECT_TRUE(AppLocalizations::current().isFrench());

    context.locale().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(label->text(), QStringLiteral("Save"));
    EXPECT_EQ(same.data(), label);
    EXPECT_EQ(edit->text(), QStringLiteral("typed by the user"));
}

// Without a chosen language the interface speaks the device's; the server is
// asked for its messages in that same language, not in French by default.
TEST(TextsLiveSwitch, WithoutAChoiceTheServerIsAskedInTheLanguageShown)
{
    DefaultLocale english{QLocale(QLocale::English)};
    zavo::applyUiLocale(std::nullopt);
    // The checks compare with the resolved language instead of a fixed "en", so they hold whatever
    // the device speaks.
    const QLocale shown = zavo::resolveUiLocale(std::nullopt);
    ASSERT_TRUE(zavo::ZavoPackageLocalizations::currentLocale());
    EXPECT_EQ(zavo::ZavoPackageLocalizations::currentLocale()->language(), shown.language());
    EXPECT_EQ(zavo::ZavoConfig::getCultureName().left(2), QLocale::languageToCode(shown.language()));
    // The two texts passed to tx are the language codes themselves, so the result tells which side
    // it picked: English shown gives "en".
    EXPECT_EQ(zavo::tx("en", "fr"), QLocale::languageToCode(shown.language()));
}

// Qt's own dialogs (file chooser, print dialog, standard buttons) speak the
// chosen language once the translations installed with Qt are loaded.
TEST(TextsLiveSwitch, QtsOwnDialogTextsFollowTheChosenLanguage)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("qtbase_fr.qm"))))
        GTEST_SKIP() << "Qt's translations are not installed in " << folder.toStdString();
    DefaultLocale english{QLocale(QLocale::English)};
    QWidget window;
    auto *label = new QLabel(&window);
    // The callback asks for a text from Qt's catalogue, so it can only change if Qt's translations
    // are in place before the followers are called.
    zavo::followLanguage(label, [label] {
        label->setText(QCoreApplication::translate("QFileDialog", "Look in:"));
    });
    window.show();

    zavo::applyUiLocale(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    EXPECT_NE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Print"));
    // Shown widgets re-read their texts once, in the new language.
    EXPECT_NE(label->text(), QStringLiteral("Look in:"));

    // Back in English the source texts have to reappear, which shows that the French translations
    // no longer answer.
    zavo::applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    EXPECT_EQ(label->text(), QStringLiteral("Look in:"));
    // Ends the choice made above, so that later tests start without one.
    zavo::applyUiLocale(std::nullopt);
}

// Qt's network thread translates its socket texts while the interface may
// change language: the translations in use are never unloaded under a reader.
TEST(TextsLiveSwitch, QtsTextsAreReadOnAnotherThreadWhileTheLanguageChanges)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("qtbase_fr.qm"))))
        GTEST_SKIP() << "Qt's translations are not installed in " << folder.toStdString();
    DefaultLocale english{QLocale(QLocale::English)};
    std::atomic<bool> stop{false};
    std::atomic<int> unknown{0};
    // The lambda uses the locals by reference, so the thread has to be joined before they go. No
    // check that returns early may stand before the join: destroying a joinable std::thread ends
    // the program.
    std::thread reader([&] {
        while (!stop) {
            const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
            // Either word is right at any moment, since a change may fall between two reads;
            // anything else counts as a broken lookup.
            if (cancel != QLatin1String("Cancel") && cancel != QLatin1String("Annuler"))
                ++unknown;
        }
    });
    // Even steps choose French and odd ones English, so the last, 1999, leaves English and the
    // final check expects "Cancel".
    for (int change = 0; change < 2000; ++change)
        zavo::applyUiLocale(change % 2 ? QLocale(QLocale::English, QLocale::UnitedStates)
                                       : QLocale(QLocale::French, QLocale::France));
    // Set before the join, or the reader would loop on and the join would not return.
    stop = true;
    reader.join();
    EXPECT_EQ(unknown, 0);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    zavo::applyUiLocale(std::nullopt);
}

} // namespace
