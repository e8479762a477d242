// The two home dashboards against the local server with its demo folder: the
// manager sees the demo figures, the operator his order counters and latest
// orders, and an order of that list opens in the sales editor's place.
//
// With ZAVO_SCREENSHOT_DIR set, both pages are also saved as pictures there.
#include "app_routes.h"
#include "integration_fixture.h"
#include "models/user/user.h"
#include "notifier/app_context.h"
#include "pages/home/home_operator_page.h"
#include "pages/home/home_page.h"
#include "router/placeholder_page.h"
#include "router/router.h"
#include "services/dashboard/dashboard_service.h"
#include "theme/components/dashboard/zavo_animated_digit.h"
#include "theme/components/dashboard/zavo_overview_tile.h"
#include "widgets/charts/numeric_axis_chart.h"
#include "widgets/charts/overview_card_widget.h"
#include "widgets/charts/zavo_pie_chart.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <iostream>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;

void saveScreenshot(QWidget *widget, const char *name)
{
    const QString folder = qEnvironmentVariable("ZAVO_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QTest::qWait(350); // the counters end their roll
    QDir().mkpath(folder);
    EXPECT_TRUE(widget->grab().save(QDir(folder).filePath(QString::fromLatin1(name)), "PNG"))
        << name;
}

class HomeDashboardsServerTest : public SignedInServerTest
{
protected:
    void SetUp() override
    {
        SignedInServerTest::SetUp();
        ZavoAnimatedDigit::setRollDuration(1);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        ZavoAnimatedDigit::setRollDuration(300);
        QLocale::setDefault(m_locale);
    }

private:
    QLocale m_locale;
};

TEST_F(HomeDashboardsServerTest, TheManagerPageShowsTheDemoFigures)
{
    QElapsedTimer clock;
    clock.start();
    HomePage page;
    page.resize(1400, 900);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return page.home().has_value(); }, std::chrono::seconds(10)));
    page.repaint();
    std::cout << "[ figures ] manager home read and painted in " << clock.elapsed() << " ms"
              << std::endl;
    QList<qint64> tiles;
    for (const ZavoOverviewTile *tile : page.tiles())
        tiles << tile->digit()->value();
    EXPECT_EQ(tiles, (QList<qint64>{25, 3, 3, 2, 10, 4, 2, 7}));
    EXPECT_EQ(page.cards()[0]->valueText(), QStringLiteral("604,782.50 $"));
    EXPECT_EQ(page.cards()[0]->thisMonthText(), QStringLiteral("↑ 30,298.90 $ this month"));
    EXPECT_EQ(page.cards()[3]->valueText(), QStringLiteral("23.50 %"));
    EXPECT_EQ(page.cards()[4]->valueText(), QStringLiteral("142,495.68 $"));
    EXPECT_EQ(page.performanceChart()->data().size(), page.home()->dailyIncome.size());
    EXPECT_EQ(page.performanceChart()->data().front().label, QStringLiteral("01"));
    EXPECT_DOUBLE_EQ(page.performanceChart()->data().front().value, 1840.5);
    // This month's families, largest first; nothing under 1 % here but "Export" (0.7 %).
    QStringList families;
    for (const auto &slice : page.familyChart()->slices())
        families << slice.name;
    EXPECT_EQ(families,
              (QStringList{"Restauration",
                           "Commerce de détail",
                           "Collectivités",
                           "Hôtellerie",
                           "Autre"}));
    EXPECT_FALSE(page.isPerformanceLoaderShown());
    EXPECT_FALSE(page.isFamilyLoaderShown());
    saveScreenshot(&page, "home_manager.png");
}

TEST_F(HomeDashboardsServerTest, TheOperatorPageShowsItsCountersAndLatestOrdersAndOpensOne)
{
    ASSERT_TRUE(signIn("operator", "operator"));
    const auto expected = awaited(DashboardService::getDashboardOperatorHome());
    ASSERT_TRUE(expected.response);
    ASSERT_FALSE(expected.response->lastOrders.isEmpty());

    // The route table with a signed-in operator.
    QWidget root;
    AppContext context(&root);
    User user;
    user.id = 2;
    user.username = QStringLiteral("operator");
    UserProfile profile;
    profile.code = QStringLiteral("OPERATOR");
    profile.administrativMode = false;
    user.profile = profile;
    RouteSession session;
    session.user = [&user]() -> const User * { return &user; };
    session.preferences = [] { return UserPreferences{}; };
    Router router(AppRoutes::config(context, session));
    router.resize(1400, 900);
    router.show();
    router.go(QStringLiteral("/dashboard/home"));
    auto *page = dynamic_cast<HomeOperatorPage *>(router.currentPage());
    ASSERT_NE(page, nullptr);
    int readings = 0;
    QObject::connect(page, &HomeOperatorPage::loadFinished, [&readings] { ++readings; });
    ASSERT_TRUE(waitUntil([&] { return readings == 1; }, std::chrono::seconds(10)));
    ASSERT_TRUE(page->figures().has_value());
    EXPECT_EQ(*page->figures(), *expected.response);

    QList<qint64> tiles;
    for (const ZavoOverviewTile *tile : page->tiles())
        tiles << tile->digit()->value();
    EXPECT_EQ(tiles,
              (QList<qint64>{expected.response->orderNonConfirmedCount,
                             expected.response->orderPartialCount,
                             expected.response->orderConfirmedCount}));
    EXPECT_EQ(page->activityDigits()[0]->value(), 9);
    EXPECT_EQ(page->activityDigits()[4]->value(), 12);
    ASSERT_EQ(page->orderRows().size(), expected.response->lastOrders.size());
    for (int i = 0; i < page->orderRows().size(); ++i)
        EXPECT_EQ(page->orderRows()[i]->findChild<QLabel *>(QStringLiteral("orderNumber"))->text(),
                  expected.response->lastOrders[i].orderNumber);

    // The first order opens; coming back reads the figures again.
    const DashboardOrder first = expected.response->lastOrders.front();
    QTest::mouseClick(page->orderRows()[0],
                      Qt::LeftButton,
                      {},
                      page->orderRows()[0]->rect().center());
    ASSERT_TRUE(waitUntil([&] { return router.location() == QStringLiteral("/sale/detail"); },
                          std::chrono::seconds(10)));
    auto *detail = dynamic_cast<PlaceholderPage *>(router.currentPage());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(std::any_cast<SaleHeader>(detail->arguments().value).id, first.orderId);
    router.pop();
    ASSERT_TRUE(waitUntil([&] { return readings == 2; }, std::chrono::seconds(10)));
    EXPECT_EQ(page->orderRows().size(), expected.response->lastOrders.size());
    saveScreenshot(&router, "home_operator.png");
}

} // namespace
} // namespace zavo::testing
