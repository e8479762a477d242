// The statistics home against the local server, as a new user meets it: the
// demo folder and a dashboard; a new folder renamed "Achats" through its
// dialog; a dashboard dropped on it; the breadcrumb down to a sub-folder,
// where no further folder can be made; an empty folder; and a deletion that
// asks first.
#include "components/toast.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_text_form.h"
#include "hosted_app_fixture.h"
#include "notifier/stat/stat_list_notifier.h"
#include "pages/stat/stat_list_cards.h"
#include "pages/stat/stat_list_page.h"
#include "stat_walk_fixture.h"
#include "theme/components/action_menu.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/theme_toggler.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Drives the home by clicks and reads the outcome from its cards, breadcrumb chips and newest
// notification. openHome gives the page that a test keeps to its end, while cards are looked up
// again by title after a change, once settled and a condition on the cards both hold. The first
// test is one long sequence whose order matters: the folder renamed early receives the dashboard,
// and is later refused deletion because it holds it. The column test needs no page at all.
class StatListWalk : public SignedInShellTest
{
protected:
    void screenshots(const QString &name)
    {
        // Without the variable nothing is captured and the theme isn't toggled, so ordinary runs
        // skip the cost.
        if (qEnvironmentVariable("ZAVO_SCREENSHOT_DIR").isEmpty())
            return;
        screenshot(name + "_light.png", 500);
        click(topBar()->themeToggler());
        screenshot(name + "_dark.png", 500);
        // The second click restores the theme found on entry, so the next call starts from the
        // same one.
        click(topBar()->themeToggler());
    }
    StatListPage *openHome()
    {
        router()->go("/stat");
        StatListPage *page = nullptr;
        // Looked up on each turn, since the page may not exist yet right after the navigation. On
        // a timeout the result may be null or a page still loading.
        EXPECT_TRUE(waitUntil([&] {
            page = window->findChild<StatListPage *>();
            return page && page->isVisible() && !page->notifier()->isLoading();
        }, 10s));
        return page;
    }
    static bool settled(StatListPage *page)
    {
        // An idle page passes at once, even if the reload hasn't started yet; that is why callers
        // pair this with a condition on the cards or chips.
        return waitUntil([page] { return !page->notifier()->isLoading(); }, 10s);
    }
    static StatListCard *card(StatListPage *page, const QString &title)
    {
        // Returns the first card with this exact title, or null when there is none, which the
        // tests also use to check that a card has gone.
        for (StatListCard *card : page->cards())
            if (card->title() == title)
                return card;
        return nullptr;
    }
    QString newestToast() const
    {
        // The host's first entry is taken as the newest; no host or no notification gives an empty
        // string.
        ToastHost *host = ToastHost::existing(window.get());
        return host && !host->toasts().isEmpty() ? host->toasts().first()->title() : QString();
    }
    ::testing::AssertionResult toastSays(const QString &text)
    {
        // On a timeout the failure carries the text last read, which a plain boolean would lose.
        if (waitUntil([&] { return newestToast() == text; }, 10s))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the newest notification reads "
                                             << newestToast().toStdString();
    }
    // `entry` counts from zero: on a folder's card, 0 opens the renaming and 1 asks for the
    // deletion.
    void chooseFromMenu(StatListCard *card, int entry)
    {
        click(card->menuButton());
        ZavoActionMenu *menu = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (menu = window->findChild<ZavoActionMenu *>()) != nullptr; }));
        menu->choose(entry);
        QApplication::processEvents();
    }
    // Searches all top-level widgets, as a dialog may be a window of its own. The first match in
    // each window is the one tested for visibility, so a hidden dialog isn't taken for the open
    // one.
    template<class W>
    static W *shown(const char *name)
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *found = top->findChild<W *>(name); found && found->isVisible())
                return found;
        return nullptr;
    }
};

TEST_F(StatListWalk, FoldersAreMadeRenamedFilledBrowsedAndDeletedAfterAsking)
{
    StatListPage *page = openHome();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(card(page, "Ventes"), nullptr) << "the demo folder";
    StatListCard *dashboard = card(page, "Lignes de vente");
    ASSERT_NE(dashboard, nullptr) << "a demo dashboard at the root";
    EXPECT_EQ(dashboard->caption(), "2 widgets");
    EXPECT_EQ(dashboard->pathLabel(), "") << "no folder label at the root";
    EXPECT_EQ(card(page, "Ventes")->caption(), "3 éléments")
        << "a sub-folder, its own dashboard and the sub-folder's";
    // One chip stands for the root; each folder entered below adds one.
    ASSERT_EQ(page->breadcrumbChips().size(), 1);
    EXPECT_TRUE(page->breadcrumbChips()[0]->isCurrent());
    EXPECT_TRUE(page->newFolderButton()->isEnabled());
    EXPECT_EQ(page->templateTiles().size(), 4);
    screenshots("stat_list_root");

    // "Nouveau dossier" makes a folder at once, then the user renames it.
    click(page->newFolderButton());
    ASSERT_TRUE(waitUntil([&] { return card(page, "Nouveau dossier") != nullptr; }, 10s));
    EXPECT_EQ(card(page, "Nouveau dossier")->caption(), "0 éléments");
    chooseFromMenu(card(page, "Nouveau dossier"), 0);
    ZavoTextForm *name = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (name = shown<ZavoTextForm>("statRenameField")) != nullptr; }));
    EXPECT_EQ(name->text(), "Nouveau dossier");
    // The spaces are deliberate: the card awaited below is titled exactly "Achats", so they must
    // be trimmed and the old name replaced.
    typeInto(name, "  Achats ");
    screenshots("stat_rename_dialog");
    click(shown<QWidget>("statRenameConfirm"));
    EXPECT_TRUE(toastSays("Dossier renommé"));
    ASSERT_TRUE(waitUntil([&] { return settled(page) && card(page, "Achats") != nullptr; }, 10s));

    // The dashboard dropped on "Achats" moves there; the folder counts it.
    dashboard = card(page, "Lignes de vente");
    ASSERT_NE(dashboard, nullptr);
    // A card is found by its title, but the drop needs the dashboard's id, which comes from the
    // notifier. The local copy keeps `moved` valid until the drop.
    const auto dashboards = page->notifier()->currentDashboards();
    const auto moved = std::find_if(dashboards.begin(), dashboards.end(), [](const StatDashboard &d) {
        return d.name == "Lignes de vente";
    });
    ASSERT_NE(moved, dashboards.end());
    dropDashboardOn(card(page, "Achats"), moved->id);
    EXPECT_TRUE(toastSays("Tableau déplacé"));
    ASSERT_TRUE(waitUntil([&] { return settled(page) && card(page, "Lignes de vente") == nullptr; }, 10s));
    // One element takes the singular, where 0 and 3 above take the plural.
    EXPECT_EQ(card(page, "Achats")->caption(), "1 élément");

    // Down the demo folder: its sub-folder allows no further folder.
    click(card(page, "Ventes"));
    ASSERT_TRUE(waitUntil([&] { return settled(page) && card(page, "Par produit") != nullptr; }, 10s));
    ASSERT_EQ(page->breadcrumbChips().size(), 2);
    EXPECT_TRUE(page->breadcrumbChips()[1]->isCurrent());
    EXPECT_TRUE(page->newFolderButton()->isEnabled());
    screenshots("stat_list_folder");
    // A dashboard card and a template tile open the dashboard page; back, the home reloads.
    click(card(page, "Ventes de la semaine"));
    ASSERT_TRUE(waitUntil([&] { return router()->location().startsWith("/stat/view"); }))
        << router()->location().toStdString();
    router()->pop();
    ASSERT_TRUE(waitUntil([&] { return router()->location().startsWith("/stat/dashboard"); }));
    // Going back lands in "Ventes", not at the root, since its sub-folder is shown again. The same
    // `page` serves after the return.
    ASSERT_TRUE(waitUntil([&] { return settled(page) && card(page, "Par produit") != nullptr; }, 10s));
    click(page->templateTiles()[1]);
    ASSERT_TRUE(waitUntil([&] { return router()->location().startsWith("/stat/view"); }));
    router()->pop();
    ASSERT_TRUE(waitUntil([&] { return settled(page) && card(page, "Par produit") != nullptr; }, 10s));
    click(card(page, "Par produit"));
    ASSERT_TRUE(waitUntil([&] { return settled(page) && page->breadcrumbChips().size() == 3; }, 10s));
    // Root and first level, with one and two chips, allow a new folder; the third level doesn't.
    EXPECT_FALSE(page->newFolderButton()->isEnabled());
    ASSERT_NE(card(page, "Factures par client"), nullptr);
    EXPECT_EQ(card(page, "Factures par client")->caption(), "1 widgets");
    // The label runs from the outermost folder down to the one holding the dashboard; at the root
    // it was empty.
    EXPECT_EQ(card(page, "Factures par client")->pathLabel(), "Ventes / Par produit");
    click(page->breadcrumbChips()[0]);
    ASSERT_TRUE(waitUntil([&] { return settled(page) && card(page, "Achats") != nullptr; }, 10s));

    // An empty folder shows its empty state.
    click(page->newFolderButton());
    // The first "Nouveau dossier" has since become "Achats", so this title can designate the new
    // folder alone.
    ASSERT_TRUE(waitUntil([&] { return card(page, "Nouveau dossier") != nullptr; }, 10s));
    click(card(page, "Nouveau dossier"));
    ASSERT_TRUE(waitUntil([&] { return settled(page) && page->showsEmptyState(); }, 10s));
    EXPECT_TRUE(page->cards().isEmpty());
    screenshots("stat_list_empty");
    click(page->breadcrumbChips()[0]);
    ASSERT_TRUE(waitUntil([&] { return settled(page) && card(page, "Nouveau dossier") != nullptr; }, 10s));

    // "Supprimer" asks first: "no" keeps the folder, "yes" deletes it.
    chooseFromMenu(card(page, "Nouveau dossier"), 1);
    QPushButton *cancel = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cancel = shown<QPushButton>("zavoConfirmCancel")) != nullptr; }));
    click(cancel);
    // Nothing should happen after "no", so there is no condition to wait for; the fixed pause
    // gives a mistaken deletion time to show.
    QTest::qWait(100);
    EXPECT_NE(card(page, "Nouveau dossier"), nullptr);
    chooseFromMenu(card(page, "Nouveau dossier"), 1);
    QPushButton *yes = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (yes = shown<QPushButton>("zavoConfirmYes")) != nullptr; }));
    click(yes);
    EXPECT_TRUE(toastSays("Dossier supprimé"));
    ASSERT_TRUE(waitUntil([&] { return settled(page) && card(page, "Nouveau dossier") == nullptr; }, 10s));

    // A folder that still holds a dashboard is refused, and the user is told why.
    chooseFromMenu(card(page, "Achats"), 1);
    // `yes` still holds the previous question's button, but the lambda assigns it before
    // comparing, so the old pointer is never used.
    ASSERT_TRUE(waitUntil([&] { return (yes = shown<QPushButton>("zavoConfirmYes")) != nullptr; }));
    click(yes);
    // The refusal may be worded in English or in French, so a fragment of either is accepted.
    ASSERT_TRUE(waitUntil([&] { return newestToast().contains("empty it first") || newestToast().contains("videz-le"); }, 10s))
        << newestToast().toStdString();
    EXPECT_NE(card(page, "Achats"), nullptr);
}

// A folder's name typed past what the server keeps stops at its limit, and the
// rename stores it whole as the field shows it instead of being refused.
TEST_F(StatListWalk, AFolderNameTypedPastItsLimitIsRenamedAsTheFieldHoldsIt)
{
    StatListPage *page = openHome();
    ASSERT_NE(page, nullptr);
    click(page->newFolderButton());
    ASSERT_TRUE(waitUntil([&] { return card(page, "Nouveau dossier") != nullptr; }, 10s));
    chooseFromMenu(card(page, "Nouveau dossier"), 0);
    ZavoTextForm *name = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (name = shown<ZavoTextForm>("statRenameField")) != nullptr; }));
    // The phrase has 28 characters, so eight of them make 224, past the limit of 200. The cut
    // falls after seven phrases and "Suiv" (196 + 4), hence on a letter: trimming the name can't
    // shorten it further.
    const QString typed = QStringLiteral("Suivi des ventes à l'export ").repeated(8);
    const QString kept = typed.left(200);
    typeInto(name, typed);
    EXPECT_EQ(name->text(), kept);
    click(shown<QWidget>("statRenameConfirm"));
    EXPECT_TRUE(toastSays("Dossier renommé"));
    // Looked up by the full 200 characters, so a name shortened on its way to the server and back
    // would not be found.
    ASSERT_TRUE(waitUntil([&] { return settled(page) && card(page, kept) != nullptr; }, 10s));
}

TEST_F(StatListWalk, TheGridHoldsWidthOver260ColumnsBetweenOneAndEight)
{
    // The quotient is rounded down, then bounded: 1039 / 260 stays at 3, one pixel short of 4; 200
    // gives 0, raised to 1; 2500 gives 9, lowered to 8. 520 and 2080 are exact multiples, 2 and 8.
    const struct
    {
        int width;
        int columns;
    } cases[] = {{2500, 8}, {200, 1}, {520, 2}, {1039, 3}, {2080, 8}};
    for (const auto &c : cases)
        EXPECT_EQ(StatCardGrid::columnsFor(c.width), c.columns) << c.width;
}

} // namespace
} // namespace zavo::testing
