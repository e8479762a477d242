// The suppliers dashboard as a user reaches it, against the local server's
// demo folder: the side bar's "Suppliers" entry opens it with the folder's
// supplier figures, and its tiles open the list, the attribute models and the
// new-supplier wizard; the greyed ones do nothing.
//
// With ZAVO_SCREENSHOT_DIR set, the dashboard is saved there in both themes.
#include "components/top_bar/top_bar_widget.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "pages/supplier/supplier_dashboard_page.h"
#include "pages/supplier/supplier_new_page.h"
#include "services/dashboard/dashboard_service.h"
#include "widgets/charts/overview_card_widget.h"
#include "widgets/charts/overview_tile_widget.h"
#include "widgets/theme_toggler.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Drives the signed-in shell to the supplier dashboard and compares what it shows with the figures
// the service returns for the same folder. The helpers share the fixture's router and window:
// openFromSideBar yields the page, openAndComeBack leaves it for another location and pops back,
// and bothThemes takes pictures of whatever is on screen. The walk keeps using one page pointer
// across those trips, so it relies on the dashboard surviving while another location is shown.
class SupplierDashboardWalk : public SignedInShellTest
{
protected:
    // Failures are recorded with EXPECT because a fatal ASSERT cannot be used in a function that
    // returns a value. After a timeout the result is whatever the last poll saw, possibly null, so
    // callers check it before use.
    SupplierDashboardPage *openFromSideBar(const QString &entry = QStringLiteral("Suppliers"))
    {
        EXPECT_TRUE(shell()->sideBar()->activate(entry));
        SupplierDashboardPage *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                QWidget *shown = router()->location() == "/supplier/dashboard"
                                     ? router()->currentShellPage()
                                     : nullptr;
                page = qobject_cast<SupplierDashboardPage *>(shown);
                // The router's shell page may be the dashboard itself or a widget that holds it,
                // hence the search among its children when the cast gives null.
                if (!page && shown)
                    page = shown->findChild<SupplierDashboardPage *>();
                // Waiting for the figures as well as the page lets the tests dereference figures()
                // without another wait.
                return page && page->figures().has_value();
            },
            10s));
        return page;
    }

    // Runs a tile and waits for the location it opens, then comes back.
    void openAndComeBack(SupplierDashboardPage *page, const char *tile, const char *location)
    {
        OverviewTileWidget *widget = page->tile(QString::fromLatin1(tile));
        // A fatal failure here leaves the helper alone; the calling test goes on with its next
        // tile.
        ASSERT_NE(widget, nullptr) << tile;
        EXPECT_TRUE(widget->isActive()) << tile;
        click(widget);
        ASSERT_TRUE(waitUntil([&] { return router()->location() == location; })) << tile;
        router()->pop();
        // The return must be complete before the helper ends, since the next call looks up and
        // clicks a tile on the dashboard again.
        ASSERT_TRUE(waitUntil([&] { return router()->location() == "/supplier/dashboard"; }));
    }

    void bothThemes(const QString &name)
    {
        TopBarWidget *topBar = shell()->findChild<TopBarWidget *>();
        ASSERT_NE(topBar, nullptr);
        screenshot(name + "_light.png");
        // The toggler is clicked twice, so the helper must start in the light theme and gives it
        // back on leaving. Starting in the dark theme would fail the isDark check after the first
        // click.
        click(topBar->themeToggler());
        ASSERT_TRUE(ZavoTheme::isDark());
        screenshot(name + "_dark.png");
        click(topBar->themeToggler());
        ASSERT_FALSE(ZavoTheme::isDark());
    }
};

TEST_F(SupplierDashboardWalk, TheSideBarOpensItWithTheFolderFiguresAndItsTilesWork)
{
    SupplierDashboardPage *page = openFromSideBar();
    ASSERT_NE(page, nullptr) << "the dashboard replaces its placeholder";

    // The figures are read a second time, straight from the service. This test changes no supplier
    // or purchase between the two reads, so the page must show equal values.
    const auto expected = awaited(DashboardService::getDashboardSupplier());
    ASSERT_TRUE(expected.response) << causeCode(expected).toStdString();
    const DashboardSupplier &figures = *expected.response;
    EXPECT_EQ(*page->figures(), figures);
    EXPECT_EQ(figures.supplierActifNumber, 17) << "every demo supplier";
    EXPECT_GT(figures.supplierOrderingNumber, 0) << "the demo purchases";
    // The week lies within the month and the month within the whole, so the counts can at most be
    // equal: 2 in the week, 5 in the month and 40 in all would pass, 6 in the week would not.
    EXPECT_LE(figures.supplierOrderingNumberInWeek, figures.supplierOrderingNumberInMonth);
    EXPECT_LE(figures.supplierOrderingNumberInMonth, figures.supplierOrderingNumber);

    // The three cards, as the user reads them.
    ASSERT_EQ(page->cards().size(), 3);
    // One row per card, in the order shown: the large value, the smaller count and the period it
    // covers. The last two cards share the total and differ in their period.
    const struct
    {
        int value, second;
        const char *period;
    } cards[] = {{figures.supplierActifNumber, figures.supplierActifNumberThisMonth, "this month"},
                 {figures.supplierOrderingNumber,
                  figures.supplierOrderingNumberInWeek,
                  "over 7 days (rolling)"},
                 {figures.supplierOrderingNumber,
                  figures.supplierOrderingNumberInMonth,
                  "over 1 month (rolling)"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        OverviewCardWidget *card = page->cards()[i];
        EXPECT_EQ(card->valueText(), QString::number(cards[i].value));
        // The added space marks the end of the number, so an expected 1 is not found at the start
        // of "17 this month".
        EXPECT_TRUE(card->thisMonthText().contains(QString::number(cards[i].second) + ' '))
            << card->thisMonthText().toStdString();
        EXPECT_TRUE(card->thisMonthText().endsWith(QString::fromLatin1(cards[i].period)))
            << card->thisMonthText().toStdString();
    }
    // List equality covers the order and the length too, so a tile that is added, hidden or moved
    // changes this expectation.
    EXPECT_EQ(page->shownTileTitles(),
              (QStringList{"Supplier list",
                           "Suppliers attributes",
                           "Internal representatives",
                           "New supplier",
                           "Purchases by supplier",
                           "Supplier record",
                           "Supplier loyalty status",
                           "Supplier comp. N/N-1",
                           "Track tasks",
                           "CRM attributes",
                           "CRM configuration"}));
    bothThemes("supplier_dashboard");

    // A greyed tile does nothing.
    for (const char *greyed : {"Internal representatives", "Purchases by supplier", "Track tasks"}) {
        OverviewTileWidget *tile = page->tile(QString::fromLatin1(greyed));
        ASSERT_NE(tile, nullptr) << greyed;
        EXPECT_FALSE(tile->isActive()) << greyed;
        click(tile);
        EXPECT_EQ(router()->location(), "/supplier/dashboard") << greyed;
    }

    openAndComeBack(page, "Supplier list", "/supplier/list");
    openAndComeBack(page, "Suppliers attributes", "/supplier/attribute/list");
    openAndComeBack(page, "Supplier record", "/supplier/stat/palmares");

    // The wizard opens in a dialog over the dashboard; Escape closes it.
    click(page->tile(QStringLiteral("New supplier")));
    SupplierNewPage *wizard = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            ModalLayer *layer = ModalLayer::topLayer(window.get());
            wizard = layer ? layer->findChild<SupplierNewPage *>() : nullptr;
            // The focus must be inside the wizard before going on, because Escape is sent to
            // whichever widget holds the focus.
            return wizard && wizard->isAncestorOf(QApplication::focusWidget());
        },
        10s));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) == nullptr; }));
    EXPECT_EQ(router()->location(), "/supplier/dashboard");
    EXPECT_EQ(*page->figures(), figures) << "the figures stay as read";
}

// French labels, as the side bar's "Fournisseurs" shows the page.
TEST_F(SupplierDashboardWalk, TheFrenchPageSpeaksFrench)
{
    // The locale changes before the side bar is used, as the entry is looked up by its French
    // label.
    applyUiLocale(QLocale(QLocale::French, QLocale::France));
    SupplierDashboardPage *page = openFromSideBar(QStringLiteral("Fournisseurs"));
    ASSERT_NE(page, nullptr);
    // tile() is asked with the English text even here, while title() gives the translated one; the
    // English text serves as the tile's key.
    EXPECT_EQ(page->tile(QStringLiteral("Supplier list"))->title(), "Liste des fournisseurs");
    EXPECT_EQ(page->cards()[0]->titleLabel()->text(), "Fournisseurs actifs");
    EXPECT_TRUE(page->cards()[1]->thisMonthText().endsWith("sur 7 jours (glissant)"));
    EXPECT_TRUE(page->cards()[2]->thisMonthText().endsWith("sur 1 mois (glissant)"));
    bothThemes("supplier_dashboard_fr");
    applyUiLocale(std::nullopt);
}

} // namespace
} // namespace zavo::testing
