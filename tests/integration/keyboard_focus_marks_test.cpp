// The focus mark of controls only the mouse used to reach, each reached with
// Tab or Shift+Tab as a user does, in both themes: a settings tab's header,
// the top bar's avatar, the side bar's sheet tabs and a report's "Excel".
// Each is drawn otherwise focused than once the focus has left it, shows its
// text, and lies inside the window.
//
// With ZAVO_SCREENSHOT_DIR set, the window is saved with each control focused.
#include "components/top_bar/top_bar_widget.h"
#include "components/top_bar/user_profile_avatar.h"
#include "keyboard_walk_fixture.h"
#include "notifier/locale_provider.h"
#include "theme/zavo_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QTest>

namespace zavo::testing {
namespace {

using FocusMarksInBothThemes = KeyboardWalkFixture;

struct MarkCase
{
    const char *location;
    const char *picture;
    std::function<QWidget *()> control;
    QString shows; // the text the control shows
};

// The text a control shows: its own, its first label's or, for the side bar,
// its focused entry's.
QString shownText(QWidget *control)
{
    if (auto *view = qobject_cast<QListView *>(control))
        return view->currentIndex().data().toString();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    if (auto *label = control->findChild<QLabel *>())
        return label->text();
    return {};
}

TEST_F(FocusMarksInBothThemes, ControlsReachedByTabShowTheirFocus)
{
    const auto inPage = [this](const char *name) {
        return [this, name = QString::fromLatin1(name)]() -> QWidget * {
            QWidget *page = router()->currentShellPage();
            return page ? page->findChild<QWidget *>(name) : nullptr;
        };
    };
    const QList<MarkCase> cases{
        {"/settings/dashboard",
         "keyboard_focus_settings_tab",
         inPage("settingsTab2"),
         QStringLiteral("Mail")},
        {"/dashboard/home",
         "keyboard_focus_avatar",
         [this]() -> QWidget * {
             auto *bar = window->findChild<TopBarWidget *>();
             return bar ? bar->avatar() : nullptr;
         },
         QString()},
        {"/customer/detail",
         "keyboard_focus_sheet_tab",
         [this]() -> QWidget * { return shell()->sideBar()->view(); },
         QStringLiteral("Général")},
        {"/sale/stat/product/sale_history",
         "keyboard_focus_report_excel",
         inPage("productHistoryExcel"),
         QStringLiteral("Excel")},
    };
    app()->context().locale().setLocale(QLocale(QLocale::French, QLocale::France));
    for (const MarkCase &c : cases) {
        SCOPED_TRACE(c.location);
        open(QString::fromLatin1(c.location));
        if (ToastHost *host = ToastHost::existing(window.get()))
            host->hide();
        QWidget *control = c.control();
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isVisible());
        for (const bool dark : {false, true}) {
            app()->context().theme().toggleTheme(dark);
            QTest::qWait(120);
            // From the page's first control, where a user starts, and back.
            if (QWidget *first = tabStopsIn(router()->currentShellPage()).value(0))
                first->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            ASSERT_FALSE(control->hasFocus());
            const QImage plain = lookAround(control);
            // The side bar and the top bar lie before the page: Shift+Tab.
            const bool before = !router()->currentShellPage()->isAncestorOf(control);
            ASSERT_TRUE(tabUntil(is(control), !before)) << (dark ? "dark" : "light");
            QTest::qWait(50);
            EXPECT_TRUE(control->hasFocus());
            EXPECT_NE(lookAround(control), plain)
                << "the focus is drawn, " << (dark ? "dark" : "light");
            EXPECT_TRUE(window->rect().contains(
                QRect(control->mapTo(window.get(), QPoint()), control->size())));
            if (!c.shows.isEmpty())
                EXPECT_EQ(shownText(control), c.shows);
            screenshot(QStringLiteral("%1_%2.png")
                           .arg(QString::fromLatin1(c.picture), dark ? "dark" : "light"));
        }
        app()->context().theme().toggleTheme(false);
    }
}

} // namespace
} // namespace zavo::testing
