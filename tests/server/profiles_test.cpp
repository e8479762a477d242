/*
 * Drives the profile routes as a signed-in administrator: reading, updating, creating, searching
 * and deleting profiles, and counting the rights catalogue. The helpers build request bodies and
 * index a profile's rights by key, so a test can read a profile, send a change and compare the two
 * states. The update tests treat profile 2 as the editable one and profile 1 as the protected one.
 * Those ids, and 10 for the "user" right, come from the fixture's data, so the tests depend on
 * that data staying as it is.
 */
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

class ProfilesTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    json profile(long long id)
    {
        return send("GET", "/User/Profile/GetById", nullptr, {{"profile_id", std::to_string(id)}})
            .response();
    }

    // Lets a test look a right up by key whatever its position in the array; if a key came twice,
    // the later entry would win.
    static std::map<std::string, json> byKey(const json &rights)
    {
        std::map<std::string, json> keyed;
        for (const auto &right : rights)
            keyed[right["key"]] = right;
        return keyed;
    }

    // `flag` sets canCreate, canUpdate and canExecute together, while canRead stays true and
    // canDelete false.
    static json change(const char *action, long long rightId, bool flag = true)
    {
        return {{"action", action},
                {"rightId", rightId},
                {"canCreate", flag},
                {"canRead", true},
                {"canUpdate", flag},
                {"canDelete", false},
                {"canExecute", flag}};
    }

    // Passing `{}` as `rights` gives a null value, not an empty array; a test that means "no
    // changes" passes json::array().
    static json update(json rights, long long profileId = 2)
    {
        return {{"name", "Warehouse operator"},
                {"complements", "Picking"},
                {"actif", true},
                {"administrativMode", false},
                {"profileId", profileId},
                {"rights", std::move(rights)}};
    }
};

TEST_F(ProfilesTest, AnUpdateAppliesExactlyTheRightsItNamesByAction)
{
    const json before = profile(2);
    auto held = byKey(before["rights"]);
    // The three actions below need this starting point: UPDATE and DELETE name rights already
    // held, CREATE one that is not, and right 10 is "user".
    ASSERT_TRUE(held.count("sale") && held.count("stock") && !held.count("user"));
    const long long saleId = held["sale"]["id"], stockId = held["stock"]["id"];

    const Answer answer = send("PUT",
                               "/User/Profile/Update",
                               update({change("CREATE", 10),
                                       change("UPDATE", saleId, false),
                                       change("DELETE", stockId, false)}));
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    EXPECT_EQ(answer.response(), profile(2));
    auto after = byKey(answer.response()["rights"]);

    // The size is checked before the lookups below, because operator[] on a std::map inserts a
    // null entry for a missing key.
    EXPECT_EQ(after.size(), held.size()); // one granted, one withdrawn
    EXPECT_FALSE(after.count("stock"));
    // The change sent neither key nor comment for right 10, so the comment is compared with the
    // stored Right record.
    EXPECT_EQ(after["user"],
              json({{"id", 10},
                    {"key", "user"},
                    {"canCreate", true},
                    {"canRead", true},
                    {"canUpdate", true},
                    {"canDelete", false},
                    {"canExecute", true},
                    {"comment", (*engine.state().store.find("Right", 10))["comment"]}}));
    EXPECT_EQ(after["sale"]["canCreate"], false);
    EXPECT_EQ(after["sale"]["canRead"], true);
    EXPECT_EQ(after["sale"]["comment"], held["sale"]["comment"]);
    // A right lost by the update would come back from after[key] as null and fail here too.
    for (const auto &[key, right] : held)
        if (key != "sale" && key != "stock")
            EXPECT_EQ(after[key], right) << key << " was not named and must not change";
    // The update body carries no code, so the old one has to survive, whereas complements takes
    // the text sent.
    EXPECT_EQ(answer.response()["code"], before["code"]);
    EXPECT_EQ(answer.response()["complements"], "Picking");

    // Nothing changed in the editor: an empty list keeps every right.
    EXPECT_EQ(send("PUT", "/User/Profile/Update", update(json::array())).response()["rights"],
              answer.response()["rights"]);
}

TEST_F(ProfilesTest, RefusedRightsChangesLeaveTheProfileAsItWas)
{
    const json before = profile(2);
    const long long heldId = before["rights"][0]["id"];
    struct Case
    {
        const char *name;
        json body;
        int status;
        const char *cause;
    };
    // Right 10 is not held, so this grant would be valid but for the absent canRead.
    json noFlags = change("CREATE", 10);
    noFlags.erase("canRead");
    // The first case puts a valid grant of right 10 ahead of the invalid one. If changes were
    // applied one by one until the first error, right 10 would stay behind and the comparison
    // after the loop would fail.
    const std::vector<Case> cases{
        {"grant a held right",
         update({change("CREATE", 10), change("CREATE", heldId)}),
         400,
         "INVALID_REQUEST"},
        {"change a right not held", update({change("UPDATE", 10)}), 400, "INVALID_REQUEST"},
        {"withdraw a right not held", update({change("DELETE", 10)}), 400, "INVALID_REQUEST"},
        {"unknown action", update({change("REPLACE", heldId)}), 400, "INVALID_REQUEST"},
        {"right not in the catalogue", update({change("CREATE", 999)}), 400, "INVALID_REQUEST"},
        {"flag missing", update({noFlags}), 400, "INVALID_REQUEST"},
        {"unknown profile", update({}, 99), 404, "NOT_FOUND"},
        {"the administrator profile", update({change("DELETE", 1)}, 1), 409, "PROFILE_PROTECTED"},
    };
    for (const auto &c : cases) {
        const Answer refused = send("PUT", "/User/Profile/Update", c.body);
        EXPECT_EQ(refused.status, c.status) << c.name;
        EXPECT_EQ(refused.cause(), c.cause) << c.name;
    }
    EXPECT_EQ(profile(2), before);
    EXPECT_EQ(profile(1)["rights"].size(), 10u);
    HttpRequest french;
    french.method = "PUT";
    french.path = "/User/Profile/Update";
    french.headers = applicationHeaders();
    // The header is erased first because emplace does not replace an entry that is already there.
    french.headers.erase("Accept-Language");
    french.headers.emplace("Accept-Language", "fr-FR");
    french.headers.emplace("ZAVO-Token-Value", token);
    french.body = update({}, 1).dump();
    EXPECT_EQ(sendRaw(french).body["error"]["error"]["errorMessage"],
              "Impossible de modifier le profil ZAVO-ADMIN.");
}

TEST_F(ProfilesTest, CreatedProfilesTakeTheirRightsFromTheCatalogueAndOnlyUnusedOnesAreDeleted)
{
    // The extra brace level makes `rights` an array holding one object; with one level fewer the
    // pairs would form a single object.
    const json body{{"code", "SALES"},
                    {"name", "Sales"},
                    {"complements", "Field sales"},
                    {"administrativMode", false},
                    {"actif", true},
                    {"rights",
                     {{{"rightId", 1},
                       {"canCreate", true},
                       {"canRead", true},
                       {"canUpdate", false},
                       {"canDelete", false},
                       {"canExecute", false}}}}};
    const Answer created = send("POST", "/User/Profile/New", body);
    ASSERT_EQ(created.status, 200) << created.body.dump();
    EXPECT_FALSE(created.response().contains("actif"));
    // The request gave rightId and five flags, so key and comment must have been filled in by the
    // server.
    EXPECT_EQ(created.response()["rights"],
              json::array({{{"id", 1},
                            {"key", "sale"},
                            {"canCreate", true},
                            {"canRead", true},
                            {"canUpdate", false},
                            {"canDelete", false},
                            {"canExecute", false},
                            {"comment", "Sales documents"}}}));
    const std::string id = std::to_string(created.response()["id"].get<long long>());
    EXPECT_EQ(send("POST", "/User/Profile/Search", {{"code", "SAL"}}).response()["dataList"][0]["id"],
              created.response()["id"]);

    EXPECT_EQ(send("POST", "/User/Profile/New", body).cause(), "ALREADY_EXISTS");
    // A fresh code rules out ALREADY_EXISTS, which leaves the repeated rightId 1 as the reason for
    // the refusal.
    json twice = body;
    twice["code"] = "TWICE";
    twice["rights"].push_back(body["rights"][0]);
    EXPECT_EQ(send("POST", "/User/Profile/New", twice).cause(), "INVALID_REQUEST");

    EXPECT_EQ(send("DELETE", "/User/Profile/Delete", nullptr, {{"profile_id", "1"}}).cause(),
              "PROFILE_PROTECTED");
    EXPECT_EQ(send("DELETE", "/User/Profile/Delete", nullptr, {{"profile_id", "2"}}).cause(),
              "PROFILE_IN_USE");
    EXPECT_EQ(send("DELETE", "/User/Profile/Delete", nullptr, {{"profile_id", id}}).response(),
              true);
    EXPECT_EQ(send("GET", "/User/Profile/GetById", nullptr, {{"profile_id", id}}).cause(),
              "NOT_FOUND");
    // Deleting a profile that held right 1 leaves the catalogue at 13 entries.
    EXPECT_EQ(send("GET", "/Rights/GetAll").response()["totalListCount"], 13);
}

} // namespace
} // namespace zavo::server::testing
