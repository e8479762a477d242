/*
 * Sends user and value-list requests as the administrator and checks the answers, and for the
 * protected login the stored record as well. No test signs in by itself, so the session has to
 * come from the base fixture. The two helpers wrap the search and creation requests, and the tests
 * build on the order or the id they return. The expected logins, profile ids and totals are those
 * of the demo data, so a change there has to be carried over here.
 */
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

// What the users' settings ask of the server beyond the plain records: the
// users sorted by their profile's name, the profiles as the items of their
// value list, and the support login that no administrator changes.
class UserSettingsServerTest : public AdminEngineTest
{
protected:
    // Returns the logins in the order of the answer, so the vector is the sort result itself. The
    // -1 in _Take and in profileId limits nothing: the username check below gets all four users
    // back.
    std::vector<std::string> loginsSortedBy(const json &sortBy)
    {
        const Answer answer = send("POST",
                                   "/User/Search",
                                   {{"_Page", 1}, {"_Take", -1}, {"_SortBy", sortBy}, {"profileId", -1}});
        // A helper that returns a value can't use ASSERT_EQ, which needs a void function. A wrong
        // status is therefore recorded and the helper goes on.
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        std::vector<std::string> logins;
        for (const auto &user : answer.response()["dataList"])
            logins.push_back(user["username"]);
        return logins;
    }

    // The first name "Support" and the given profile are what the protection test later expects to
    // find unchanged. Profile 1 is ADMIN and 2 is OPERATOR.
    long long createUser(const std::string &login, long long profileId)
    {
        const Answer created = send("POST",
                                    "/User/New",
                                    {{"username", login},
                                     {"profileId", profileId},
                                     {"firstname", "Support"},
                                     {"lastname", "Desk"},
                                     {"password", demoDigest("support-pw")},
                                     {"email", ""},
                                     {"isRepresentative", false},
                                     {"isDeliverer", false}});
        EXPECT_EQ(created.status, 200) << created.body.dump();
        return created.response()["id"].get<long long>();
    }
};

TEST_F(UserSettingsServerTest, UsersSortByTheirProfilesNameEitherWayAndPageAfterSorting)
{
    // "Administrateur" (admin) before "Magasinier" (the three others).
    EXPECT_EQ(loginsSortedBy({{"profile_name", "ASC"}}).front(), "admin");
    // Only the administrator's place is checked, as the other three share one profile name and
    // their order among themselves is left open.
    EXPECT_EQ(loginsSortedBy({{"profile_name", "DESC"}}).back(), "admin");
    EXPECT_EQ(loginsSortedBy({{"username", "ASC"}}),
              (std::vector<std::string>{"admin", "claire", "marc", "operator"}));

    // Descending order puts the three "Magasinier" users on page 1, so page 2 holds 4 - 3 = 1 row,
    // the administrator. The total stays 4 whatever the page.
    const Answer page = send("POST",
                             "/User/Search",
                             {{"_Page", 2}, {"_Take", 3}, {"_SortBy", {{"profile_name", "DESC"}}}});
    ASSERT_EQ(page.status, 200) << page.body.dump();
    EXPECT_EQ(page.response()["totalListCount"], 4);
    ASSERT_EQ(page.response()["dataList"].size(), 1u);
    EXPECT_EQ(page.response()["dataList"][0]["username"], "admin");

    // One request names a field that can't be sorted on, the other a direction that is neither ASC
    // nor DESC.
    for (const json &refused : {json{{"profile_code", "ASC"}}, json{{"profile_name", "UP"}}})
        EXPECT_EQ(send("POST", "/User/Search", {{"_SortBy", refused}}).status, 400) << refused.dump();
}

TEST_F(UserSettingsServerTest, TheProfileListAnswersTheProfilesUnderTheirOwnIdsAndIsReadOnly)
{
    const Answer list = send("GET", "/ValueList/GetListByCode", nullptr,
                             {{"list_identifier", "USER_PROFILE"}});
    ASSERT_EQ(list.status, 200) << list.body.dump();
    std::vector<std::pair<long long, std::string>> items;
    for (const auto &item : list.response())
        items.emplace_back(item["id"].get<long long>(), item["code"].get<std::string>());
    // Comparing whole vectors fixes the number of items and their order as well as each id and
    // code.
    EXPECT_EQ(items, (std::vector<std::pair<long long, std::string>>{{1, "ADMIN"}, {2, "OPERATOR"}}));

    // The administrator sends it with a code and a name, and the cause names the list itself as
    // the reason for the refusal.
    const Answer created = send("POST", "/ValueList/New", {{"code", "X"}, {"name", "X"}},
                                {{"list_identifier", "USER_PROFILE"}});
    EXPECT_EQ(created.status, 409);
    EXPECT_EQ(created.cause(), "READ_ONLY_LIST");
}

TEST_F(UserSettingsServerTest, TheSupportLoginIsNeitherChangedNorDeletedByAnAdministrator)
{
    const long long support = createUser("trevadmin", 1);
    // Each value checked later differs from the one stored at creation: profile 2 against 1, and
    // "Changed" against "Support".
    const json change{{"userId", support},
                      {"profileId", 2},
                      {"firstname", "Changed"},
                      {"lastname", "Desk"},
                      {"newPassword", demoDigest("taken-over")},
                      {"preferences", nullptr},
                      {"email", ""},
                      {"isRepresentative", false},
                      {"isDeliverer", false}};
    struct Case
    {
        const char *method;
        const char *path;
        json body;
        QueryMap query;
    };
    // Both update routes get the same body, so neither can serve as a way round the protection the
    // other applies.
    const std::vector<Case> cases{
        {"PUT", "/User/SuperUpdate", change, {}},
        {"PUT", "/User/Update", change, {}},
        {"DELETE", "/User/Delete", nullptr, {{"id", std::to_string(support)}}},
    };
    for (const Case &c : cases) {
        const Answer refused = send(c.method, c.path, c.body, c.query);
        EXPECT_EQ(refused.status, 409) << c.path;
        EXPECT_EQ(refused.cause(), "USER_PROTECTED") << c.path;
    }
    // Reads the store directly instead of asking a route, so it shows what was kept after the
    // three refusals. The record must still exist for this to be read at all.
    const json stored = *engine.state().store.find("User", support);
    EXPECT_EQ(stored["firstname"], "Support");
    EXPECT_EQ(stored["profileId"], 1);

    // A login that only looks like it is an ordinary account.
    const long long lookalike = createUser("TrevAdmin", 2);
    // "TrevAdmin" differs from the protected login only in its capitals. It can be created beside
    // it and deleted, so the protection compares logins case-sensitively.
    EXPECT_EQ(send("DELETE", "/User/Delete", nullptr, {{"id", std::to_string(lookalike)}}).status,
              200);
}

} // namespace
} // namespace zavo::server::testing
