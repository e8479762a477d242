/*
 * Puts a real sign-in page into a window through a router and lets a scripted server play the
 * other side. A test first stores folders and queues answers, then calls open(), which builds the
 * window and waits for the page's start-up. It fills in the form with type() and reads the outcome
 * from the current page, the error notices and the recorded paths. Preferences, configuration and
 * locale are process-wide, so SetUp() and TearDown() reset state around each test.
 */
#pragma once

// The sign-in page against a scripted server: the window with its router on
// the page, the folders stored for an environment and the answers of a
// sign-in.
#include "api_test_fixture.h"
#include "components/toast.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "core/zavo_config.h"
#include "notifier/app_context.h"
#include "pages/login/login_form.h"
#include "pages/login/login_page.h"
#include "router/router.h"
#include "services/app_config.h"
#include "services/preferences_store.h"
#include "services/settings_service.h"
#include "wait_for.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace zavo::test {

// The default token of enqueueSignIn(), named so that a test can compare it with what the
// application keeps.
constexpr const char *kSessionToken = "session-token-42";

class LoginPageTest : public ApiTestFixture
{
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        PreferencesStore::useFile(dir.filePath(QStringLiteral("preferences.ini")));
        AppConfig::resetState();
        ZavoConfig config = testConfig(QString());
        // Emptied so that each test starts without a token or id, and one found later was put
        // there during the test.
        config.zavoTokenValue.clear();
        config.zavoId.clear();
        ZavoConfig::setInstance(config);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        // The window takes the router and its page with it, so they are gone before the
        // preferences are switched away. After this, `router` must not be used any more.
        window.reset();
        QApplication::processEvents();
        PreferencesStore::useFile(QString());
        AppConfig::resetState();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ApiTestFixture::TearDown();
    }

    // Leads to the scripted server, so it needs the running fixture. downFolder() is static
    // because it uses a loopback port that is not the server's.
    Folder upFolder(const char *id, const QString &name) const
    {
        return Folder{server.baseUrl(), false, QString::fromLatin1(id), AppConfig::byteForm(name)};
    }
    static Folder downFolder(const char *id, const QString &name)
    {
        return Folder{QStringLiteral("http://127.0.0.1:%1").arg(ScriptedServer::closedPort()),
                      true,
                      QString::fromLatin1(id),
                      AppConfig::byteForm(name)};
    }
    static void store(const QString &environment,
                      const QList<Folder> &folders,
                      const QString &last = {},
                      const QJsonObject &printers = {})
    {
        // Starts from a fresh AppConfigFile, so each call hands over a complete file: to have two
        // folders, pass both in one list. It is written to the preferences in use at that moment,
        // so call it after SetUp() and before open().
        AppConfigFile file;
        file.folders = folders;
        file.lastFolderSelected = last;
        file.printerConfigurations = printers;
        SettingsService::saveAppConfig(file, environment);
    }

    // The window with the sign-in page shown; waits for the first start-up.
    void open(bool waitForStartUp = true)
    {
        // An ASSERT that fails in here only leaves open(), not the test that called it.
        build();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
        if (waitForStartUp) {
            ASSERT_TRUE(waitUntil([this] {
                // Both conditions are needed: before the first start-up begins none is running
                // either, and after one has finished another may be under way. Passing false lets
                // a test look at the page while the start-up still runs.
                return page() && page()->finishedStartUps() > 0 && !page()->isStartUpRunning();
            }));
        }
    }
    // The window with its router on the sign-in page, not shown yet.
    void build()
    {
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        // Created before the router, because the "/login" route dereferences it when it builds the
        // page.
        context = new AppContext(window.get(), window.get());
        RouterConfig config;
        config.initialLocation = QStringLiteral("/login");
        config.routes = {
            RouteDefinition::page(QStringLiteral("/login"),
                                  [this](Router &, const RouteState &) {
                                      return new LoginPage(*context);
                                  }),
            RouteDefinition::page(QStringLiteral("/dashboard"),
                                  [](Router &, const RouteState &) {
                                      // A plain label stands in for the real dashboard, so a test
                                      // can see that the sign-in moved on without loading that
                                      // page.
                                      return new QLabel(QStringLiteral("home"));
                                  }),
        };
        router = new Router(config, window.get());
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(router);
    }

    LoginPage *page() const
    {
        // Null before build(), and also once another page is current: on "/dashboard" the cast of
        // the label fails.
        return router ? qobject_cast<LoginPage *>(router->currentPage()) : nullptr;
    }
    // Has no null check of its own, so call it only while the sign-in page is current.
    LoginForm *form() const { return page()->form(); }
    // The titles of the red notices shown over the window.
    QStringList errorsTold() const
    {
        QStringList titles;
        // Asks only for a host that is already there; without one the list is empty. Notices of
        // other kinds are passed over.
        if (ToastHost *host = ToastHost::existing(window.get()))
            for (ZavoToast *toast : host->toasts())
                if (toast->kind() == ToastKind::error)
                    titles << toast->title();
        return titles;
    }
    // From now on the preferences cannot be written: a regular file stands
    // where their folder should be made.
    void blockPreferences()
    {
        // No folder can be made below a regular file, and unlike permission bits this also stops
        // an administrator account. The earlier preferences file stays on disk but is no longer
        // the one in use.
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        PreferencesStore::useFile(dir.filePath(QStringLiteral("blocker/preferences.ini")));
    }
    QStringList paths() const
    {
        QStringList out;
        for (const auto &request : server.requests())
            out << request.path;
        return out;
    }
    void type(const QString &login, const QString &password)
    {
        // setText() replaces the whole content and emits textChanged, but not textEdited, and no
        // key events are sent.
        form()->loginField()->lineEdit()->setText(login);
        form()->passwordField()->lineEdit()->setText(password);
    }
    // The answers of one successful sign-in: the sign-in's first, then one
    // for each of the loads sent together after it.
    void enqueueSignIn(const QByteArray &preferences = "null",
                       const QByteArray &token = kSessionToken)
    {
        // Both arguments are pasted into the text as they are. The token lands between quotes, so
        // it must need no escaping; the preferences land without quotes, so they must be valid
        // JSON themselves, such as null or an object.
        server.enqueueJson(200,
                           R"({"response": {"token": ")" + token
                               + R"(", "user": {"id": 7, "username": "anna", "preferences": )"
                               + preferences + "}}}");
        // These four answers are tied to their paths because the loads go out together and may
        // arrive in any order; a single queue could give one load the answer of another.
        server.enqueueJsonFor("/Configuration/Language/GetAll",
                              200,
                              R"({"response": {"totalListCount": 2, "dataList": [
            {"id": 1, "identifier": 1, "name": "Français"}, {"id": 2, "identifier": 2, "name": "English"}]}})");
        server.enqueueJsonFor(
            "/Configuration/Get/Input/Type",
            200,
            R"({"response": [{"id": 1, "key": "sale.input.type", "value": "supply-input"},
            {"id": 2, "key": "sale.input.tare", "value": "true"}, {"id": 3, "key": "arrival.input.type",
            "value": "fast"}, {"id": 4, "key": "other.key", "value": "x"}]})");
        // One module is present and enabled and the other is null, so both forms pass through the
        // reading code.
        server.enqueueJsonFor("/Module/GetAll",
                              200,
                              R"({"response": {"b2b": {"id": 3, "code": "B2B", "enabled": true,
                               "type": "SALE", "parameters": {"id": 1}}, "fish": null}})");
        server.enqueueJsonFor(
            "/Configuration/Get/Columns",
            200,
            R"({"response": [{"id": 1, "key": "supplier.columns", "value": "code,name"}]})");
    }
    static QByteArray errorEnvelope(const char *code, const char *message)
    {
        // The same code and message go into both the inner "error" and "errorCause", so a test
        // cannot tell from the text which one was read. They are pasted in unescaped and must not
        // contain quotes or backslashes.
        return QByteArray(R"({"error": {"error": {"errorCode": ")") + code
               + R"(", "errorMessage": ")" + message
               + R"(", "errorDescription": "", "errorDebugMessage": ""}, "errorCause": {"errorCode": ")"
               + code + R"(", "errorMessage": ")" + message
               + R"(", "errorDescription": "", "errorDebugMessage": ""},
                   "errorDebugMessage": ""}})";
    }

    // Holds the preferences file and the blocker. Declared before the window, so it is removed
    // after it.
    QTemporaryDir dir;
    std::unique_ptr<QWidget> window;
    AppContext *context = nullptr;
    // Null until build(), which is what page() tests for.
    Router *router = nullptr;
};

} // namespace zavo::test
