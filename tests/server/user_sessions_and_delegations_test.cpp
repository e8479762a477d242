/*
 * Exercises the session and delegation routes by sending requests and comparing the answers. Both
 * fixtures sign the administrator in first, and a request that names no token runs on that
 * session, while another user's token is passed explicitly. The session tests open further
 * sign-ins and then count or end them, so the number of sign-ins decides the expected totals. The
 * delegation tests move the server's clock before they look at a status, because planned, active
 * and historical follow from the date and not from a field the client sends.
 */
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

class UserSessionsTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }
    // Leaving `as` empty asks on the administrator's session from SetUp; passing a token asks the
    // same question as that token's user.
    Answer tokens(const json &filter, std::optional<std::string> as = std::nullopt)
    {
        return send("POST", "/User/Token/Search", filter, {}, as);
    }
};

TEST_F(UserSessionsTest, AUserListsHisSessionsSeeingOnlyHisCurrentToken)
{
    // Together with the sign-in in SetUp this gives user 1 two sessions. The operator's sign-in
    // below must not raise that count, so a total of 3 would mean the userId filter was ignored.
    const std::string second = signIn("admin", "admin");
    const std::string operatorToken = signIn("operator", "operator");
    const Answer answer = tokens({{"_Page", 1},
                                  {"_Take", 20},
                                  {"_SortBy", nullptr},
                                  {"userId", 1},
                                  {"_create_date_from", nullptr},
                                  {"_create_date_to", nullptr}});
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    EXPECT_EQ(answer.response()["totalListCount"], 2);
    std::vector<std::string> shown;
    for (const auto &session : answer.response()["dataList"]) {
        shown.push_back(session["token"]);
        EXPECT_EQ(session["userId"], 1);
        EXPECT_EQ(session["applicationCode"], "ZAVO_ERP");
        EXPECT_EQ(session["deviceIdentifier"], "TEST-DEVICE");
        for (const char *date : {"firstConnectionDate", "lastConnectionDate", "expirationDate"})
            EXPECT_TRUE(session[date].is_string()) << date;
    }
    // The request asks for no sort order, so the tokens are sorted before comparing. The empty
    // string sorts before any real token, which fixes the expected pair as the masked session
    // first and the asking session second.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"", token}))
        << "the other session's token stays secret";

    struct Case
    {
        const char *name;
        json filter;
        long long total;
    };
    // The date bounds come in three forms: UTC with Z, a bare day, and milliseconds with an
    // offset. The filters also leave out paging or sorting keys, which must therefore be optional.
    const std::vector<Case> cases{
        {"opened since an hour ago",
         {{"userId", 1}, {"_create_date_from", "2000-01-01T00:00:00Z"}},
         2},
        {"opened from tomorrow", {{"userId", 1}, {"_create_date_from", "2199-01-01"}}, 0},
        {"opened before 2000",
         {{"userId", 1}, {"_create_date_to", "2000-01-01T00:00:00.000+02:00"}},
         0},
        {"one a page",
         {{"userId", 1}, {"_Page", 2}, {"_Take", 1}, {"_SortBy", {{"firstConnectionDate", "ASC"}}}},
         2},
    };
    // The total counts each match, not the rows of the page: page 2 with one row a page still
    // reports 2.
    for (const auto &c : cases)
        EXPECT_EQ(tokens(c.filter).response()["totalListCount"], c.total) << c.name;
    EXPECT_EQ(tokens({{"userId", 1}, {"_Take", 1}}).response()["dataList"].size(), 1u);
    // A field that may not be sorted or filtered on gives INVALID_FIELD, even token, which the
    // rows do contain. A malformed date or a missing userId gives INVALID_REQUEST instead, so the
    // two causes must stay distinct.
    for (const json &bad : {json{{"userId", 1}, {"_SortBy", {{"token", "ASC"}}}},
                            json{{"userId", 1}, {"search", "x"}}})
        EXPECT_EQ(tokens(bad).cause(), "INVALID_FIELD") << bad.dump();
    EXPECT_EQ(tokens({{"userId", 1}, {"_create_date_to", "yesterday"}}).cause(), "INVALID_REQUEST");
    EXPECT_EQ(tokens(json::object()).cause(), "INVALID_REQUEST");

    EXPECT_EQ(tokens({{"userId", 1}}, operatorToken).cause(), "ACCESS_DENIED");
    EXPECT_EQ(tokens({{"userId", 2}}).response()["totalListCount"], 1)
        << "an administrator sees anyone's";
    (void) second;
}

TEST_F(UserSessionsTest, EndingASessionRefusesItsTokenAndOnlyItsOwnerOrAnAdministratorMayEndIt)
{
    const std::string other = signIn("admin", "admin");
    const std::string operatorToken = signIn("operator", "operator");
    // The search masks the token of any session but the asking one, so the row with an empty token
    // is the second sign-in. Zero means no such row was found, and the assertion then stops the
    // test before a delete is sent with a meaningless id.
    long long otherId = 0;
    const Answer sessions = tokens({{"userId", 1}});
    for (const auto &session : sessions.response()["dataList"])
        if (session["token"] == "")
            otherId = session["id"];
    ASSERT_NE(otherId, 0);

    EXPECT_EQ(send("DELETE",
                   "/User/Token/Delete",
                   nullptr,
                   {{"id", std::to_string(otherId)}},
                   operatorToken)
                  .cause(),
              "ACCESS_DENIED");
    // The refused delete must leave the session usable. This also proves that the token worked
    // before it was ended, which gives the later TOKEN_INVALID its meaning.
    EXPECT_EQ(send("GET", "/Rights/GetAll", nullptr, {}, other).status, 200);
    EXPECT_EQ(send("DELETE", "/User/Token/Delete", nullptr, {{"id", std::to_string(otherId)}})
                  .response(),
              true);
    EXPECT_EQ(send("GET", "/Rights/GetAll", nullptr, {}, other).cause(), "TOKEN_INVALID");
    // Ending one session of a user leaves his other one signed in.
    EXPECT_EQ(send("GET", "/Rights/GetAll").status, 200);
    // A second delete of the same id finds nothing, while an id that is not a number is refused as
    // a bad request.
    EXPECT_EQ(send("DELETE", "/User/Token/Delete", nullptr, {{"id", std::to_string(otherId)}})
                  .cause(),
              "NOT_FOUND");
    EXPECT_EQ(send("DELETE", "/User/Token/Delete", nullptr, {{"id", "x"}}).cause(),
              "INVALID_REQUEST");
}

class DelegationsTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    // Keyed by id, so a comparison ignores the order of the answer but still fails on a missing or
    // additional delegation.
    std::map<long long, std::string> statuses()
    {
        std::map<long long, std::string> byId;
        const Answer all = send("GET", "/RepresentativeDelegation/GetAll");
        for (const auto &delegation : all.response()["dataList"])
            byId[delegation["id"]] = delegation["status"];
        return byId;
    }
    // Expects a plain YYYY-MM-DD day, because the parsed result is dereferenced without a check.
    // The offset is measured from the real clock of this process, not from the last simulated day,
    // so calls don't add up and may go backwards with a negative offset. Noon keeps the few
    // seconds a test takes well away from a change of day.
    void moveClockTo(const std::string &day)
    {
        const auto now = std::chrono::system_clock::now();
        const auto target = *parse(day + "T12:00:00");
        send("POST",
             "/_Test/Clock",
             {{"offsetSeconds",
               std::chrono::duration_cast<std::chrono::seconds>(target - now).count()}});
        signInAdmin(); // the old session may have expired on the way
    }
    static std::optional<std::chrono::system_clock::time_point> parse(const std::string &text);

    // A valid creation request in which userId is the delegate and titulaireUserIds are the
    // holders. The update replaces whole top-level values: a changed holder list takes the place
    // of {2, 4} and is not merged with it, and a null stays in the body as null.
    static json payload(json change = json::object())
    {
        json body{{"id", 0},
                  {"userId", 3},
                  {"titulaireUserIds", {2, 4}},
                  {"startDate", "2027-02-01T00:00:00.000"},
                  {"endDate", "2027-02-28T00:00:00.000"},
                  {"motif", "Trade fair"}};
        body.update(change);
        return body;
    }
};

} // namespace
} // namespace zavo::server::testing

#include "iso_time.h"

namespace zavo::server::testing {
namespace {

std::optional<std::chrono::system_clock::time_point> DelegationsTest::parse(const std::string &text)
{
    return parseIsoTime(text);
}

TEST_F(DelegationsTest, TheStatusFollowsTodaysDate)
{
    // Demo: #1 2026-03-02..2026-03-20, #2 2026-09-01..2028-12-31, #3 2029-07-01..2029-08-31.
    struct Case
    {
        const char *today;
        std::map<long long, std::string> expected;
    };
    // The days sit on the edges of the demo periods. Delegation 1 is planned on 1 March, active on
    // both 2 and 20 March, and historical on the 21st, so the first and last days both count as
    // active.
    const std::vector<Case> cases{
        {"2026-03-01", {{1, "planned"}, {2, "planned"}, {3, "planned"}}},
        {"2026-03-02", {{1, "active"}, {2, "planned"}, {3, "planned"}}},
        {"2026-03-20", {{1, "active"}, {2, "planned"}, {3, "planned"}}},
        {"2026-03-21", {{1, "historical"}, {2, "planned"}, {3, "planned"}}},
        {"2027-05-10", {{1, "historical"}, {2, "active"}, {3, "planned"}}},
        {"2029-09-01", {{1, "historical"}, {2, "historical"}, {3, "historical"}}},
    };
    for (const auto &c : cases) {
        moveClockTo(c.today);
        EXPECT_EQ(statuses(), c.expected) << c.today;
    }
}

TEST_F(DelegationsTest, CreateAndUpdateKeepTheFormsRulesAndAnswerTheStoredDelegation)
{
    // Fixes today between the two start dates used below: a start on 1 February is still planned,
    // and moving it to 10 January makes the same delegation active.
    moveClockTo("2027-01-15");
    const Answer created = send("POST", "/RepresentativeDelegation/New", payload());
    ASSERT_EQ(created.status, 200) << created.body.dump();
    const json &record = created.response();
    EXPECT_EQ(record["status"], "planned");
    EXPECT_EQ(record["titulaireUserIds"], json::array({2, 4}));
    EXPECT_EQ(record["createUser"], 1);
    EXPECT_EQ(record["motif"], "Trade fair");
    const long long id = record["id"];

    // The update also clears the motif with a null and names holder 4 twice, which must be stored
    // once. The creation date has to survive the update.
    const Answer updated = send("PUT",
                                "/RepresentativeDelegation/Update",
                                payload({{"id", id},
                                         {"startDate", "2027-01-10"},
                                         {"motif", nullptr},
                                         {"titulaireUserIds", {4, 4}}}));
    ASSERT_EQ(updated.status, 200) << updated.body.dump();
    EXPECT_EQ(updated.response()["status"], "active");
    EXPECT_TRUE(updated.response()["motif"].is_null());
    EXPECT_EQ(updated.response()["titulaireUserIds"], json::array({4}));
    EXPECT_EQ(updated.response()["createDate"], record["createDate"]);

    struct Case
    {
        const char *name;
        json change;
        int status;
    };
    // Each entry spoils one field of an otherwise valid payload. In "unknown holder", 2 exists and
    // 98 does not, so one bad holder is enough to refuse the whole list.
    const std::vector<Case> refusals{
        {"no holder", {{"titulaireUserIds", json::array()}}, 400},
        {"the delegate among the holders", {{"titulaireUserIds", {2, 3}}}, 400},
        {"ends before it starts", {{"endDate", "2027-01-31"}}, 400},
        {"a date that is not one", {{"startDate", "01/02/2027"}}, 400},
        {"unknown delegate", {{"userId", 99}}, 400},
        {"unknown holder", {{"titulaireUserIds", {2, 98}}}, 400},
        {"holders not a list", {{"titulaireUserIds", 2}}, 400},
    };
    // Creation and update must apply the same rules. The update carries the id of an existing
    // delegation, so its 400 comes from the spoiled field and not from a missing record.
    for (const auto &c : refusals) {
        EXPECT_EQ(send("POST", "/RepresentativeDelegation/New", payload(c.change)).status, c.status)
            << c.name;
        json change = c.change;
        change["id"] = id;
        EXPECT_EQ(send("PUT", "/RepresentativeDelegation/Update", payload(change)).status, c.status)
            << c.name;
    }
    // Start and end fall on the same day, which is allowed. The period also lies inside that of
    // the delegation updated above, with the same delegate and holder 4, so overlapping periods
    // are accepted.
    EXPECT_EQ(send("POST",
                   "/RepresentativeDelegation/New",
                   payload({{"endDate", "2027-02-01T23:00:00"}}))
                  .status,
              200)
        << "a one-day delegation";
    // The payload is valid apart from its id, so the cause can only be the missing record.
    EXPECT_EQ(send("PUT", "/RepresentativeDelegation/Update", payload({{"id", 99}})).cause(),
              "NOT_FOUND");
    EXPECT_EQ(send("DELETE",
                   "/RepresentativeDelegation/Delete",
                   nullptr,
                   {{"id", std::to_string(id)}})
                  .response(),
              true);
    EXPECT_EQ(statuses().count(id), 0u);
}

} // namespace
} // namespace zavo::server::testing
