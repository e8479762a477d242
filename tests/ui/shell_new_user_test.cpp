// What a new user meets first in the shell: the administrator's long side bar
// scrolls and keeps the chosen entry in view, the keyboard's place shows on
// the selected entry too, Escape leads back from a section's page, the
// language menu takes the keys while open and shows its entries whole, and a
// page still to come says so under its own title.
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/side_bar/side_bar_menu_model.h"
#include "components/small/language_dropdown_widget.h"
#include "components/top_bar/top_bar_widget.h"
#include "l10n/ui_language.h"
#include "notifier/locale_provider.h"
#include "shell_fixture.h"
#include "text_walk.h"
#include "theme/zavo_theme.h"

#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace zavo {
namespace {

using test::ShellFixture;
using test::waitUntil;

// The administrator's shell in a window of a 1080-pixel screen, below the
// caption and the system's bars.
struct AdminShell : ShellFixture
{
    AdminShell()
        : ShellFixture(QStringLiteral("ADMIN"), QSize(1920, 950))
    {
        settle();
    }
    QListView *list() const { return sideBar()->view(); }
    bool inView(const QString &label) const
    {
        for (int row = 0; row < sideBar()->model()->rowCount(); ++row)
            if (sideBar()->model()->row(row).item.label == label)
                return list()->viewport()->rect().contains(
                    list()->visualRect(sideBar()->model()->index(row)));
        return false;
    }
};

TEST(NewUserSideBar, TheLongMenuScrollsVisiblyAndKeepsTheChosenEntryInView)
{
    AdminShell f;
    const QStringList entries = f.sideBar()->entryLabels();
    ASSERT_EQ(entries.size(), 15);
    ASSERT_GT(f.list()->verticalScrollBar()->maximum(), 0) << "the menu is taller than the bar";
    EXPECT_TRUE(f.list()->verticalScrollBar()->isVisible());

    // The last entry chosen with the mouse: its page opens and the entry shows.
    const QString last = entries.last();
    ASSERT_TRUE(f.sideBar()->activate(last));
    f.settle();
    ASSERT_EQ(f.sideBar()->selectedLabels(), QStringList({last}));
    EXPECT_TRUE(f.inView(last));

    // Back home from elsewhere: "Home" is in view again.
    f.go(QStringLiteral("/dashboard/home"));
    f.settle();
    EXPECT_TRUE(f.inView(f.sideBar()->selectedLabels().value(0)));
    EXPECT_EQ(f.list()->verticalScrollBar()->value(), 0);
}

TEST(NewUserSideBar, TheFocusRingShowsOnTheSelectedEntryAndOnTheDrawerInBothThemes)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        ZavoTheme::apply(mode);
        const ThemeSpec &theme = ZavoTheme::current();
        EXPECT_GE(testing::contrastRatio(SideBarWidget::focusRingColour(true), theme.primary), 3.0)
            << int(mode);
        EXPECT_GE(testing::contrastRatio(SideBarWidget::focusRingColour(false),
                                         theme.drawerBackground),
                  3.0)
            << int(mode);
    }
    ZavoTheme::apply(ThemeMode::light);
}

TEST(NewUserKeys, EscapeOnASectionsPageLeadsHome)
{
    ShellFixture f;
    f.go(QStringLiteral("/customer/dashboard"));
    ASSERT_NE(f.router->currentShellPage(), nullptr);
    f.router->currentShellPage()->setFocus();
    QTest::keyClick(f.focused(), Qt::Key_Escape);
    f.settle();
    EXPECT_EQ(f.router->location(), QStringLiteral("/dashboard/home"));

    // On the home page Escape does nothing.
    QTest::keyClick(f.focused() ? f.focused() : f.router.get(), Qt::Key_Escape);
    f.settle();
    EXPECT_EQ(f.router->location(), QStringLiteral("/dashboard/home"));
}

TEST(NewUserKeys, TheOpenLanguageMenuTakesTheKeysAndShowsItsEntriesWhole)
{
    applyUiLocale(QLocale(QLocale::French, QLocale::France));
    AdminShell f;
    f.context.locale().setLocale(QLocale(QLocale::French, QLocale::France));
    f.settle();
    // The keyboard is in the side bar, on "Home".
    f.list()->setFocus();
    ASSERT_EQ(f.focused(), f.list());
    auto *bar = f.shell()->findChild<TopBarWidget *>();
    ZavoDropdownButton *language = bar->languageDropdown()->button();
    QTest::mouseClick(language, Qt::LeftButton, {}, language->rect().center());
    ASSERT_TRUE(language->isMenuOpen());

    // Every entry fits its row.
    for (QLabel *label : language->menu()->findChildren<QLabel *>())
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();

    QTest::keyClick(f.focused(), Qt::Key_Down);
    QTest::keyClick(f.focused(), Qt::Key_Return);
    f.settle();
    EXPECT_FALSE(language->isMenuOpen());
    EXPECT_EQ(f.context.locale().locale(), QLocale(QLocale::English, QLocale::UnitedStates));
    // Nothing behind the menu moved: same page, the keyboard back in the side bar.
    EXPECT_EQ(f.router->location(), QStringLiteral("/dashboard/home"));
    EXPECT_EQ(f.focused(), f.list());

    // Escape closes it without a choice.
    QTest::mouseClick(language, Qt::LeftButton, {}, language->rect().center());
    ASSERT_TRUE(language->isMenuOpen());
    QTest::keyClick(f.focused(), Qt::Key_Down);
    QTest::keyClick(f.focused(), Qt::Key_Escape);
    f.settle();
    EXPECT_FALSE(language->isMenuOpen());
    EXPECT_EQ(f.context.locale().locale(), QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(f.router->location(), QStringLiteral("/dashboard/home"));
    applyUiLocale(std::nullopt);
}

TEST(NewUserPlaceholders, APageStillToComeShowsItsTitleAndANoticeInTheUsersLanguage)
{
    struct Case
    {
        QLocale locale;
        const char *title;
        const char *notice;
    };
    for (const Case &c : {Case{QLocale(QLocale::French, QLocale::France),
                               "Clients \u2013 Dashboard",
                               "Cette page n'est pas encore disponible."},
                          Case{QLocale(QLocale::English, QLocale::UnitedStates),
                               "Customers \u2013 Dashboard",
                               "This page is not available yet."}}) {
        applyUiLocale(c.locale);
        ShellFixture f;
        f.go(QStringLiteral("/customer/dashboard"));
        PlaceholderPage *page = f.innerPlaceholder();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(page->noticeText(), QString::fromUtf8(c.notice));
        // Route, page name and arguments stay for tests, never on screen.
        EXPECT_EQ(page->location(), QStringLiteral("/customer/dashboard"));
        for (QLabel *label : page->findChildren<QLabel *>()) {
            if (!label->isVisible())
                continue;
            EXPECT_FALSE(label->text().contains(QLatin1Char('/'))) << label->text().toStdString();
            EXPECT_FALSE(label->text().contains(page->pageName())) << label->text().toStdString();
        }
    }
    applyUiLocale(std::nullopt);
}

TEST(NewUserPlaceholders, TheTitleFollowsALanguageChange)
{
    applyUiLocale(QLocale(QLocale::French, QLocale::France));
    ShellFixture f;
    f.go(QStringLiteral("/customer/list"));
    PlaceholderPage *page = f.innerPlaceholder();
    ASSERT_NE(page, nullptr);
    const QString french = page->title();
    applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    f.settle();
    EXPECT_NE(page->title(), french);
    EXPECT_TRUE(page->title().startsWith(QStringLiteral("Customers")))
        << page->title().toStdString();
    applyUiLocale(std::nullopt);
}

} // namespace
} // namespace zavo
