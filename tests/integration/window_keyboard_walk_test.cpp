// Every page of the route table opened in the signed-in window against the
// local server, as a user reaches it: none changes the window's size (a page
// larger than its room scrolls), on every page that is built Tab alone
// reaches each control a user can act on, and every text it shows reads
// (4.5:1) on what is behind it in both themes. A control counts as reached
// only when its look shows the focus (what is drawn around it changes as Tab
// arrives and leaves); a list with rows is a control whatever its focus policy.
//
// With ZAVO_SCREENSHOT_DIR set (and a screen of at least 1920×1080, as under
// Xvfb), the window is maximised and the customer and supplier sheets are
// saved as pictures.
#include "../ui/text_walk.h"
#include "components/data_list/zavo_data_list_base.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/route_wrapper/shell_region.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/toast.h"
#include "components/zavo_loader.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "models/arrival/arrival_header.h"
#include "models/side_bar_menus.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "models/sale/sale_header.h"
#include "pages/not_found/not_found_view.h"
#include "router/placeholder_page.h"
#include "services/arrival/arrival_service.h"
#include "services/sale/sale_service.h"
#include "services/stock/stock_service.h"
#include "theme/components/dashboard/zavo_animated_digit.h"
#include "theme/zavo_theme.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QButtonGroup>
#include <QHeaderView>
#include <QApplication>
#include <QListView>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <any>
#include <map>

namespace zavo::testing {
namespace {

// Pages whose gaps are known and not mended yet: the walks list them apart
// and still hold every other page to the rule. A page leaves the list once
// it passes (the walks then say so).
const QStringList kKnownUnreachable{};
const QStringList kKnownFaint{};
// Controls (page, then the object name the report gives) focused without a
// mark, known and not mended yet.
const QStringList kKnownUnmarked{};

bool knownUnmarked(const QString &location, const QString &reported)
{
    for (const QString &known : kKnownUnmarked) {
        const QString page = known.section(QLatin1Char(' '), 0, 0);
        const QString name = known.section(QLatin1Char(' '), 1);
        if (page == location && reported.contains(QStringLiteral(" in ") + name))
            return true;
    }
    return false;
}

// The buttons that share one choice with `control`: Tab stops on the chosen
// one and the arrows move the choice, as with radio buttons.
QList<QAbstractButton *> exclusiveSiblings(QWidget *control)
{
    auto *button = qobject_cast<QAbstractButton *>(control);
    if (!button || !button->isCheckable())
        return {};
    if (button->group() && button->group()->exclusive())
        return button->group()->buttons();
    if (!button->autoExclusive() || !button->parentWidget())
        return {};
    QList<QAbstractButton *> out;
    for (QAbstractButton *sibling :
         button->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
        if (sibling->autoExclusive())
            out << sibling;
    return out;
}

bool reachedByTabOrArrows(QWidget *control, const QSet<QWidget *> &reached)
{
    if (reached.contains(control))
        return true;
    for (QAbstractButton *sibling : exclusiveSiblings(control))
        if (reached.contains(sibling))
            return true;
    return false;
}

bool developerPage(const QString &location)
{
    return location.startsWith(QLatin1String("/test/"));
}

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// The widget a user acts on, named for the report: its class and the nearest
// object names above it.
QString reachName(const QWidget *widget)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    for (const QWidget *up = widget; up; up = up->parentWidget())
        if (!up->objectName().isEmpty()) {
            name += QStringLiteral(" in ") + up->objectName();
            break;
        }
    if (const QVariant text = widget->property("text"); text.isValid() && !text.toString().isEmpty())
        name += QStringLiteral(" \"%1\"").arg(text.toString());
    return name;
}

class WindowKeyboardWalkTest : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        ZavoAnimatedDigit::setRollDuration(1);
        AppConfigFile file;
        file.folders = {Folder{m_server->baseUrl(), true, "DEMO", AppConfig::byteForm("Démo")}};
        SettingsService::saveAppConfig(file, AppConfig::kProduction);
        startWindow();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(waitUntil([] { return ApiHelpers::client() != nullptr; }));
        keepSession(QStringLiteral("admin"), QStringLiteral("admin"));
        ASSERT_FALSE(HasFatalFailure());
        router()->go("/dashboard/home");
        ASSERT_TRUE(waitUntil([this] { return shell() && shell()->sideBar()->isVisible(); }));
        fillExtras();
        findSideBarPages();
        useFullScreen();
        windowSize = window->size();
    }

    void TearDown() override
    {
        if (window)
            app()->context().theme().toggleTheme(false);
        HostedAppTest::TearDown();
        ZavoAnimatedDigit::setRollDuration(300);
    }

    ShellRouteWrapper *shell() const { return window->findChild<ShellRouteWrapper *>(); }

    // Maximised on a screen as large as the design (Xvfb); at the design size elsewhere.
    void useFullScreen()
    {
        const QSize screen = window->screen()->availableGeometry().size();
        if (screen.width() >= 1920 && screen.height() >= 1080) {
            window->showMaximized();
            // Without a window manager nothing maximises: the screen's size then.
            if (!waitUntil([this] { return window->isMaximized(); }, 2s))
                window->resize(screen);
        } else {
            window->showNormal();
            window->resize(1920, 1080);
        }
        QTest::qWait(100);
    }

    // What the detail pages are opened with, as their lists hand it over.
    void fillExtras()
    {
        extras["/customer/detail"] = QStringLiteral("C0001");
        extras["/supplier/detail"] = QStringLiteral("F0001");
        extras["/product/detail"] = QStringLiteral("BOEU01");
        extras["/tariff/detail"] = qint64(88);
        SaleFilter sales;
        sales.page = 1;
        sales.sortBy = {{"id", "ASC"}};
        if (const auto found = awaited(SaleService::getSales(sales));
            found.response && !found.response->dataList.isEmpty())
            extras["/sale/detail"] = found.response->dataList.first();
        ArrivalFilter arrivals;
        arrivals.page = 1;
        arrivals.orderReference = QList<QString>{QStringLiteral("CMD-2612-11")};
        if (const auto found = awaited(ArrivalService::getArrivals(arrivals));
            found.response && !found.response->dataList.isEmpty())
            extras["/arrival/detail"] = found.response->dataList.first();
        LotFilter lots;
        lots.page = 1;
        if (const auto found = awaited(StockService::getLots(lots));
            found.response && !found.response->dataList.isEmpty())
            extras["/lot/detail"] = qint64(found.response->dataList.first().id);
        EXPECT_EQ(extras.size(), 7u) << "every detail page has its record";
    }

    // Opens `location` as a user gets there: side-bar sections replace the
    // stack, every other page is pushed on the home page.
    void open(const QString &location)
    {
        closeDialogs();
        router()->go("/dashboard/home");
        QApplication::processEvents();
        const auto extra = extras.find(location);
        if (isSideBarPage(location))
            router()->go(location);
        else
            router()->push(location, extra == extras.end() ? std::any() : extra->second);
        settle();
    }

    // The locations the side bar's entries land on.
    void findSideBarPages()
    {
        QList<SidebarItemModel> entries = getTopHome(window.get());
        for (const GroupedMenuModel &group : getGroupedMenus(window.get()))
            entries << group.items;
        for (const SidebarItemModel &entry : entries) {
            router()->go(entry.path);
            QApplication::processEvents();
            sideBarPages << router()->location();
        }
        router()->go("/dashboard/home");
        EXPECT_GE(sideBarPages.size(), 13);
    }

    bool isSideBarPage(const QString &location) const { return sideBarPages.contains(location); }

    // Waits until the page has drawn what it read (no loader turns, no list
    // waits for its rows: Tab in a list's search box holds until they are in),
    // and closes what it opened over itself.
    void settle()
    {
        QTest::qWait(150);
        waitUntil(
            [this] {
                QWidget *page = router()->currentShellPage();
                if (!page)
                    return true;
                for (const ZavoLoader *loader : page->findChildren<ZavoLoader *>())
                    if (loader->isVisible())
                        return false;
                for (const ZavoDataListBase *list : page->findChildren<ZavoDataListBase *>())
                    if (list->isVisible() && list->isLoading())
                        return false;
                for (ModalLayer *layer : ModalLayer::layers(window.get()))
                    if (layer->findChild<ZavoLoader *>())
                        return false;
                return true;
            },
            // Ends as soon as the page has drawn; a loaded machine may still
            // be answering the sections the side bar opened before the walk.
            20s);
        QTest::qWait(250);
    }

    void closeDialogs()
    {
        for (int i = 0; i < 5 && ModalLayer::topLayer(window.get()); ++i) {
            ModalLayer::topLayer(window.get())->closeWith(std::nullopt);
            QApplication::processEvents();
        }
    }

    static bool isBuiltPage(const QWidget *page)
    {
        return page && !qobject_cast<const PlaceholderPage *>(page)
               && !qobject_cast<const NotFoundView *>(page);
    }

    // A list that shows rows: a user reads and opens them, so the keyboard
    // must reach it whether it takes the focus or not.
    static bool isListWithRows(const QWidget *w)
    {
        const auto *view = qobject_cast<const QAbstractItemView *>(w);
        return view && !qobject_cast<const QHeaderView *>(w) && view->model()
               && view->model()->rowCount(view->rootIndex()) > 0;
    }

    // The controls of `page` a user can act on now: shown, enabled and
    // taking the focus by Tab, and the lists that show rows.
    static QList<QWidget *> controlsOf(QWidget *page)
    {
        QList<QWidget *> out;
        for (QWidget *w : page->findChildren<QWidget *>()) {
            if (!((w->focusPolicy() & Qt::TabFocus) || isListWithRows(w)) || !w->isVisible()
                || !w->isEnabled() || w->focusProxy() || ModalLayer::enclosing(w))
                continue;
            out << w;
        }
        return out;
    }

    // What is drawn on and around `widget` (its focus ring may lie just outside it).
    QImage lookAround(QWidget *widget) const
    {
        QRect area(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
        area = area.adjusted(-4, -4, 4, 4) & window->rect();
        return window->grab(area).toImage();
    }

    static void tab()
    {
        QWidget *focused = QApplication::focusWidget();
        if (!focused)
            return;
        QTest::keyClick(focused, Qt::Key_Tab);
        QApplication::processEvents();
        QApplication::processEvents();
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

    struct Walk
    {
        QStringList unreachable; // never focused, nor anything inside them
        QStringList unmarked;    // focused, and drawn as when they were not
    };

    // The widget that had the focus is looked at again once Tab has moved
    // it: unchanged (same place, same pixels), it showed no focus mark.
    struct Seen
    {
        QPointer<QWidget> widget;
        QRect place;
        QImage focused;
    };
    void judgeMark(const Seen &seen, QSet<QWidget *> &marked, QSet<QWidget *> &unmarked) const
    {
        QWidget *w = seen.widget.data();
        if (!w || marked.contains(w) || !w->isVisible() || w == QApplication::focusWidget())
            return;
        if (QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size()) != seen.place)
            return; // moved (a scroll): nothing to compare
        if (lookAround(w) == seen.focused) {
            unmarked << w;
        } else {
            marked << w;
            unmarked.remove(w);
        }
    }
    Seen look(QWidget *w) const
    {
        if (!w)
            return {};
        return {w, QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size()), lookAround(w)};
    }

    // The controls of the shown page that Tab alone never reaches, starting
    // where a user starts: the side bar for a section of the side bar, the
    // page's first control for a pushed page; and those Tab reaches without
    // showing it.
    Walk walk()
    {
        QWidget *page = router()->currentShellPage();
        // Guarded: a page may rebuild part of itself while the keyboard walks it.
        QList<QPointer<QWidget>> controls;
        for (QWidget *control : controlsOf(page))
            controls << control;
        if (controls.isEmpty())
            return {};
        if (router()->canPop()) {
            auto *region = qobject_cast<ShellRegion *>(shell()->pageRegion());
            if (QWidget *first = region ? region->firstTraversable() : nullptr)
                first->setFocus(Qt::TabFocusReason);
        } else {
            shell()->sideBar()->view()->setFocus(Qt::TabFocusReason);
        }
        QApplication::processEvents();
        QSet<QWidget *> reached;
        QSet<QWidget *> marked;
        QSet<QWidget *> unmarked;
        Seen last;
        if (QWidget *focused = QApplication::focusWidget()) {
            reached << focused;
            last = look(focused);
        }
        for (qsizetype i = 0; i < 2 * controls.size() + 6; ++i) {
            tab();
            if (ModalLayer::topLayer(window.get()))
                break; // a control opened a dialog on focus: it was reached
            judgeMark(last, marked, unmarked);
            if (QWidget *focused = QApplication::focusWidget()) {
                reached << focused;
                last = look(focused);
            }
        }
        Walk out;
        for (const QPointer<QWidget> &control : controls)
            if (control && !reachedInside(control.data(), reached))
                out.unreachable << reachName(control);
        for (QWidget *w : std::as_const(unmarked))
            if (page->isAncestorOf(w) || w == page)
                out.unmarked << reachName(w);
        out.unmarked.sort();
        return out;
    }

    // Reached itself, through one of its exclusive siblings, or through a
    // widget inside it (a list's cell editor).
    static bool reachedInside(QWidget *control, const QSet<QWidget *> &reached)
    {
        if (reachedByTabOrArrows(control, reached))
            return true;
        for (QWidget *w : reached)
            if (control->isAncestorOf(w))
                return true;
        return false;
    }

    std::map<QString, std::any> extras;
    QSet<QString> sideBarPages;
    QSize windowSize;
};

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

TEST_F(WindowKeyboardWalkTest, TabAloneReachesEveryControlOfEveryBuiltPage)
{
    QStringList report;
    QStringList mended;
    int walked = 0;
    for (const QString &location : AppRoutes::pageLocations()) {
        if (location == QLatin1String("/login"))
            continue;
        SCOPED_TRACE(location.toStdString());
        open(location);
        if (!isBuiltPage(router()->currentShellPage()))
            continue;
        ++walked;
        // A notification over the page would hide what the focus does under it.
        if (ToastHost *host = ToastHost::existing(window.get()))
            host->hide();
        if (!startsWithTheFocus())
            report << location + QStringLiteral(": opens with the focus nowhere in it");
        Walk seen = walk();
        seen.unmarked.removeIf([&](const QString &name) { return knownUnmarked(location, name); });
        const bool known = kKnownUnreachable.contains(location);
        if (!seen.unreachable.isEmpty() && !known)
            report << location + QStringLiteral(": ") + seen.unreachable.join(QStringLiteral(", "));
        if (!seen.unmarked.isEmpty() && !known)
            report << location + QStringLiteral(", focused without a mark: ")
                          + seen.unmarked.join(QStringLiteral(", "));
        if (seen.unreachable.isEmpty() && seen.unmarked.isEmpty() && known)
            mended << location;
    }
    EXPECT_GT(walked, 25);
    EXPECT_TRUE(report.isEmpty()) << report.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(mended.isEmpty()) << "reached now, off the known list: "
                                  << mended.join(QStringLiteral(", ")).toStdString();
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
