#include "components/calendar_overlay.h"
#include "l10n/tx.h"
#include "l10n/ui_language.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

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

// The month a calendar opened under `anchor` names on 23 December 2026.
QString monthShownUnder(QWidget *anchor)
{
    auto *overlay = new zavo::ZavoCalendarOverlay(anchor, QDate(2026, 12, 23), QDate(2000, 1, 1),
                                                  QDate(2100, 12, 31), {});
    const auto *month = overlay->calendar()->findChild<QToolButton *>(
        QStringLiteral("qt_calendar_monthbutton"));
    const QString text = month ? month->text() : QString();
    delete overlay;
    return text;
}

// A window made in one language and switched to the other (a clerk who
// signs in with the other language, or changes it in the top bar): the
// calendars its fields open afterwards name the months in the new one.
TEST(UiLanguage, ACalendarOpenedAfterALanguageChangeSpeaksTheNewLanguage)
{
    zavo::applyUiLocale(QLocale(QLocale::French, QLocale::France));
    QWidget window;
    window.resize(800, 600);
    auto *field = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(field);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(monthShownUnder(field).toStdString(), "décembre");

    zavo::applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(monthShownUnder(field).toStdString(), "December");
    EXPECT_EQ(field->locale().language(), QLocale::English);

    zavo::applyUiLocale(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(monthShownUnder(field).toStdString(), "décembre");
    zavo::applyUiLocale(std::nullopt);
}

} // namespace
