#include "l10n/tx.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

struct DefaultLocale
{
    explicit DefaultLocale(QLocale locale)
        : saved(QLocale())
    {
        QLocale::setDefault(locale);
    }
    ~DefaultLocale() { QLocale::setDefault(saved); }
    QLocale saved;
};

TEST(Tx, PicksTheWordingOfTheDefaultLanguage)
{
    {
        DefaultLocale french(QLocale(QLocale::French, QLocale::Belgium));
        EXPECT_EQ(zavo::tx("Save", "Enregistrer"), QStringLiteral("Enregistrer"));
        EXPECT_EQ(zavo::tx("Date", "Données à créer"), QStringLiteral("Données à créer"));
    }
    {
        DefaultLocale english(QLocale(QLocale::English, QLocale::UnitedKingdom));
        EXPECT_EQ(zavo::tx("Save", "Enregistrer"), QStringLiteral("Save"));
    }
    {
        DefaultLocale dutch(QLocale(QLocale::Dutch, QLocale::Belgium));
        EXPECT_EQ(zavo::tx("Save", "Enregistrer"), QStringLiteral("Save"));
    }
}

} // namespace
