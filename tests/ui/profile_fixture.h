/*
 * Builds the session and window that the profile tests start from, and takes them down again.
 * SetUp fills the static preferences, session, locale and theme before it creates the window and
 * its context, and TearDown destroys the window first and resets that shared state after it. The
 * user exists twice, as the session's object and as the server's JSON answer; the two must agree,
 * or an unchanged save would look like a change. The remaining helpers put a view in the window,
 * act on it, and read back the requests it sent.
 */
#pragma once

// The profile views in a shown window against a scripted server: a signed-in
// user "alice" (id 7, profile 3) in the folder "DEMO", English texts, the
// light theme, and the request frame's error callbacks recorded.
#include "api_test_fixture.h"
#include "components/toast.h"
#include "core/zavo_config.h"
#include "helpers/change_answer.h"
#include "l10n/ui_language.h"
#include "models/core/folder.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "notifier/locale_provider.h"
#include "services/app_config.h"
#include "services/preferences_store.h"
#include "theme/zavo_theme.h"
#include "wait_for.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <memory>

namespace zavo::test {

inline User profileUser()
{
    User user;
    user.id = 7;
    user.username = "alice";
    user.profileId = 3;
    user.firstname = "Alice";
    user.lastname = "Martin";
    user.email = "alice@example.com";
    user.isRepresentative = true;
    user.isDeliverer = false;
    user.preferences = R"({"applicationLanguage":"en-US","themeMode":"light"})";
    return user;
}

// The user record as the server sends it, with changes merged in.
inline QByteArray userEnvelope(const nlohmann::json &changes = nlohmann::json::object())
{
    nlohmann::json user = {{"id", 7},
                           {"username", "alice"},
                           {"profileId", 3},
                           {"firstname", "Alice"},
                           {"lastname", "Martin"},
                           {"preferences", R"({"applicationLanguage":"en-US","themeMode":"light"})"},
                           {"email", "alice@example.com"},
                           {"isRepresentative", true},
                           {"isDeliverer", false}};
    // Merges by top-level key: {"lastname": "Durand"} replaces that one field, and a new
    // "preferences" text replaces the old one whole.
    user.update(changes);
    return QByteArray::fromStdString(nlohmann::json{{"response", user}}.dump());
}

// The same code and message fill both the error and its cause, and the response is null as there
// is no record to return.
inline QByteArray errorEnvelope(const char *code, const char *message)
{
    const nlohmann::json part = {{"errorCode", code},
                                 {"errorMessage", message},
                                 {"errorDescription", ""},
                                 {"errorDebugMessage", ""}};
    const nlohmann::json error
        = {{"response", nullptr},
           {"error", {{"error", part}, {"errorCause", part}, {"errorDebugMessage", ""}}}};
    return QByteArray::fromStdString(error.dump());
}

class ProfileFixture : public ApiTestFixture
{
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        // A failed assertion leaves this function only. A derived SetUp goes on running unless it
        // checks HasFatalFailure itself.
        ASSERT_TRUE(dir.isValid());
        // Sends preference writes to the temporary directory, so a test does not touch the
        // settings of whoever runs it.
        PreferencesStore::useFile(dir.filePath("preferences.ini"));
        AppConfig::resetState();
        AppConfig::folders() = {Folder{server.baseUrl(), true, "DEMO", "Demo"}};
        AppConfig::setLogin("alice");
        AppConfig::setToken("token-1");
        AppConfig::setUser(profileUser());
        applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        ZavoTheme::apply(ThemeMode::light);

        window = std::make_unique<QWidget>();
        window->resize(1600, 900);
        context = new AppContext(window.get(), window.get());
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        window->show();
        QApplication::setActiveWindow(window.get());
        // Focus and key events need an active window, so the tests that type cannot start before
        // this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override
    {
        // The views go while the session and theme they read are still in place; events already
        // queued then run before the session is reset.
        window.reset();
        QApplication::processEvents();
        AppConfig::resetState();
        PreferencesStore::useFile(QString());
        applyUiLocale(std::nullopt);
        ZavoTheme::apply(ThemeMode::light);
        ApiTestFixture::TearDown();
    }

    // Puts a view into the window.
    template<class W>
    W *show(W *widget)
    {
        // The layout makes the window the widget's parent, so the window deletes it and the test
        // must not.
        window->layout()->addWidget(widget);
        widget->show();
        QApplication::processEvents();
        return widget;
    }

    // A save answered with another user's record: told so, with no success
    // told, and the session still the one of the user signed in.
    void expectOtherUserToldAndSessionKept() const
    {
        // The toast may come after the view has stopped being busy, so it is waited for rather
        // than read once.
        EXPECT_TRUE(waitUntil([this] {
            for (ZavoToast *toast : window->findChildren<ZavoToast *>())
                if (toast->title() == otherRecordAnsweredText())
                    return true;
            return false;
        }));
        for (ZavoToast *toast : window->findChildren<ZavoToast *>())
            EXPECT_NE(toast->kind(), ToastKind::success) << toast->title().toStdString();
        EXPECT_EQ(AppConfig::user()->id, 7);
        EXPECT_EQ(AppConfig::user()->username, "alice");
    }

    // The requests of one method and path, in order.
    QList<RecordedRequest> requestsTo(const QByteArray &method, const QString &path) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : server.requests())
            if (request.method == method && request.path == path)
                found.append(request);
        return found;
    }

    static nlohmann::json body(const RecordedRequest &request)
    {
        // Parsing without exceptions turns a malformed body into a discarded value, so the
        // comparison in the test fails instead of a throw ending it.
        return nlohmann::json::parse(request.body.toStdString(), nullptr, false);
    }

    static void click(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    QTemporaryDir dir;
    std::unique_ptr<QWidget> window;
    // Not deleted by this fixture. It is built on the window, so do not use it after TearDown has
    // reset that.
    AppContext *context = nullptr;
};

} // namespace zavo::test
