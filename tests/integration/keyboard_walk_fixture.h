#pragma once

// The signed-in window the keyboard walks go through, as an administrator
// in the demo folder with the modules it has installed, maximised on a
// screen as large as the design: every page of the route table opened as a
// user reaches it (side-bar sections replace the stack, the other pages are
// pushed on the home page, the detail pages with a record of the demo), and
// the keyboard's ring walked on the page or dialog shown (keyboard_ring_walk.h).

#include "components/data_list/zavo_data_list_base.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/route_wrapper/shell_region.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/toast.h"
#include "components/zavo_loader.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "keyboard_ring_walk.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "notifier/providers/module_provider.h"
#include "pages/not_found/not_found_view.h"
#include "route_table_walk.h"
#include "router/placeholder_page.h"
#include "services/app_config.h"
#include "services/configuration/configuration_service.h"
#include "theme/components/dashboard/zavo_animated_digit.h"
#include "widgets/route_breadcrumb.h"

#include <QApplication>
#include <QListView>
#include <QScreen>
#include <QTest>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace zavo::testing {

// Names every window shown besides the main one that is no popup, tool tip
// or dialog of its own: a widget shown before its page took it in opens as a
// window, and takes the keyboard from the main window when it goes.
class StrayWindowWatch : public QObject
{
public:
    explicit StrayWindowWatch(QWidget *main)
        : m_main(main)
    {
        qApp->installEventFilter(this);
    }
    ~StrayWindowWatch() override { qApp->removeEventFilter(this); }
    // What was shown since the last call, and forgets it.
    QStringList take() { return std::exchange(m_shown, {}); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        const Qt::WindowType type = widget->windowType();
        if (widget != m_main && widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip
            && type != Qt::Dialog && type != Qt::SplashScreen)
            m_shown << reachName(widget);
        return false;
    }

private:
    QWidget *m_main;
    QStringList m_shown;
};

// The tiles of the page shown, in focus order.
inline QList<QWidget *> tilesOf(QWidget *page)
{
    QList<QWidget *> out;
    if (!page)
        return out;
    for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && w->property("zavoTile").toBool() && w->isVisible()
            && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            out << w;
    return out;
}

class KeyboardWalkFixture : public RouteTableWalk
{
protected:
    void SetUp() override
    {
        RouteTableWalk::SetUp();
        if (IsSkipped())
            return;
        ZavoAnimatedDigit::setRollDuration(1);
        startInDemoFolder();
        ASSERT_FALSE(HasFatalFailure());
        keepSession(QStringLiteral("admin"), QStringLiteral("admin"));
        ASSERT_FALSE(HasFatalFailure());
        // The folder's modules as sign-in reads them before the first page:
        // with them pages gain tabs, tiles and controls (B2B, alcohol duties).
        loadFolderModules();
        ASSERT_FALSE(HasFatalFailure());
        // Its translation languages too: the translations page shows its grids.
        const auto languages = awaited(ConfigurationService::getLanguages());
        ASSERT_TRUE(languages.response) << languages.getErrorMessage().toStdString();
        AppConfig::availableLanguages() = languages.response->dataList;
        ASSERT_TRUE(app()->context().modules().isActive(ModuleCode::b2b))
            << "the demo folder has the B2B module";
        router()->go("/dashboard/home");
        ASSERT_TRUE(
            zavo::test::waitUntil([this] { return shell() && shell()->sideBar()->isVisible(); }));
        extras = detailPageRecords();
        EXPECT_EQ(extras.size(), 7u) << "every detail page has its record";
        sideBarPages = sideBarLocations(window.get(), router());
        EXPECT_GE(sideBarPages.size(), 13);
        useFullScreen();
        windowSize = window->size();
        strayWindows = std::make_unique<StrayWindowWatch>(window.get());
    }

    void TearDown() override
    {
        strayWindows.reset();
        AppConfig::availableLanguages().clear();
        if (window)
            app()->context().theme().toggleTheme(false);
        RouteTableWalk::TearDown();
        ZavoAnimatedDigit::setRollDuration(300);
    }

    // Maximised on a screen as large as the design (Xvfb); at the design size elsewhere.
    void useFullScreen()
    {
        using namespace std::chrono_literals;
        const QSize screen = window->screen()->availableGeometry().size();
        if (screen.width() >= 1920 && screen.height() >= 1080) {
            window->showMaximized();
            // Without a window manager nothing maximises: the screen's size then.
            if (!zavo::test::waitUntil([this] { return window->isMaximized(); }, 2s))
                window->resize(screen);
        } else {
            window->showNormal();
            window->resize(1920, 1080);
        }
        QTest::qWait(100);
    }

    // From a control of the home page, as a user opens a page (an earlier
    // walk may have ended in the top bar).
    void startFromHome() override
    {
        if (QWidget *first = tabStopsIn(router()->currentShellPage()).value(0))
            first->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // The `index`th tile of `dashboard` (shown again if another page is)
    // focused and entered with Enter, as a user opens it; none past the last.
    QWidget *enterTile(const QString &dashboard, qsizetype index)
    {
        if (router()->location() != dashboard)
            open(dashboard);
        QWidget *tile = tilesOf(router()->currentShellPage()).value(index);
        if (!tile)
            return nullptr;
        tile->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tile, Qt::Key_Return);
        settle(100);
        return tile;
    }
    // What a tile opened left: its dialogs closed, its page popped.
    void leaveTile(const QString &dashboard)
    {
        closeDialogs();
        if (router()->location() != dashboard && router()->canPop())
            router()->pop();
        settle(50);
    }
    // Entry `entry` of the side bar chosen by the arrows and Enter, from its
    // first entry as Shift+Tab from the page reaches it.
    void chooseSideBarEntry(int entry)
    {
        QListView *menu = shell()->sideBar()->view();
        menu->setFocus(Qt::BacktabFocusReason);
        QApplication::processEvents();
        for (int step = 0; step < entry; ++step)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        settle();
    }

    // A page opens with the keys its own: the focus is in it (or, for a
    // section of the side bar, still in the side bar the user came from).
    bool startsWithTheFocus() const
    {
        QWidget *page = router()->currentShellPage();
        QWidget *focused = QApplication::focusWidget();
        return page && focused
               && (focused == page || page->isAncestorOf(focused)
                   || shell()->sideBar()->isAncestorOf(focused));
    }

    // The rules of the pages the walks accept: Tab in a list's table keeps
    // its highlighted row (Shift+Tab goes round the other way).
    static void pageRules(KeyboardRingWalk &ring)
    {
        ring.allowTrap([](const QWidget *w) { return qobject_cast<const ZavoDataListView *>(w); });
    }

    // The ring of the page shown, from where a user starts: the side bar for
    // a section of the side bar, the page's first control for a pushed page.
    RingReport walkShownPage()
    {
        QWidget *page = router()->currentShellPage();
        if (ToastHost *host = ToastHost::existing(window.get()))
            host->hide(); // a notification over the page would hide what the focus does under it
        if (router()->canPop()) {
            if (QWidget *first = tabStopsIn(page).value(0))
                first->setFocus(Qt::TabFocusReason);
        } else {
            shell()->sideBar()->view()->setFocus(Qt::TabFocusReason);
        }
        QApplication::processEvents();
        return walkFromFocus();
    }

    // The ring of the page shown, from the control that has the focus.
    RingReport walkFromFocus()
    {
        const QList<QWidget *> parts{router()->currentShellPage(),
                                     shell()->topBar(),
                                     shell()->breadcrumb()};
        KeyboardRingWalk ring(window.get(), parts, {shell()->sideBarRegion()});
        pageRules(ring);
        return ring.walk(ringLimit(ring));
    }

    // The ring of the dialog on top, from the control it opened on.
    RingReport walkTopDialog()
    {
        ModalLayer *layer = ModalLayer::topLayer(window.get());
        if (!layer)
            return {};
        if (!layer->box()->isAncestorOf(QApplication::focusWidget()))
            if (QWidget *first = tabStopsIn(layer->box()).value(0))
                first->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        KeyboardRingWalk ring(window.get(), QList<QWidget *>{layer->box()});
        ring.inDialog(layer);
        pageRules(ring);
        return ring.walk(ringLimit(ring));
    }

    using Wanted = std::function<bool(const QWidget *)>;

    // Tab (Shift+Tab) until the focused widget, or one around it, is wanted;
    // the way the keys went is in the failure.
    static ::testing::AssertionResult tabUntil(const Wanted &wanted,
                                               bool forward = true,
                                               int limit = 120)
    {
        QStringList walked;
        for (int i = 0; i <= limit; ++i) {
            for (const QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
                if (wanted(w))
                    return ::testing::AssertionSuccess();
            QWidget *from = QApplication::focusWidget();
            if (!from)
                return ::testing::AssertionFailure()
                       << "the focus is nowhere after " << walked.join(" → ").toStdString();
            walked << reachName(from);
            QTest::keyClick(from,
                            forward ? Qt::Key_Tab : Qt::Key_Backtab,
                            forward ? Qt::NoModifier : Qt::ShiftModifier);
            QApplication::processEvents();
        }
        return ::testing::AssertionFailure()
               << "never reached; the keys went " << walked.join(" → ").toStdString();
    }
    static Wanted named(const char *objectName)
    {
        return [name = QString::fromLatin1(objectName)](const QWidget *w) {
            return w->objectName() == name;
        };
    }
    static Wanted is(const QWidget *target)
    {
        return [target](const QWidget *w) { return w == target; };
    }

    // What is drawn on and around `widget` (its focus ring may lie just outside it).
    QImage lookAround(QWidget *widget) const
    {
        QRect area(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
        area = area.adjusted(-4, -4, 4, 4) & window->rect();
        return window->grab(area).toImage();
    }

    static int ringLimit(const KeyboardRingWalk &ring)
    {
        return 2 * int(ring.controls().size()) + 12;
    }

    // One line per fault of `report`, and per window a page opened of its own,
    // each led by `where`.
    QStringList faultLines(const QString &where, const RingReport &report)
    {
        QStringList out;
        if (const QStringList stray = strayWindows ? strayWindows->take() : QStringList();
            !stray.isEmpty())
            out << where + QStringLiteral(", shown as windows of their own: ")
                       + stray.join(QStringLiteral(", "));
        for (const QString &fault : report.faults)
            out << where + QStringLiteral(": ") + fault;
        if (!report.unreachable.isEmpty())
            out << where + QStringLiteral(", reached by no key: ")
                       + report.unreachable.join(QStringLiteral(", "));
        if (!report.unmarked.isEmpty())
            out << where + QStringLiteral(", focused without a mark: ")
                       + report.unmarked.join(QStringLiteral(", "));
        return out;
    }

    std::unique_ptr<StrayWindowWatch> strayWindows;
    QSize windowSize;
};

} // namespace zavo::testing
