/*
 * Drives the real widgets of the users' settings by clicks and reads their state back, either from
 * the view or straight from the services. A test signs in, opens the users tab, then takes one of
 * its sub-tabs by index, and each step waits for the one before it to show on screen. Reloads are
 * followed through a view's load counter, which a test must note before the action that causes the
 * reload. Requests go to a server whose data outlasts a single test, so what one test leaves
 * stored is what the next one finds.
 */
#pragma once
// The "Utilisateurs" tab of the settings page against the local server: the
// administrator signed in on the settings page, a spare profile made for a
// test, and the reads of the users, profiles and delegations the walks check.
#include "clerk_typist.h"
#include "components/audit/audit_view.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/small/zavo_switch.h"
#include "components/zavo_date_form_field.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "models/user/password_rules.h"
#include "pages/settings/general_settings_page.h"
#include "pages/settings/settings_tab_view.h"
#include "pages/settings/users/profile_management_view.h"
#include "pages/settings/users/profile_settings_sub_view.h"
#include "pages/settings/users/representative_delegation_management_view.h"
#include "pages/settings/users/representative_delegation_settings_sub_view.h"
#include "pages/settings/users/settings_list_card.h"
#include "pages/settings/users/user_form_rules.h"
#include "pages/settings/users/user_management_view.h"
#include "pages/settings/users/user_settings_sub_view.h"
#include "pages/settings/users/user_settings_view.h"
#include "services/login/login_service.h"
#include "services/representative_delegation/representative_delegation_service.h"
#include "services/user/user_profile_service.h"
#include "services/user/user_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QDate>
#include <QLabel>
#include <QScopeGuard>

#include <algorithm>

namespace zavo::testing {
namespace settings_users_walk {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

// Helpers that return a pointer cannot use the fatal assertions, which need a void function. They
// record a plain failure and may return null, so the caller has to assert on the result before
// using it.
class SettingsUsersWalk : public HostedAppTest
{
protected:
    // A profile no user holds, made for one test and deleted after it.
    struct SpareProfile
    {
        // Waits for the server's answer, so the profile is stored once the object exists. A
        // refused creation leaves the optional empty, which the test must assert on.
        SpareProfile(const char *code, const char *name)
        {
            UserProfileCreate body;
            body.code = QString::fromLatin1(code);
            body.name = QString::fromLatin1(name);
            profile = awaited(UserProfileService::createProfile(body)).response;
        }
        // Runs at the end of the test's scope, also when a fatal assertion returns early, so the
        // profile does not upset a test that counts profiles.
        ~SpareProfile()
        {
            if (profile)
                awaited(UserProfileService::deleteProfile(profile->id));
        }
        std::optional<UserProfile> profile;
    };

    // Signed in, the users' settings shown on their profiles.
    ProfileSettingsSubView *signedInProfilesTab()
    {
        // A fatal assertion inside the sign-in leaves only that function, so its failure is asked
        // for before the tab is opened.
        startSignedInShell();
        UserSettingsView *tab = HasFatalFailure() ? nullptr : openUsersTab();
        return tab ? subTab<ProfileSettingsSubView>(tab, 1) : nullptr;
    }

    UserSettingsView *openUsersTab()
    {
        auto *shell = window->findChild<ShellRouteWrapper *>();
        EXPECT_TRUE(shell->sideBar()->activate(tx("Settings", "Paramètres")));
        auto *settings = page<GeneralSettingsPage>();
        if (!settings)
            return nullptr;
        click(settings->tabs()->tabHeader(1));
        UserSettingsView *view = nullptr;
        // The view is looked up again at each poll, as the cast gives null while another tab is
        // still the current one.
        EXPECT_TRUE(waitUntil([&] {
            view = qobject_cast<UserSettingsView *>(settings->tabs()->currentView());
            return view != nullptr;
        })) << "not so within 5 s";
        return view;
    }

    // The index and the view type must belong together: with a wrong pair the cast stays null and
    // the wait runs its full 10 s. A view that shows but has not loaded in time is still returned,
    // with the failure recorded.
    template<class View>
    View *subTab(UserSettingsView *users, int index)
    {
        click(users->tabs()->tabHeader(index));
        View *view = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                view = qobject_cast<View *>(users->tabs()->currentView());
                return view && view->loadCount() > 0;
            },
            10s))
            << "not so within 10 s";
        return view;
    }

    // Waits for the next answer of a list.
    template<class View>
    static bool reloaded(View *view, int before)
    {
        // With a count of 2 noted before the click, this holds from 3 on. A count noted after the
        // click could already include the answer and wait for one that does not come.
        return waitUntil([&] { return view->loadCount() > before; }, 10s);
    }

    // The subtitle must match exactly. A toast already up satisfies this at once, so an older one
    // with the same text would hide a missing new one.
    bool toastSays(ToastKind kind, const QString &subtitle) const
    {
        return waitUntil(
            [&] {
                for (ZavoToast *toast : toasts(kind))
                    if (toast->subtitle() == subtitle)
                        return true;
                return false;
            },
            10s);
    }

    // Keeps the order of the rows, which the sorting checks rely on, and covers the current page
    // only.
    static QStringList logins(UserSettingsSubView *view)
    {
        QStringList shown;
        for (const User &user : view->list()->getPageItems())
            shown << user.username;
        return shown;
    }
    static std::optional<User> userNamed(UserSettingsSubView *view, const QString &login)
    {
        for (const User &user : view->list()->getPageItems())
            if (user.username == login)
                return user;
        return std::nullopt;
    }

    // Another walk of this folder may have turned the salesperson off.
    void keepRepresentative(const QString &login)
    {
        UserFilter filter;
        filter.page = 1;
        filter.take = -1;
        const auto all = awaited(UserService::getUsers(filter));
        ASSERT_TRUE(all.response);
        for (const User &user : all.response->dataList) {
            // An unknown login or a user who is already a salesperson sends nothing and passes.
            if (user.username != login || user.isRepresentative)
                continue;
            UserSuperUpdate body;
            body.userId = user.id;
            // A user without a profile is sent with profile 2; the other fields are repeated as
            // they were read.
            body.profileId = user.profileId.value_or(2);
            body.firstname = user.firstname;
            body.lastname = user.lastname;
            body.email = user.email;
            body.isRepresentative = true;
            body.isDeliverer = user.isDeliverer;
            ASSERT_TRUE(awaited(UserService::superUpdateUser(body)).response);
        }
    }

    // A failed check gives -1, which no real count of customers equals.
    qint64 representedBy(qint64 userId)
    {
        const auto answer = awaited(UserService::validateUser(userId));
        EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
        return answer.response ? answer.response->customerRepresentativeCount : -1;
    }
};

} // namespace settings_users_walk
using namespace settings_users_walk;
} // namespace zavo::testing
