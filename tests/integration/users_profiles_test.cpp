/*
 * Checks how a profile's rights go from the server into editable rows and back as a list of
 * changes. The rights catalogue and a profile's rights are merged into rows, the test edits those
 * rows as an editor would, and the difference from the stored rights is what an update sends. The
 * answer is turned into rows again and compared with the edited ones. The second test covers the
 * life of a profile and the refusals that guard it. Both work on profile 2 of the same server, so
 * a test must not rely on the rights the other one left there.
 */
#include "services/user/user_profile_service.h"
#include "users_service_support.h"

#include <algorithm>

namespace zavo::testing {
namespace {

class ProfilesAgainstServerTest : public UsersServerTest
{
protected:
    void SetUp() override
    {
        UsersServerTest::SetUp();
        if (!IsSkipped()) {
            ASSERT_TRUE(openSession("admin", "admin"));
        }
    }

    // A failed read is recorded as a test failure and gives an empty list, because a fatal
    // assertion cannot be used in a function that returns a value.
    static QList<Right> catalogue()
    {
        const auto all = awaited(RightsService::getAll());
        EXPECT_FALSE(all.error) << all.getErrorMessage().toStdString();
        return all.response ? all.response->dataList : QList<Right>{};
    }

    // Returns a reference into the list, so assigning to the result edits the row in place. The
    // key must exist in rows, since the found iterator is dereferenced directly, and the reference
    // holds only as long as the list is not resized.
    static RightForList &row(QList<RightForList> &rows, const QString &key)
    {
        return *std::find_if(rows.begin(), rows.end(), [&](const RightForList &r) {
            return r.key == key;
        });
    }
};

TEST_F(ProfilesAgainstServerTest, AnEditorsChangesTravelAsActionsAndTheServerAppliesExactlyThose)
{
    const auto rights = catalogue();
    ASSERT_EQ(rights.size(), 13);
    const auto before = awaited(UserProfileService::getProfile(2));
    ASSERT_TRUE(before.response) << before.getErrorMessage().toStdString();
    // Gives a row for rights the profile lacks too, not selected, which is why the "user" row can
    // be looked up and switched on below.
    QList<RightForList> rows = RightForList::rowsFor(rights, before.response->rights);
    // These starting states make the edits below cover the three kinds of change: "user" is added,
    // "stock" is removed and "sale" stays with another flag.
    ASSERT_TRUE(row(rows, "sale").selected);
    ASSERT_TRUE(row(rows, "stock").selected);
    ASSERT_FALSE(row(rows, "user").selected);

    row(rows, "user").selected = true;
    row(rows, "user").canRead = true;
    // The editor clears a row's flags when it leaves the profile.
    row(rows, "stock") = RightForList(row(rows, "stock").comment, row(rows, "stock").id, "stock");
    // Toggled instead of set, so the row differs from the stored right whatever its value was.
    row(rows, "sale").canDelete = !row(rows, "sale").canDelete;

    UserProfileUpdate body;
    body.name = before.response->name;
    body.complements = "Picking and stock";
    body.administrativMode = false;
    body.profileId = 2;
    // Compares the stored rights with the edited rows and keeps the differences: of 13 rows, 10
    // are untouched and 3 travel.
    body.rights = UserProfileRightUpdate::changes(before.response->rights, rows);
    ASSERT_EQ(body.rights.size(), 3) << "only the three changed rows travel";

    const auto updated = awaited(UserProfileService::updateProfile(body));
    ASSERT_FALSE(updated.error) << updated.getErrorMessage().toStdString();
    EXPECT_EQ(updated.response->complements, "Picking and stock");
    EXPECT_EQ(updated.response->code, before.response->code);
    // What the server holds now is what the editor shows.
    const QList<RightForList> reread = RightForList::rowsFor(rights, updated.response->rights);
    // Comparing the full lists also proves that the rows which were not sent kept their rights.
    EXPECT_EQ(reread, rows);
    // A separate read shows that the answer to the update matches what was stored.
    EXPECT_EQ(awaited(UserProfileService::getProfile(2)).response, updated.response);

    // The rows now equal the stored rights, so the difference is empty. Sending an empty list must
    // mean "no change" and not "remove all rights".
    body.rights = UserProfileRightUpdate::changes(updated.response->rights, rows);
    EXPECT_TRUE(body.rights.isEmpty());
    EXPECT_EQ(awaited(UserProfileService::updateProfile(body)).response->rights,
              updated.response->rights);
}

TEST_F(ProfilesAgainstServerTest,
       ProfilesAreCreatedSearchedAndDeletedButTheAdministratorProfileStays)
{
    // With no rights given, the rows are the whole catalogue with nothing selected, as for a new
    // profile.
    QList<RightForList> rows = RightForList::rowsFor(catalogue(), {});
    row(rows, "sale").selected = true;
    row(rows, "sale").canRead = true;
    // Selected without a flag on purpose: the right still belongs to the profile, which makes the
    // count below 2.
    row(rows, "customer").selected = true;
    UserProfileCreate body{"SALES",
                           "Field sales",
                           "",
                           false,
                           true,
                           UserProfileRightCreate::fromRows(rows)};
    const auto created = awaited(UserProfileService::createProfile(body));
    ASSERT_FALSE(created.error) << created.getErrorMessage().toStdString();
    EXPECT_EQ(created.response->rights.size(), 2);
    EXPECT_EQ(RightForList::rowsFor(catalogue(), created.response->rights), rows);
    EXPECT_EQ(causeCode(awaited(UserProfileService::createProfile(body))), "ALREADY_EXISTS");

    UserProfileFilter filter;
    // Part of a code is enough: "SAL" finds "SALES".
    filter.code = "SAL";
    const auto found = awaited(UserProfileService::getProfiles(filter));
    ASSERT_TRUE(found.response);
    ASSERT_EQ(found.response->dataList.size(), 1);
    EXPECT_EQ(found.response->dataList.front().id, created.response->id);

    UserProfileUpdate adminChange;
    adminChange.name = "Everything";
    adminChange.profileId = 1;
    EXPECT_EQ(causeCode(awaited(UserProfileService::updateProfile(adminChange))),
              "PROFILE_PROTECTED");
    // The two refusals have different reasons. Profile 1 is protected as such, while profile 2 is
    // refused because users have it. The new profile has no user and can go.
    EXPECT_EQ(causeCode(awaited(UserProfileService::deleteProfile(1))), "PROFILE_PROTECTED");
    EXPECT_EQ(causeCode(awaited(UserProfileService::deleteProfile(2))), "PROFILE_IN_USE");
    EXPECT_EQ(awaited(UserProfileService::deleteProfile(created.response->id)).response, true);
    EXPECT_EQ(causeCode(awaited(UserProfileService::getProfile(created.response->id))), "NOT_FOUND");
    // The refused change and deletion must have left the administrator's 10 rights alone.
    EXPECT_EQ(awaited(UserProfileService::getProfile(1)).response->rights.size(), 10);

    // The operator's profile without the users' right, whatever an earlier
    // test of this server gave it.
    const auto operatorProfile = awaited(UserProfileService::getProfile(2));
    ASSERT_TRUE(operatorProfile.response);
    QList<RightForList> operatorRows = RightForList::rowsFor(catalogue(),
                                                             operatorProfile.response->rights);
    // Rebuilding the row from its comment, id and key drops the selection and the flags. If the
    // right was already absent, the list of changes is simply empty.
    row(operatorRows, "user") = RightForList(row(operatorRows, "user").comment,
                                             row(operatorRows, "user").id,
                                             "user");
    // Name, complements and mode are copied from the stored profile, so the update alters nothing
    // but the rights. It has to run before the operator signs in, as it needs the administrator's
    // session.
    UserProfileUpdate withoutUsers;
    withoutUsers.name = operatorProfile.response->name;
    withoutUsers.complements = operatorProfile.response->complements;
    withoutUsers.administrativMode = operatorProfile.response->administrativMode;
    withoutUsers.profileId = 2;
    withoutUsers.rights = UserProfileRightUpdate::changes(operatorProfile.response->rights,
                                                          operatorRows);
    ASSERT_FALSE(awaited(UserProfileService::updateProfile(withoutUsers)).error);

    ASSERT_TRUE(openSession("operator", "operator"));
    // The same request gave PROFILE_IN_USE to the administrator, so the right to delete is checked
    // before the use of the profile.
    EXPECT_EQ(causeCode(awaited(UserProfileService::deleteProfile(2))), "ACCESS_DENIED");
    EXPECT_FALSE(awaited(UserProfileService::getProfile(2)).error) << "his own profile";
    EXPECT_EQ(causeCode(awaited(UserProfileService::getProfile(1))), "ACCESS_DENIED")
        << "another's needs the users' read right";
}

} // namespace
} // namespace zavo::testing
