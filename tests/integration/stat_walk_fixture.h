#pragma once

// The way into the user dashboards that their walks share: the dashboards
// home from Statistiques, a folder's card, then a dashboard's card.
#include "hosted_app_fixture.h"
#include "notifier/stat/stat_dashboard_notifier.h"
#include "notifier/stat/stat_list_notifier.h"
#include "pages/stat/stat_dashboard_page.h"
#include "pages/stat/stat_list_cards.h"
#include "pages/stat/stat_list_page.h"
#include "services/stat/stat_dashboard_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>

#include <optional>

namespace zavo::testing {

// The dashboard `dashboardId` dragged onto the folder card `target` and dropped.
inline void dropDashboardOn(StatListCard *target, qint64 dashboardId)
{
    QMimeData mime;
    mime.setData(kStatDashboardMime, QByteArray::number(dashboardId));
    const QPointF at = target->rect().center();
    QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent dropped(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
}

class StatWalkTest : public HostedAppTest
{
protected:
    // The widgets show the demo's sales of this month and this year.
    static void SetUpTestSuite() { startServerAt(demoDay()); }

    StatListPage *home()
    {
        using namespace std::chrono_literals;
        StatListPage *page = nullptr;
        EXPECT_TRUE(zavo::test::waitUntil([&] {
            page = window->findChild<StatListPage *>();
            return page && page->isVisible() && !page->notifier()->isLoading();
        }, 10s));
        return page;
    }
    static StatListCard *card(StatListPage *page, const QString &title)
    {
        for (StatListCard *card : page->cards())
            if (card->title() == title)
                return card;
        return nullptr;
    }
    StatDashboardPage *dashboardPage()
    {
        using namespace std::chrono_literals;
        StatDashboardPage *page = nullptr;
        EXPECT_TRUE(zavo::test::waitUntil([&] {
            page = window->findChild<StatDashboardPage *>();
            return page && page->isVisible();
        }, 10s));
        return page;
    }
    // Every one of `widgets` widgets has its answer.
    static bool loaded(StatDashboardPage *page, int widgets)
    {
        using namespace std::chrono_literals;
        return zavo::test::waitUntil([&] {
            const auto states = page->notifier()->widgetStates();
            if (states.size() != widgets)
                return false;
            for (const WidgetDataState &state : states)
                if (state.loading || state == WidgetDataState::idle())
                    return false;
            return true;
        }, 15s);
    }
    StatDashboardPage *openDemoDashboard(const QString &folder, const QString &name)
    {
        using namespace std::chrono_literals;
        router()->go("/stat");
        StatListPage *list = home();
        if (!list)
            return nullptr;
        click(card(list, folder));
        EXPECT_TRUE(zavo::test::waitUntil([&] { return !list->notifier()->isLoading() && card(list, name); }, 10s));
        click(card(list, name));
        return dashboardPage();
    }

    // A dashboard of two widgets of its own, whatever the other walks renamed.
    static std::optional<StatDashboard> twoWidgetCopy(const QString &name)
    {
        const auto folders = awaited(StatDashboardService::listFolders());
        std::optional<StatDashboard> source;
        for (const StatFolder &folder : folders.response.value_or(QList<StatFolder>())) {
            const auto listed = awaited(StatDashboardService::listDashboards(folder.id));
            for (const StatDashboard &entry : listed.response.value_or(QList<StatDashboard>())) {
                const auto full = awaited(StatDashboardService::getDashboardById(entry.id));
                if (full.response && full.response->widgets.size() == 2)
                    source = full.response;
            }
        }
        if (!source)
            return std::nullopt; // the demo holds a dashboard of two widgets
        StatDashboard copy = *source;
        copy.id = 0;
        copy.name = name;
        for (StatWidget &widget : copy.widgets)
            widget.id = 0;
        return awaited(StatDashboardService::createDashboard(copy)).response;
    }

    // A dashboard of two widgets of its own, opened and put in edit mode;
    // null when it did not come so far.
    StatDashboardPage *copyInEditMode(const QString &name, qint64 &id)
    {
        const std::optional<StatDashboard> created = twoWidgetCopy(name);
        if (!created)
            return nullptr;
        id = created->id;
        router()->go("/stat/view", *created);
        StatDashboardPage *page = dashboardPage();
        if (!page || !loaded(page, 2))
            return nullptr;
        click(page->editButton());
        return zavo::test::waitUntil([&] { return page->saveButton()->isVisible(); }) ? page
                                                                                      : nullptr;
    }
};

// The same, signed in: the shell shown on the home dashboard.
class SignedInStatWalkTest : public StatWalkTest
{
protected:
    void SetUp() override
    {
        StatWalkTest::SetUp();
        if (IsSkipped())
            return;
        startSignedInShell();
    }
};

} // namespace zavo::testing
