#pragma once

// The marketplace walks' window: a local server folder, the administrator's
// or the operator's session with its modules, the marketplace page and the
// module settings dialogs it opens.
#include "app_routes.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/toast.h"
#include "components/zavo_text_form.h"
#include "components/zavo_time_field.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "pages/module/marketplace_page.h"
#include "pages/module/b2b_category_page.h"
#include "pages/module/b2b_theme_page.h"
#include "pages/module/module_b2b_view.h"
#include "pages/module/module_card.h"
#include "pages/module/module_settings_frame.h"
#include "pages/module/module_supply_input_view.h"
#include "pages/module/supply_status_detail_page.h"
#include "pages/module/team_detail_page.h"
#include "router/page_arguments.h"
#include "services/app_config.h"
#include "services/b2b/b2b_admin_service.h"
#include "services/configuration/configuration_service.h"
#include "services/module/module_service.h"
#include "services/provisioning/provisioning_service.h"
#include "services/settings_service.h"
#include "components/zavo_checkbox.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_multi_select.h"
#include "theme/zavo_theme.h"
#include "widgets/theme_toggler.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>


namespace zavo::testing {

using zavo::test::waitUntil;

inline QWidget *marketplaceWalkHome(Router &, const RouteState &, const PageArguments &)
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
        AppRoutes::registerPage("HomePage", marketplaceWalkHome);
        AppRoutes::registerPage("HomeOperatorPage", marketplaceWalkHome);
        startInDemoFolder();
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
    // Signed in as the administrator, on the marketplace with `code` installed.
    void signInWithModule(const QString &code)
    {
        signIn("admin");
        ASSERT_FALSE(HasFatalFailure());
        openMarketplace();
        if (!marketplace()->card(code)->params().installed)
            toggleThroughCard(code, true);
    }
    template<class View>
    View *openSettings(const QString &code)
    {
        // After a dialog closes the page reads the modules again and rebuilds its cards.
        QWidget *settings = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            ModuleCard *card = marketplace() ? marketplace()->card(code) : nullptr;
            settings = card ? card->settingsButton() : nullptr;
            return settings && settings->isVisible() && settings->isEnabled();
        }));
        if (!settings)
            return nullptr;
        click(settings);
        View *view = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            // The dialog just opened: a closed one may linger until its deferred deletion.
            view = topLayer() ? topLayer()->findChild<View *>() : nullptr;
            // The form shown is laid out in the dialog grown to hold it once
            // its buttons, at its foot, take a click: before, a click at a
            // field's place may land on the barrier around the dialog.
            return view && !view->isLoading() && clickable(view->cancelButton())
                   && clickable(view->saveButton());
        }));
        return view;
    }
    // "Ajouter" in the portal's settings: the new section's editor once it has read its lists.
    B2bCategoryPage *newSectionEditor(ModuleB2bView *view)
    {
        click(view->sectionAddButton());
        B2bCategoryPage *editor = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            editor = window->findChild<B2bCategoryPage *>();
            return editor && !editor->isLoading();
        }));
        return editor;
    }
    // The sub-level editor a section editor's button opens, once it is read.
    B2bFamilyPage *subLevelEditorOpenedBy(QWidget *button)
    {
        click(button);
        B2bFamilyPage *subLevel = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            subLevel = window->findChild<B2bFamilyPage *>();
            return subLevel && !subLevel->isLoading();
        }));
        return subLevel;
    }
    void closeSettings()
    {
        auto *cancel = window->findChild<QWidget *>("moduleSettingsCancel");
        ASSERT_NE(cancel, nullptr) << "no settings dialog is open";
        click(cancel);
        ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));
    }
    QStringList toastTitles() const
    {
        QStringList titles;
        if (ToastHost *host = ToastHost::existing(window.get()))
            for (ZavoToast *toast : host->toasts())
                titles << toast->title();
        return titles;
    }
    static void retype(ZavoTextForm *field, const QString &text)
    {
        field->lineEdit()->selectAll();
        QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(field->lineEdit(), text);
    }
    void toggleTheme()
    {
        click(topBar()->themeToggler());
        QApplication::processEvents();
    }
};

} // namespace zavo::testing
