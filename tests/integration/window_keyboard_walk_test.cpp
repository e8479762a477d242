// Every page of the route table opened in the signed-in window against the
// local server, as a user reaches it: none changes the window's size (a page
// larger than its room scrolls), the keyboard's ring of every built page
// reaches each control a user can act on with Tab, and Shift+Tab retraces
// it, every focus shown and in view (keyboard_ring_walk.h), and every text it
// shows reads (4.5:1) on what is behind it in both themes.
//
// With ZAVO_SCREENSHOT_DIR set (and a screen of at least 1920×1080, as under
// Xvfb), the window is maximised and the customer and supplier sheets are
// saved as pictures.
#include "../ui/text_walk.h"
#include "keyboard_walk_fixture.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QTest>

namespace zavo::testing {
namespace {

// Pages whose texts are known to be faint and not mended yet: the walk lists
// them apart and still holds every other page to the rule.
const QStringList kKnownFaint{};

bool developerPage(const QString &location)
{
    return location.startsWith(QLatin1String("/test/"));
}

using zavo::test::waitUntil;
using namespace std::chrono_literals;

using WindowKeyboardWalkTest = KeyboardWalkFixture;
using PagesKeyboardRing = KeyboardWalkFixture;

TEST_F(WindowKeyboardWalkTest, NoPageOfTheRouteTableChangesTheWindowsSize)
{
    QStringList grown;
    int opened = 0;
    for (const QString &location : AppRoutes::pageLocations()) {
        if (location == QLatin1String("/login"))
            continue;
        SCOPED_TRACE(location.toStdString());
        open(location);
        ++opened;
        if (location == QLatin1String("/customer/detail"))
            screenshot(QStringLiteral("window_customer_sheet.png"));
        if (location == QLatin1String("/supplier/detail"))
            screenshot(QStringLiteral("window_supplier_sheet.png"));
        if (window->size() != windowSize) {
            grown << QStringLiteral("%1: %2×%3")
                         .arg(location)
                         .arg(window->width())
                         .arg(window->height());
            useFullScreen();
        }
    }
    EXPECT_GT(opened, 60);
    EXPECT_TRUE(grown.isEmpty()) << grown.join(QStringLiteral("; ")).toStdString();
}

// The keyboard's ring of every built page, from where a user starts: Tab
// reaches every control and comes back, Shift+Tab retraces it, and each
// focused control shows its focus in view.
TEST_F(PagesKeyboardRing, EveryBuiltPageIsWalkedRoundWithTabAndShiftTab)
{
    QStringList report;
    int walked = 0;
    for (const QString &location : AppRoutes::pageLocations()) {
        if (location == QLatin1String("/login"))
            continue;
        SCOPED_TRACE(location.toStdString());
        open(location);
        if (!isBuiltPage(router()->currentShellPage()))
            continue;
        ++walked;
        if (!startsWithTheFocus())
            report << location + QStringLiteral(": opens with the focus nowhere in it");
        report << faultLines(location, walkShownPage());
    }
    EXPECT_GT(walked, 25);
    EXPECT_TRUE(report.isEmpty()) << report.join(QStringLiteral("\n")).toStdString();
}

// The tariff and rounds lists open with the keys in the list (its rows or
// its search): Down then highlights the first row at once.
TEST_F(WindowKeyboardWalkTest, TheTariffAndRoundsListsOpenWithTheKeysInTheList)
{
    struct Case
    {
        const char *location;
        const char *list;
    };
    for (const Case &c : {Case{"/tariff/list", "tariffList"}, Case{"/delivery/rounds/list", "deliveryRoundList"}}) {
        SCOPED_TRACE(c.location);
        open(QString::fromLatin1(c.location));
        QWidget *page = router()->currentShellPage();
        ASSERT_NE(page, nullptr);
        auto *list = page->findChild<ZavoDataListBase *>(QString::fromLatin1(c.list));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(waitUntil([list] { return list->pageRowCount() > 0; }, 8s));
        QWidget *focused = QApplication::focusWidget();
        ASSERT_TRUE(focused && list->isAncestorOf(focused))
            << "the focus is in " << (focused ? reachName(focused).toStdString() : "nothing");
        QTest::keyClick(focused, Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_EQ(list->highlightedIndex(), std::optional<int>(0));
    }
}

// Where the keyboard is, as a user sees it in both themes: the customer
// sheet's red "Delete", the taxes, tariff lines and VAT rates lists and a
// lot's label, each focused by Tab, are drawn otherwise than when the focus
// has left them.
TEST_F(WindowKeyboardWalkTest, AFocusedRedButtonAndAFocusedListAreMarkedInBothThemes)
{
    struct Case
    {
        const char *location;
        const char *control;
        const char *picture;
    };
    for (const Case &c : {Case{"/customer/detail", "recordSheetDelete", "keyboard_focus_delete_button"},
                          Case{"/tax/tax", "taxList", "keyboard_focus_tax_list"},
                          Case{"/tariff/detail", "tariffLines", "keyboard_focus_tariff_lines"},
                          Case{"/tax/tva", "vatRateList", "keyboard_focus_vat_rates"},
                          Case{"/lot/detail", "pdfView", "keyboard_focus_lot_label"}}) {
        SCOPED_TRACE(c.location);
        open(QString::fromLatin1(c.location));
        if (ToastHost *host = ToastHost::existing(window.get()))
            host->hide();
        QWidget *page = router()->currentShellPage();
        ASSERT_NE(page, nullptr);
        QWidget *control = page->findChild<QWidget *>(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr);
        if (auto *list = qobject_cast<ZavoDataListBase *>(control))
            control = list->findChild<ZavoDataListView *>();
        ASSERT_NE(control, nullptr);
        for (const bool dark : {false, true}) {
            ZavoTheme::apply(dark ? ThemeMode::dark : ThemeMode::light);
            QTest::qWait(100);
            page->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            const QImage plain = lookAround(control);
            control->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            EXPECT_TRUE(control->hasFocus());
            EXPECT_NE(lookAround(control), plain) << (dark ? "dark" : "light");
            screenshot(QStringLiteral("%1_%2.png").arg(QString::fromLatin1(c.picture),
                                                       dark ? "dark" : "light"));
        }
        ZavoTheme::apply(ThemeMode::light);
    }
}

TEST_F(WindowKeyboardWalkTest, EveryTextOfEveryBuiltPageReadsInBothThemes)
{
    QStringList report;
    int read = 0;
    for (const QString &location : AppRoutes::pageLocations()) {
        if (location == QLatin1String("/login") || developerPage(location)
            || kKnownFaint.contains(location))
            continue;
        open(location);
        if (!isBuiltPage(router()->currentShellPage()))
            continue;
        ++read;
        // A notification's colours are the theme's own; it is read apart, and
        // here it would hide what lies under it.
        if (ToastHost *host = ToastHost::existing(window.get()))
            host->hide();
        for (const bool dark : {false, true}) {
            app()->context().theme().toggleTheme(dark);
            QTest::qWait(120);
            for (const ShownText &text : shownTexts(window.get()))
                if (text.contrast < 4.5)
                    report << QStringLiteral("%1 (%2): %3")
                                  .arg(location, dark ? "dark" : "light", describe(text));
        }
        app()->context().theme().toggleTheme(false);
    }
    EXPECT_GT(read, 25);
    EXPECT_TRUE(report.isEmpty()) << report.join(QStringLiteral("\n")).toStdString();
}

} // namespace
} // namespace zavo::testing
