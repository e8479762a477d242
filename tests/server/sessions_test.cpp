#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

class SessionsTest : public EngineTest
{
protected:
    Answer login(const json &body) { return send("POST", "/Login", body, {}, std::string()); }
    Answer isInMaintenance() { return send("GET", "/_Maintenance/IsInMaintenance"); }
    void setClockOffset(long long seconds)
    {
        send("POST", "/_Test/Clock", {{"offsetSeconds", seconds}});
    }
};

TEST_F(SessionsTest, SignInWithTheDemoDigestsGivesATokenAndTheUserWithProfileButNoPassword)
{
    const Answer answer = login({{"login", "admin"},
                                 {"encryptedPassword", demoDigest("admin")},
                                 {"application", "ZAVO_ERP"}});
    ASSERT_EQ(answer.status, 200);
    EXPECT_TRUE(answer.body["error"].is_null());
    const json &payload = answer.response();
    EXPECT_EQ(payload["token"].get<std::string>().size(), 64u);
    EXPECT_EQ(payload["user"]["username"], "admin");
    EXPECT_FALSE(payload["user"].contains("password"));
    EXPECT_EQ(payload["user"]["profile"]["code"], "ADMIN");
    EXPECT_EQ(payload["user"]["profile"]["administrativMode"], true);
    EXPECT_FALSE(payload["user"]["profile"]["rights"].empty());

    const Answer operatorAnswer = login({{"login", "operator"},
                                         {"encryptedPassword", demoDigest("operator")},
                                         {"application", "ZAVO_ERP"}});
    ASSERT_EQ(operatorAnswer.status, 200);
    EXPECT_EQ(operatorAnswer.response()["user"]["profile"]["administrativMode"], false);
    EXPECT_NE(operatorAnswer.response()["user"]["profile"]["code"], "ADMIN");
    EXPECT_NE(operatorAnswer.response()["token"], payload["token"]);
}

TEST_F(SessionsTest, RefusedSignInsGiveAnErrorEnvelopeAndNoToken)
{
    struct Case
    {
        const char *name;
        json body;
        int status;
    };
    const std::vector<Case> cases{
        {"wrong digest",
         {{"login", "admin"},
          {"encryptedPassword", demoDigest("wrong")},
          {"application", "ZAVO_ERP"}},
         401},
        {"empty digest",
         {{"login", "admin"}, {"encryptedPassword", ""}, {"application", "ZAVO_ERP"}},
         401},
        {"unknown login",
         {{"login", "nobody"},
          {"encryptedPassword", demoDigest("admin")},
          {"application", "ZAVO_ERP"}},
         401},
        {"login differs in case",
         {{"login", "ADMIN"},
          {"encryptedPassword", demoDigest("admin")},
          {"application", "ZAVO_ERP"}},
         401},
        {"the stored text itself",
         {{"login", "admin"},
          {"encryptedPassword", "pbkdf2_sha256$60000$00$00"},
          {"application", "ZAVO_ERP"}},
         401},
        {"injection in login",
         {{"login", "admin' OR '1'='1"}, {"encryptedPassword", "x"}, {"application", "ZAVO_ERP"}},
         401},
        {"digest not text",
         {{"login", "admin"}, {"encryptedPassword", 12}, {"application", "ZAVO_ERP"}},
         400},
        {"no login", {{"encryptedPassword", demoDigest("admin")}}, 400},
        {"body not an object", json::array({"admin"}), 400},
    };
    for (const auto &c : cases) {
        const Answer answer = login(c.body);
        EXPECT_EQ(answer.status, c.status) << c.name;
        EXPECT_TRUE(answer.response().is_null()) << c.name;
        EXPECT_FALSE(answer.cause().empty()) << c.name;
    }
    EXPECT_EQ(login({{"login", "admin"}, {"encryptedPassword", demoDigest("wrong")}}).cause(),
              "LOGIN_FAILED");
}

TEST_F(SessionsTest, EveryEndpointButHealthAndSignInNeedsALiveToken)
{
    EXPECT_EQ(send("GET", "/_Info/Health").response(), true);
    for (const std::string &forged : {std::string(), std::string("forged"), std::string(64, 'a')}) {
        const Answer answer = send("GET", "/Configuration/Get/Sale", nullptr, {}, forged);
        EXPECT_EQ(answer.status, 401);
        EXPECT_EQ(answer.cause(), "TOKEN_INVALID");
        EXPECT_EQ(isInMaintenance().cause(), "TOKEN_INVALID");
    }
    signInAdmin();
    EXPECT_EQ(send("GET", "/Configuration/Get/Sale").status, 200);
}

TEST_F(SessionsTest, TokensExpireAfterTheirLifetimeWithoutUse)
{
    signInAdmin();
    setClockOffset(3000); // within the hour: still valid, and the expiry moves on
    EXPECT_EQ(isInMaintenance().status, 200);
    setClockOffset(3000 + 3599);
    EXPECT_EQ(isInMaintenance().status, 200);
    setClockOffset(3000 + 3599 + 3601);
    EXPECT_EQ(isInMaintenance().cause(), "TOKEN_INVALID");
    setClockOffset(0); // an expired session stays ended
    EXPECT_EQ(isInMaintenance().cause(), "TOKEN_INVALID");
}

TEST_F(SessionsTest, SignOutEndsOnlyTheSessionOfItsToken)
{
    signInAdmin();
    const std::string other = signIn("operator", "operator");
    EXPECT_EQ(send("DELETE", "/LogOut").response(), true);
    EXPECT_EQ(isInMaintenance().cause(), "TOKEN_INVALID");
    EXPECT_EQ(send("GET", "/_Maintenance/IsInMaintenance", nullptr, {}, other).status, 200);

    // Without a token nothing names a session: the device header is only a
    // claim, so no other session of that device may end.
    EXPECT_EQ(send("DELETE", "/LogOut", nullptr, {}, std::string()).response(), true);
    EXPECT_EQ(send("GET", "/_Maintenance/IsInMaintenance", nullptr, {}, other).status, 200);
}

TEST_F(SessionsTest, TheRequestAccessKeyIsChecked)
{
    signInAdmin();
    auto requestWith = [&](const std::function<void(HeaderMap &)> &change) {
        HttpRequest request;
        request.method = "GET";
        request.path = "/Configuration/Get/Sale";
        request.headers = applicationHeaders();
        request.headers.emplace("ZAVO-Token-Value", token);
        change(request.headers);
        return sendRaw(request);
    };
    auto replace = [](HeaderMap &headers, const std::string &name, const std::string &value) {
        headers.erase(name);
        headers.emplace(name, value);
    };
    struct Case
    {
        const char *name;
        std::function<void(HeaderMap &)> change;
        int status;
    };
    const std::vector<Case> cases{
        {"as the client sends it", [](HeaderMap &) {}, 200},
        {"header names in other cases",
         [](HeaderMap &h) {
             HeaderMap lower;
             for (auto &[k, v] : h) {
                 std::string name = k;
                 for (auto &c : name)
                     c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                 lower.emplace(name, v);
             }
             h = lower;
         },
         200},
        {"key of another instant",
         [&](HeaderMap &h) {
             replace(h, "ZAVO-Request-Time-Ticks", std::to_string(requestTicksNow() + 7));
         },
         401},
        {"key of another folder",
         [&](HeaderMap &h) { replace(h, "ZAVO-Customer-Access-Id", "OTHER"); },
         401},
        {"no key", [](HeaderMap &h) { h.erase("ZAVO-Zavo-Access-Key"); }, 401},
        {"no ticks", [](HeaderMap &h) { h.erase("ZAVO-Request-Time-Ticks"); }, 401},
        {"ticks not a number",
         [&](HeaderMap &h) { replace(h, "ZAVO-Request-Time-Ticks", "12abc"); },
         401},
        {"no application code", [](HeaderMap &h) { h.erase("ZAVO-Application-Code"); }, 401},
        {"no folder", [](HeaderMap &h) { h.erase("ZAVO-Customer-Access-Id"); }, 401},
    };
    for (const auto &c : cases) {
        const Answer answer = requestWith(c.change);
        EXPECT_EQ(answer.status, c.status) << c.name;
        if (c.status == 401) {
            EXPECT_EQ(answer.cause(), "ACCESS_KEY_INVALID") << c.name;
        }
    }
    // An empty folder identifier gives the key "0", which passes the key's
    // check; the session then refuses a folder that is not its own.
    HttpRequest request;
    request.method = "GET";
    request.path = "/_Maintenance/IsInMaintenance";
    request.headers = applicationHeaders("");
    request.headers.emplace("ZAVO-Token-Value", token);
    EXPECT_EQ(request.headers.find("ZAVO-Zavo-Access-Key")->second, "0");
    EXPECT_EQ(sendRaw(request).cause(), "TOKEN_INVALID");
}

// The server holds one folder: a session of it is refused under another
// folder's name, and a sign-in to a folder it does not hold is refused.
TEST_F(SessionsTest, ASessionBelongsToTheFolderItSignedInTo)
{
    signInAdmin();
    const auto requestAs = [&](const std::string &folder, const std::string &path, json body) {
        HttpRequest request;
        request.method = body.is_null() ? "GET" : "POST";
        request.path = path;
        request.headers = applicationHeaders(folder);
        request.headers.emplace("ZAVO-Token-Value", token);
        if (!body.is_null())
            request.body = body.dump();
        return sendRaw(request);
    };
    EXPECT_EQ(requestAs("DEMO", "/_Maintenance/IsInMaintenance", nullptr).status, 200);
    for (const std::string other : {"OTHER", "demo", "DEMO "}) {
        const Answer refused = requestAs(other, "/_Maintenance/IsInMaintenance", nullptr);
        EXPECT_EQ(refused.status, 401) << other;
        EXPECT_EQ(refused.cause(), "TOKEN_INVALID") << other;
    }
    const json admin{{"login", "admin"},
                     {"encryptedPassword", demoDigest("admin")},
                     {"application", "ZAVO_ERP"}};
    const Answer elsewhere = requestAs("OTHER", "/Login", admin);
    EXPECT_EQ(elsewhere.status, 404);
    EXPECT_EQ(elsewhere.cause(), "FOLDER_NOT_FOUND");
    EXPECT_TRUE(elsewhere.response().is_null()) << "no token for a folder not held";
    EXPECT_EQ(requestAs("DEMO", "/Login", admin).status, 200);
}

TEST(ServerFolder, TheFolderHeldIsDemoUnlessTheCommandLineNamesAnother)
{
    EXPECT_EQ(ServerOptions().folder, "DEMO");
    const ParsedOptions parsed = parseServerOptions({"--folder", "ACME"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->folder, "ACME");
    EXPECT_FALSE(parseServerOptions({"--folder"}).options);
}

TEST_F(SessionsTest, MaintenanceAnswersEveryEndpointButHealthAndItsOwnQuestion)
{
    signInAdmin();
    EXPECT_EQ(isInMaintenance().response(), false);
    send("POST", "/_Test/Maintenance", {{"enabled", true}});
    EXPECT_EQ(isInMaintenance().response(), true);
    EXPECT_EQ(send("GET", "/_Info/Health").response(), true);
    for (const auto &[method, path] :
         std::vector<std::pair<std::string, std::string>>{{"GET", "/Configuration/Get/Sale"},
                                                          {"POST", "/Login"},
                                                          {"DELETE", "/LogOut"},
                                                          {"PUT", "/Configuration/Update/Bulk"}}) {
        const Answer answer = send(method, path, json::object());
        EXPECT_EQ(answer.status, 503) << path;
        EXPECT_EQ(answer.cause(), "SERVICE_MAINTENANCE") << path;
    }
    send("POST", "/_Test/Maintenance", {{"enabled", false}});
    EXPECT_EQ(isInMaintenance().response(), false);
    EXPECT_EQ(send("GET", "/Configuration/Get/Sale").status, 200);
}

TEST_F(SessionsTest, AdminRoutesExistOnlyWithTheTestAdminSwitch)
{
    ServerOptions options = memoryOptions("empty");
    options.testAdmin = false;
    Engine plain(options);
    HttpRequest request;
    request.method = "POST";
    request.path = "/_Test/Maintenance";
    request.headers = applicationHeaders();
    request.body = R"({"enabled": true})";
    const Answer answer = toAnswer(plain.handle(request));
    EXPECT_EQ(answer.status, 404);
    EXPECT_EQ(answer.cause(), "ROUTE_NOT_FOUND");
    EXPECT_FALSE(plain.state().maintenance);
}

} // namespace
} // namespace zavo::server::testing
