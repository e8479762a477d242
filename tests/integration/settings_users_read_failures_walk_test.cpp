// The "Utilisateurs" tab when its reads fail: users, the holders of a
// profile and the salespeople of a delegation that cannot be read are told,
// never shown or counted as none, and nothing is sent on their strength.
#include "settings_users_walk.h"

namespace zavo::testing {
namespace {

// Users that cannot be read are not none: the header's count is not "(0)"
// beside the error, at the opening nor after a read, where it keeps the
// count of that read.
TEST_F(SettingsUsersWalk, UsersThatCannotBeReadAreNotCountedAsNone)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    failReads("/User/Search", ReadFailure::serverError);
    UserSettingsView *tab = openUsersTab();
    ASSERT_NE(tab, nullptr);
    auto *users = subTab<UserSettingsSubView>(tab, 0);
    ASSERT_NE(users, nullptr);
    ASSERT_TRUE(users->card()->showsLoadError());
    EXPECT_EQ(users->card()->countText().toStdString(), "");
    deleteFaults();
    int loads = users->loadCount();
    click(users->card()->refreshButton());
    ASSERT_TRUE(reloaded(users, loads));
    const QString counted = QStringLiteral("(%1)").arg(users->userCount());
    ASSERT_GT(users->userCount(), 0);
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/User/Search", failure);
        loads = users->loadCount();
        users->list()->loadItems();
        ASSERT_TRUE(reloaded(users, loads));
        EXPECT_TRUE(users->card()->showsLoadError());
        EXPECT_EQ(users->card()->countText().toStdString(), counted.toStdString());
        deleteFaults();
    }
}

// Holders that cannot be read are not none: the failure is told and the
// profile is not sent for deletion.
TEST_F(SettingsUsersWalk, AProfileWhoseUsersCannotBeReadIsNotDeleted)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    const SpareProfile spare("PICKER", "Picker");
    ASSERT_TRUE(spare.profile);
    const qint64 spareId = spare.profile->id;
    const auto keep = keepToastsUp();
    UserSettingsView *tab = openUsersTab();
    ASSERT_NE(tab, nullptr);
    auto *profiles = subTab<ProfileSettingsSubView>(tab, 1);
    ASSERT_NE(profiles, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !profiles->list()->getPageItems().isEmpty(); }, 10s));
    const QString question = tx("Are you sure you want to delete the profile",
                                "Êtes-vous sûr(e) de vouloir supprimer le profil")
                             + QStringLiteral(" PICKER ?");
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/User/Search", failure);
        dismissToasts();
        profiles->deleteProfile(*spare.profile);
        ASSERT_TRUE(waitUntil([&] { return topLayerShows(question); }, 10s));
        answerQuestion(true);
        ASSERT_TRUE(waitUntil(
            [&] {
                return (topLayer() && !topLayerShows(question))
                       || !toasts(ToastKind::error).isEmpty();
            },
            10s))
            << "the failed read is told";
        zavo::test::processEventsFor(300ms);
        EXPECT_TRUE(toasts(ToastKind::success).isEmpty());
        EXPECT_TRUE(awaited(UserProfileService::getProfile(spareId)).response) << "still stored";
        if (topLayer())
            closeTopDialog();
        deleteFaults();
    }
}

// Salespeople that cannot be read are told and never offered as none: the
// delegation form waits for them, read again when it is asked for.
TEST_F(SettingsUsersWalk, ADelegationIsNotOfferedWithoutItsUnreadSalespeople)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    const auto keep = keepToastsUp();
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/User/Search", failure);
        dismissToasts();
        UserSettingsView *tab = openUsersTab();
        ASSERT_NE(tab, nullptr);
        auto *delegations = subTab<RepresentativeDelegationSettingsSubView>(tab, 2);
        ASSERT_NE(delegations, nullptr);
        EXPECT_TRUE(waitUntil([&] { return !toasts(ToastKind::error).isEmpty(); }, 10s))
            << "told at the opening";
        dismissToasts();
        click(delegations->card()->addButton());
        EXPECT_TRUE(waitUntil([&] { return !toasts(ToastKind::error).isEmpty(); }, 10s))
            << "told again";
        zavo::test::processEventsFor(300ms);
        auto *form = dialog<RepresentativeDelegationManagementView>();
        EXPECT_EQ(form, nullptr) << "a form offering "
                                 << (form ? form->holdersField()->items().size() : 0) << " holders";
        if (form)
            closeTopDialog();
        deleteFaults();
        click(delegations->card()->addButton());
        ASSERT_TRUE(
            waitUntil([&] { return (form = dialog<RepresentativeDelegationManagementView>()); },
                      10s));
        EXPECT_FALSE(form->holdersField()->items().isEmpty());
        closeTopDialog();
        router()->go("/dashboard/home");
    }
}

// The rows name their salespeople: while those cannot be read the list says
// it could not be read rather than naming each one "#" and an id, and its
// "Actualiser" reads them again.
TEST_F(SettingsUsersWalk, DelegationsAreNotNamedByNumberWhileTheirSalespeopleAreUnread)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/User/Search", failure);
        UserSettingsView *tab = openUsersTab();
        ASSERT_NE(tab, nullptr);
        auto *delegations = subTab<RepresentativeDelegationSettingsSubView>(tab, 2);
        ASSERT_NE(delegations, nullptr);
        ZavoDataList<RepresentativeDelegation> *list = delegations->list();
        ASSERT_TRUE(waitUntil([&] { return listRetry(list) && listRetry(list)->isVisible(); }, 10s));
        expectListUnread(list, "salespeople unread");
        deleteFaults();
        const int loads = delegations->loadCount();
        click(listRetry(list));
        ASSERT_TRUE(reloaded(delegations, loads));
        ASSERT_TRUE(waitUntil([&] { return !list->getPageItems().isEmpty(); }, 10s));
        for (const RepresentativeDelegation &delegation : list->getPageItems()) {
            const ZavoDataRow row = list->config().rowBuilder({delegation, false}, 0);
            for (const QString &holder : row.row.cells[0].payload.toStringList())
                EXPECT_FALSE(holder.startsWith(u'#')) << holder.toStdString();
            EXPECT_FALSE(row.row.cells[2].text.startsWith(u'#'))
                << row.row.cells[2].text.toStdString();
        }
        router()->go("/dashboard/home");
    }
}

} // namespace
} // namespace zavo::testing
