// The marketplace as an administrator and as an operator against the local
// server: removing and installing the customs module through its card flips
// what the application knows of it without signing out; the supply-input
// settings are set and read back; an operator reaches neither the marketplace
// nor the settings, and the server refuses his installation. With
// ZAVO_SCREENSHOT_DIR set, the marketplace and each settings view are saved
// in both themes.
#include "app_routes.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "pages/module/marketplace_page.h"
#include "pages/module/module_card.h"
#include "pages/module/module_settings_frame.h"
#include "pages/module/module_supply_input_view.h"
#include "pages/module/supply_status_detail_page.h"
#include "pages/module/team_detail_page.h"
#include "router/page_arguments.h"
#include "services/module/module_service.h"
#include "services/provisioning/provisioning_service.h"
#include "services/settings_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"
#include "widgets/theme_toggler.h"

#include <QPushButton>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;

QWidget *marketplaceWalkHome(Router &, const RouteState &, const PageArguments &)
{
    auto *page = new QWidget;
    page->setObjectName("marketplaceWalkHome");
    return page;
}

class MarketplaceWalk : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        ModuleCard::setProgressStepMs(5);
        AppConfigFile file;
        file.folders = {Folder{m_server->baseUrl(), true, "DEMO", AppConfig::byteForm("Démo")}};
        SettingsService::saveAppConfig(file, AppConfig::kProduction);
        AppRoutes::registerPage("HomePage", marketplaceWalkHome);
        AppRoutes::registerPage("HomeOperatorPage", marketplaceWalkHome);
        startWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(waitUntil([] { return ApiHelpers::client() != nullptr; }));
    }
    void TearDown() override
    {
        if (ZavoTheme::isDark() && topBar())
            click(topBar()->themeToggler());
        ModuleCard::setProgressStepMs(100);
        HostedAppTest::TearDown();
        AppRoutes::registerPage("HomePage", nullptr);
        AppRoutes::registerPage("HomeOperatorPage", nullptr);
    }

    // Signs in as sign-in does, modules included.
    void signIn(const QString &login)
    {
        keepSession(login, login);
        ASSERT_FALSE(HasFatalFailure());
        const auto all = awaited(ModuleService::getAllModules());
        ASSERT_TRUE(all.response);
        modules().applyAllModules(*all.response);
        router()->go("/dashboard/home");
        ASSERT_TRUE(waitUntil([this] { return router()->location() == "/dashboard/home"; }));
    }
    ModuleProvider &modules() const { return app()->context().modules(); }
    ShellRouteWrapper *shell() const { return window->findChild<ShellRouteWrapper *>(); }
    TopBarWidget *topBar() const
    {
        return shell() ? shell()->findChild<TopBarWidget *>() : nullptr;
    }
    MarketplacePage *marketplace() const
    {
        return router() ? qobject_cast<MarketplacePage *>(router()->currentPage()) : nullptr;
    }
    MarketplacePage *openMarketplace()
    {
        router()->go("/marketplace");
        EXPECT_TRUE(waitUntil([this] { return marketplace() && marketplace()->isLoaded(); }));
        return marketplace();
    }
    void answerQuestion()
    {
        ASSERT_TRUE(waitUntil([this] {
            return topLayer() && topLayer()->findChild<QPushButton *>("zavoDialogFilledButton");
        }));
        click(topLayer()->findChild<QPushButton *>("zavoDialogFilledButton"));
    }
    // Installs or removes through the card, then closes the result dialog.
    void toggleThroughCard(const QString &code, bool installedAfter)
    {
        MarketplacePage *page = marketplace();
        ASSERT_NE(page, nullptr);
        click(page->card(code)->installButton());
        answerQuestion();
        const auto module = moduleCodeFrom(code);
        ASSERT_TRUE(waitUntil([&] { return modules().isActive(*module) == installedAfter; },
                              std::chrono::seconds(10)));
        ASSERT_TRUE(waitUntil([&] {
            return page->card(code) && page->card(code)->params().installed == installedAfter;
        }));
        answerQuestion(); // the success dialog's OK
        ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));
    }
    template<class View>
    View *openSettings(const QString &code)
    {
        click(marketplace()->card(code)->settingsButton());
        View *view = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            view = window->findChild<View *>();
            return view && !view->isLoading();
        }));
        return view;
    }
    void closeSettings()
    {
        click(window->findChild<QWidget *>("moduleSettingsCancel"));
        ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));
    }
    void toggleTheme()
    {
        click(topBar()->themeToggler());
        QApplication::processEvents();
    }
};

TEST_F(MarketplaceWalk, RemovingCustomsAndInstallingItAgainIsFollowedWithoutSigningOut)
{
    signIn("admin");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(modules().isActive(ModuleCode::customs));
    MarketplacePage *page = openMarketplace();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->cards().size(), 7);
    EXPECT_TRUE(page->card("CUSTOMS")->params().installed);

    toggleThroughCard("CUSTOMS", false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(modules().isActive(ModuleCode::customs));
    EXPECT_FALSE(awaited(ModuleService::getAllModules()).response->isActive(ModuleCode::customs));
    EXPECT_FALSE(marketplace()->card("CUSTOMS")->settingsButton()->isEnabled());

    toggleThroughCard("CUSTOMS", true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(modules().isActive(ModuleCode::customs));
    // Its settings came back with it.
    auto *customs = openSettings<ModuleSettingsFrame>("CUSTOMS");
    ASSERT_NE(customs, nullptr);
    EXPECT_EQ(customs->objectName(), "ModuleCustomsView");
    closeSettings();
}

TEST_F(MarketplaceWalk, TheSupplyInputMarginAndStatusesAreSetAndReadBack)
{
    signIn("admin");
    ASSERT_FALSE(HasFatalFailure());
    openMarketplace();
    if (!marketplace()->card("SUPPLY_INPUT")->params().installed)
        toggleThroughCard("SUPPLY_INPUT", true);
    ASSERT_FALSE(HasFatalFailure());

    auto *view = openSettings<ModuleSupplyInputView>("SUPPLY_INPUT");
    ASSERT_NE(view, nullptr);
    const int statusesBefore = int(view->catalogue().statuses.size());
    ASSERT_GE(statusesBefore, 2);

    // A new status of the ordered kind, straight to the server.
    click(window->findChild<QWidget *>("supplyInputAddStatus"));
    SupplyStatusDetailPage *editor = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (editor = window->findChild<SupplyStatusDetailPage *>()); }));
    QTest::keyClicks(editor->codeField()->lineEdit(), "quai");
    QTest::keyClicks(editor->labelField()->lineEdit(), "Sur le quai");
    ASSERT_TRUE(editor->categoryChoice()->choose(2)); // to receive
    click(editor->saveButton());
    ASSERT_TRUE(waitUntil([&] { return view->catalogue().statuses.size() == statusesBefore + 1; }));
    SupplyStatus added;
    for (const SupplyStatus &status : view->catalogue().statuses)
        if (status.code == "QUAI")
            added = status;
    ASSERT_EQ(added.code, "QUAI");

    // The margin and the ordered role, saved with the view's own button.
    view->marginField()->lineEdit()->selectAll();
    QTest::keyClicks(view->marginField()->lineEdit(), "30,5");
    const auto &ordered = view->orderedStatusChoice()->entries();
    int quai = -1;
    for (int i = 0; i < ordered.size(); ++i)
        if (ordered[i].value.toLongLong() == added.id)
            quai = i;
    ASSERT_GE(quai, 0);
    ASSERT_TRUE(view->orderedStatusChoice()->choose(quai));
    view->addressField()->lineEdit()->selectAll();
    QTest::keyClicks(view->addressField()->lineEdit(), " https://appro.example.com ");
    click(view->saveButton());
    ASSERT_TRUE(waitUntil([this] { return modules().supplyInputBaseMargin() == 30.5; }));
    ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));

    const auto stored = awaited(ModuleService::getSupplyInputModule());
    ASSERT_TRUE(stored.response);
    EXPECT_EQ(stored.response->parameters.baseMargin, 30.5);
    EXPECT_EQ(stored.response->parameters.orderedStatusId, added.id);
    EXPECT_EQ(stored.response->parameters.appUrl, QStringLiteral("https://appro.example.com"));
    EXPECT_EQ(modules().supplyInputAppUrl(), QStringLiteral("https://appro.example.com"));
    const auto catalogue = awaited(ProvisioningService::getStatusCatalog());
    ASSERT_TRUE(catalogue.response);
    EXPECT_EQ(catalogue.response->statuses.size(), statusesBefore + 1);
}

TEST_F(MarketplaceWalk, AnOperatorReachesNeitherTheMarketplaceNorTheSettingsAndCannotInstall)
{
    signIn("operator");
    ASSERT_FALSE(HasFatalFailure());
    for (const char *location : {"/marketplace", "/marketplace/dashboard", "/settings/dashboard"}) {
        SCOPED_TRACE(location);
        router()->go(location);
        QApplication::processEvents();
        EXPECT_EQ(router()->location(), "/dashboard/home");
        EXPECT_EQ(marketplace(), nullptr);
    }
    const auto refused = awaited(ModuleService::installModule("ALCOHOL"));
    EXPECT_NE(refused.response, std::optional<bool>(true));
    ASSERT_TRUE(refused.error && refused.error->errorCause);
    EXPECT_EQ(refused.error->errorCause->errorCode, "ACCESS_DENIED");
    EXPECT_FALSE(awaited(ModuleService::getAllModules()).response->isActive(ModuleCode::alcohol));
}

TEST_F(MarketplaceWalk, ScreenshotsOfTheMarketplaceAndEachSettingsView)
{
    if (qEnvironmentVariable("ZAVO_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "screenshots only";
    signIn("admin");
    ASSERT_FALSE(HasFatalFailure());
    openMarketplace();
    for (const char *code : {"ALCOHOL", "QUADRA", "SUPPLY_INPUT"})
        if (!marketplace()->card(code)->params().installed)
            toggleThroughCard(code, true);
    ASSERT_FALSE(HasFatalFailure());
    const struct
    {
        const char *code, *name;
    } views[] = {{"ALCOHOL", "alcohol"},
                 {"CUSTOMS", "customs"},
                 {"SUPPLY_INPUT", "supply_input"},
                 {"QUADRA", "quadra"}};
    for (const char *theme : {"light", "dark"}) {
        if (QLatin1String(theme) == QLatin1String("dark"))
            toggleTheme();
        router()->go("/dashboard/home");
        openMarketplace();
        screenshot(QStringLiteral("marketplace_%1.png").arg(theme));
        for (const auto &v : views) {
            ASSERT_NE(openSettings<ModuleSettingsFrame>(v.code), nullptr) << v.code;
            screenshot(QStringLiteral("module_settings_%1_%2.png").arg(v.name, theme));
            closeSettings();
        }
        // The supply-input view's two editors, over it.
        auto *supply = openSettings<ModuleSupplyInputView>("SUPPLY_INPUT");
        ASSERT_NE(supply, nullptr);
        ASSERT_FALSE(supply->statusChips().isEmpty());
        click(supply->statusChips().first());
        ASSERT_TRUE(waitUntil([this] { return window->findChild<SupplyStatusDetailPage *>(); }));
        screenshot(QStringLiteral("module_settings_supply_status_%1.png").arg(theme));
        click(window->findChild<SupplyStatusDetailPage *>()->cancelButton());
        ASSERT_TRUE(waitUntil([this] { return !window->findChild<SupplyStatusDetailPage *>(); }));
        ASSERT_FALSE(supply->teamChips().isEmpty());
        click(supply->teamChips().first());
        TeamDetailPage *team = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            team = window->findChild<TeamDetailPage *>();
            return team && !team->isLoading();
        }));
        screenshot(QStringLiteral("module_settings_purchasing_team_%1.png").arg(theme));
        click(window->findChild<QWidget *>("teamClose"));
        ASSERT_TRUE(waitUntil([this] { return !window->findChild<TeamDetailPage *>(); }));
        closeSettings();
    }
}

} // namespace
} // namespace zavo::testing
