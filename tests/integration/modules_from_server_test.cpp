// The optional modules as the running application learns them from the local
// server: the sign-in fills the module provider from the demo folder, and a
// screen part that depends on a module (the customer sheet's "B2B order
// site" entry of the side bar) shows or hides from the server's answer once
// a module is removed and the catalogue read again, as the marketplace does.
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "models/module/module_code.h"
#include "models/side_bar_menus.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "notifier/settings_provider.h"
#include "notifier/side_bar_provider.h"
#include "pages/login/login_form.h"
#include "pages/login/login_page.h"
#include "services/configuration/configuration_service.h"
#include "services/module/module_service.h"
#include "services/settings_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QSignalSpy>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;

class ModulesFromServerTest : public HostedAppTest
{
protected:
    // Signs in through the sign-in page, which loads the modules on the way.
    void signInThroughThePage(const QString &login, const QString &password)
    {
        AppConfigFile file;
        file.folders = {Folder{m_server->baseUrl(), false, "DEMO", AppConfig::byteForm("Démo")}};
        SettingsService::saveAppConfig(file, AppConfig::kProduction);
        startWindow();
        ASSERT_TRUE(waitUntil([this] {
            return page() && page()->finishedStartUps() > 0 && !page()->isStartUpRunning();
        }));
        page()->form()->loginField()->lineEdit()->setText(login);
        page()->form()->passwordField()->lineEdit()->setText(password);
        click(page()->form()->signInButton());
        ASSERT_TRUE(waitUntil([this] { return router()->location() == "/dashboard/home"; }));
    }

    LoginPage *page() const
    {
        return router() ? qobject_cast<LoginPage *>(router()->currentPage()) : nullptr;
    }
    AppContext &context() const { return app()->context(); }
    ModuleProvider &modules() const { return context().modules(); }

    // The side bar as the customer sheet sets it when it opens.
    QStringList customerSheetEntries()
    {
        const bool b2b = modules().isActive(ModuleCode::b2b);
        context().sideBar().setSideBar(
            [b2b](QWidget *) {
                return sheetTabMenu(QStringLiteral("Services"), customerSheetTabLabels(b2b));
            },
            [](int) {});
        auto *shell = window->findChild<ShellRouteWrapper *>();
        const QStringList labels = shell ? shell->sideBar()->entryLabels() : QStringList();
        context().sideBar().resetSideBar();
        return labels;
    }

    // The entry in the signed-in user's language.
    static QString b2bEntry() { return tx("B2B order site", "Site de commande B2B"); }

    // The marketplace's reload: the catalogue read again into the provider.
    void reloadCatalogue()
    {
        const auto all = awaited(ModuleService::getAllModules());
        ASSERT_TRUE(all.response) << all.getErrorMessage().toStdString();
        modules().applyAllModules(*all.response);
    }
};

TEST_F(ModulesFromServerTest, ScreensFollowTheModulesTheServerAnswers)
{
    signInThroughThePage("admin", "admin");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(modules().isActive(ModuleCode::fish));
    EXPECT_TRUE(modules().isActive(ModuleCode::customs));
    EXPECT_TRUE(modules().isActive(ModuleCode::b2b));
    EXPECT_TRUE(modules().isActive(ModuleCode::alcohol)) << "the demo sells wine and spirits";
    EXPECT_FALSE(modules().isActive(ModuleCode::supplyInput));
    ASSERT_TRUE(modules().modules().supplyInput); // installed once, removed
    EXPECT_FALSE(modules().supplyInputBaseMargin());
    ASSERT_TRUE(modules().modules().b2b);
    EXPECT_EQ(modules().modules().b2b->parameters.orderPenaltyTime, QStringLiteral("11:30"));
    EXPECT_TRUE(customerSheetEntries().contains(b2bEntry()));

    // The administrator removes the portal and brings supply input back.
    EXPECT_EQ(awaited(ModuleService::uninstallModule("B2B")).response, true);
    EXPECT_EQ(awaited(ModuleService::installModule("SUPPLY_INPUT")).response, true);
    // Nothing changes on screen before the catalogue is read again.
    EXPECT_TRUE(customerSheetEntries().contains(b2bEntry()));
    QSignalSpy changed(&modules(), &ModuleProvider::changed);
    reloadCatalogue();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(changed.size(), 1);
    EXPECT_FALSE(modules().isActive(ModuleCode::b2b));
    EXPECT_FALSE(customerSheetEntries().contains(b2bEntry()));
    EXPECT_TRUE(modules().isActive(ModuleCode::supplyInput));
    EXPECT_EQ(modules().supplyInputBaseMargin(), 25.0);
    EXPECT_EQ(modules().supplyInputAppUrl(),
              QStringLiteral("https://appro.primeurs-du-val.example"));

    // Installing supply input changed the sales layout; read again, as the
    // marketplace does after that installation.
    const auto layout = awaited(ConfigurationService::getConfigurationByKey("sale.input.type"));
    ASSERT_TRUE(layout.response && layout.response->value);
    context().settings().setSaleDetailSeizure(*layout.response->value);
    EXPECT_EQ(context().settings().saleDetailSeizure(), SaleSeizureTypeEnum::supplyInput);

    // A settings save hands the stored module to the provider.
    const auto loaded = awaited(ModuleService::getSupplyInputModule());
    ASSERT_TRUE(loaded.response);
    SupplyInputParameter settings = loaded.response->parameters;
    settings.baseMargin = 30.5;
    const auto saved = awaited(ModuleService::updateSupplyInputModule(settings));
    ASSERT_TRUE(saved.response) << saved.getErrorMessage().toStdString();
    modules().setSupplyInputModule(*saved.response);
    EXPECT_EQ(modules().supplyInputBaseMargin(), 30.5);
    EXPECT_EQ(awaited(ModuleService::getSupplyInputModule()).response->parameters.baseMargin, 30.5);

    // The portal comes back with the settings it had.
    EXPECT_EQ(awaited(ModuleService::installModule("B2B")).response, true);
    reloadCatalogue();
    EXPECT_TRUE(customerSheetEntries().contains(b2bEntry()));
    EXPECT_EQ(modules().modules().b2b->parameters.orderPenaltyTime, QStringLiteral("11:30"));
}

TEST_F(ModulesFromServerTest, AnOperatorReadsTheModulesButChangesNone)
{
    signInThroughThePage("operator", "operator");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(modules().isActive(ModuleCode::b2b));
    const auto refused = awaited(ModuleService::uninstallModule("B2B"));
    EXPECT_FALSE(refused.response.value_or(false));
    ASSERT_TRUE(refused.error && refused.error->errorCause);
    EXPECT_EQ(refused.error->errorCause->errorCode, "ACCESS_DENIED");
    const auto portal = awaited(ModuleService::getB2bModule());
    ASSERT_TRUE(portal.response);
    const auto update = awaited(ModuleService::updateB2bModule(portal.response->parameters));
    EXPECT_FALSE(update.response);
    reloadCatalogue();
    EXPECT_TRUE(modules().isActive(ModuleCode::b2b));
}

} // namespace
} // namespace zavo::testing
