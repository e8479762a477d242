/*
 * Checks the breadcrumb from its table up to the running shell. The table tests look locations up
 * under a chosen default locale and compare the title, parent and child names, and they pin which
 * signed-in pages have no row. The widget tests build a breadcrumb in a bare window and look at
 * its font sizes, trail and ink. The last test signs in and lets the router, the locale provider
 * and the home button drive the breadcrumb together.
 */
#include "app_routes.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "extensions/scale.h"
#include "notifier/locale_provider.h"
#include "pages/test/print_test_page.h"
#include "routes_fixture.h"
#include "styles/readable_ink.h"
#include "theme/zavo_theme.h"
#include "translations/zavo_package_localizations.h"
#include "widgets/route_breadcrumb.h"
#include "widgets/route_breadcrumb_model.h"

#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

using zavo::RouteBreadcrumbModel;
using zavo::RouteBreadcrumbWidget;

// Switches the default locale for one scope. The lookups take no locale argument, so this is how a
// test picks their language, and the destructor keeps the choice from reaching later tests.
struct DefaultLocale
{
    // The default has to be read before it is replaced; the initializer list runs ahead of the
    // body and sees to that.
    explicit DefaultLocale(QLocale locale)
        : saved(QLocale())
    {
        QLocale::setDefault(locale);
    }
    ~DefaultLocale()
    {
        QLocale::setDefault(saved);
        // Clears the package's own choice of locale too, so that neither setting outlives the
        // scope.
        zavo::ZavoPackageLocalizations::setCurrentLocale(std::nullopt);
    }
    QLocale saved;
};

TEST(BreadcrumbTable, RowsInBothLanguages)
{
    struct Case
    {
        const char *location;
        // Title, parent name and child name, in that order.
        RouteBreadcrumbModel english;
        RouteBreadcrumbModel french;
    };
    // The expected names are those of the table, which keeps some French ones under English:
    // "/customer/detail" changes only its title between the languages, "/delivery/today" all three
    // names. Locations are matched whole, so "?id=3" is enough to lose the row that
    // "/customer/detail" has.
    const Case cases[] = {
        {"/customer/detail", {"Customer", "Clients", "Détail"}, {"Client", "Clients", "Détail"}},
        {"/delivery/today",
         {"Today's rounds", "Delivery", "Today's rounds"},
         {"Tournée du jour", "Livraisons", "Tournée du jour"}},
        {"/settings/dashboard", {"Settings", "Paramètres", ""}, {"Paramètres", "Paramètres", ""}},
        {"/sale/remainder-generation",
         {"Gestion des reliquats", "Ventes", "Reliquats"},
         {"Gestion des reliquats", "Ventes", "Reliquats"}},
        {"/pages/404", {"404", "Pages", "404"}, {"404", "Pages", "404"}},
        // Not in the table, or with a query: the fallback.
        {"/import/dashboard", RouteBreadcrumbModel::fallback(), RouteBreadcrumbModel::fallback()},
        {"/customer/detail?id=3",
         RouteBreadcrumbModel::fallback(),
         RouteBreadcrumbModel::fallback()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.location);
        {
            // Each guard has a block of its own, so the first default is restored before the next
            // guard saves it.
            DefaultLocale english{QLocale(QLocale::English)};
            EXPECT_EQ(zavo::breadcrumbFor(QString::fromLatin1(c.location)), c.english);
        }
        {
            DefaultLocale french{QLocale(QLocale::French)};
            EXPECT_EQ(zavo::breadcrumbFor(QString::fromLatin1(c.location)), c.french);
        }
    }
    // The text form leaves the title out: "Client" is in the model but not in the string.
    EXPECT_EQ(zavo::toString(RouteBreadcrumbModel{"Client", "Clients", "Détail"}),
              QStringLiteral("RouteBreadcrumbModel(parentName: Clients, childName: Détail)"));
}

TEST(BreadcrumbTable, SeventyTwoRowsAndTheSignedInLocationsItLacksAreExactlyTheKnownOnes)
{
    const auto table = zavo::routerParam();
    EXPECT_EQ(table.size(), 72);
    // The set drops repeated locations, so a table of 72 rows with one repeat would give 71 keys.
    std::set<QString> keys;
    for (const auto &[location, model] : table)
        keys.insert(location);
    EXPECT_EQ(keys.size(), 72u) << "a location appears twice";

    // Gathers the pages, other than the login, that have no row. A new page without one fails this
    // test until it gets a row or is added to the expected list, and an entry that gains a row has
    // to leave that list.
    QStringList lacking;
    for (const QString &location : zavo::AppRoutes::pageLocations())
        if (location != QLatin1String("/login") && !keys.count(location))
            lacking << location;
    // Both lists are sorted because comparing them is sensitive to order, and the order of the
    // pages doesn't matter here.
    lacking.sort();
    QStringList expected = {"/import/dashboard",
                            "/arrival/invoice-import",
                            "/sale/panel",
                            "/product/translation",
                            "/supplier/attribute/list",
                            "/supplier/attribute/detail",
                            "/warehouse/list",
                            "/warehouse/detail",
                            "/inventory/list",
                            "/inventory/detail",
                            "/deposit/product/list",
                            "/deposit/return/list",
                            "/tax/supplier-profile",
                            "/test/dashboard",
                            "/test/files",
                            "/test/selectors",
                            "/test/mail",
                            "/test/print"};
    // This page is expected only in builds that route it, so the test holds with the constant
    // either way.
    if (zavo::kPrintTestPageRouted)
        expected << "/print/dashboard";
    expected.sort();
    EXPECT_EQ(lacking, expected);
}

TEST(BreadcrumbTable, APageTitleReplacesOnlyTheTitle)
{
    DefaultLocale english{QLocale(QLocale::English)};
    const RouteBreadcrumbModel model = zavo::currentRouterParam(QStringLiteral(
                                                                    "/delivery/rounds/detail"),
                                                                QStringLiteral("Tour du matin"));
    // The row keeps its parent and child names; only its title gives way. The outer parentheses
    // are needed because the macro would take the commas inside the braces as separating its
    // arguments.
    EXPECT_EQ(model, (RouteBreadcrumbModel{"Tour du matin", "Delivery", "New round"}));
    // A location without a row takes the given title as well, on top of the fallback's "N/A"
    // names.
    EXPECT_EQ(zavo::currentRouterParam(QStringLiteral("/nowhere"), QStringLiteral("Mine")),
              (RouteBreadcrumbModel{"Mine", "N/A", "N/A"}));
}

TEST(BreadcrumbWidget, FontSizesAndTheTrailFollowTheWindowWidth)
{
    struct Case
    {
        int width;
        std::optional<double> title;
        std::optional<double> trail;
        bool trailShown;
    };
    // The widths sit on both sides of each step: 340 and 341 for the font sizes, 575 and 576 for
    // the trail. An empty optional means that the function gives no size for that width. Where
    // between 480 and 575 the sizes stop is left open by these cases.
    const Case cases[] = {
        {300, 14, 12, false},
        {340, 14, 12, false},
        {341, 18, 14, false},
        {480, 18, 14, false},
        {575, std::nullopt, std::nullopt, false},
        {576, std::nullopt, std::nullopt, true},
        {1280, std::nullopt, std::nullopt, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(RouteBreadcrumbWidget::titlePixelSize(c.width), c.title);
        EXPECT_EQ(RouteBreadcrumbWidget::trailPixelSize(c.width), c.trail);
        QWidget window;
        window.resize(c.width, 600);
        auto *breadcrumb = new RouteBreadcrumbWidget(&window);
        breadcrumb->setModel({"Client", "Clients", "Détail"});
        window.show();
        QCoreApplication::sendPostedEvents();
        // Set again now that the window is shown and its posted events are delivered, so the
        // checks below read a breadcrumb that was updated at its final width.
        breadcrumb->setModel({"Client", "Clients", "Détail"});
        EXPECT_EQ(breadcrumb->isTrailShown(), c.trailShown);
        // Without a size of its own there is no number to hold the label's font to.
        if (c.title) {
            EXPECT_EQ(breadcrumb->findChild<QLabel *>(QStringLiteral("breadcrumbTitle"))
                          ->font()
                          .pixelSize(),
                      int(*c.title));
        }
    }
}

// The page's name is drawn in the primary colour, in the shade of it that
// reads on the page in either theme (the dark theme's own primary is too dim).
TEST(BreadcrumbWidget, ThePagesNameReadsOnThePageInBothThemes)
{
    for (const zavo::ThemeMode mode : {zavo::ThemeMode::light, zavo::ThemeMode::dark}) {
        zavo::ZavoTheme::apply(mode);
        const zavo::ThemeSpec &theme = zavo::ZavoTheme::current();
        QWidget window;
        window.resize(1280, 600);
        auto *breadcrumb = new RouteBreadcrumbWidget(&window);
        window.show();
        breadcrumb->setModel({"Client", "Clients", "Détail"});
        const QString trail
            = breadcrumb->findChild<QLabel *>(QStringLiteral("breadcrumbTrail"))->text();
        // Reads the ink from the trail's rich text: the colour of the span that opens right before
        // "Détail". It expects six lowercase hex digits, so a change in how the trail writes its
        // markup must be followed here.
        const QRegularExpressionMatch page
            = QRegularExpression(QStringLiteral("color:(#[0-9a-f]{6})\">Détail")).match(trail);
        // Stops here if nothing matched, since the checks below would otherwise run on an invalid
        // colour.
        ASSERT_TRUE(page.hasMatch()) << trail.toStdString();
        const QColor ink(page.captured(1));
        EXPECT_GE(zavo::contrastRatio(ink, theme.background), 4.5)
            << (mode == zavo::ThemeMode::dark ? "dark " : "light ") << ink.name().toStdString()
            << " on " << theme.background.name().toStdString();
        // Contrast alone could be met by plain black or white, so the hue is held as well; hue()
        // is -1 for a colour without one. The 4 degrees leave room for rounding when a shade is
        // written as six hex digits.
        EXPECT_NEAR(ink.hue(), theme.primary.hue(), 4) << "a shade of the primary colour";
    }
    zavo::ZavoTheme::apply(zavo::ThemeMode::light);
}

TEST(BreadcrumbShell, FollowsTheLocationAndTheLanguageAndItsHomeButtonGoesHome)
{
    // Declared before the fixture, so the router and its widgets are destroyed before the locale
    // is put back.
    DefaultLocale english{QLocale(QLocale::English)};
    zavo::test::RoutesFixture f;
    f.signInAdministrator();
    f.router->resize(1280, 800);
    f.router->show();
    f.router->go(QStringLiteral("/customer/detail"), std::any(QStringLiteral("C1")));
    auto *shell = f.router->findChild<zavo::ShellRouteWrapper *>();
    ASSERT_NE(shell, nullptr);
    // This pointer is used to the end of the test, so the language change, the push and the way
    // home must all update this breadcrumb and not replace it.
    RouteBreadcrumbWidget *breadcrumb = shell->breadcrumb();
    EXPECT_EQ(breadcrumb->titleText(), QStringLiteral("Customer"));
    EXPECT_EQ(breadcrumb->trailText(), QStringLiteral("/ Clients / Détail"));

    // Nothing navigates here: the change of language alone has to refresh the title. The trail
    // reads the same in both languages for this row.
    f.context.locale().setLocale(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(breadcrumb->titleText(), QStringLiteral("Client"));
    EXPECT_EQ(breadcrumb->trailText(), QStringLiteral("/ Clients / Détail"));
    // Back to English, which the title "Dashboard" at the end relies on.
    f.context.locale().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));

    f.router->push(QStringLiteral("/settings/dashboard"));
    // The second slash and the space after it stay even though no name follows them.
    EXPECT_EQ(breadcrumb->trailText(), QStringLiteral("/ Paramètres / "));

    QTest::mouseClick(breadcrumb->homeButton(), Qt::LeftButton);
    EXPECT_EQ(f.router->location(), QStringLiteral("/dashboard/home"));
    EXPECT_EQ(breadcrumb->titleText(), QStringLiteral("Dashboard"));
    // The push above added to the stack, so a depth of 1 shows that going home clears it and
    // doesn't put another page on top.
    EXPECT_EQ(f.router->shellDepth(), 1);
}

} // namespace
