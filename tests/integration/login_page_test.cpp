// The sign-in page of the running application against the local server: the
// demo administrator signs in and lands on the home dashboard (timed from the
// press to the first painted frame of the home page), a wrong password shows
// the server's message and keeps the login, and a folder whose server is
// stopped shows as down until its retry finds the server back.
//
// With ZAVO_SCREENSHOT_DIR set, the steps are also saved as pictures there.
#include "pages/login/login_page.h"

#include "app.h"
#include "components/add_folder_form.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "main_app.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "pages/login/login_form.h"
#include "platform/native_services.h"
#include "services/app_config.h"
#include "services/preferences_store.h"
#include "services/settings_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <iostream>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;

// Records when the home page first paints after a start.
class FirstPaintOfHome : public QObject
{
public:
    explicit FirstPaintOfHome(Router *router)
        : m_router(router)
    {
        qApp->installEventFilter(this);
    }
    ~FirstPaintOfHome() override { qApp->removeEventFilter(this); }
    void start()
    {
        m_timer.start();
        m_paintedMs = -1;
    }
    qint64 paintedMs() const { return m_paintedMs; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_paintedMs < 0 && m_timer.isValid() && m_router
            && m_router->location() == QLatin1String("/dashboard/home")) {
            QWidget *home = m_router->currentShellPage();
            auto *widget = qobject_cast<QWidget *>(watched);
            if (home && widget && (widget == home || home->isAncestorOf(widget)))
                m_paintedMs = m_timer.elapsed();
        }
        return false;
    }

private:
    QPointer<Router> m_router;
    QElapsedTimer m_timer;
    qint64 m_paintedMs = -1;
};

class LoginAgainstServerTest : public HostedAppTest
{
protected:
    static void saveFolders(const QList<Folder> &folders)
    {
        AppConfigFile file;
        file.folders = folders;
        SettingsService::saveAppConfig(file, AppConfig::kProduction);
    }
    static Folder demoFolder(const QString &api)
    {
        return Folder{api, false, "DEMO", AppConfig::byteForm(QString::fromUtf8("Démo Société"))};
    }

    // The application as the host starts it, on its sign-in page once the
    // folder start-up has ended.
    void startApplication()
    {
        startWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(waitUntil([this] {
            return page() && page()->finishedStartUps() > 0 && !page()->isStartUpRunning();
        }));
    }

    LoginPage *page() const
    {
        return router() ? qobject_cast<LoginPage *>(router()->currentPage()) : nullptr;
    }
    LoginForm *form() const { return page()->form(); }
    void type(const QString &login, const QString &password)
    {
        form()->loginField()->lineEdit()->setText(login);
        form()->passwordField()->lineEdit()->setText(password);
    }
};

TEST_F(LoginAgainstServerTest, TheAdministratorSignsInAndLandsOnTheHomeDashboard)
{
    saveFolders({demoFolder(m_server->baseUrl())});
    startApplication();
    ASSERT_EQ(page()->folderPart(), LoginPage::FolderPart::signInForm);
    EXPECT_EQ(form()->login(), "");
    type("admin", "admin");
    screenshot("login_form.png");

    FirstPaintOfHome painted(router());
    painted.start();
    click(form()->signInButton());
    ASSERT_TRUE(waitUntil([&painted] { return painted.paintedMs() >= 0; }));
    const qint64 elapsed = painted.paintedMs();
    std::cout << "[ TIMING   ] sign-in press to painted home: " << elapsed << " ms" << std::endl;
    RecordProperty("signInToHomeMs", int(elapsed));

    EXPECT_EQ(router()->location(), "/dashboard/home");
    EXPECT_EQ(AppConfig::login(), "admin");
    EXPECT_FALSE(AppConfig::token().isEmpty());
    EXPECT_EQ(ZavoConfig::instance().zavoTokenValue, AppConfig::token());
    ASSERT_TRUE(AppConfig::user());
    EXPECT_EQ(AppConfig::user()->username, "admin");
    EXPECT_EQ(AppConfig::windowTitleNotifier().value(),
              QString::fromUtf8("Zavo ERP - Démo Société"));
    // The demo folder's modules came with the sign-in.
    EXPECT_TRUE(static_cast<RootView *>(root)->app()->context().modules().isActive(ModuleCode::b2b));
    screenshot("login_home.png");
}

TEST_F(LoginAgainstServerTest, AFirstStartAsksForTheFolderThenSignsInToIt)
{
    // Nothing stored yet: the start-up asks for a folder and waits for it.
    startWindow();
    AddFolderForm *added = nullptr;
    ASSERT_TRUE(waitUntil(
        [this, &added] { return (added = window->findChild<AddFolderForm *>()) != nullptr; }));
    ASSERT_TRUE(page()->isStartUpRunning());
    added->nameField()->setText(QString::fromUtf8("Démo Société"));
    QTest::keyClicks(added->identifierField(), "DEMO");
    QTest::keyClicks(added->apiField(), m_server->baseUrl());
    screenshot("login_first_start.png");
    click(added->addButton());

    // The folder added is the selected one, probed at once: the form shows.
    ASSERT_TRUE(waitUntil([this] { return !page()->isStartUpRunning(); }));
    ASSERT_EQ(page()->folderPart(), LoginPage::FolderPart::signInForm);
    EXPECT_TRUE(AppConfig::folders()[0].isUp);
    EXPECT_EQ(ZavoConfig::instance().zavoId, "DEMO");
    type("admin", "admin");
    QTest::keyClick(form()->passwordField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/dashboard/home"; }));
    EXPECT_EQ(AppConfig::windowTitleNotifier().value(),
              QString::fromUtf8("Zavo ERP - Démo Société"));
    const ConfigRead stored = SettingsService::getAppConfig(AppConfig::kProduction);
    ASSERT_TRUE(stored.file);
    EXPECT_EQ(stored.file->lastFolderSelected, "DEMO");
}

TEST_F(LoginAgainstServerTest, AWrongPasswordShowsTheServersMessageAndKeepsTheLogin)
{
    saveFolders({demoFolder(m_server->baseUrl())});
    startApplication();
    type("admin", "not the password");
    click(form()->signInButton());
    ModalLayer *dialog = nullptr;
    ASSERT_TRUE(waitUntil(
        [this, &dialog] { return (dialog = ModalLayer::topLayer(window.get())) != nullptr; }));
    // The server's own words, in the language the request asked for.
    QStringList texts;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        texts << label->text();
    const QString shown = texts.join(" | ");
    EXPECT_TRUE(shown.contains("Incorrect login or password.")
                || shown.contains("Identifiant ou mot de passe incorrect."))
        << shown.toStdString();
    ASSERT_TRUE(waitUntil([this] { return !page()->isSigningIn(); }));
    EXPECT_EQ(router()->location(), "/login");
    EXPECT_EQ(form()->login(), "admin");
    EXPECT_TRUE(AppConfig::token().isEmpty());
    EXPECT_TRUE(ZavoConfig::instance().zavoTokenValue.isEmpty());
    screenshot("login_wrong_password.png");

    // Closed, the dialog leaves the form as it was for the next try.
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->text() == "Close")
            button->click();
    ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) == nullptr; }));
    EXPECT_EQ(form()->login(), "admin");
}

// A field left empty says so under itself, and no longer once it is filled:
// the message answers what the field holds now.
TEST_F(LoginAgainstServerTest, AnEmptyFieldsMessageGoesOnceItIsFilled)
{
    saveFolders({demoFolder(m_server->baseUrl())});
    startApplication();
    type(QString(), QString());
    click(form()->signInButton());
    ZavoTextForm *user = form()->loginField();
    ASSERT_TRUE(user->hasError());
    EXPECT_FALSE(user->errorText().isEmpty()) << "the field says what it wants";
    user->lineEdit()->setFocus();
    QTest::keyClicks(user->lineEdit(), "admin");
    EXPECT_FALSE(user->hasError());
    EXPECT_EQ(user->errorText(), "") << "the message stays under a filled field";
    EXPECT_TRUE(form()->passwordField()->hasError()) << "the empty password still says so";
}

TEST_F(LoginAgainstServerTest, AStoppedServerShowsTheFolderDownUntilTheRetryFindsItBack)
{
    // A folder server of its own, stopped before the application starts.
    LocalServerProcess folderServer;
    ASSERT_TRUE(folderServer.start({"--db", ":memory:", "--seed", "demo"}))
        << folderServer.standardError().toStdString();
    const int port = folderServer.port();
    const QString api = folderServer.baseUrl();
    folderServer.stop();
    saveFolders({demoFolder(api)});
    startApplication();
    ASSERT_EQ(page()->folderPart(), LoginPage::FolderPart::folderDown);
    EXPECT_EQ(page()->folderMessage()->text(), "Unable to connect, cannot connect to this folder.");
    EXPECT_TRUE(page()->retryButton()->isVisible());
    screenshot("login_folder_down.png");

    // Still stopped: the retry probes again and the folder stays down.
    click(page()->retryButton());
    EXPECT_TRUE(page()->isStartUpRunning());
    ASSERT_TRUE(waitUntil([this] { return !page()->isStartUpRunning(); }));
    EXPECT_EQ(page()->folderPart(), LoginPage::FolderPart::folderDown);

    // Back on its port: the retry marks it up and the form shows.
    ASSERT_TRUE(
        folderServer.start({"--port", QString::number(port), "--db", ":memory:", "--seed", "demo"}))
        << folderServer.standardError().toStdString();
    click(page()->retryButton());
    ASSERT_TRUE(waitUntil([this] { return !page()->isStartUpRunning(); }));
    EXPECT_EQ(page()->folderPart(), LoginPage::FolderPart::signInForm);
    EXPECT_TRUE(AppConfig::folders()[0].isUp);
    EXPECT_TRUE(SettingsService::getAppConfig(AppConfig::kProduction).file->folders[0].isUp);
}

} // namespace
} // namespace zavo::testing
