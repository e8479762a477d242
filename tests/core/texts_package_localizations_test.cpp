/*
 * Checks the lookup of package texts by key: which languages give French or English, what an
 * unknown key returns, and what an unset locale turns into. All cases but the one for the empty
 * locale go through a helper that sets the locale and then looks the key up, so the order of calls
 * decides the language. The locale is one setting shared by the whole process, which is why the
 * fixture saves it before a test and puts it back afterwards.
 */
#include "translations/zavo_package_localizations.h"

#include <gtest/gtest.h>

using zavo::ZavoPackageLocalizations;

namespace {

// Every test leaves the process-wide package locale as it found it.
class PackageLocalizations : public ::testing::Test
{
protected:
    // The saved value is an optional, so a locale that was unset before the test is put back as
    // unset, not as some default.
    void SetUp() override { m_saved = ZavoPackageLocalizations::currentLocale(); }
    void TearDown() override { ZavoPackageLocalizations::setCurrentLocale(m_saved); }

    static QString in(const QLocale &locale, const char *key)
    {
        // The locale stays set after the call, so a later lookup in the same test uses the last
        // one given.
        ZavoPackageLocalizations::setCurrentLocale(locale);
        return ZavoPackageLocalizations::getTranslation(QString::fromUtf8(key));
    }

private:
    std::optional<QLocale> m_saved;
};

TEST_F(PackageLocalizations, FrenchOfAnyCountryGivesFrenchOtherLanguagesEnglish)
{
    const QString fr = QStringLiteral("Délai d'attente dépassé");
    const QString en = QStringLiteral("Waiting time exceeded.");
    EXPECT_EQ(in(QLocale(QLocale::French, QLocale::France), "error_timeout"), fr);
    EXPECT_EQ(in(QLocale(QLocale::French, QLocale::Canada), "error_timeout"), fr);
    EXPECT_EQ(in(QLocale(QLocale::French, QLocale::Switzerland), "error_timeout"), fr);
    EXPECT_EQ(in(QLocale(QLocale::English, QLocale::UnitedKingdom), "error_timeout"), en);
    EXPECT_EQ(in(QLocale(QLocale::German, QLocale::Germany), "error_timeout"), en);
    EXPECT_EQ(in(QLocale(QLocale::Japanese), "error_timeout"), en);
    EXPECT_EQ(in(QLocale::c(), "error_timeout"), en);
}

TEST_F(PackageLocalizations, GeneralTextsAsWritten)
{
    const QLocale en(QLocale::English);
    const QLocale fr(QLocale::French);
    EXPECT_EQ(in(en, "cancel"), "Annuler");
    EXPECT_EQ(in(fr, "cancel"), "Annuler");
    EXPECT_EQ(in(en, "error_generic"), "An error has occured");
    EXPECT_EQ(in(fr, "yes"), "Oui");
    EXPECT_EQ(in(fr, "error_certificate"),
              QStringLiteral("Erreur SSL : le certificat présenté n'est pas valide"));
    EXPECT_EQ(in(en, "string_validator_email_empty"), "Email format invalid");
}

TEST_F(PackageLocalizations, MaintenanceTextIsTwoLines)
{
    const QStringList en = in(QLocale(QLocale::English), "api_maintenance_mode").split('\n');
    ASSERT_EQ(en.size(), 2);
    EXPECT_EQ(en[0], "The server is undergoing maintenance.");
    EXPECT_EQ(en[1], "Please wait while the update is in progress...");
    EXPECT_EQ(in(QLocale(QLocale::French), "api_maintenance_mode").split('\n').size(), 2);
}

TEST_F(PackageLocalizations, UnknownKeyComesBackUnchanged)
{
    EXPECT_EQ(in(QLocale(QLocale::French), "stat_dim_no_such_code"), "stat_dim_no_such_code");
    EXPECT_EQ(in(QLocale(QLocale::English), ""), "");
    // Lookup is exact: case matters.
    EXPECT_EQ(in(QLocale(QLocale::English), "Error_Timeout"), "Error_Timeout");
}

TEST_F(PackageLocalizations, EmptyLocaleIsFilledFromTheSystemAndKept)
{
    // Clears the locale so that the lookup itself has to choose one; it must run before
    // currentLocale() is read below.
    ZavoPackageLocalizations::setCurrentLocale(std::nullopt);
    const QString text = ZavoPackageLocalizations::getTranslation("error_timeout");

    const auto filled = ZavoPackageLocalizations::currentLocale();
    ASSERT_TRUE(filled.has_value());
    EXPECT_EQ(filled->name(), QLocale::system().name());
    // The expected text depends on the machine running the test, so it is chosen from the system
    // language.
    const bool french = QLocale::system().language() == QLocale::French;
    EXPECT_EQ(text, french ? QStringLiteral("Délai d'attente dépassé") : "Waiting time exceeded.");
}

TEST_F(PackageLocalizations, LanguageChangeAffectsOnlyLaterLookups)
{
    // Both results are held before comparing, so the English one must survive the switch to
    // French.
    const QString before = in(QLocale(QLocale::English), "string_validator_empty");
    const QString after = in(QLocale(QLocale::French), "string_validator_empty");
    EXPECT_EQ(before, "Please enter a value");
    EXPECT_EQ(after, "Veuillez rentrer une valeur");
}

} // namespace
