/*
 * Sends broken, oversized, injected and unauthorised requests over real HTTP to a server holding a
 * small fruit domain, and checks how each is answered. The fixture starts the server, signs in and
 * stores two fruits, so the first test has rows whose loss or change would show. That test
 * compares the stored state before and after its requests. Tests that could bring the server down
 * also ask its health route, without a token, to prove it still serves.
 */
#include "fruit_domain.h"
#include "http_fixture.h"

namespace zavo::server::testing {
namespace {

class HostileRequestsTest : public HttpServerTest
{
protected:
    // The options are built by a static method because they are needed before the base, and so
    // this object, is constructed.
    HostileRequestsTest()
        : HttpServerTest(fruitServerOptions(), {fruitDomain()})
    {}

    static ServerOptions fruitServerOptions()
    {
        ServerOptions options = memoryOptions();
        // One MiB sits between the test bodies: the 400,000 brackets of the deep nesting case and
        // the 300,000-letter texts fit under it and get past the size check, while the bodies of 2
        // MiB and more do not.
        options.maxBodyBytes = 1024 * 1024;
        return options;
    }

    void SetUp() override
    {
        // The base comes first: it sets the port and token that call() uses below.
        HttpServerTest::SetUp();
        for (const char *code : {"APL", "BAN"})
            ASSERT_EQ(call("POST", "/Fruit/New", json{{"code", code}, {"name", code}}.dump()).status,
                      200);
    }

    // Joins the raw bodies of five reads into one text. Two snapshots are equal only if each
    // answer is the same byte for byte, so a row lost, added or reordered in them shows.
    std::string snapshot()
    {
        std::string all;
        for (const char *path : {"/Fruit/GetAll",
                                 "/Configuration/Get/Sale",
                                 "/Configuration/Get/Columns",
                                 "/Configuration/Language/GetAll",
                                 "/Configuration/Crm/Get"})
            all += call("GET", path).body;
        return all;
    }

    // Accepts an envelope whose "response" is present but null and whose "error" holds nine
    // strings: four in each of its two parts, and a debug message of its own. An "error" given as
    // plain text fails.
    static bool isErrorEnvelope(const json &envelope)
    {
        if (!envelope.is_object() || !envelope.contains("response")
            || !envelope["response"].is_null() || !envelope["error"].is_object())
            return false;
        for (const char *part : {"error", "errorCause"})
            for (const char *key :
                 {"errorCode", "errorMessage", "errorDescription", "errorDebugMessage"})
                if (!envelope["error"][part][key].is_string())
                    return false;
        return envelope["error"]["errorDebugMessage"].is_string();
    }
};

TEST_F(HostileRequestsTest, EveryHostileRequestGetsAClearErrorAndChangesNothing)
{
    const std::string before = snapshot();
    // The quote and bracket would close a quoted SQL value, and the dashes would comment out
    // whatever followed.
    const std::string injection = "x'); DELETE FROM documents; --";
    struct Case
    {
        const char *name;
        std::string method;
        std::string path;
        std::string body;
        bool withToken;
        int status;
    };
    // As a filter value the injection is plain data, so that search answers 200; as a key, sort
    // key or direction it must be refused with 400. The percent-coded queries decode to 1 OR 1=1
    // and to x' OR '1'='1; the second is merely a key nobody stored, hence 404. The body with a
    // NUL is given an explicit length because a plain literal would end at that NUL.
    std::vector<Case> cases{
        {"garbage JSON", "POST", "/Fruit/Search", "{\"_Page\": 1,, }", true, 400},
        {"truncated JSON", "PUT", "/Configuration/Update/Bulk", "{\"a\": \"b\"", true, 400},
        {"not JSON at all", "POST", "/Login", "login=admin&password=admin", false, 400},
        {"JSON with NUL", "POST", "/Fruit/New", std::string("{\"code\": \"a\0b\"}", 16), true, 400},
        {"invalid UTF-8 in a string", "POST", "/Fruit/New", "{\"code\": \"\xff\xfe\"}", true, 400},
        {"deep nesting",
         "POST",
         "/Fruit/Search",
         std::string(200000, '[') + std::string(200000, ']'),
         true,
         400},
        {"huge body",
         "POST",
         "/Fruit/New",
         "{\"name\": \"" + std::string(2 * 1024 * 1024, 'x') + "\"}",
         true,
         400},
        {"injection in every filter value",
         "POST",
         "/Fruit/Search",
         json{{"code", injection},
              {"name", injection},
              {"search", injection},
              {"priceFrom", injection}}
             .dump(),
         true,
         200},
        {"injection as a filter key", "POST", "/Fruit/Search", json{{injection, 1}}.dump(), true, 400},
        {"injection as a sort key",
         "POST",
         "/Fruit/Search",
         json{{"_SortBy", {{injection, "ASC"}}}}.dump(),
         true,
         400},
        {"injection as a sort direction",
         "POST",
         "/Fruit/Search",
         json{{"_SortBy", {{"code", injection}}}}.dump(),
         true,
         400},
        {"injection in the id query", "DELETE", "/Fruit/Delete?id=1%20OR%201%3D1", "", true, 400},
        {"injection in a setting key",
         "GET",
         "/Configuration/GetByKey?key=" + std::string("x%27%20OR%20%271%27%3D%271"),
         "",
         true,
         404},
        {"invalid UTF-8 in a query value",
         "PUT",
         "/Configuration/Update?key=a&value=%FF",
         "",
         true,
         400},
        {"injection in sign-in",
         "POST",
         "/Login",
         json{{"login", injection}, {"encryptedPassword", injection}, {"application", injection}}
             .dump(),
         false,
         401},
        {"unknown route", "GET", "/Fruit/DropTable", "", true, 404},
        {"unknown route outside every domain", "POST", "/../../etc/passwd", "", true, 404},
        {"unknown verb for a path", "DELETE", "/Configuration/Get/Sale", "", true, 404},
        {"no token", "GET", "/Configuration/Get/Sale", "", false, 401},
        {"update body of the wrong type", "PUT", "/Fruit/Update", "[1, 2, 3]", true, 400},
        {"create body of the wrong type", "POST", "/Fruit/New", "\"APL\"", true, 400},
    };
    for (const auto &c : cases) {
        const HttpAnswer answer = call(c.method, c.path, c.body, c.withToken);
        ASSERT_TRUE(answer.answered) << c.name;
        EXPECT_EQ(answer.status, c.status) << c.name << ": " << answer.body.substr(0, 300);
        if (c.status != 200) {
            EXPECT_TRUE(isErrorEnvelope(answer.envelope()))
                << c.name << ": " << answer.body.substr(0, 300);
        }
        // Asked after each case rather than once at the end, so a server that stopped is blamed on
        // the request that stopped it.
        EXPECT_EQ(call("GET", "/_Info/Health", {}, false).status, 200) << "after " << c.name;
    }
    EXPECT_EQ(snapshot(), before);
}

// A body past the limit is refused when its head is read; the rest it sends
// is read and dropped, so the refusal reaches a client that writes its whole
// request before it reads, however much more it sends.
TEST_F(HostileRequestsTest, ABodyPastTheLimitIsAnsweredWithItsRefusalWhateverItsSize)
{
    for (const std::size_t megabytes : {2, 8, 24}) {
        // The JSON is well formed at each size, so the 400 cannot come from a syntax error.
        const std::string body = "{\"name\": \"" + std::string(megabytes * 1024 * 1024, 'x') + "\"}";
        const HttpAnswer answer = call("POST", "/Fruit/New", body);
        ASSERT_TRUE(answer.answered) << megabytes << " MB";
        EXPECT_EQ(answer.status, 400) << megabytes << " MB";
        EXPECT_TRUE(isErrorEnvelope(answer.envelope())) << answer.body.substr(0, 300);
    }
    EXPECT_EQ(call("GET", "/_Info/Health", {}, false).status, 200);
}

// Texts as long as a body holds, where the server checks a text's form: each
// is answered, never with a server fault, and the server goes on serving.
// Each check once ran std::regex, which recurses once per character matched:
// some 50,000 characters overflowed the stack and stopped the server.
TEST_F(HostileRequestsTest, LongTextsWhoseFormIsCheckedAreAnsweredAndTheServerServes)
{
    // Six times the length at which the old check failed.
    const std::string letters(300000, 'a');
    // The theme's tokens are themselves JSON written as a string, so the long name lies inside a
    // text that has to be parsed a second time.
    const struct
    {
        const char *name;
        const char *method;
        const char *path;
        json body;
    } cases[] = {
        {"a warehouse's code",
         "POST",
         "/Stock/Warehouse/New",
         {{"code", letters}, {"name", "Long"}, {"warehouseType", "STANDARD"}}},
        {"a delivery round's code", "POST", "/Delivery/Round/New", {{"code", letters}}},
        {"a portal account's e-mail",
         "POST",
         "/B2BAdmin/Account/New",
         {{"customerId", 3}, {"email", letters + "@example.org"}, {"actif", true}}},
        {"a portal theme's variable",
         "PUT",
         "/B2BAdmin/Theme/Update",
         {{"id", 9401}, {"tokens", json{{"--" + letters, "red"}}.dump()}, {"actif", true}}},
    };
    for (const auto &c : cases) {
        const HttpAnswer answer = call(c.method, c.path, c.body.dump());
        // Must precede the status check: a dropped connection leaves status 0, which would pass as
        // below 500.
        ASSERT_TRUE(answer.answered) << c.name;
        EXPECT_LT(answer.status, 500) << c.name << ": " << answer.body.substr(0, 300);
        ASSERT_EQ(call("GET", "/_Info/Health", {}, false).status, 200) << "after " << c.name;
    }
}

TEST_F(HostileRequestsTest, ForgedOrExpiredTokensAndMissingHeadersAreRefused)
{
    // Goes round call(), which adds the application headers and can only send the valid token.
    auto plainGet = [&](const httplib::Headers &headers) {
        auto c = client();
        auto result = c->Get("/Configuration/Get/Sale", headers);
        return HttpAnswer{bool(result),
                          result ? result->status : 0,
                          result ? result->body : std::string()};
    };
    HeaderMap headers = applicationHeaders();
    headers.emplace("ZAVO-Token-Value", token + "0");
    EXPECT_EQ(plainGet(toHttpHeaders(headers)).cause(), "TOKEN_INVALID");
    // With no headers at all the token is missing too, yet the cause named is the access key.
    EXPECT_EQ(plainGet({}).cause(), "ACCESS_KEY_INVALID");

    // Moves the server's clock 4000 seconds on, a little over an hour, so the token from SetUp,
    // still sent by call(), counts as expired. admin() sends no token, so the clock can be set
    // back afterwards.
    admin("POST", "/_Test/Clock", {{"offsetSeconds", 4000}});
    const HttpAnswer expired = call("GET", "/Configuration/Get/Sale");
    EXPECT_EQ(expired.status, 401);
    EXPECT_EQ(expired.cause(), "TOKEN_INVALID");
    admin("POST", "/_Test/Clock", {{"offsetSeconds", 0}});
}

} // namespace
} // namespace zavo::server::testing
