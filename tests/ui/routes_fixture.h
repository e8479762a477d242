#pragma once

#include "app_routes.h"
#include "models/user/user.h"
#include "notifier/app_context.h"
#include "router/placeholder_page.h"
#include "router/router.h"
#include "services/preferences_store.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <optional>

namespace zavo::test {

// A preferences file of the test's own: the sign-in page's folder start-up
// never reads or writes the user's store.
struct TemporaryPreferences
{
    TemporaryPreferences()
    {
        PreferencesStore::useFile(dir.filePath(QStringLiteral("preferences.ini")));
    }
    ~TemporaryPreferences() { PreferencesStore::useFile(QString()); }
    QTemporaryDir dir;
};

// The application's route table on a router of its own, with a session the
// test signs in and out.
struct RoutesFixture
{
    RoutesFixture()
        : context(&root)
    {
        RouteSession session;
        session.user = [this]() -> const User * { return user ? &*user : nullptr; };
        session.preferences = [this] { return preferences; };
        router = std::make_unique<Router>(AppRoutes::config(context, session));
    }

    void signIn(bool manager = false, bool withProfile = true, const char *profileCode = "SALES")
    {
        User signedIn;
        signedIn.id = 1;
        signedIn.username = QStringLiteral("anna");
        if (withProfile) {
            UserProfile profile;
            profile.code = QString::fromLatin1(profileCode);
            profile.administrativMode = manager;
            signedIn.profile = profile;
        }
        user = signedIn;
    }

    // An administrator: every section of the table opens for him.
    void signInAdministrator() { signIn(false, true, UserProfile::kAdminCode); }

    PlaceholderPage *placeholder() const
    {
        return dynamic_cast<PlaceholderPage *>(router->currentPage());
    }
    QString pageName() const
    {
        if (auto *page = placeholder())
            return page->pageName();
        // List pages sit in a wrapper or a frame.
        if (QWidget *page = router->currentPage())
            if (auto *inner = page->findChild<PlaceholderPage *>())
                return inner->pageName();
        return router->currentPage() ? router->currentPage()->objectName() : QString();
    }
    PlaceholderPage *innerPlaceholder() const
    {
        if (auto *page = placeholder())
            return page;
        return router->currentPage() ? router->currentPage()->findChild<PlaceholderPage *>()
                                     : nullptr;
    }
    void flushDeletes() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TemporaryPreferences store;
    QWidget root;
    AppContext context;
    std::optional<User> user;
    UserPreferences preferences;
    std::unique_ptr<Router> router;
};

} // namespace zavo::test
