#include "l10n/tx.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

struct ScopedDefaultLocale
{
    explicit ScopedDefaultLocale(QLocale locale)
        : saved(QLocale())
    {
        QLocale::setDefault(locale);
    }
    ~ScopedDefaultLocale() { QLocale::setDefault(saved); }
    QLocale saved;
};

TEST(Tx, PicksTheWordingOfTheDefaultLanguage)
{
    {
        ScopedDefaultLocale french(QLocale(QLocale::French, QLocale::Belgium));
        EXPECT_EQ(zavo::tx("Save", "Enregistrer"), QStringLiteral("Enregistrer"));
        EXPECT_EQ(zavo::tx("Date", "Données à créer"), QStringLiteral("Données à créer"));
    }
    {
        ScopedDefaultLocale english(QLocale(QLocale::English, QLocale::UnitedKingdom));
        EXPECT_EQ(zavo::tx("Save", "Enregistrer"), QStringLiteral("Save"));
    }
    {
        ScopedDefaultLocale dutch(QLocale(QLocale::Dutch, QLocale::Belgium));
        EXPECT_EQ(zavo::tx("Save", "Enregistrer"), QStringLiteral("Save"));
    }
}

} // namespace
