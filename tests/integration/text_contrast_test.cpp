// Every text of the two home dashboards, the shell around them (the top
// bar's word included) and the profile dialog, filled from the local server,
// in the light and the dark theme: each stands out from what is behind it
// (contrast of at least 4.5:1) and none is drawn below the theme's smallest
// text size. The print preview's texts read too, and its buttons' icons
// under the mouse.
#include "../ui/text_walk.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/top_bar/user_profile_avatar.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "print_preview_shown.h"
#include "l10n/ui_language.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "notifier/locale_provider.h"
#include "pages/home/home_operator_page.h"
#include "pages/home/home_page.h"
#include "pages/profile/profile_page.h"
#include "services/login/login_service.h"
#include "services/settings_service.h"
#include "theme/components/dashboard/zavo_animated_digit.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;

class TextContrastTest : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        ZavoAnimatedDigit::setRollDuration(1);
        AppConfigFile file;
        file.folders = {Folder{m_server->baseUrl(), true, "DEMO", "Demo"}};
        SettingsService::saveAppConfig(file, AppConfig::kProduction);
        startWindow();
        // At the design size, whatever screen the tests run on.
        window->setWindowState(Qt::WindowNoState);
        window->resize(1920, 1080);
        ASSERT_TRUE(waitUntil([] { return ApiHelpers::client() != nullptr; }));
        ASSERT_TRUE(waitUntil([] { return !AppConfig::folders().isEmpty(); }));
    }
    void TearDown() override
    {
        if (window)
            app()->context().theme().toggleTheme(false);
        HostedAppTest::TearDown();
        ZavoAnimatedDigit::setRollDuration(300);
    }

    AppContext &context() const { return app()->context(); }

    void signInAs(const QString &login, const QString &password)
    {
        keepSession(login, password);
        ASSERT_FALSE(HasFatalFailure());
        AppConfig::updateWindowTitle();
        router()->go("/dashboard/home");
        ASSERT_TRUE(waitUntil([this] {
            QWidget *page = router()->currentShellPage();
            if (auto *manager = qobject_cast<HomePage *>(page))
                return manager->home().has_value() && !manager->isPerformanceLoaderShown();
            if (auto *operatorHome = qobject_cast<HomeOperatorPage *>(page))
                return operatorHome->figures().has_value();
            return false;
        }));
    }

    void setDark(bool dark)
    {
        context().theme().toggleTheme(dark);
        QTest::qWait(80);
    }

    // Every text of the window now: readable against its background, and not
    // below the smallest size of the type scale.
    void expectReadable(const QString &stop)
    {
        QTest::qWait(60);
        const double smallest = ZavoTheme::fontPixelSize(TextStyle::labelSmall,
                                                         Scale::of(window.get()));
        const QList<ShownText> texts = shownTexts(window.get());
        EXPECT_GT(texts.size(), 10) << stop.toStdString();
        for (const ShownText &text : texts) {
            EXPECT_GE(text.contrast, 4.5)
                << stop.toStdString() << ": " << describe(text).toStdString();
            EXPECT_GE(text.pixelSize, smallest - 0.05)
                << stop.toStdString() << ": " << describe(text).toStdString();
        }
        for (const ShownMark &mark : shownMarks(window.get()))
            EXPECT_GE(mark.contrast, mark.needed) << stop.toStdString() << ": " << describe(mark).toStdString();
    }

    void openProfile()
    {
        click(topBar()->avatar());
        ASSERT_TRUE(topBar()->avatar()->isMenuOpen());
        click(topBar()->avatar()->menu()->findChild<QWidget *>("avatarMenuUser"));
        ASSERT_TRUE(waitUntil([this] {
            ModalLayer *layer = ModalLayer::topLayer(window.get());
            return layer && layer->findChild<ProfilePage *>();
        }));
        QTest::qWait(300); // the user's record and sessions arrive
    }
    void closeProfile()
    {
        ModalLayer *layer = ModalLayer::topLayer(window.get());
        ASSERT_NE(layer, nullptr);
        auto *header = layer->findChild<ZavoDialogModalHeader *>("profileDialogHeader");
        ASSERT_NE(header, nullptr);
        QTest::mouseClick(header, Qt::LeftButton, {}, header->closeButtonRect().center().toPoint());
        ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) == nullptr; }));
    }
};

TEST_F(TextContrastTest, EveryTextOfTheHomesTheShellAndTheProfileStandsOutInBothThemes)
{
    for (const char *login : {"admin", "operator"}) {
        SCOPED_TRACE(login);
        signInAs(login, login);
        for (const bool dark : {false, true}) {
            setDark(dark);
            const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
            expectReadable(QStringLiteral("%1 home, %2").arg(login, theme));
            openProfile();
            expectReadable(QStringLiteral("%1 profile, %2").arg(login, theme));
            closeProfile();
        }
        setDark(false);
        AppConfig::reset();
        router()->go("/login");
        ASSERT_TRUE(waitUntil([] { return !AppConfig::user().has_value(); }));
    }
}

// The print preview over the home, in both themes: its texts read on its
// bar, and its save and print icons on the fill the mouse gives them.
TEST_F(TextContrastTest, ThePrintPreviewReadsWithTheMouseOverItsButtons)
{
    signInAs("admin", "admin");
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        setDark(dark);
        const auto shown = zavo::test::showDeliveryNotePreview(window.get());
        ASSERT_NE(shown.preview, nullptr);
        for (const ShownText &text : shownTexts(window.get()))
            EXPECT_GE(text.contrast, 4.5) << describe(text).toStdString();
        int hovered = 0;
        for (const ShownMark &mark : shownMarks(window.get())) {
            hovered += mark.where.contains(QStringLiteral("under the mouse")) ? 1 : 0;
            EXPECT_GE(mark.contrast, mark.needed) << describe(mark).toStdString();
        }
        EXPECT_GE(hovered, 2) << "the save and print buttons";
        screenshot(QStringLiteral("contrast_print_preview_%1.png").arg(dark ? "dark" : "light"));
        ASSERT_TRUE(zavo::test::closePrintPreview(window.get(), shown.preview));
    }
    setDark(false);
}

} // namespace
} // namespace zavo::testing
