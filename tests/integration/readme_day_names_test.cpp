// The screens the README's "A day in the demo company" sends a newcomer to,
// read in the French client as he meets them: each section of the side bar
// the day names opens a page that shows the screen under the very name the
// README gives it, and the README names each one after its section.
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "hosted_app_fixture.h"
#include "notifier/app_context.h"
#include "notifier/locale_provider.h"
#include "widgets/charts/overview_tile_widget.h"
#include "zavo_source_paths.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

struct NamedScreen
{
    const char *section; // the side bar's entry
    const char *screen;  // what the section's page shows, as the README quotes it
    // Quoted beside the screen before it, of the same section, with no arrow of its own.
    bool alongside = false;
};

// In the order of the day's steps.
const NamedScreen kDay[] = {
    {"Achats", "Liste des commandes"},
    {"Achats", "Contrôle de facture d'achats"},
    {"Ventes", "Liste des commandes"},
    {"Livraisons", "Suivi du jour"},
    {"Articles", "Lots"},
    {"Articles", "Retour consignes"},
    {"Comptabilité", "Export ventilations"},
    {"Articles", "Inventaire"},
    {"Comptabilité", "Déclarations INTRASTAT (EMEBI)"},
    {"Taxes", "Gestion DRM"},
    {"Articles", "Déchet"},
    {"Clients", "Palmarès clients"},
    {"Clients", "Ventes par client", true},
};

// The README's day, its lines joined by single spaces.
QString readmeDay()
{
    QFile file(QStringLiteral(ZAVO_README_PATH));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype start = text.indexOf(QStringLiteral("## A day in the demo company"));
    if (start < 0)
        return {};
    const qsizetype end = text.indexOf(QStringLiteral("\n## "), start + 1);
    return text.mid(start, end < 0 ? -1 : end - start).simplified();
}

class ReadmeDayNames : public HostedAppTest
{
protected:
    static void SetUpTestSuite() { startServerAt(demoDay()); }

    // The titles of the tiles the page of `section` shows.
    QStringList screensOf(const QString &section)
    {
        const QString home = QStringLiteral("/dashboard/home");
        router()->go(home);
        if (!waitUntil([&] {
                return router()->location() == home && sideBar()
                       && sideBar()->entryLabels().contains(section);
            }))
            return {};
        EXPECT_TRUE(sideBar()->activate(section)) << section.toStdString();
        QStringList titles;
        EXPECT_TRUE(waitUntil(
            [&] {
                titles.clear();
                if (router()->location() == home)
                    return false;
                for (OverviewTileWidget *tile : window->findChildren<OverviewTileWidget *>())
                    if (tile->isVisible())
                        titles << tile->title();
                return !titles.isEmpty();
            },
            10s))
            << "not so within 10 s";
        return titles;
    }
};

TEST_F(ReadmeDayNames, EveryScreenOfTheDayIsShownUnderItsNameInItsSection)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    loadFolderModules();
    ASSERT_FALSE(HasFatalFailure());
    app()->context().locale().setLocale(QLocale(QLocale::French, QLocale::France));
    QTest::qWait(200);
    const QString day = readmeDay();
    ASSERT_FALSE(day.isEmpty()) << "the README's day, in " ZAVO_README_PATH;
    for (const NamedScreen &named : kDay) {
        const QString section = QString::fromUtf8(named.section);
        const QString screen = QString::fromUtf8(named.screen);
        SCOPED_TRACE((section + QStringLiteral(" → ") + screen).toStdString());
        // "Section → "Screen"", the section perhaps followed by its English name.
        const QRegularExpression afterItsSection(
            QRegularExpression::escape(section) + QStringLiteral(R"(( \([^)]*\))? → ")")
            + QRegularExpression::escape(screen) + QLatin1Char('"'));
        if (named.alongside)
            EXPECT_TRUE(day.contains(QLatin1Char('"') + screen + QLatin1Char('"')))
                << "the README names it";
        else
            EXPECT_TRUE(day.contains(afterItsSection)) << "the README names it after its section";
        const QStringList shown = screensOf(section);
        EXPECT_TRUE(shown.contains(screen)) << "the page of " << section.toStdString()
                                            << " shows: " << shown.join(" | ").toStdString();
    }
}

} // namespace
} // namespace zavo::testing
