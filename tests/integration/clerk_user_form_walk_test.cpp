// A new user typed by a clerk, keys only, with the reads answering late:
// Enter on the users' "Ajouter", then the profile's code typed before its
// list has come, Tab, the login, the names, the mail, the password twice,
// Tab on to the form's button (as many as the clerk learnt), Space, and
// Enter at once for the next user. The user is read back from the server as
// typed, stored once, and the Enter typed behind the Space waited for the
// form to close: it opened the next user's form from "Ajouter".
#include "clerk_pages_walk.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "pages/settings/users/settings_list_card.h"
#include "pages/settings/users/user_management_view.h"
#include "pages/settings/users/user_settings_sub_view.h"
#include "pages/settings/users/user_settings_view.h"
#include "services/user/user_service.h"
#include "components/zavo_text_form.h"
#include "services/value_list/value_list_service.h"

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

class ClerkUserFormWalk : public AdminClerkWalkTest
{
protected:
    // The users' list shown, its "Ajouter" holding the keys; null when it never did.
    QWidget *focusAddUser()
    {
        return focusInSettings(1, [](GeneralSettingsPage &settings) -> QWidget * {
            auto *users = settings.findChild<UserSettingsSubView *>();
            return users && users->loadCount() > 0 ? users->card()->addButton() : nullptr;
        });
    }

    // The user `login` as the users' list shows him, if it does.
    static std::optional<User> listedUser(UserSettingsSubView &users, const QString &login)
    {
        for (const User &each : users.list()->getPageItems())
            if (each.username == login)
                return each;
        return std::nullopt;
    }

    // The presses of Tab from the confirmation of the password to the
    // form's button, learnt by opening the form once and closing it by Escape.
    int tabsToSave(QWidget *add)
    {
        QTest::keyClick(add, Qt::Key_Return);
        UserManagementView *form = nullptr;
        EXPECT_TRUE(
            waitUntil([&] { return (form = window->findChild<UserManagementView *>()) && atRest(); },
                      10s))
            << "not so within 10 s";
        if (!form)
            return -1;
        form->confirmationField()->lineEdit()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const int tabs = zavo::test::tabStopsTo(form->saveButton());
        QTest::keyClick(focused(), Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([&] {
            return !window->findChild<UserManagementView *>() && add->hasFocus() && atRest();
        })) << "not so within 5 s";
        return add->hasFocus() ? tabs : -1;
    }
};

TEST_F(ClerkUserFormWalk, ANewUserTypedAtAClerksSpeedIsStoredAsTyped)
{
    QWidget *add = focusAddUser();
    ASSERT_NE(add, nullptr);
    const int tabs = tabsToSave(add);
    ASSERT_GT(tabs, 0);
    admin("/_Test/Fault", R"({"path": "/ValueList/*", "delayMs": 900})");
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 800})");
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return).pause();
    clerk.type(QStringLiteral("OPERATOR")).key(Qt::Key_Tab).type(QStringLiteral("lea")).key(Qt::Key_Tab);
    clerk.type(QStringLiteral("Léa")).key(Qt::Key_Tab).type(QStringLiteral("Roux")).key(Qt::Key_Tab);
    clerk.type(QStringLiteral("lea.roux@demo-zavo.example")).key(Qt::Key_Tab).pause();
    clerk.type(QStringLiteral("Quai-2027")).key(Qt::Key_Tab).type(QStringLiteral("Quai-2027")).pause();
    clerk.keys(Qt::Key_Tab, tabs).key(Qt::Key_Space).key(Qt::Key_Return).pause();
    const ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);
    // The next user's form, empty, opened by the Enter typed behind the Space.
    auto *next = window->findChild<UserManagementView *>();
    ASSERT_NE(next, nullptr) << "no form opened for the next user\n" << story(clerk);
    EXPECT_TRUE(next->isCreating());
    EXPECT_EQ(next->findChild<ZavoTextForm *>(QStringLiteral("userLogin"))->text(), QString())
        << "the form saved is still open";

    const auto stored = awaited(UserService::getUser(QStringLiteral("lea")));
    ASSERT_TRUE(stored.response) << stored.getErrorMessage().toStdString() << "\n" << story(clerk);
    EXPECT_EQ(stored.response->firstname, QStringLiteral("Léa"));
    EXPECT_EQ(stored.response->lastname, QStringLiteral("Roux"));
    EXPECT_EQ(stored.response->email, QStringLiteral("lea.roux@demo-zavo.example"));
    EXPECT_FALSE(stored.response->isRepresentative);
    UserFilter filter;
    filter.page = 1;
    filter.username = QStringLiteral("lea");
    const auto found = awaited(UserService::getUsers(filter));
    ASSERT_TRUE(found.response);
    EXPECT_EQ(std::count_if(found.response->dataList.begin(), found.response->dataList.end(),
                            [](const User &user) { return user.username == QStringLiteral("lea"); }),
              1);
    const auto profiles = awaited(ValueListService::getValueList(QStringLiteral("USER_PROFILE")));
    std::optional<qint64> operatorProfile;
    for (const ValueItem &each : profiles.response.value_or(QList<ValueItem>()))
        if (each.code == QStringLiteral("OPERATOR"))
            operatorProfile = each.id;
    ASSERT_TRUE(operatorProfile);
    EXPECT_EQ(stored.response->profileId, operatorProfile);
    if (HasFailure())
        ADD_FAILURE() << story(clerk);
}

// A user changed since the list was read (his own profile, another
// administrator): the clerk opens his row and, while it is read again, tabs
// on to the form's button and saves. What was stored meanwhile is kept.
TEST_F(ClerkUserFormWalk, AUserChangedSinceTheListWasReadIsSavedAsStoredNow)
{
    QWidget *add = focusAddUser();
    ASSERT_NE(add, nullptr);
    auto *users = window->findChild<UserSettingsSubView *>();
    const std::optional<User> row = listedUser(*users, QStringLiteral("claire"));
    ASSERT_TRUE(row) << "claire in the users' list";
    users->openUserForm(row);
    UserManagementView *form = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        form = window->findChild<UserManagementView *>();
        return form && atRest() && form->isAncestorOf(QApplication::focusWidget());
    }, 10s));
    const int tabs = zavo::test::tabStopsTo(form->saveButton());
    ASSERT_GT(tabs, 0);
    DialogHelper::close(form);
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<UserManagementView *>() && atRest(); }));

    UserSuperUpdate meanwhile;
    meanwhile.userId = row->id;
    meanwhile.profileId = row->profileId.value_or(0);
    meanwhile.firstname = QStringLiteral("Clara");
    meanwhile.lastname = QStringLiteral("Fontaine");
    meanwhile.email = QStringLiteral("clara.fontaine@demo-zavo.example");
    meanwhile.isRepresentative = row->isRepresentative;
    meanwhile.isDeliverer = row->isDeliverer;
    ASSERT_TRUE(awaited(UserService::superUpdateUser(meanwhile)).response);

    admin("/_Test/Fault", R"({"path": "/User/GetByLogin", "delayMs": 700})");
    ClerkTypist clerk(*window);
    clerk.act(QStringLiteral("opens claire's row"), [&] { users->openUserForm(row); });
    clerk.keys(Qt::Key_Tab, tabs).key(Qt::Key_Space).pause();
    const ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);
    EXPECT_EQ(window->findChild<UserManagementView *>(), nullptr) << "not saved\n" << story(clerk);

    const auto stored = awaited(UserService::getUser(QStringLiteral("claire")));
    ASSERT_TRUE(stored.response) << stored.getErrorMessage().toStdString();
    EXPECT_EQ(stored.response->firstname.toStdString(), "Clara") << story(clerk);
    EXPECT_EQ(stored.response->lastname.toStdString(), "Fontaine");
    EXPECT_EQ(stored.response->email.toStdString(), "clara.fontaine@demo-zavo.example");
}

// A user's profile typed by a clerk as his form shows, once the loader that
// reads him again is gone: the code typed replaces the profile the form
// shows, Tab on to the form's button and Space. The user is read back with the new profile.
TEST_F(ClerkUserFormWalk, AProfileTypedAsAUsersFormOpensReplacesHisOwn)
{
    ASSERT_NE(focusAddUser(), nullptr);
    auto *users = window->findChild<UserSettingsSubView *>();
    const std::optional<User> row = listedUser(*users, QStringLiteral("marc"));
    ASSERT_TRUE(row) << "marc in the users' list";
    users->openUserForm(row);
    UserManagementView *form = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            form = window->findChild<UserManagementView *>();
            return form && atRest() && form->isAncestorOf(QApplication::focusWidget());
        },
        10s));
    ASSERT_EQ(form->profileSelector()->codeField()->text(), QStringLiteral("OPERATOR"));
    const int tabs = zavo::test::tabStopsTo(form->saveButton());
    ASSERT_GT(tabs, 0);
    DialogHelper::close(form);
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<UserManagementView *>() && atRest(); }));

    admin("/_Test/Fault", R"({"path": "/User/GetByLogin", "delayMs": 700})");
    ClerkTypist clerk(*window);
    clerk.act(QStringLiteral("opens marc's row"), [&] { users->openUserForm(row); });
    clerk.pause(1500ms)
        .type(QStringLiteral("ADMIN"))
        .keys(Qt::Key_Tab, tabs)
        .key(Qt::Key_Space)
        .pause();
    const ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);
    EXPECT_EQ(window->findChild<UserManagementView *>(), nullptr) << "not saved\n" << story(clerk);
    const auto stored = awaited(UserService::getUser(QStringLiteral("marc")));
    ASSERT_TRUE(stored.response) << stored.getErrorMessage().toStdString();
    EXPECT_EQ(stored.response->profileId, 1) << "the profile ADMIN\n" << story(clerk);
}

// A user's form opened from his row, behind the loader that reads him again,
// by Enter on the row or by the code: Escape typed as it shows closes it,
// nothing changed, and the keys are back on the list.
TEST_F(ClerkUserFormWalk, EscapeClosesAUsersFormOpenedFromHisRow)
{
    ASSERT_NE(focusAddUser(), nullptr);
    auto *users = window->findChild<UserSettingsSubView *>();
    const std::optional<User> row = listedUser(*users, QStringLiteral("claire"));
    ASSERT_TRUE(row);
    admin("/_Test/Fault", R"({"path": "/User/GetByLogin", "delayMs": 700})");
    for (const auto pause : {150ms, 1500ms}) {
        SCOPED_TRACE(pause == 150ms ? "Escape typed ahead of the form"
                                    : "Escape once the form shows");
        ClerkTypist clerk(*window);
        clerk.act(QStringLiteral("opens claire's row"), [&] { users->openUserForm(row); });
        clerk.pause(pause).key(Qt::Key_Escape).pause();
        const ::testing::AssertionResult played_ = played(clerk);
        ASSERT_TRUE(played_) << story(clerk);
        EXPECT_EQ(window->findChild<UserManagementView *>(), nullptr) << "the form is still open\n"
                                                                      << story(clerk);
        EXPECT_EQ(ModalLayer::topLayer(window.get()), nullptr) << story(clerk);
        DialogHelper::close(window->findChild<UserManagementView *>());
        ASSERT_TRUE(waitUntil([&] { return !window->findChild<UserManagementView *>() && atRest(); }));
    }
    deleteFaults();
}

// A row whose user can no longer be read opens no form: the refusal is told.
TEST_F(ClerkUserFormWalk, AUserThatCannotBeReadAgainOpensNoForm)
{
    ASSERT_NE(focusAddUser(), nullptr);
    auto *users = window->findChild<UserSettingsSubView *>();
    const std::optional<User> row = listedUser(*users, QStringLiteral("claire"));
    ASSERT_TRUE(row);
    admin("/_Test/Fault", R"({"path": "/User/GetByLogin", "status": 500, "count": 1})");
    users->openUserForm(row);
    ASSERT_TRUE(waitUntil([&] { return !toasts(ToastKind::error).isEmpty() && atRest(); }, 10s));
    EXPECT_EQ(window->findChild<UserManagementView *>(), nullptr);
}

} // namespace
} // namespace zavo::testing
