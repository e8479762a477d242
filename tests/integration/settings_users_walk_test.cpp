// The "Utilisateurs" tab of the settings page as the administrator meets it
// against the local server: the users sorted by login then by profile, a new
// user who signs in with the password typed (blanks at its edges included),
// the question about a salesperson's customers only when the switch goes
// off, deletions with their questions and refusals, the support login, the
// rights of a profile changed and read back, the delegations under their two
// tabs, the history dialogs and the faults of a list and of a save.
//
// With ZAVO_SCREENSHOT_DIR set, the three lists and the three forms are
// saved in both themes.
#include "settings_users_walk.h"

namespace zavo::testing {
namespace {

// The steps build on each other: Nora and the support login stay stored and count in the total at
// the end, and Claire ends up no longer a salesperson. A test that needs her as one has to call
// keepRepresentative first.
TEST_F(SettingsUsersWalk, TheAdministratorManagesTheUsers)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    UserSettingsView *tab = openUsersTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->tabs()->count(), 3);
    auto *users = subTab<UserSettingsSubView>(tab, 0);
    ASSERT_NE(users, nullptr);
    EXPECT_EQ(logins(users), (QStringList{"admin", "claire", "marc", "operator"}));
    EXPECT_EQ(users->card()->countText(), QStringLiteral("(4)"));
    // The row is built directly from the list's configuration, so its cells can be checked without
    // reading pixels.
    const ZavoDataRow adminRow = users->list()->config().rowBuilder({*userNamed(users, "admin"), false}, 0);
    EXPECT_EQ(adminRow.row.cells[4].chip->text, QStringLiteral("Administrateur"));
    EXPECT_FALSE(adminRow.row.cells[5].payload.toBool()) << "the orange cross";
    screenshots(QStringLiteral("settings_users_list"));

    // Noted before each action, since reloaded() compares against the count from before the
    // request.
    int loads = users->loadCount();
    users->onSort(QStringLiteral("profile_name"));
    ASSERT_TRUE(reloaded(users, loads));
    // The map holds the new column alone: the sort by login is replaced, not kept as a second key.
    EXPECT_EQ(users->sortBy(), (SortMap{{"profile_name", "ASC"}})) << "one column at a time";
    EXPECT_EQ(logins(users).first(), QStringLiteral("admin"));
    loads = users->loadCount();
    // The same column a second time turns the order round, so the administrator moves from first
    // to last.
    users->onSort(QStringLiteral("profile_name"));
    ASSERT_TRUE(reloaded(users, loads));
    EXPECT_EQ(logins(users).last(), QStringLiteral("admin"));
    loads = users->loadCount();
    // Going back to the login starts ascending again, whatever direction the profile column was
    // left in.
    users->onSort(QStringLiteral("username"));
    ASSERT_TRUE(reloaded(users, loads));
    EXPECT_EQ(logins(users), (QStringList{"admin", "claire", "marc", "operator"}));

    // A new user, whose password has blanks at its edges.
    click(users->card()->addButton());
    // One pointer serves for each user form in turn. It is stale once its dialog closes, so it is
    // fetched again after each opening.
    UserManagementView *form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = dialog<UserManagementView>()) != nullptr; }));
    // Saving the blank form must mark the missing fields and leave the dialog open, as the same
    // form is filled in below.
    click(form->saveButton());
    EXPECT_TRUE(form->passwordField()->hasError()) << "creating needs a password";
    EXPECT_TRUE(form->profileSelector()->codeField()->hasError());
    pick(form->profileSelector(), QStringLiteral("OPERATOR"));
    ASSERT_FALSE(HasFatalFailure());
    type(form, "userLogin", QStringLiteral("nora"));
    type(form, "userFirstname", QStringLiteral("Nora"));
    type(form, "userLastname", QStringLiteral("Petit"));
    // An address with nothing after the "@" is refused while typing, before any save.
    type(form, "userEmail", QStringLiteral("nora@"));
    EXPECT_EQ(form->emailField()->errorText(), tx("Email format invalid", "Format de l'email invalide"));
    type(form, "userEmail", QStringLiteral("nora.petit@demo-zavo.example"));
    type(form, "userPassword", QStringLiteral(" Nora-2026 "));
    // Differs from the password by the last blank only, so a comparison of trimmed texts would
    // wrongly accept it.
    type(form, "userPasswordConfirmation", QStringLiteral(" Nora-2026"));
    EXPECT_EQ(form->confirmationField()->errorText(), tx("Passwords do not match", "Les mots de passe ne correspondent pas"));
    type(form, "userPasswordConfirmation", QStringLiteral(" Nora-2026 "));
    click(form->representativeSwitch());
    EXPECT_TRUE(form->creationBody().isRepresentative);
    // The digest is taken over the blanks too. Trimming anywhere on the way would give another
    // digest and lock the user out with the password she typed.
    EXPECT_EQ(form->creationBody().password, passwordDigest(QStringLiteral(" Nora-2026 ")));
    screenshots(QStringLiteral("settings_user_form"));
    loads = users->loadCount();
    click(form->saveButton());
    // The toast, the closing and the reload come at separate moments, and the new row can be
    // looked up only after the reload.
    ASSERT_TRUE(toastSays(ToastKind::success, tx("User creation success.", "Utilisateur créé avec succès.")));
    ASSERT_TRUE(waitUntil([this] { return dialog<UserManagementView>() == nullptr; }));
    ASSERT_TRUE(reloaded(users, loads));
    ASSERT_TRUE(userNamed(users, "nora"));
    // Signing in is the proof that the stored digest matches the typed password, which the form's
    // own body cannot give.
    const auto noraSignIn = awaited(
        LoginService::openSession(m_server->baseUrl(), "nora", QStringLiteral(" Nora-2026 ")));
    EXPECT_TRUE(noraSignIn.response) << "she signs in with the password as typed: "
                                     << noraSignIn.getErrorMessage().toStdString();
    // The sign-in above was Nora's; what follows acts as the administrator, so his session is put
    // back.
    keepSession(QStringLiteral("admin"), QStringLiteral("admin"));

    // Claire saved with her switch untouched: no question.
    const User claire = *userNamed(users, "claire");
    // Kept as the reference for the two saves below: the first must leave the count as it is, the
    // second must bring it to 0.
    const qint64 claireCustomers = representedBy(claire.id);
    // With no customers, the absence of a question would prove nothing.
    ASSERT_GT(claireCustomers, 0);
    users->openUserForm(claire);
    ASSERT_TRUE(waitUntil([&] { return (form = dialog<UserManagementView>()) != nullptr; }));
    EXPECT_EQ(form->changeBody().newPassword, QString()) << "both fields empty keep the password";
    type(form, "userLastname", QStringLiteral("Dubois-Martin"));
    loads = users->loadCount();
    click(form->saveButton());
    // Nothing answers a question here, so one that appeared would hold the form open and make this
    // wait fail.
    ASSERT_TRUE(waitUntil([this] { return dialog<UserManagementView>() == nullptr; }))
        << "no question while the switch stays on";
    ASSERT_TRUE(reloaded(users, loads));
    EXPECT_EQ(userNamed(users, "claire")->lastname, QStringLiteral("Dubois-Martin"));
    // A save that touches only the last name must not release her customers.
    EXPECT_EQ(representedBy(claire.id), claireCustomers);

    // Turned off: the question with her count; then her customers have none.
    users->openUserForm(*userNamed(users, "claire"));
    ASSERT_TRUE(waitUntil([&] { return (form = dialog<UserManagementView>()) != nullptr; }));
    click(form->representativeSwitch());
    click(form->saveButton());
    // The expected text comes from the application's own function, so the check bears on the
    // number it carries rather than on the wording.
    const QString warning = representedCustomersWarning(claireCustomers);
    ASSERT_TRUE(waitUntil([&] { return topLayerShows(warning); }));
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([this] { return dialog<UserManagementView>() == nullptr; }));
    // Asked of the server, as the closed dialog does not show whether her customers were released.
    EXPECT_EQ(representedBy(claire.id), 0);

    // Marc: the question with his count; cancelled, nothing happens.
    const User marc = *userNamed(users, "marc");
    // Read just before the deletion is asked for, so the question must show this number and the
    // cancelled deletion must leave it unchanged.
    const qint64 marcCustomers = representedBy(marc.id);
    users->deleteUser(marc);
    ASSERT_TRUE(waitUntil([&] {
        return topLayerShows(representedCustomersWarning(marcCustomers));
    }));
    answerQuestion(false);
    EXPECT_EQ(representedBy(marc.id), marcCustomers);

    // One's own account: the plain question, then the refusal.
    users->deleteUser(*userNamed(users, "admin"));
    ASSERT_TRUE(waitUntil([&] {
        return topLayerShows(tx("Are you sure you want to delete the user",
                           "Êtes-vous sûr(e) de vouloir supprimer l'utilisateur ?")
                        + QStringLiteral(" admin ?"));
    }));
    answerQuestion(true);
    // The question is confirmed first, so the refusal comes as a toast and not in place of the
    // question.
    ASSERT_TRUE(toastSays(ToastKind::error, tx("Cannot delete this user.", "Impossible de supprimer cet utilisateur.")));
    ASSERT_TRUE(userNamed(users, "admin"));

    // The support login, a fixture of this test: refused before any request.
    UserCreate support;
    // Created through the service, since the form is not what is tested here. The password still
    // has to be a digest, as the form would send it.
    support.username = QStringLiteral("trevadmin");
    support.profileId = 1;
    support.firstname = QStringLiteral("Support");
    support.lastname = QStringLiteral("Desk");
    support.password = passwordDigest(QStringLiteral("fixture"));
    ASSERT_TRUE(awaited(UserService::createUser(support)).response);
    // The list knows nothing of a user created behind its back, and the row is needed for the
    // calls below.
    loads = users->loadCount();
    users->list()->loadItems();
    ASSERT_TRUE(reloaded(users, loads));
    const User trevadmin = *userNamed(users, "trevadmin");
    users->openUserForm(trevadmin);
    ASSERT_TRUE(waitUntil([&] { return topLayerShows(tx("Cannot edit user TREVADMIN.", "Impossible de modifier l'utilisateur TREVADMIN.")); }));
    // The refusal takes the place of the form; it does not open on top of it.
    EXPECT_EQ(dialog<UserManagementView>(), nullptr);
    closeTopDialog();
    loads = users->loadCount();
    users->deleteUser(trevadmin);
    ASSERT_TRUE(waitUntil([&] { return topLayerShows(tx("Cannot delete user TREVDAMIN.", "Impossible de supprimer l'utilisateur TREVADMIN.")); }));
    closeTopDialog();
    // An equal count shows that the refused deletion did not make the list load again.
    EXPECT_EQ(users->loadCount(), loads) << "nothing was asked of the server";

    // The history of every user: the changes just made.
    click(users->card()->historyButton());
    AuditView *history = nullptr;
    // The dialog opens before its entries arrive, and the first entry is read right after, so the
    // wait covers the loading and a non-empty result.
    ASSERT_TRUE(waitUntil([&] {
        history = dialog<AuditView>();
        return history && !history->isLoading() && !history->entries().isEmpty();
    }, 10s));
    EXPECT_EQ(history->entries().first().tables.first().tableName, QStringLiteral("usr_user"));
    screenshots(QStringLiteral("settings_users_history"));
    closeTopDialog();

    // A list that cannot be read says so, with "Refresh".
    admin("/_Test/Fault", R"({"path": "/User/Search", "status": 500, "count": 1})");
    // The fault is set for one request. This reload uses it up, so the click on refresh below gets
    // a real answer.
    loads = users->loadCount();
    users->list()->loadItems();
    ASSERT_TRUE(reloaded(users, loads));
    EXPECT_TRUE(users->card()->showsLoadError());
    EXPECT_FALSE(users->card()->loadErrorText().isEmpty());
    EXPECT_TRUE(users->card()->refreshButton()->isVisible());
    loads = users->loadCount();
    click(users->card()->refreshButton());
    ASSERT_TRUE(reloaded(users, loads));
    EXPECT_FALSE(users->card()->showsLoadError());
    // The four users at the start plus Nora and the support login make 6. The deletions tried on
    // Marc and on the administrator removed nobody.
    EXPECT_EQ(users->userCount(), 6);
}

// Expects exactly the two profiles of the demo at its start and leaves a third, so a test that
// makes a profile of its own has to remove it. The operator's rights stay changed as well, which
// matters to any later test on the same server.
TEST_F(SettingsUsersWalk, TheAdministratorChangesTheRightsOfAProfile)
{
    auto *profiles = signedInProfilesTab();
    ASSERT_NE(profiles, nullptr);
    // A copy, so the two profiles stay usable after the list reloads.
    const QList<UserProfile> shown = profiles->list()->getPageItems();
    ASSERT_EQ(shown.size(), 2);
    // Told apart by code, so the order of the list does not matter.
    const UserProfile adminProfile = shown[0].code == "ADMIN" ? shown[0] : shown[1];
    const UserProfile operatorProfile = shown[0].code == "ADMIN" ? shown[1] : shown[0];
    screenshots(QStringLiteral("settings_profiles_list"));

    profiles->openProfileForm(adminProfile);
    ASSERT_TRUE(waitUntil([&] { return topLayerShows(tx("Cannot edit profile ZAVO-ADMIN.", "Impossible de modifier le profil ZAVO-ADMIN.")); }));
    // The refusal comes before any form is made, so there is nothing to close but the message.
    EXPECT_EQ(dialog<ProfileManagementView>(), nullptr);
    closeTopDialog();
    profiles->deleteProfile(adminProfile);
    ASSERT_TRUE(waitUntil([&] { return topLayerShows(tx("Cannot delete profile ZAVO-ADMIN.", "Impossible de supprimer le profil ZAVO-ADMIN.")); }));
    closeTopDialog();

    // The operator profile: untick "stock", change a flag of "sale", tick "user".
    profiles->openProfileForm(operatorProfile);
    ProfileManagementView *form = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        form = dialog<ProfileManagementView>();
        return form && form->isLoaded();
    }, 10s));
    EXPECT_TRUE(form->codeField()->isReadOnly());
    // A snapshot of the catalogue's rows; the indexes found in it are passed to the table and to
    // togglePermission.
    const QList<RightForList> rows = form->rows();
    // Gives -1 for a key that is not in the catalogue.
    const auto indexOf = [&rows](const char *key) {
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].key == QLatin1String(key))
                return i;
        return -1;
    };
    // The body carries differences from what was loaded, so an untouched form sends no right at
    // all.
    EXPECT_EQ(form->changeBody().rights, QList<UserProfileRightUpdate>()) << "nothing touched";
    // Every right of the catalogue is named by a label of the interface's
    // language, never by its key.
    ASSERT_GE(rows.size(), 10);
    // The label is asked for without a stored comment. A right that had no label would then fall
    // back to its key, which the first check catches.
    for (int i = 0; i < rows.size(); ++i) {
        const QString shown = form->rightsTable()->config().rowBuilder({rows[i], false}, i).row.cells[0].text;
        EXPECT_NE(shown, rows[i].key) << rows[i].key.toStdString();
        EXPECT_EQ(shown, ProfileManagementView::rightLabel(rows[i].key, std::nullopt))
            << rows[i].key.toStdString() << " has no label of its own";
    }
    // These three show the order of the fallbacks: the label wins over a stored comment, the
    // comment serves for an unknown key, and the key itself is the last resort.
    EXPECT_EQ(ProfileManagementView::rightLabel("sale", "Sales documents"), tx("Sales", "Ventes"));
    EXPECT_EQ(ProfileManagementView::rightLabel("no_such_right", "Stored comment"), "Stored comment");
    EXPECT_EQ(ProfileManagementView::rightLabel("no_such_right", std::nullopt), "no_such_right");
    const int dashboard = indexOf("dashboard");
    ASSERT_GE(dashboard, 0);
    const ZavoDataRow readOnly = form->rightsTable()->config().rowBuilder({rows[dashboard], false}, dashboard);
    // Cells 1 to 5 hold the permissions, and a cell without a painter has no box. Only cell 2, the
    // read permission, may have one for the dashboard.
    int boxes = 0;
    for (int flag = 1; flag <= 5; ++flag)
        boxes += readOnly.row.cells[flag].paint ? 1 : 0;
    EXPECT_EQ(boxes, 1) << "the catalogue carries the read permission only";
    EXPECT_TRUE(bool(readOnly.row.cells[2].paint));

    // Ticking or unticking a row adds or removes the whole right, while togglePermission flips one
    // flag. Its index is one less than the cell: 3 is the delete permission in cell 4, and 1 the
    // read permission in cell 2.
    form->rightsTable()->toggleSelection(indexOf("stock"), false);
    form->togglePermission(indexOf("sale"), 3);
    form->rightsTable()->toggleSelection(indexOf("user"), true);
    form->togglePermission(indexOf("user"), 1);
    const QList<UserProfileRightUpdate> sent = form->changeBody().rights;
    // One entry for each right touched: the two calls on "user" join into a single creation.
    ASSERT_EQ(sent.size(), 3);
    // The entries are checked by position, and the update comes first although "stock" was
    // unticked before "sale" was changed.
    EXPECT_EQ(sent[0].action, RightAction::Update);
    EXPECT_EQ(sent[0].rightId, rows[indexOf("sale")].id);
    // The operator's sales right has no delete permission in the demo, so flipping it gives true.
    // This holds only while no other test on this server has changed it.
    EXPECT_TRUE(sent[0].canDelete);
    EXPECT_EQ(sent[1].action, RightAction::Delete);
    EXPECT_EQ(sent[1].rightId, rows[indexOf("stock")].id);
    EXPECT_EQ(sent[2].action, RightAction::Create);
    EXPECT_EQ(sent[2].rightId, rows[indexOf("user")].id);
    EXPECT_TRUE(sent[2].canRead);
    screenshots(QStringLiteral("settings_profile_form"));

    // A save that times out: one red notice, the dialog open with its edits.
    admin("/_Test/Fault", R"({"path": "/User/Profile/Update", "delayMs": 3000, "status": 503, "count": 1})");
    // Shortens the client's patience to a fiftieth, so it gives up long before the answer held
    // back for 3 s. The scale is shared by all requests and has to be put back before the next
    // one.
    ApiHelpers::setTimeoutScale(0.02);
    const int errorsBefore = int(toasts(ToastKind::error).size());
    click(form->saveButton());
    // Compared with the count from before the click, so an error toast that is still up from
    // earlier is not taken for this one.
    ASSERT_TRUE(waitUntil([&] { return int(toasts(ToastKind::error).size()) == errorsBefore + 1; }, 10s));
    ApiHelpers::setTimeoutScale(1.0);
    // Outlasts the 3000 ms delay, so the late 503 has come in before the checks. It must neither
    // close the dialog nor cost it its edits.
    QTest::qWait(3200);
    ASSERT_EQ(dialog<ProfileManagementView>(), form);
    EXPECT_EQ(form->changeBody().rights, sent);

    // A save answered without the profile, and without an error, stored
    // nothing: it is told, and the dialog stays open with its edits.
    {
        // Lives in this block only, so that the toasts behave as usual again for the save that
        // succeeds.
        const auto keep = keepToastsUp();
        answerUnmadeOnce("/User/Profile/Update", "null");
        click(form->saveButton());
        EXPECT_TRUE(toldNotMade());
        // The same pointer, not just a dialog of the same type: the form was kept, not closed and
        // opened again.
        ASSERT_EQ(dialog<ProfileManagementView>(), form);
        EXPECT_EQ(form->changeBody().rights, sent);
    }

    // Both faults were for one request and are used up, so this third save of the same edits
    // reaches the server.
    click(form->saveButton());
    ASSERT_TRUE(toastSays(ToastKind::success, tx("Profile update success.", "Profil d'utilisateur mis à jour.")));
    ASSERT_TRUE(waitUntil([this] { return dialog<ProfileManagementView>() == nullptr; }));

    // Read back as saved.
    profiles->openProfileForm(operatorProfile);
    // The form is given the profile as it was before the save, so the new ticks can only come from
    // what it loads itself.
    ASSERT_TRUE(waitUntil([&] {
        form = dialog<ProfileManagementView>();
        return form && form->isLoaded();
    }, 10s));
    QStringList ticked;
    for (const RightForList &row : form->tickedRows())
        ticked << row.key;
    EXPECT_TRUE(ticked.contains("user") && ticked.contains("sale") && !ticked.contains("stock"));
    // The saved rights are now the starting point, so there is again no difference to send.
    EXPECT_EQ(form->changeBody().rights, QList<UserProfileRightUpdate>());
    click(form->historyButton());
    AuditView *history = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Looked for in the top layer, as the history opens above the profile form, which stays
        // open underneath.
        history = topLayer() ? topLayer()->findChild<AuditView *>() : nullptr;
        return history && !history->isLoading() && !history->entries().isEmpty();
    }, 10s));
    EXPECT_EQ(history->entries().first().tables.first().tableName, QStringLiteral("usr_profile"));
    // Two layers are open: the first call closes the history, the second the form.
    closeTopDialog();
    closeTopDialog();

    // A profile users hold is not sent for deletion.
    profiles->deleteProfile(operatorProfile);
    ASSERT_TRUE(waitUntil([&] {
        return topLayerShows(tx("Are you sure you want to delete the profile",
                           "Êtes-vous sûr(e) de vouloir supprimer le profil")
                        + QStringLiteral(" OPERATOR ?"));
    }));
    answerQuestion(true);
    // The question still comes first; the holders are what turns the confirmed deletion into a
    // refusal.
    ASSERT_TRUE(toastSays(ToastKind::error, tx("Cannot delete this profile.", "Impossible de supprimer ce profil.")));

    // A new profile keeps the administrative mode its switch shows.
    click(profiles->card()->addButton());
    ASSERT_TRUE(waitUntil([&] {
        form = dialog<ProfileManagementView>();
        return form && form->isLoaded();
    }, 10s));
    type(form, "profileCode", QStringLiteral("BUYER"));
    type(form, "profileName", QStringLiteral("Buyer"));
    click(form->administrativeSwitch());
    // The index comes from the rows of the operator's form, so this relies on both forms listing
    // the catalogue in the same order.
    form->rightsTable()->toggleSelection(indexOf("arrival"), true);
    EXPECT_TRUE(form->creationBody().administrativMode);
    const int loads = profiles->loadCount();
    click(form->saveButton());
    ASSERT_TRUE(toastSays(ToastKind::success, tx("Profile creation success.", "Profil d'utilisateur créé avec succès.")));
    ASSERT_TRUE(reloaded(profiles, loads));
    // Searched by code in the reloaded list, so what is checked is the stored profile and not the
    // form's body.
    std::optional<UserProfile> buyer;
    for (const UserProfile &profile : profiles->list()->getPageItems())
        if (profile.code == "BUYER")
            buyer = profile;
    ASSERT_TRUE(buyer);
    EXPECT_TRUE(buyer->administrativMode);
    // Only "arrival" was ticked, and the rights left unticked must not be stored as empty ones.
    EXPECT_EQ(buyer->rights.size(), 1);

    // A list that cannot be read is not an empty folder.
    admin("/_Test/Fault", R"({"path": "/User/Profile/Search", "status": 500, "count": 1})");
    // The same pattern as for the users: one failing read, then a refresh that works.
    const int beforeFault = profiles->loadCount();
    profiles->list()->loadItems();
    ASSERT_TRUE(reloaded(profiles, beforeFault));
    EXPECT_TRUE(profiles->card()->showsLoadError());
    const int beforeRefresh = profiles->loadCount();
    click(profiles->card()->refreshButton());
    ASSERT_TRUE(reloaded(profiles, beforeRefresh));
    EXPECT_FALSE(profiles->card()->showsLoadError());
    // The two profiles of the demo and BUYER make 3, so the confirmed deletion of OPERATOR removed
    // nothing.
    EXPECT_EQ(profiles->list()->getPageItems().size(), 3);
}

// A permission of a right set by the keys, at a clerk's pace: Down to the
// right, Right along its permissions to "Supprimer", Space; saved, it is
// read back from the server.
// A server of its own: the walk above finds the operator's sales right as
// the demo gives it, without the delete permission this one ticks.
class ProfilePermissionKeysWalk : public SettingsUsersWalk
{};

// The number of key presses is worked out from the table's own rows, so the test does not depend
// on where the catalogue places the sales right. The result is judged by the right stored before
// and after.
TEST_F(ProfilePermissionKeysWalk, APermissionIsTickedByTheKeys)
{
    auto *profiles = signedInProfilesTab();
    ASSERT_NE(profiles, nullptr);
    UserProfile operatorProfile;
    for (const UserProfile &each : profiles->list()->getPageItems())
        if (each.code == QLatin1String("OPERATOR"))
            operatorProfile = each;
    // Catches a list without the operator, in which case the profile above is still the blank one.
    ASSERT_GT(operatorProfile.id, 0);
    // Asks the server at each call, which lets the same function give the state before and after
    // the save. It gives nothing when the profile cannot be read or does not hold the right.
    const auto saleRight = [&]() -> std::optional<Right> {
        const auto stored = awaited(UserProfileService::getProfile(operatorProfile.id)).response;
        // The conditional yields a list of its own, which the loop keeps alive until it ends.
        for (const Right &right : stored ? stored->rights : QList<Right>())
            if (right.key == QLatin1String("sale"))
                return right;
        return std::nullopt;
    };
    const std::optional<Right> before = saleRight();
    ASSERT_TRUE(before) << "the operator holds the sales right";

    profiles->openProfileForm(operatorProfile);
    ProfileManagementView *form = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            form = dialog<ProfileManagementView>();
            return form && form->isLoaded();
        },
        10s));
    const QList<RightForList> rows = form->rows();
    int sale = -1;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].key == QLatin1String("sale"))
            sale = i;
    ASSERT_GE(sale, 0);
    // The permissions the catalogue gives the right before "Supprimer", its fourth.
    const ZavoDataRow boxes = form->rightsTable()->config().rowBuilder({rows[sale], true}, sale);
    // Right stops at the boxes that exist, so only painted cells are counted. With all of cells 1
    // to 4 painted it takes 4 presses to reach the delete permission; with one of the first three
    // missing, 3.
    int rights = 0;
    for (int cell = 1; cell <= 4; ++cell)
        rights += boxes.row.cells[cell].paint ? 1 : 0;
    // Without a box in cell 4 the count above would end on another permission.
    ASSERT_TRUE(boxes.row.cells[4].paint) << "the sales right carries the delete permission";
    // The keys go to the window, so the table must hold the focus before the first one.
    form->rightsTable()->focusTable();

    zavo::test::ClerkTypist clerk(*window);
    // The first Down lands on row 0, hence the one more: a right at index 3 needs 4 presses.
    clerk.keys(Qt::Key_Down, sale + 1).pause().keys(Qt::Key_Right, rights).key(Qt::Key_Space).pause();
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    const QList<UserProfileRightUpdate> sent = form->changeBody().rights;
    // A single entry also shows that the keys passed over the other rows without changing them.
    ASSERT_EQ(sent.size(), 1) << clerk.journal().join('\n').toStdString();
    EXPECT_EQ(sent[0].rightId, rows[sale].id);
    click(form->saveButton());
    // The toast tells that the save was answered; reading the right sooner could still give the
    // old value.
    ASSERT_TRUE(toastSays(ToastKind::success,
                          tx("Profile update success.", "Profil d'utilisateur mis à jour.")));
    const std::optional<Right> after = saleRight();
    ASSERT_TRUE(after);
    // Compared with the value before rather than with true, as Space flips whatever was stored.
    EXPECT_EQ(after->canDelete, !before->canDelete);
    EXPECT_EQ(after->canUpdate, before->canUpdate) << "only the permission the keys were on";
}

// Works with Claire as the holder and Marc as the delegate, both of whom must be salespeople when
// the tab reads its users. The delegation it creates stays stored.
TEST_F(SettingsUsersWalk, TheAdministratorDelegatesASalespersonsCustomers)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    // Done before the tab is opened, since the tab reads the salespeople at its opening and would
    // miss a later change.
    keepRepresentative(QStringLiteral("claire"));
    ASSERT_FALSE(HasFatalFailure());
    UserSettingsView *tab = openUsersTab();
    ASSERT_NE(tab, nullptr);
    auto *delegations = subTab<RepresentativeDelegationSettingsSubView>(tab, 2);
    ASSERT_NE(delegations, nullptr);
    // The users are read apart from the delegations. The wait in subTab covers the delegations
    // only, and the salespeople taken below need both.
    ASSERT_TRUE(
        waitUntil([&] { return delegations->usersLoaded() && delegations->loadCount() > 0; }, 10s));
    const int active = delegations->activeCount();
    const int past = delegations->historyCount();
    // Only the sum is fixed; how the three divide between the two tabs is not assumed.
    EXPECT_EQ(active + past, 3);
    EXPECT_EQ(delegations->statusTab(0)->text(), tx("Active", "Actives") + QStringLiteral(" (%1)").arg(active));
    screenshots(QStringLiteral("settings_delegations_list"));

    const QList<User> representatives = delegations->representatives();
    // Gives 0 for a login that is not among the salespeople, which the assertion below turns into
    // a failure.
    const auto idOf = [&representatives](const char *login) {
        for (const User &user : representatives)
            if (user.username == QLatin1String(login))
                return user.id;
        return qint64(0);
    };
    const qint64 claire = idOf("claire"), marc = idOf("marc");
    ASSERT_TRUE(claire && marc);
    // Built from the users just read, as the users' walk changes Claire's last name when it runs
    // before this one.
    QString claireName;
    for (const User &user : representatives)
        if (user.id == claire)
            claireName = user.firstname + QLatin1Char(' ') + user.lastname;

    click(delegations->card()->addButton());
    RepresentativeDelegationManagementView *form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = dialog<RepresentativeDelegationManagementView>()); }));
    EXPECT_EQ(form->start()->day(), ClientClock::today().day());
    EXPECT_EQ(form->end()->hour(), 23) << "a whole day";
    // Saved with no delegate chosen: the field is marked and the form stays open for the next
    // steps.
    click(form->saveButton());
    EXPECT_TRUE(form->delegateMarked()) << "no delegate";

    // The delegate is never among the holders the form offers.
    form->chooseDelegate(claire);
    // Sets the holders directly, past the field whose choices leave the delegate out, to reach the
    // check made on saving.
    form->setHolders({{claire, representatives[0]}});
    int errors = int(toasts(ToastKind::error).size());
    click(form->saveButton());
    ASSERT_TRUE(toastSays(ToastKind::error, tx("The delegate cannot be one of the holders.", "Le délégataire ne peut pas figurer parmi les titulaires.")));
    EXPECT_EQ(dialog<RepresentativeDelegationManagementView>(), form);
    // Emptied before the delegate changes, so the holders start afresh with Marc as the delegate.
    form->setHolders({});
    form->chooseDelegate(marc);
    // Marc is now the delegate, so the choices must have been drawn up again without him.
    for (const auto &option : form->holdersField()->items())
        EXPECT_NE(option.value, marc);
    std::optional<RepresentativeDelegationManagementView::Option> claireOption;
    for (const auto &option : form->holdersField()->items())
        if (option.value == claire)
            claireOption = option;
    ASSERT_TRUE(claireOption);
    // Uses the choice the field offers, so its chip shows the name a user would see.
    form->setHolders({*claireOption});
    EXPECT_EQ(form->holdersField()->chipLabels(), QList<QString>{claireName});

    const QDate today = ClientClock::today();
    // Days of the week run from 1 for Monday to 7 for Sunday. A Wednesday gives 8 - 3 = 5 days, a
    // Sunday 1 and a Monday 7, so the date is a Monday after today whatever the day of the run.
    const QDate nextMonday = today.addDays(8 - today.dayOfWeek());
    typeInto(form->reasonField(), QStringLiteral("  Training  "));
    for (auto [field, day] : {std::pair{form->startField(), nextMonday},
                              std::pair{form->endField(), nextMonday.addDays(6)}}) {
        // Selecting everything first makes the insertion replace the date already there instead of
        // adding to it.
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        field->lineEdit()->insert(day.toString(QStringLiteral("dd/MM/yyyy")));
        // Text put in by code has to be committed by hand before the field's date and its error
        // are checked.
        field->commitTypedText();
    }
    // The blanks at both ends of the reason are dropped, unlike those of a password.
    EXPECT_EQ(form->payload().motif, QStringLiteral("Training"));
    EXPECT_FALSE(form->startField()->hasError() || form->endField()->hasError());
    // The end covers its whole last day, down to the microsecond. Ending at midnight would lose
    // the Sunday.
    EXPECT_EQ(form->payload().endDate.toIso8601String(),
              nextMonday.addDays(6).toString(QStringLiteral("yyyy-MM-dd")) + "T23:59:59.999999");
    dismissToasts(); // the refusal above is answered
    screenshots(QStringLiteral("settings_delegation_form"));
    // Counted after the earlier refusal is dismissed, so the later comparison shows that the save
    // raised no error of its own.
    errors = int(toasts(ToastKind::error).size());
    const int loads = delegations->loadCount();
    click(form->saveButton());
    ASSERT_TRUE(toastSays(ToastKind::success, tx("Delegation created.", "Délégation créée.")));
    ASSERT_TRUE(waitUntil([this] { return dialog<RepresentativeDelegationManagementView>() == nullptr; }));
    ASSERT_TRUE(reloaded(delegations, loads));
    EXPECT_EQ(int(toasts(ToastKind::error).size()), errors);
    // A delegation that has not started yet counts as active, not as past.
    EXPECT_EQ(delegations->activeCount(), active + 1);
    // Recognised by its delegate and by Claire being the only holder, since the form does not give
    // back the new id.
    std::optional<RepresentativeDelegation> created;
    for (const RepresentativeDelegation &delegation : delegations->list()->getPageItems())
        if (delegation.userId == marc && delegation.titulaireUserIds == QList<qint64>{claire})
            created = delegation;
    ASSERT_TRUE(created);
    const ZavoDataRow row = delegations->list()->config().rowBuilder({*created, false}, 0);
    // The start lies after today, so it is planned and not yet running.
    EXPECT_EQ(row.row.cells[7].chip->text, tx("Planned", "Planifiée"));
    EXPECT_EQ(row.row.cells[0].payload.toStringList(), QStringList{claireName});
    EXPECT_EQ(row.row.cells[0].hoverDelayMs, 500);
    EXPECT_TRUE(bool(delegations->list()->config().onDelete)) << "current ones can be deleted";

    // Past delegations cannot be deleted.
    click(delegations->statusTab(1));
    // The configuration is read again after the change of tab, because the same list serves both
    // tabs and its actions change with them.
    ASSERT_TRUE(waitUntil([&] { return delegations->currentTab() == 1; }));
    EXPECT_FALSE(bool(delegations->list()->config().onDelete));
    EXPECT_TRUE(bool(delegations->list()->config().onEdit));
    // The new delegation is an active one, so the past ones are as many as at the start.
    ASSERT_TRUE(waitUntil([&] { return delegations->list()->getPageItems().size() == qsizetype(past); }, 10s));
    screenshots(QStringLiteral("settings_delegations_history_tab"));

    click(delegations->card()->historyButton());
    AuditView *history = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        history = dialog<AuditView>();
        return history && !history->isLoading() && !history->entries().isEmpty();
    }, 10s));
    EXPECT_EQ(history->entries().first().tables.first().tableName, QStringLiteral("usr_delegation"));
    closeTopDialog();
}

// A deletion the server answers with false, without an error, removed
// nothing: the user is told so (the profile tab in its error dialog, as it
// shows refusals), no success notice shows, and the row stays listed. A
// user's check before his deletion answered without a result is told too.
TEST_F(SettingsUsersWalk, ADeletionAnsweredFalseIsToldAndTheRowStays)
{
    // Each of the three blocks sets a one-time false answer, confirms the deletion, and checks the
    // message and then the record. The faults must be used up within their block, or they would
    // hit a later request to the same path.
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    const SpareProfile spare("PACKER", "Packer");
    ASSERT_TRUE(spare.profile);
    const qint64 spareId = spare.profile->id;
    const QString notMade = tx("The server did not make the change.", "Le serveur n'a pas effectué le changement.");
    // The body is itself JSON within a JSON string, hence the escaped quotes: the client receives
    // {"response":false} with status 200, which is no error at the HTTP level.
    const auto answeredFalse = [](const char *path) {
        admin("/_Test/Fault", QByteArray(R"({"path": ")") + path
                                  + R"(", "status": 200, "count": 1, "body": "{\"response\":false}"})");
    };
    // Lets events run for 300 ms first, so that a success notice arriving just after the error
    // would be seen.
    const auto notToldAsDone = [this] {
        zavo::test::processEventsFor(300ms);
        EXPECT_TRUE(toasts(ToastKind::success).isEmpty());
    };
    // Held until the test ends, so a notice cannot vanish before it is counted.
    const auto keep = keepToastsUp();
    UserSettingsView *tab = openUsersTab();
    ASSERT_NE(tab, nullptr);
    {
        SCOPED_TRACE("user");
        auto *users = subTab<UserSettingsSubView>(tab, 0);
        ASSERT_NE(users, nullptr);
        // Its check answered without a result: told, and no question asked.
        answerUnmadeOnce("/User/Validate", "null");
        // The fault is on the check made before the question, so the deletion itself must not be
        // reached.
        users->deleteUser(*userNamed(users, "operator"));
        ASSERT_TRUE(waitUntil([&] { return !toasts(ToastKind::error).isEmpty(); }, 10s));
        EXPECT_EQ(toasts(ToastKind::error).last()->title(), notMade);
        zavo::test::processEventsFor(300ms);
        EXPECT_EQ(topLayer(), nullptr) << "no deletion offered";
        // The next wait is satisfied by any error toast, so this one has to go first.
        dismissToasts();
        answeredFalse("/User/Delete");
        // The fault on the check is spent, so this time the question comes and it is the deletion
        // that is answered with false.
        users->deleteUser(*userNamed(users, "operator"));
        answerQuestion(true);
        ASSERT_TRUE(waitUntil([&] { return !toasts(ToastKind::error).isEmpty(); }, 10s));
        EXPECT_EQ(toasts(ToastKind::error).last()->title(), notMade);
        notToldAsDone();
        EXPECT_TRUE(userNamed(users, "operator"));
        dismissToasts();
    }
    {
        SCOPED_TRACE("profile");
        auto *profiles = subTab<ProfileSettingsSubView>(tab, 1);
        ASSERT_NE(profiles, nullptr);
        // Looks by id in the rows shown now, so it can serve both before and after the refused
        // deletion.
        const auto listed = [&] {
            const QList<UserProfile> rows = profiles->list()->getPageItems();
            return std::any_of(rows.cbegin(), rows.cend(), [&](const UserProfile &p) { return p.id == spareId; });
        };
        // The spare profile was created before the tab was opened, so it comes with the list's own
        // reading.
        ASSERT_TRUE(waitUntil(listed, 10s));
        answeredFalse("/User/Profile/Delete");
        profiles->deleteProfile(*spare.profile);
        answerQuestion(true);
        // This tab tells it in a dialog, so the text is looked for in the top layer and not among
        // the toasts.
        ASSERT_TRUE(waitUntil([&] { return topLayerShows(notMade); }, 10s));
        notToldAsDone();
        closeTopDialog();
        // Read from the server as well, since a row still listed could be a list that was not
        // reloaded. The fault is spent by then, so the spare profile can be removed at the end.
        EXPECT_TRUE(awaited(UserProfileService::getProfile(spareId)).response);
        EXPECT_TRUE(listed());
    }
    {
        SCOPED_TRACE("delegation");
        auto *delegations = subTab<RepresentativeDelegationSettingsSubView>(tab, 2);
        ASSERT_NE(delegations, nullptr);
        ASSERT_TRUE(waitUntil([&] { return !delegations->list()->getPageItems().isEmpty(); }, 10s));
        // A copy, so the id is still at hand if the list reloads after the answer.
        const RepresentativeDelegation kept = delegations->list()->getPageItems().first();
        answeredFalse("/RepresentativeDelegation/Delete");
        delegations->deleteDelegation(kept);
        answerQuestion(true);
        ASSERT_TRUE(waitUntil([&] { return !toasts(ToastKind::error).isEmpty(); }, 10s));
        EXPECT_EQ(toasts(ToastKind::error).last()->title(), notMade);
        notToldAsDone();
        // Reads the delegations from the service, so the check does not depend on what the list
        // shows or on its current tab.
        const auto all = awaited(RepresentativeDelegationService::getAll());
        ASSERT_TRUE(all.response);
        EXPECT_TRUE(std::any_of(all.response->dataList.cbegin(), all.response->dataList.cend(),
                                [&](const RepresentativeDelegation &d) { return d.id == kept.id; }));
    }
}

} // namespace
} // namespace zavo::testing
