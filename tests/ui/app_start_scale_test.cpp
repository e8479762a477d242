// One text scale from the first frame on: the application starts in a hidden
// window of 1280×1024 that it shows maximised, as the host does. What is
// built before it shows (the first-start box, the sign-in form) already takes
// the scale of the shown window, the sign-in form is the same after a return
// to it, and the texts follow the window when it is resized.
#include "app.h"
#include "components/add_folder_form.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "main_app.h"
#include "pages/login/login_form.h"
#include "pages/login/login_page.h"
#include "platform/native_services.h"
#include "scripted_server.h"
#include "services/app_config.h"
#include "services/preferences_store.h"
#include "services/settings_service.h"
#include "text_walk.h"
#include "theme/zavo_theme.h"
#include "wait_for.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace zavo {
namespace {

using test::waitUntil;

class AppStartScaleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        PreferencesStore::useFile(dir.filePath(QStringLiteral("preferences.ini")));
        AppConfig::resetState();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        MyApp::setUpdateCheckDelayMs(-1);
        server.setFallback(test::ScriptedAnswer::json(200, R"({"response": true})"));
    }
    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
        NativeServices::install(EngineProject{}, nullptr, nullptr);
        PreferencesStore::useFile(QString());
        AppConfig::resetState();
        MyApp::setUpdateCheckDelayMs(2000);
        ZavoTheme::apply(ThemeMode::light);
    }

    void storeFolder()
    {
        AppConfigFile file;
        file.folders = {
            Folder{server.baseUrl(), true, QStringLiteral("DEMO"), QStringLiteral("Demo")}};
        SettingsService::saveAppConfig(file, QStringLiteral("prod"));
    }

    // As the host opens it: hidden at 1280×1024, shown maximised by the application.
    void start()
    {
        window = std::make_unique<QWidget>();
        window->resize(1280, 1024);
        QWidget *root = app::startApplication(EngineProject{}, nullptr, window.get());
        ASSERT_NE(root, nullptr);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(root);
        app = static_cast<RootView *>(root)->app();
        ASSERT_TRUE(waitUntil([this] { return window->isVisible(); }));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QTest::qWait(120); // the theme follows the shown size
    }

    LoginPage *loginPage() const { return qobject_cast<LoginPage *>(app->router()->currentPage()); }

    double bodyPixels() const
    {
        return ZavoTheme::fontPixelSize(TextStyle::bodyMedium, Scale::of(window.get()));
    }
    static double pixels(const QWidget *widget)
    {
        return testing::pixelSizeOf(widget->font(), widget);
    }

    QTemporaryDir dir;
    test::ScriptedServer server;
    std::unique_ptr<QWidget> window;
    MyApp *app = nullptr;
};

TEST_F(AppStartScaleTest, TheFirstStartBoxTakesTheScaleOfTheShownWindow)
{
    start();
    AddFolderForm *form = nullptr;
    ASSERT_TRUE(waitUntil([this, &form] { return (form = window->findChild<AddFolderForm *>()); }));
    // The window was hidden at 1280×1024 when the box was made; it shows at another size.
    ASSERT_NE(window->size(), QSize(1280, 1024));
    for (QLineEdit *field : {form->nameField(), form->identifierField(), form->apiField()})
        EXPECT_NEAR(pixels(field), bodyPixels(), 0.05) << field->objectName().toStdString();
    for (const testing::ShownText &text : testing::shownTexts(window.get())) {
        if (text.where.contains("AddFolderForm")) {
            EXPECT_GE(text.pixelSize, bodyPixels() - 0.05) << testing::describe(text).toStdString();
        }
    }
}

TEST_F(AppStartScaleTest, TheSignInFormHasOneSizeAtStartAndAfterAReturnToIt)
{
    storeFolder();
    start();
    ASSERT_TRUE(waitUntil([this] {
        return loginPage() && !loginPage()->isStartUpRunning()
               && loginPage()->folderPart() == LoginPage::FolderPart::signInForm;
    }));
    const double atStart = pixels(loginPage()->form()->loginField()->lineEdit());
    EXPECT_NEAR(atStart, bodyPixels(), 0.05);

    // Away and back, as a sign-out does: a new sign-in page, the same sizes.
    app->router()->go(QStringLiteral("/pages/404"));
    app->router()->go(QStringLiteral("/login"));
    ASSERT_TRUE(waitUntil([this] {
        return loginPage() && !loginPage()->isStartUpRunning()
               && loginPage()->folderPart() == LoginPage::FolderPart::signInForm;
    }));
    EXPECT_NEAR(pixels(loginPage()->form()->loginField()->lineEdit()), atStart, 0.05);
}

TEST_F(AppStartScaleTest, TextsFollowTheWindowWhenItIsResized)
{
    storeFolder();
    start();
    ASSERT_TRUE(waitUntil([this] {
        return loginPage() && loginPage()->folderPart() == LoginPage::FolderPart::signInForm;
    }));
    window->setWindowState(Qt::WindowNoState);
    window->resize(1440, 810);
    ASSERT_TRUE(waitUntil([this] {
        return std::abs(pixels(loginPage()->form()->loginField()->lineEdit()) - 10.5) < 0.05;
    })) << pixels(loginPage()->form()->loginField()->lineEdit());
    EXPECT_NEAR(QApplication::font().pointSizeF() * window->logicalDpiY() / 72.0, 10.5, 0.05);
}

} // namespace
} // namespace zavo
