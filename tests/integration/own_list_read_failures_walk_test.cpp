// Lists that a page reads whole into its own copy, against the demo server
// whose read of them fails: the server errs, the connection closes, the answer
// is not JSON or the right is refused. Each says it could not read them rather
// than showing none, its retry reads them again once the server answers, and a
// round saved meanwhile keeps the stops the server holds.
#include "clerk_typist.h"
#include "components/data_list/zavo_data_list.h"
#include "components/small/read_failure_panel.h"
#include "components/zavo_text_form.h"
#include "demo_folder_test.h"
#include "pages/delivery/delivery_page_parts.h"
#include "pages/delivery/delivery_round_detail_page.h"
#include "pages/delivery/delivery_round_list_page.h"
#include "pages/delivery/vehicle_list_page.h"
#include "pages/inventory/views/inventory_details_view.h"
#include "pages/module/team_detail_page.h"
#include "pages/stat/stat_list_page.h"
#include "pages/warehouse/warehouse_list_page.h"
#include "router/page_arguments.h"
#include "services/delivery/delivery_service.h"
#include "services/inventory/inventory_service.h"
#include "services/value_list/value_list_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "wait_for.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kRoundWithStops = 24;
constexpr qint64 kFinishedInventory = 1;

// The purchasing team the demo gives suppliers and a user.
ValueItem seafoodTeam()
{
    const auto teams = awaited(ValueListService::getValueList(QStringLiteral("PURCHASING_TEAM")));
    for (const ValueItem &team : teams.response.value_or(QList<ValueItem>()))
        if (team.code == u"MAREE")
            return team;
    ADD_FAILURE() << "no team MAREE";
    return {};
}

// A pane of the team's members that says they could not be read, offers to
// read them again and does not say there are none.
ReadFailurePanel *teamPaneUnread(QWidget *pane)
{
    auto *unread = pane->findChild<ReadFailurePanel *>("teamMembersUnread");
    auto *none = pane->findChild<QLabel *>("teamEmptyText");
    return unread && unread->isVisible() && !none ? unread : nullptr;
}

// One page: how it is built, what it shows of its records (none while they
// are unread), whether it says they could not be read, and its retry.
struct OwnListPage
{
    const char *name;
    const char *route;
    std::function<QWidget *()> make;
    std::function<int(QWidget *)> shown;
    std::function<bool(QWidget *)> saysUnread;
    std::function<QAbstractButton *(QWidget *)> retry;
};

// One pane of the seafood team's members.
OwnListPage teamPane(const char *name,
                     const char *route,
                     QWidget *(TeamDetailPage::*pane)() const,
                     std::function<int(TeamDetailPage *)> members)
{
    const auto paneOf = [pane](QWidget *page) {
        return (static_cast<TeamDetailPage *>(page)->*pane)();
    };
    return {name,
            route,
            [] { return new TeamDetailPage(seafoodTeam()); },
            [members](QWidget *page) { return members(static_cast<TeamDetailPage *>(page)); },
            [paneOf](QWidget *page) { return teamPaneUnread(paneOf(page)) != nullptr; },
            [paneOf](QWidget *page) -> QAbstractButton * {
                ReadFailurePanel *unread = teamPaneUnread(paneOf(page));
                return unread ? unread->retryButton() : nullptr;
            }};
}

// A page whose records the kit's data list shows: its footer says they could
// not be read and its "Actualiser" reads them again.
template<class Page>
OwnListPage dataListPage(const char *name, const char *route, std::function<QWidget *()> make)
{
    return {name,
            route,
            std::move(make),
            [](QWidget *page) { return int(static_cast<Page *>(page)->list()->items().size()); },
            [](QWidget *page) {
                const auto *list = static_cast<Page *>(page)->list();
                QPushButton *retry = listRetry(list);
                return list->footerLabel()->text() == u"The list could not be read." && retry
                       && retry->isVisible();
            },
            [](QWidget *page) -> QAbstractButton * {
                return listRetry(static_cast<Page *>(page)->list());
            }};
}

// The statistics home, one of whose two reads (folders, dashboards) fails.
OwnListPage statisticsHome(const char *name, const char *route)
{
    const auto unread = [](QWidget *page) {
        return page->findChild<ReadFailurePanel *>("statListUnread");
    };
    return {name,
            route,
            [] { return new StatListPage; },
            [](QWidget *page) { return int(static_cast<StatListPage *>(page)->cards().size()); },
            [unread](QWidget *page) {
                ReadFailurePanel *panel = unread(page);
                return panel && panel->isVisible()
                       && !static_cast<StatListPage *>(page)->showsEmptyState();
            },
            [unread](QWidget *page) -> QAbstractButton * {
                ReadFailurePanel *panel = unread(page);
                return panel ? panel->retryButton() : nullptr;
            }};
}

class OwnListReadFailuresWalk : public DemoFolderTest
{
protected:
    static QList<OwnListPage> pages()
    {
        return {
            dataListPage<WarehouseListPage>("warehouse list",
                                            "/Stock/Warehouse/Search",
                                            [] {
                                                return new WarehouseListPage(ListPageArguments{},
                                                                             true);
                                            }),
            dataListPage<VehicleListPage>("vehicle list",
                                          "/Delivery/Vehicle/GetAll",
                                          [] { return new VehicleListPage; }),
            dataListPage<DeliveryRoundListPage>("round list",
                                                "/Delivery/Round/GetAll",
                                                [] { return new DeliveryRoundListPage; }),
            {"round stops", "/Delivery/Round/GetAddresses",
             [] { return new DeliveryRoundDetailPage(kRoundWithStops, nullptr); },
             [](QWidget *page) { return int(static_cast<DeliveryRoundDetailPage *>(page)->stops().size()); },
             [](QWidget *page) {
                 auto *unread = page->findChild<DeliveryReadFailure *>("roundStopsUnread");
                 auto *none = page->findChild<QLabel *>("roundNoStop");
                 return unread && unread->isVisible() && none && !none->isVisible();
             },
             [](QWidget *page) -> QAbstractButton * {
                 auto *unread = page->findChild<DeliveryReadFailure *>("roundStopsUnread");
                 return unread ? unread->retryButton() : nullptr;
             }},
            {"inventory articles", "/Inventory/Detail/Search",
             [] {
                 const auto inventory = awaited(InventoryService::getInventoryById(kFinishedInventory));
                 EXPECT_TRUE(inventory.response) << inventory.getErrorMessage().toStdString();
                 return new InventoryDetailsView(inventory.response.value_or(Inventory{}));
             },
             [](QWidget *page) { return int(static_cast<InventoryDetailsView *>(page)->lines().size()); },
             [](QWidget *page) {
                 auto *view = static_cast<InventoryDetailsView *>(page);
                 auto *retry = page->findChild<QAbstractButton *>("inventoryDetailsRetry");
                 return !view->isLoading() && view->emptyLabel()->isVisible()
                        && view->emptyLabel()->text() == u"The inventory's articles could not be read."
                        && retry && retry->isVisible();
             },
             [](QWidget *page) { return page->findChild<QAbstractButton *>("inventoryDetailsRetry"); }},
            statisticsHome("statistics folders", "/Stat/Dashboard/Folder/List"),
            statisticsHome("statistics dashboards", "/Stat/Dashboard/List"),
            teamPane("team suppliers",
                     "/Provisioning/Team/Suppliers",
                     &TeamDetailPage::suppliersPane,
                     [](TeamDetailPage *team) { return int(team->suppliers().size()); }),
            teamPane("team users",
                     "/Provisioning/Team/Users",
                     &TeamDetailPage::usersPane,
                     [](TeamDetailPage *team) { return int(team->teamUsers().size()); }),
        };
    }

    // The round's name changed by keys and saved while its stops are unread.
    void saveRenamed(DeliveryRoundDetailPage *round, const QString &name)
    {
        round->nameField()->lineEdit()->setFocus();
        round->nameField()->lineEdit()->selectAll();
        ClerkTypist clerk(*window);
        clerk.type(name);
        ASSERT_TRUE(clerk.finish(10s)) << clerk.journal().join('\n').toStdString();
        ZavoElevatedButton *save = round->actionBar()->saveButton();
        ASSERT_TRUE(waitUntil([save] { return save->isEnabled(); }, 10s));
        QTest::mouseClick(save, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] {
            return awaited(DeliveryService::getRoundById(kRoundWithStops)).response->name == name;
        }, 10s));
    }

    QList<qint64> storedStops()
    {
        QList<qint64> ids;
        const auto reply = awaited(DeliveryService::getRoundAddresses(kRoundWithStops));
        for (const DeliveryRoundAddress &stop : reply.response.value_or(ZavoList<DeliveryRoundAddress>()).dataList)
            ids << stop.addressId;
        return ids;
    }
};

TEST_F(OwnListReadFailuresWalk, AListThatCannotBeReadSaysSoAndIsReadAgain)
{
    const QList<qint64> stops = storedStops();
    ASSERT_FALSE(stops.isEmpty());
    for (const OwnListPage &listPage : pages()) {
        for (const ReadFailure failure : readFailures()) {
            const std::string what = std::string(listPage.name) + ", " + failureName(failure).toStdString();
            SCOPED_TRACE(what);
            failReads(listPage.route, failure);
            makeWindow(QSize(1600, 900));
            QWidget *page = listPage.make();
            hostPage(page);
            if (!waitUntil([&] { return listPage.saysUnread(page); }, 10s)) {
                ADD_FAILURE() << "not told as unread; shown instead: " << listPage.shown(page) << " records";
                deleteFaults();
                window.reset();
                continue;
            }
            EXPECT_EQ(listPage.shown(page), 0);

            auto *round = qobject_cast<DeliveryRoundDetailPage *>(page);
            if (round) {
                saveRenamed(round, QStringLiteral("Tournée %1").arg(int(failure)));
                ASSERT_FALSE(HasFatalFailure());
            }
            deleteFaults();
            if (round)
                EXPECT_EQ(storedStops(), stops) << "the save keeps the stops stored";
            QAbstractButton *retry = listPage.retry(page);
            ASSERT_NE(retry, nullptr);
            QTest::mouseClick(retry, Qt::LeftButton);
            ASSERT_TRUE(waitUntil([&] { return listPage.shown(page) > 0 && !listPage.saysUnread(page); }, 10s));
            window.reset();
        }
    }
}

} // namespace
} // namespace zavo::testing
