#pragma once

// A walk through the pages of the route table in the signed-in window, as a
// user reaches them: the side bar's sections replace the stack, every other
// page is pushed on the home page with the record its list hands over.

#include "components/data_list/zavo_data_list_base.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/zavo_loader.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "models/arrival/arrival_header.h"
#include "models/sale/sale_header.h"
#include "models/side_bar_menus.h"
#include "notifier/app_theme_provider.h"
#include "pages/not_found/not_found_view.h"
#include "router/placeholder_page.h"
#include "theme/components/dashboard/zavo_animated_digit.h"
#include "services/arrival/arrival_service.h"
#include "services/sale/sale_service.h"
#include "services/stock/stock_service.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <any>
#include <map>

namespace zavo::testing {

// What the detail pages are opened with, as their lists hand it over: the
// demo's records.
inline std::map<QString, std::any> detailPageRecords()
{
    std::map<QString, std::any> records;
    records["/customer/detail"] = QStringLiteral("C0001");
    records["/supplier/detail"] = QStringLiteral("F0001");
    records["/product/detail"] = QStringLiteral("BOEU01");
    records["/tariff/detail"] = qint64(88);
    SaleFilter sales;
    sales.page = 1;
    sales.sortBy = {{"id", "ASC"}};
    if (const auto found = awaited(SaleService::getSales(sales));
        found.response && !found.response->dataList.isEmpty())
        records["/sale/detail"] = found.response->dataList.first();
    ArrivalFilter arrivals;
    arrivals.page = 1;
    arrivals.orderReference = QList<QString>{QStringLiteral("CMD-2612-11")};
    if (const auto found = awaited(ArrivalService::getArrivals(arrivals));
        found.response && !found.response->dataList.isEmpty())
        records["/arrival/detail"] = found.response->dataList.first();
    LotFilter lots;
    lots.page = 1;
    if (const auto found = awaited(StockService::getLots(lots));
        found.response && !found.response->dataList.isEmpty())
        records["/lot/detail"] = qint64(found.response->dataList.first().id);
    return records;
}

// The locations the side bar's entries of the window land on; the router
// is back on the home page after.
inline QSet<QString> sideBarLocations(QWidget *window, Router *router)
{
    QList<SidebarItemModel> entries = getTopHome(window);
    for (const GroupedMenuModel &group : getGroupedMenus(window))
        entries << group.items;
    QSet<QString> locations;
    for (const SidebarItemModel &entry : entries) {
        router->go(entry.path);
        QApplication::processEvents();
        locations << router->location();
    }
    router->go("/dashboard/home");
    return locations;
}

class RouteTableWalk : public HostedAppTest
{
protected:
    // Signed in as `login` in the window with the folder's modules, as
    // sign-in reads them, its side bar's sections found.
    void startWalk(const QString &login, const QString &password)
    {
        startSignedInShell(login, password);
        if (HasFatalFailure())
            return;
        loadFolderModules();
        if (HasFatalFailure())
            return;
        extras = detailPageRecords();
        sideBarPages = sideBarLocations(window.get(), router());
    }

    bool isSideBarPage(const QString &location) const { return sideBarPages.contains(location); }

    // Opens `location` as a user gets there, and waits until it has drawn.
    void open(const QString &location)
    {
        closeDialogs();
        // A page before may have shown a window of its own (a preview): the
        // keys go to the main window again.
        if (!window->isActiveWindow())
            QApplication::setActiveWindow(window.get());
        router()->go("/dashboard/home");
        QApplication::processEvents();
        startFromHome();
        const auto extra = extras.find(location);
        if (isSideBarPage(location))
            router()->go(location);
        else
            router()->push(location, extra == extras.end() ? std::any() : extra->second);
        settle();
    }

    // What a walk does on the home page before it opens the next page.
    virtual void startFromHome() {}

    // Waits until the page has drawn what it read (no loader turns, no list
    // waits for its rows, no dialog over it still loads), then `calmMs` more.
    void settle(int calmMs = 250)
    {
        using namespace std::chrono_literals;
        QTest::qWait(std::min(150, calmMs));
        // Ends as soon as the page has drawn; a loaded machine may still be
        // answering the sections the side bar opened before the walk.
        EXPECT_TRUE(zavo::test::waitUntil([this] { return hasSettled(); }, 20s))
            << "the page was still loading after 20 s";
        QTest::qWait(calmMs);
        // A read the page starts once its rows have come (the record under
        // its first row, behind the loading overlay) is waited for too: that
        // overlay is no dialog of the page's own.
        EXPECT_TRUE(zavo::test::waitUntil([this] { return hasSettled(); }, 20s))
            << "the page was still loading what its rows led to after 20 s";
    }

    // No loader turns on the page or a dialog over it, and no list waits for its rows.
    bool hasSettled() const
    {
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
            for (const ZavoLoader *loader : layer->findChildren<ZavoLoader *>())
                if (loader->isVisible())
                    return false;
        return true;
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

    std::map<QString, std::any> extras;
    QSet<QString> sideBarPages;
};

// The walk signed in as the demo's administrator.
class AdminRouteTableWalk : public RouteTableWalk
{
protected:
    void SetUp() override
    {
        RouteTableWalk::SetUp();
        if (IsSkipped())
            return;
        startWalk(QStringLiteral("admin"), QStringLiteral("admin"));
    }
};

// A walk that opens dialogs and darkens the theme, with the digits rolling at
// once: the next test starts with none open, in the light theme, the digits
// rolling as they do for a user.
class AdminLookWalk : public AdminRouteTableWalk
{
protected:
    void TearDown() override
    {
        if (window) {
            closeDialogs();
            app()->context().theme().toggleTheme(false);
        }
        AdminRouteTableWalk::TearDown();
        ZavoAnimatedDigit::setRollDuration(300);
    }
};

} // namespace zavo::testing
