/*
 * Tests the accounts of the server and the sessions, rights and customers that hang on them. Two
 * sessions are opened before each test, an administrator's and an operator's; a plain send() acts
 * for the first and asOperator() for the second, so one request can be tried from both sides.
 * Requests go through the public endpoints, and their effects are read back by signing in again,
 * by the user search, or from the stored customers. Several tests depend on the seeded users 1 to
 * 4, their customers and their delegations.
 */
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

class UserAdministrationTest : public EngineTest
{
protected:
    void SetUp() override
    {
        signInAdmin();
        // The operator's token is kept beside the administrator's and does not replace it. An
        // empty one means that the sign-in was refused, and the requests sent with it would fail
        // for the wrong reason.
        operatorToken = signIn("operator", "operator");
        ASSERT_FALSE(operatorToken.empty());
    }

    // Passes the operator's token explicitly, which overrides the administrator's for this one
    // request.
    Answer asOperator(const std::string &method,
                      const std::string &path,
                      const json &body = nullptr,
                      QueryMap query = {})
    {
        return send(method, path, body, std::move(query), operatorToken);
    }

    // Searches as the administrator and picks the user by id. Answers null for an unknown id,
    // which is how a test sees that a user is gone.
    json user(long long id)
    {
        const Answer all = send("POST", "/User/Search", json::object());
        for (const auto &found : all.response()["dataList"])
            if (found["id"] == id)
                return found;
        return nullptr;
    }

    // Reads the stored document directly, past the endpoints. The id must exist, because the
    // result is dereferenced unchecked.
    json customer(long long id) { return *engine.state().store.find("Customer", id); }

    // A full body that is valid for the operator: profile 2, representative, not a deliverer. By
    // default the new password is empty and the preferences are null, and both mean that the
    // stored value is kept. Tests change single keys of the result.
    static json superUpdate(long long id, const std::string &newPassword = "")
    {
        return {{"userId", id},
                {"profileId", 2},
                {"firstname", "Olivier"},
                {"lastname", "Bernard"},
                {"newPassword", newPassword},
                {"preferences", nullptr},
                {"email", "o.b@demo.example"},
                {"isRepresentative", true},
                {"isDeliverer", false}};
    }

    std::string operatorToken;
};

TEST_F(UserAdministrationTest, AdministrativeEndpointsAnswerOnlyAnAdministratorsSession)
{
    struct Case
    {
        const char *method;
        const char *path;
        json body;
        QueryMap query;
    };
    // The bodies are complete, so that the administrator's turn gets past the rights check with a
    // plausible request.
    const json newUser{{"username", "newcomer"},
                       {"profileId", 2},
                       {"firstname", "N"},
                       {"lastname", "C"},
                       {"password", demoDigest("pw")},
                       {"email", ""},
                       {"isRepresentative", false},
                       {"isDeliverer", false}};
    const json profileUpdate{{"name", "Operators"},
                             {"complements", ""},
                             {"actif", true},
                             {"administrativMode", false},
                             {"profileId", 2},
                             {"rights", json::array()}};
    const json delegation{{"id", 0},
                          {"userId", 3},
                          {"titulaireUserIds", {4}},
                          {"startDate", "2027-01-01"},
                          {"endDate", "2027-01-31"},
                          {"motif", nullptr}};
    // The administrator's request of each case is really carried out, so the cases share state and
    // their order counts. The deletions by id 3 and 4 go last for that reason.
    const std::vector<Case> cases{
        {"POST", "/User/New", newUser, {}},
        {"PUT", "/User/SuperUpdate", superUpdate(3), {}},
        {"GET", "/User/Validate", nullptr, {{"id", "2"}}},
        {"POST",
         "/User/Profile/New",
         {{"code", "SALES"}, {"name", "Sales"}, {"rights", json::array()}},
         {}},
        {"PUT", "/User/Profile/Update", profileUpdate, {}},
        {"POST", "/RepresentativeDelegation/New", delegation, {}},
        {"PUT",
         "/RepresentativeDelegation/Update",
         {{"id", 2},
          {"userId", 2},
          {"titulaireUserIds", {4}},
          {"startDate", "2026-09-01"},
          {"endDate", "2028-12-31"}},
         {}},
        {"DELETE", "/RepresentativeDelegation/Delete", nullptr, {{"id", "1"}}},
        {"PUT",
         "/Configuration/Update",
         nullptr,
         {{"key", "sale.lot_substitution"}, {"value", "true"}}},
        {"PUT", "/Configuration/Update/Bulk", {{"sale.lot_substitution", "true"}}, {}},
        {"PUT", "/Configuration/Crm/Update", {{"canChangePrice", true}}, {}},
        {"POST", "/Configuration/Language/New", {{"name", "Deutsch"}}, {}},
        {"PUT", "/Configuration/Language/Update", {{"id", 1}, {"name", "Français"}}, {}},
        // Last: the profile and the language must exist for the cases above.
        {"DELETE", "/User/Profile/Delete", nullptr, {{"profile_id", "3"}}},
        {"DELETE", "/Configuration/Language/Delete", nullptr, {{"id", "3"}}},
        {"DELETE", "/User/Delete", nullptr, {{"id", "4"}}},
    };
    // Each request is sent three times: without a session, as the operator and as the
    // administrator. The allowed one comes last because it may change or delete the record that
    // the other two must be refused on.
    for (const auto &c : cases) {
        const std::string name = std::string(c.method) + " " + c.path;
        // The empty token is passed on purpose; leaving the argument out would send the
        // administrator's. No session is TOKEN_INVALID, while a valid session without the right is
        // ACCESS_DENIED.
        EXPECT_EQ(send(c.method, c.path, c.body, c.query, std::string()).cause(), "TOKEN_INVALID")
            << name;
        const Answer refused = asOperator(c.method, c.path, c.body, c.query);
        EXPECT_EQ(refused.status, 401) << name;
        EXPECT_EQ(refused.cause(), "ACCESS_DENIED") << name;
        // A refusal must carry no data besides its cause.
        EXPECT_TRUE(refused.response().is_null()) << name;
        const Answer allowed = send(c.method, c.path, c.body, c.query);
        // Checks that the administrator passes the rights check and no more: the request may still
        // be refused for another reason with another status.
        EXPECT_NE(allowed.status, 401) << name << ": " << allowed.body.dump();
    }
    // The loop accepts any status but 401 from the administrator, so this confirms that the last
    // case did take effect.
    EXPECT_TRUE(user(4).is_null()) << "the admin's own delete went through";

    // The users, profiles, rights and delegations are read with the users'
    // read right, which the operator's profile does not hold.
    for (const auto &[method, path] :
         std::vector<std::pair<std::string, std::string>>{{"POST", "/User/Search"},
                                                          {"POST", "/User/Profile/Search"},
                                                          {"GET", "/Rights/GetAll"},
                                                          {"GET",
                                                           "/RepresentativeDelegation/GetAll"}}) {
        // A search gets an empty filter, a GET gets a null body.
        const json body = method == "POST" ? json::object() : json();
        EXPECT_EQ(asOperator(method, path, body).cause(), "ACCESS_DENIED") << path;
        EXPECT_EQ(send(method, path, body).status, 200) << path;
    }
}

TEST_F(UserAdministrationTest, AWithdrawnAdministratorLosesAccessAtOnce)
{
    // The lambda is called on the spot: it creates a second administrator with profile 1 and
    // returns the token of that user's own session. The answer to the creation is not checked, as
    // a failure would leave the token empty.
    const std::string second = [&] {
        send("POST",
             "/User/New",
             {{"username", "deputy"}, {"profileId", 1}, {"password", demoDigest("deputy")}});
        return signIn("deputy", "deputy");
    }();
    ASSERT_FALSE(second.empty());
    // The same request is sent again after the demotion, so it has to succeed once first.
    EXPECT_EQ(send("GET", "/User/Validate", nullptr, {{"id", "2"}}, second).status, 200);
    const long long deputyId
        = send("GET", "/User/GetByLogin", nullptr, {{"login", "deputy"}}).response()["id"];
    // The first administrator makes the change while the deputy's session stays open and is not
    // told of it.
    json demote = superUpdate(deputyId);
    demote["profileId"] = 2;
    ASSERT_EQ(send("PUT", "/User/SuperUpdate", demote).status, 200);
    // The token is the one from before. ACCESS_DENIED and not TOKEN_INVALID means that the session
    // is still valid and that the profile is looked at on each such request, not fixed at sign-in.
    EXPECT_EQ(send("GET", "/User/Validate", nullptr, {{"id", "2"}}, second).cause(),
              "ACCESS_DENIED");
}

TEST_F(UserAdministrationTest, CreatedUsersSignInWithTheirDigestAndShowNoPassword)
{
    // The request carries the digest of the password, while signIn() below is given the password
    // itself.
    const json body{{"username", "newcomer"},
                    {"profileId", 2},
                    {"firstname", "Nina"},
                    {"lastname", "Carre"},
                    {"password", demoDigest("s3cret")},
                    {"email", "nina@demo.example"},
                    {"isRepresentative", true},
                    {"isDeliverer", false}};
    const Answer created = send("POST", "/User/New", body);
    ASSERT_EQ(created.status, 200) << created.body.dump();
    EXPECT_FALSE(created.response().contains("password"));
    EXPECT_EQ(created.response()["profile"]["code"], "OPERATOR");
    // User 1 is the administrator who sent the request.
    EXPECT_EQ(created.response()["createUser"], 1);
    EXPECT_FALSE(signIn("newcomer", "s3cret").empty());
    // The leading blank makes it a different password: it is not trimmed away.
    EXPECT_TRUE(signIn("newcomer", " s3cret").empty());

    struct Case
    {
        const char *name;
        json change;
        int status;
        const char *cause;
    };
    // Each change is laid over the accepted body. The first case changes nothing, as its login was
    // taken by the creation above; the last three use a free login so that the refusal comes from
    // the other field.
    const std::vector<Case> refusals{
        {"login taken", {{"username", "newcomer"}}, 409, "ALREADY_EXISTS"},
        {"login blank", {{"username", "  "}}, 400, "INVALID_REQUEST"},
        {"no password", {{"username", "other"}, {"password", ""}}, 400, "PASSWORD_REQUIRED"},
        {"unknown profile", {{"username", "other"}, {"profileId", 99}}, 400, "INVALID_REQUEST"},
        {"flag not a boolean",
         {{"username", "other"}, {"isDeliverer", "yes"}},
         400,
         "INVALID_REQUEST"},
    };
    for (const auto &c : refusals) {
        json attempt = body;
        attempt.update(c.change);
        const Answer refused = send("POST", "/User/New", attempt);
        EXPECT_EQ(refused.status, c.status) << c.name;
        EXPECT_EQ(refused.cause(), c.cause) << c.name;
    }
    // The free login was tried three times, and none of the refused attempts left a user behind.
    EXPECT_EQ(send("POST", "/User/Search", {{"username", "other"}}).response()["totalListCount"], 0);
}

TEST_F(UserAdministrationTest, UserSearchFiltersAndEmbedsEachProfile)
{
    struct Case
    {
        json filter;
        std::vector<std::string> logins;
    };
    // A page of -1 rows, a profile of -1 and a null flag filter nothing, so the first case lists
    // all four seeded users. The name matches on a part of it. The login "c" is found in both
    // "claire" and "marc", and the descending sort puts "marc" first.
    const std::vector<Case> cases{
        {{{"_Page", 0}, {"_Take", -1}, {"profileId", -1}, {"isRepresentative", nullptr}},
         {"admin", "operator", "claire", "marc"}},
        {{{"isRepresentative", true}}, {"operator", "claire", "marc"}},
        {{{"profileId", 1}}, {"admin"}},
        {{{"name", "dubo"}}, {"claire"}},
        {{{"username", "c"}, {"_SortBy", {{"username", "DESC"}}}}, {"marc", "claire"}},
    };
    // The logins are compared as a list, so the order is checked with the selection. Each user
    // found must carry its profile and no password.
    for (const auto &c : cases) {
        const Answer answer = send("POST", "/User/Search", c.filter);
        ASSERT_EQ(answer.status, 200) << c.filter.dump();
        std::vector<std::string> logins;
        for (const auto &found : answer.response()["dataList"]) {
            logins.push_back(found["username"]);
            EXPECT_FALSE(found.contains("password"));
            EXPECT_TRUE(found["profile"].is_object());
        }
        EXPECT_EQ(logins, c.logins) << c.filter.dump();
    }
    // Unlike the search, this lookup wants the exact login: a capital letter is enough to miss it.
    EXPECT_EQ(send("GET", "/User/GetByLogin", nullptr, {{"login", "Claire"}}).cause(), "NOT_FOUND");
    // The preferences are one text that happens to hold JSON, and they come back as that text, not
    // as an object.
    EXPECT_EQ(send("GET", "/User/GetByLogin", nullptr, {{"login", "claire"}})
                  .response()["preferences"],
              "{\"applicationLanguage\":\"en-GB\",\"themeMode\":\"dark\"}");
}

TEST_F(UserAdministrationTest, UsersChangeOnlyTheirOwnRecordAndNewPasswordsNeedTheCurrentOne)
{
    // The operator sends his own id, his present profile and the deliverer flag he already has.
    // Sending an unchanged value is allowed; the refusals below show that another value is not.
    // Null passwords ask for no change.
    const json own{{"userId", 2},
                   {"profileId", 2},
                   {"firstname", "Oli"},
                   {"lastname", nullptr},
                   {"actualPassword", nullptr},
                   {"newPassword", nullptr},
                   {"preferences", "{\"themeMode\":\"dark\"}"},
                   {"email", nullptr},
                   {"isRepresentative", nullptr},
                   {"isDeliverer", false}};
    const Answer changed = asOperator("PUT", "/User/Update", own);
    ASSERT_EQ(changed.status, 200) << changed.body.dump();
    EXPECT_EQ(changed.response()["firstname"], "Oli");
    EXPECT_EQ(changed.response()["lastname"], "Bernard") << "null keeps the stored value";
    EXPECT_EQ(changed.response()["preferences"], "{\"themeMode\":\"dark\"}");
    // Null was sent for this flag, and the stored true is kept.
    EXPECT_EQ(changed.response()["isRepresentative"], true);

    struct Case
    {
        const char *name;
        json change;
        int status;
        const char *cause;
    };
    // Each change is laid over the body that was just accepted, so the changed keys are the cause
    // of the refusal. A password refusal is a 400, while reaching for another user, profile or
    // role is a 401.
    const std::vector<Case> refusals{
        {"another user's record", {{"userId", 3}}, 401, "ACCESS_DENIED"},
        {"his own profile", {{"profileId", 1}}, 401, "ACCESS_DENIED"},
        {"wrong current password",
         {{"actualPassword", demoDigest("nope")}, {"newPassword", demoDigest("n")}},
         400,
         "PASSWORD_INVALID"},
        {"no current password",
         {{"actualPassword", ""}, {"newPassword", demoDigest("n")}},
         400,
         "PASSWORD_INVALID"},
        {"name not text", {{"firstname", 5}}, 400, "INVALID_REQUEST"},
        {"his representative flag", {{"isRepresentative", false}}, 401, "ACCESS_DENIED"},
        {"his deliverer flag", {{"isDeliverer", true}}, 401, "ACCESS_DENIED"},
    };
    // Counts the customers represented by user 2. The default covers customers without the key,
    // which then compare as null and are not counted.
    const auto represented = [this] {
        int count = 0;
        for (const auto &found : engine.state().store.all("Customer"))
            count += found.value("representativeId", json()) == 2;
        return count;
    };
    const int representedBefore = represented();
    // With no customers to begin with, the later check that none were lost would hold for nothing.
    ASSERT_GT(representedBefore, 0);
    for (const auto &c : refusals) {
        json attempt = own;
        attempt.update(c.change);
        const Answer refused = asOperator("PUT", "/User/Update", attempt);
        EXPECT_EQ(refused.status, c.status) << c.name;
        EXPECT_EQ(refused.cause(), c.cause) << c.name;
    }
    // Read back after all the refusals: a request that was refused but half applied would show in
    // the profile, the flags, the customers or the other user's name.
    EXPECT_EQ(user(2)["profileId"], 2);
    EXPECT_EQ(user(2)["isRepresentative"], true);
    EXPECT_EQ(user(2)["isDeliverer"], false);
    EXPECT_EQ(represented(), representedBefore) << "his customers keep their representative";
    EXPECT_EQ(user(3)["firstname"], "Claire");
    // The same body that the operator may not send is accepted from the administrator, so the
    // refusal depended on who asked.
    json roles = own;
    roles["isDeliverer"] = true;
    ASSERT_EQ(send("PUT", "/User/Update", roles).status, 200) << "an administrator gives roles";
    EXPECT_EQ(user(2)["isDeliverer"], true);
    // The flag must go back to false. The operator's next request sends false, and with a stored
    // true that would count as changing his own role and be refused.
    roles["isDeliverer"] = false;
    ASSERT_EQ(send("PUT", "/User/Update", roles).status, 200);

    // With the right current password the change goes through; the old password then stops working
    // and the new one starts.
    json withPassword = own;
    withPassword["actualPassword"] = demoDigest("operator");
    withPassword["newPassword"] = demoDigest("n3w");
    ASSERT_EQ(asOperator("PUT", "/User/Update", withPassword).status, 200);
    EXPECT_TRUE(signIn("operator", "operator").empty());
    EXPECT_FALSE(signIn("operator", "n3w").empty());
}

TEST_F(UserAdministrationTest,
       SuperUpdateSetsPasswordsOnlyWhenOneIsGivenAndReleasesCustomersOfAFormerRepresentative)
{
    ASSERT_EQ(send("PUT", "/User/SuperUpdate", superUpdate(2)).status, 200);
    EXPECT_FALSE(signIn("operator", "operator").empty())
        << "an empty new password keeps the old one";
    // The administrator gives no current password here, unlike a user who changes his own.
    EXPECT_EQ(send("PUT", "/User/SuperUpdate", superUpdate(2, demoDigest("reset"))).status, 200);
    EXPECT_FALSE(signIn("operator", "reset").empty());
    EXPECT_EQ(user(2)["preferences"], "{\"applicationLanguage\":\"fr-FR\",\"themeMode\":\"light\"}")
        << "null preferences keep the user's own";

    // User 2 represents customers 1 and 2, hence the count of two. The whole answer is compared,
    // so it holds nothing else.
    EXPECT_EQ(send("GET", "/User/Validate", nullptr, {{"id", "2"}}).response(),
              json({{"customerRepresentativeCount", 2}}));
    // Taking the flag away sets the representative of both customers to null. Customer 3 belongs
    // to user 3 and must keep him, so the release is limited to this user's customers.
    json notARepresentative = superUpdate(2);
    notARepresentative["isRepresentative"] = false;
    ASSERT_EQ(send("PUT", "/User/SuperUpdate", notARepresentative).status, 200);
    EXPECT_TRUE(customer(1)["representativeId"].is_null());
    EXPECT_TRUE(customer(2)["representativeId"].is_null());
    EXPECT_EQ(customer(3)["representativeId"], 3);
    EXPECT_EQ(send("GET", "/User/Validate", nullptr, {{"id", "2"}})
                  .response()["customerRepresentativeCount"],
              0);
    // An unknown id is NOT_FOUND for the question as well as for the update.
    EXPECT_EQ(send("GET", "/User/Validate", nullptr, {{"id", "99"}}).cause(), "NOT_FOUND");
    EXPECT_EQ(send("PUT", "/User/SuperUpdate", superUpdate(99)).cause(), "NOT_FOUND");
}

// A new password ends every session the old one opened, on any device: the
// user's own change keeps the session it was made from, an administrator's
// reset keeps none of the user's.
TEST_F(UserAdministrationTest, ANewPasswordEndsTheSessionsTheOldOneOpened)
{
    // Any session reads its company; an ended one is told its token is invalid.
    const auto answers = [this](const std::string &session) {
        // A status of 200 stands for a living session. The token is passed in, so any session can
        // be asked.
        return send("GET", "/Company/Get", nullptr, {}, session).status == 200;
    };
    // The operator now has two sessions, this one and the one from the setup. The change is made
    // from the setup's, so the two can be told apart afterwards.
    const std::string otherDevice = signIn("operator", "operator");
    ASSERT_TRUE(answers(otherDevice));
    const json own{{"userId", 2},
                   {"actualPassword", demoDigest("operator")},
                   {"newPassword", demoDigest("n3w")}};
    ASSERT_EQ(asOperator("PUT", "/User/Update", own).status, 200);
    EXPECT_TRUE(answers(operatorToken)) << "the session that changed it";
    // The ended session gives TOKEN_INVALID, as if it had never been opened, not a missing right.
    EXPECT_EQ(send("GET", "/Company/Get", nullptr, {}, otherDevice).cause(), "TOKEN_INVALID");
    EXPECT_TRUE(answers(token)) << "another user's session";

    // Opened with the new password, so the reset below has two living sessions of the operator to
    // end: this one and the one that made the change.
    const std::string later = signIn("operator", "n3w");
    ASSERT_TRUE(answers(later));
    ASSERT_EQ(send("PUT", "/User/SuperUpdate", superUpdate(2, demoDigest("reset"))).status, 200);
    EXPECT_FALSE(answers(operatorToken)) << "an administrator's reset keeps none of the user's";
    EXPECT_FALSE(answers(later));
    EXPECT_TRUE(answers(token)) << "the administrator's own session";
    // The update that follows has an empty new password, and this session has to outlive it.
    const std::string unchanged = signIn("operator", "reset");
    ASSERT_EQ(send("PUT", "/User/SuperUpdate", superUpdate(2)).status, 200);
    EXPECT_TRUE(answers(unchanged)) << "a change without a new password ends nothing";
}

TEST_F(UserAdministrationTest, DeletingAUserReleasesHisCustomersAndDelegationsAndEndsHisSessions)
{
    // The administrator is user 1 and cannot delete himself. The account has to survive, since the
    // rest of the test is sent from its session.
    EXPECT_EQ(send("DELETE", "/User/Delete", nullptr, {{"id", "1"}}).cause(), "OWN_ACCOUNT");
    ASSERT_EQ(send("DELETE", "/User/Delete", nullptr, {{"id", "2"}}).response(), true);

    // The operator lacks the right to read this list in any case. What counts is the cause:
    // TOKEN_INVALID shows that his session is gone, where a living one would give ACCESS_DENIED.
    EXPECT_EQ(asOperator("GET", "/Rights/GetAll").cause(), "TOKEN_INVALID");
    EXPECT_TRUE(signIn("operator", "operator").empty());
    EXPECT_TRUE(customer(1)["representativeId"].is_null());
    // Customer 4 is represented by another user and is left alone.
    EXPECT_EQ(customer(4)["representativeId"], 4);
    // Demo: #1 claire for [operator], #2 operator for [marc], #3 marc for [operator, claire].
    std::map<long long, json> left;
    // Deleting user 2 empties the list of #1, which then goes; #2 is his own and goes with him; #3
    // stood for [2, 3] and is left with [3].
    const Answer all = send("GET", "/RepresentativeDelegation/GetAll");
    for (const auto &delegation : all.response()["dataList"])
        left[delegation["id"]] = delegation["titulaireUserIds"];
    // The map is keyed by id, so the order of the answer does not matter, and comparing it whole
    // also shows that #1 and #2 are gone.
    EXPECT_EQ(left, (std::map<long long, json>{{3, json::array({3})}}));
    EXPECT_EQ(send("DELETE", "/User/Delete", nullptr, {{"id", "2"}}).cause(), "NOT_FOUND");
}

} // namespace
} // namespace zavo::server::testing
