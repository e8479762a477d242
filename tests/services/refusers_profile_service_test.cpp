// Profiles, the rights catalogue and the rights editor's change list.
#include "api_test_fixture.h"
#include "log_capture.h"
#include "refusers_fixtures.h"
#include "services/user/user_profile_service.h"

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

class UserProfileServiceTest : public ApiTestFixture
{
public:
    // Makes finished callable from outside the class. Test bodies derive from this fixture and can
    // call finished directly, but a helper that is handed the fixture as *this, as runRequestCases
    // is below, reaches public members only.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

// Builds a Right for the editor tests. The five flags are positional, in the order create, read,
// update, delete, execute, so swapping two of them still compiles and quietly changes what a test
// means. The last member of Right stays unset.
Right right(qint64 id, const char *key, bool c, bool r, bool u, bool d, bool x)
{
    return Right{id, key, c, r, u, d, x, std::nullopt};
}

TEST_F(UserProfileServiceTest, RequestsMatchTheirTable)
{
    // The name and the sort order are left unset on purpose: the expected search body shows that
    // they still travel, as explicit nulls, instead of being dropped.
    UserProfileFilter filter;
    filter.page = 1;
    filter.take = 10;
    filter.code = "SAL";
    // The two flags after the texts are administrativMode, then actif. UserProfileUpdate below
    // takes them the other way round, actif first, so an initializer can't be copied from one type
    // to the other without swapping them.
    const UserProfileCreate created{"SALES",
                                    "Sales",
                                    "desk",
                                    false,
                                    true,
                                    {{11, true, true, false, false, false}}};
    // The 2 is the profile id, which goes out inside the body as profileId and not in the query
    // string as it does for the by id and delete requests. The RightAction::Delete entry must be
    // written as the text "DELETE" with its flags all false.
    const UserProfileUpdate updated{"Sales",
                                    "desk",
                                    true,
                                    false,
                                    2,
                                    {{RightAction::Delete, 11, false, false, false, false, false}}};
    const QByteArray profile = envelope(kProfile);
    // A row gives the case name, the call, the canned reply, then the expected verb, path, query
    // and body. The calls are wrapped in lambdas so that building the table sends nothing; a
    // request starts when its lambda is run. The filter and the records are captured by value, so
    // a lambda holds its own copy.
    runRequestCases(
        *this,
        server,
        {
            {"by id",
             [] { return hasPayload(UserProfileService::getProfile(2)); },
             profile,
             "GET",
             "/User/Profile/GetById",
             "profile_id=2",
             ""},
            {"search",
             [filter] { return hasPayload(UserProfileService::getProfiles(filter)); },
             page(kProfile),
             "POST",
             "/User/Profile/Search",
             "",
             R"({"_Page":1,"_Take":10,"_SortBy":null,"code":"SAL","name":null})"},
            {"create",
             [created] { return hasPayload(UserProfileService::createProfile(created)); },
             profile,
             "POST",
             "/User/Profile/New",
             "",
             R"({"code":"SALES","name":"Sales","complements":"desk","administrativMode":false,"actif":true,)"
             R"("rights":[{"rightId":11,"canCreate":true,"canRead":true,"canUpdate":false,"canDelete":false,)"
             R"("canExecute":false}]})"},
            {"update",
             [updated] { return hasPayload(UserProfileService::updateProfile(updated)); },
             profile,
             "PUT",
             "/User/Profile/Update",
             "",
             R"({"name":"Sales","complements":"desk","actif":true,"administrativMode":false,"profileId":2,)"
             R"("rights":[{"action":"DELETE","rightId":11,"canCreate":false,"canRead":false,"canUpdate":false,)"
             R"("canDelete":false,"canExecute":false}]})"},
            {"delete",
             [] { return hasPayload(UserProfileService::deleteProfile(2)); },
             envelope("true"),
             "DELETE",
             "/User/Profile/Delete",
             "profile_id=2",
             ""},
            {"catalogue",
             [] { return hasPayload(RightsService::getAll()); },
             page(R"({"id": 11, "key": "SALE", "canCreate": false, "canRead": false, "canUpdate": false,
                                  "canDelete": false, "canExecute": false})"),
             "GET",
             "/Rights/GetAll",
             "",
             ""},
        });
}

// Separates fields that may be missing from those that may not. Complements and rights fall back
// to empty values, while a missing administrativMode or canExecute, or a null key, fails the whole
// call.
TEST_F(UserProfileServiceTest, ProfilesDecodeAndBadOnesFail)
{
    // The code is "admin" in lower case and administrativMode is true, so the isAdmin check below
    // also shows that the flag alone doesn't make a profile an administrator.
    server.enqueueJson(
        200, envelope(R"({"id": 5, "code": "admin", "name": "Lower", "administrativMode": true})"));
    const auto bare = finished(UserProfileService::getProfile(5));
    ASSERT_TRUE(bare.response.has_value());
    EXPECT_EQ(bare.response->complements, "");
    EXPECT_TRUE(bare.response->rights.isEmpty());
    EXPECT_FALSE(bare.response->isAdmin()); // the code is compared exactly

    // The services return futures of different types. Reducing them to QFuture<bool> behind a
    // std::function lets one table hold them all.
    struct Case
    {
        const char *name;
        QByteArray body;
        const char *logPrefix;
        std::function<QFuture<bool>()> call;
    };
    // Generic because the future's type differs from one service call to the next. The result is a
    // future that the loop expects to yield true when the call has failed in the expected way.
    auto failed = [](auto future) { return failedAsInternet(future); };
    // The replies are all sent with status 200, so the failure has to come from decoding the body
    // and not from the HTTP status. In the second case the fault sits in one right nested in a
    // profile, and it still fails the whole page.
    const Case cases[] = {
        {"profile without administrativMode",
         envelope(R"({"id": 5, "code": "X", "name": "X"})"),
         "[APP] UserProfileService getProfile exception:\n\t",
         [&] { return failed(UserProfileService::getProfile(5)); }},
        {"right without canExecute",
         page(R"({"id": 5, "code": "X", "name": "X", "administrativMode": false, "rights": [{"id": 1, "key": "K",
               "canCreate": true, "canRead": true, "canUpdate": true, "canDelete": true}]})"),
         "[APP] UserProfileService getProfiles exception:\n\t",
         [&] { return failed(UserProfileService::getProfiles({})); }},
        {"catalogue right with null key",
         page(R"({"id": 1, "key": null, "canCreate": true, "canRead": true, "canUpdate": true, "canDelete": true,
               "canExecute": true})"),
         "[APP] RightsService getAll exception:\n\t",
         [&] { return failed(RightsService::getAll()); }},
        {"delete answer not a boolean",
         envelope("{}"),
         "[APP] UserProfileService deleteProfile exception:\n\t",
         [&] { return failed(UserProfileService::deleteProfile(1)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture per case keeps the count below to the lines logged by this call; a
        // shared one would add up the lines of earlier cases.
        LogCapture log;
        server.enqueueJson(200, c.body);
        EXPECT_TRUE(finished(c.call()));
        const QStringList lines = log.linesStartingWith("[APP] ");
        // ASSERT leaves the test here when the count is wrong, which keeps first() on the next
        // line from running on an empty list.
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.first().startsWith(c.logPrefix)) << lines.first().toStdString();
    }
}

// rowsFor gives one row per catalogue entry, in catalogue order, and copies the flags of the held
// right with the same key. SALE is held with create, read and execute, so its row is selected with
// those flags; STOCK isn't held, so its row is there but unselected.
TEST(RightsEditor, RowsTakeTheHeldFlagsByKey)
{
    const QList<Right> catalogue = {right(1, "SALE", false, false, false, false, false),
                                    right(2, "STOCK", false, false, false, false, false)};
    const QList<Right> held = {right(1, "SALE", true, true, false, false, true)};
    const QList<RightForList> rows = RightForList::rowsFor(catalogue, held);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].selected);
    EXPECT_TRUE(rows[0].canCreate);
    EXPECT_TRUE(rows[0].canExecute);
    EXPECT_FALSE(rows[0].canUpdate);
    EXPECT_FALSE(rows[1].selected);
    // Unselected rows are left out: two rows go in and one right comes out, with id 1 and the
    // flags copied from SALE.
    EXPECT_EQ(UserProfileRightCreate::fromRows(rows),
              (QList<UserProfileRightCreate>{{1, true, true, false, false, true}}));
}

// changes compares the rights held before with the edited rows and returns the differences. Four
// rows go in and three entries come out: PRINT ends with the flags it started with, so its
// toggling leaves no trace.
TEST(RightsEditor, UpdateCarriesOnlyTheChanges)
{
    const QList<Right> catalogue = {right(1, "SALE", false, false, false, false, false),
                                    right(2, "STOCK", false, false, false, false, false),
                                    right(3, "USER", false, false, false, false, false),
                                    right(4, "PRINT", false, false, false, false, false)};
    const QList<Right> held = {right(1, "SALE", true, true, false, false, false),
                               right(3, "USER", false, true, false, false, false),
                               right(4, "PRINT", false, false, false, false, true)};
    QList<RightForList> rows = RightForList::rowsFor(catalogue, held);
    EXPECT_TRUE(
        UserProfileRightUpdate::changes(held, rows).isEmpty()); // nothing touched: empty array

    rows[0].canUpdate = true; // a held right's flags change
    rows[1].selected = true;  // a new right
    rows[1].canRead = true;
    rows[2].selected = false;   // withdrawn
    rows[3].canExecute = false; // toggled back and forth below: no change
    rows[3].canExecute = true;
    // The lists are compared in order: the entries for held rights 1 and 3 come first and the new
    // right 2 last, although its row sits between theirs. An Update carries the full set of flags,
    // so SALE repeats create and read beside the added update. A Delete carries cleared flags,
    // even though USER was held with read.
    const QList<UserProfileRightUpdate> expected = {
        {RightAction::Update, 1, true, true, true, false, false},
        {RightAction::Delete, 3, false, false, false, false, false},
        {RightAction::Create, 2, false, true, false, false, false},
    };
    EXPECT_EQ(UserProfileRightUpdate::changes(held, rows), expected);
}

TEST(ProfileRecords, TextFormsAndEquality)
{
    const UserProfileRightUpdate change{RightAction::Create, 2, true, false, false, false, false};
    EXPECT_EQ(toString(change),
              "UserProfileRightUpdate(action: CREATE, rightId: 2, canCreate: true, canRead: false, "
              "canUpdate: false, canDelete: false, canExecute: false)");
    // Differs from change in the action alone, so equality has to take the action into account
    // even when the right and its flags match.
    UserProfileRightUpdate other = change;
    other.action = RightAction::Update;
    EXPECT_NE(change, other);
    // Upper-case "ADMIN" is accepted here, the counterpart of the "admin" profile that is refused
    // in the decoding test.
    EXPECT_TRUE((UserProfile{1, {}, {}, "ADMIN", "Admin", true, "", {}}).isAdmin());
}

} // namespace
