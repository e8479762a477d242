/*
 * Runs user accounts and representative delegations through their service classes against the
 * local test server and checks what comes back. The fixture signs in as admin before a test body
 * starts, and a test that needs another role opens a further session, whose token the following
 * calls then carry. Answers are awaited one at a time, and the checks look either at the response
 * or at the cause code of a refusal. The tests of the suite share one server, so the user and the
 * delegation created here are deleted again by the test that made them.
 */
#include "services/representative_delegation/representative_delegation_service.h"
#include "services/user/user_service.h"
#include "users_service_support.h"

namespace zavo::testing {
namespace {

class AccountsAgainstServerTest : public UsersServerTest
{
protected:
    void SetUp() override
    {
        UsersServerTest::SetUp();
        // A skip in the base SetUp only returns from that function, so this one goes on running.
        // Without the check a skipped test would still try to sign in.
        if (!IsSkipped()) {
            ASSERT_TRUE(openSession("admin", "admin"));
        }
    }
};

TEST_F(AccountsAgainstServerTest, AnAdministratorCreatesChecksChangesAndRemovesUsers)
{
    // The password is sent as a digest, not as typed. The first of the two flags is what puts nina
    // in the representatives' list further down.
    UserCreate
        body{"nina", 2, "Nina", "Carre", passwordDigest("s3cret"), "nina@demo.example", true, false};
    const auto created = awaited(UserService::createUser(body));
    // A fatal check, because the next lines dereference the response, which a failed answer need
    // not have.
    ASSERT_FALSE(created.error) << created.getErrorMessage().toStdString();
    EXPECT_EQ(created.response->profile->code, "OPERATOR");
    EXPECT_TRUE(created.response->password.isEmpty());
    // The same body a second time: the login nina is now taken, so the server has to refuse it
    // instead of making a second account.
    EXPECT_EQ(causeCode(awaited(UserService::createUser(body))), "ALREADY_EXISTS");

    UserFilter representatives;
    representatives.isRepresentative = true;
    const auto listed = awaited(UserService::getUsers(representatives));
    ASSERT_TRUE(listed.response) << listed.getErrorMessage().toStdString();
    QStringList logins;
    for (const auto &user : listed.response->dataList)
        logins << user.username;
    // The comparison covers the order as well as the content. The administrator is missing because
    // the filter keeps representatives, and nina, the newest, comes last.
    EXPECT_EQ(logins, QStringList({"operator", "claire", "marc", "nina"}));

    EXPECT_EQ(awaited(UserService::validateUser(2)).response, UserValidate{2});
    EXPECT_EQ(awaited(UserService::validateUser(created.response->id)).response, UserValidate{0});

    // The whole record is sent again under the id the server gave. Compared with the creation, the
    // accent in the last name, the password digest and the final flag differ; that flag is the
    // isDeliverer checked below.
    UserSuperUpdate change{created.response->id,
                           2,
                           "Nina",
                           "Carré",
                           passwordDigest("n3w"),
                           std::nullopt,
                           "nina@demo.example",
                           true,
                           true};
    const auto changed = awaited(UserService::superUpdateUser(change));
    ASSERT_FALSE(changed.error) << changed.getErrorMessage().toStdString();
    EXPECT_EQ(changed.response->lastname, "Carré");
    EXPECT_TRUE(changed.response->isDeliverer);

    // Removing nina also restores the list of users for the other tests on this server. The lookup
    // by login then shows that she is really gone.
    EXPECT_EQ(awaited(UserService::deleteUser(created.response->id)).response, true);
    EXPECT_EQ(causeCode(awaited(UserService::getUser("nina"))), "NOT_FOUND");
    // User 1 is the administrator signed in by SetUp, and an account cannot delete itself.
    EXPECT_EQ(causeCode(awaited(UserService::deleteUser(1))), "OWN_ACCOUNT");
}

TEST_F(AccountsAgainstServerTest, AUserChangesHisOwnRecordButNothingAnAdministratorDoes)
{
    // Replaces the administrator's session from SetUp, so everything below is asked with marc's
    // rights.
    ASSERT_TRUE(openSession("marc", "marc"));
    const auto own = awaited(UserService::getUser("marc"));
    ASSERT_TRUE(own.response);
    // Preferences are stored as one text. Parsing it, changing one member and writing it back
    // keeps marc's other preferences.
    UserPreferences preferences = UserPreferences::fromText(own.response->preferences);
    preferences.themeMode = "dark";
    UserUpdate body = UserUpdate::fromUser(*own.response);
    body.preferences = preferences.toText();
    body.firstname = "Marco";
    const auto changed = awaited(UserService::updateUser(body));
    ASSERT_FALSE(changed.error) << changed.getErrorMessage().toStdString();
    EXPECT_EQ(changed.response->firstname, "Marco");
    // Compares the parsed preferences and not the texts, so a different layout of the same values
    // would still pass.
    EXPECT_EQ(UserPreferences::fromText(changed.response->preferences), preferences);

    // The body still holds the first name and preferences that were just accepted, so the wrong
    // current password is the one thing that can cause the refusal.
    body.actualPassword = passwordDigest("wrong");
    body.newPassword = passwordDigest("m4rc");
    const auto wrong = awaited(UserService::updateUser(body));
    EXPECT_EQ(causeCode(wrong), "PASSWORD_INVALID") << wrong.getErrorMessage().toStdString();
    body.actualPassword = passwordDigest("marc");
    EXPECT_FALSE(awaited(UserService::updateUser(body)).error);

    // The two bodies below start from marc's accepted record and change one field each: first the
    // profile, then the id. The refusal can therefore be traced to that field.
    UserUpdate elevated = UserUpdate::fromUser(*changed.response);
    elevated.profileId = 1;
    EXPECT_EQ(causeCode(awaited(UserService::updateUser(elevated))), "ACCESS_DENIED");
    UserUpdate someoneElse = UserUpdate::fromUser(*changed.response);
    someoneElse.id = 3;
    EXPECT_EQ(causeCode(awaited(UserService::updateUser(someoneElse))), "ACCESS_DENIED");
    EXPECT_EQ(causeCode(awaited(UserService::validateUser(2))), "ACCESS_DENIED");
    EXPECT_EQ(causeCode(awaited(UserService::createUser(
                  {"x", 2, "", "", passwordDigest("x"), "", false, false}))),
              "ACCESS_DENIED");

    // Signing in with the new password proves that the accepted update stored it, which the answer
    // to the update alone would not show.
    EXPECT_FALSE(openSession("marc", "m4rc") == std::nullopt);
}

TEST_F(AccountsAgainstServerTest, DelegationsComeWithTheServersStatusAndChangeOnlyForAnAdministrator)
{
    const auto all = awaited(RepresentativeDelegationService::getAll());
    ASSERT_FALSE(all.error) << all.getErrorMessage().toStdString();
    ASSERT_EQ(all.response->totalListCount, 3);
    QStringList statuses;
    for (const auto &delegation : all.response->dataList)
        statuses << delegation.status;
    EXPECT_EQ(statuses,
              QStringList(
                  {"historical", "active", "planned"})); // the demo's periods, seen in 2026-2028

    // The period is built from the current day so that it contains today whenever the test runs.
    // On 10 March 2027 it goes from 10 March 2027 to 31 January 2028, and even on 31 December a
    // month is left.
    const ZavoDateTime today = ZavoDateTime::currentLocal();
    // The id is 0 as the delegation is not stored yet; the update below passes the server's id in
    // the same place. The spaces around the motif are there to be trimmed.
    const auto body
        = RepresentativeDelegationPayload::make(0,
                                                3,
                                                {2, 4},
                                                ZavoDateTime::local(today.year(),
                                                                    today.month(),
                                                                    today.day()),
                                                ZavoDateTime::local(today.year() + 1, 1, 31),
                                                QString("  Trade fair  "));
    const auto created = awaited(RepresentativeDelegationService::create(body));
    ASSERT_FALSE(created.error) << created.getErrorMessage().toStdString();
    EXPECT_EQ(created.response->status, "active");
    EXPECT_EQ(created.response->motif, "Trade fair");
    EXPECT_EQ(created.response->titulaireUserIds, QList<qint64>({2, 4}));
    EXPECT_EQ(created.response->startDate, body.startDate);

    // A period wholly in the future turns the status from active to planned, although no status is
    // passed in. The blank motif has to come back as no motif, not as an empty text.
    auto moved = RepresentativeDelegationPayload::make(created.response->id,
                                                       3,
                                                       {2},
                                                       ZavoDateTime::local(2199, 1, 1),
                                                       ZavoDateTime::local(2199, 2, 1),
                                                       QString("   "));
    const auto updated = awaited(RepresentativeDelegationService::update(moved));
    ASSERT_FALSE(updated.error) << updated.getErrorMessage().toStdString();
    EXPECT_EQ(updated.response->status, "planned");
    EXPECT_FALSE(updated.response->motif);

    // User 3 is already the second argument of the payload, so naming him among the titulaires as
    // well makes the request invalid. The remaining fields are those the server has just accepted.
    moved.titulaireUserIds = {3};
    EXPECT_EQ(causeCode(awaited(RepresentativeDelegationService::update(moved))), "INVALID_REQUEST");

    // The operator's refused deletion must leave the delegation in place, or the administrator's
    // deletion after it could not succeed.
    ASSERT_TRUE(openSession("operator", "operator"));
    EXPECT_EQ(causeCode(awaited(RepresentativeDelegationService::del(created.response->id))),
              "ACCESS_DENIED");
    ASSERT_TRUE(openSession("admin", "admin"));
    EXPECT_EQ(awaited(RepresentativeDelegationService::del(created.response->id)).response, true);
    // Back to the three delegations of the start, so neither the refused requests nor the deleted
    // record left anything behind.
    EXPECT_EQ(awaited(RepresentativeDelegationService::getAll()).response->totalListCount, 3);
}

} // namespace
} // namespace zavo::testing
