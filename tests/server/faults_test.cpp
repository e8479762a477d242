/*
 * Posts faults to the test server through its admin route and checks what the next requests get
 * back: a delay, a replaced status or body, or a closed connection. Each test installs its faults,
 * spends them with ordinary requests, then usually asks once more to see the normal answer return.
 * Faults live in the server between requests, so the order of posting and the number of requests
 * matter. The last test needs no server and checks the path patterns alone.
 */
#include "http_fixture.h"

#include <chrono>

namespace zavo::server::testing {
namespace {

using Clock = std::chrono::steady_clock;

class FaultsTest : public HttpServerTest
{
protected:
    // Runs after a failed test too, and ends faults posted without a count, which no number of
    // requests uses up.
    void TearDown() override { admin("DELETE", "/_Test/Fault"); }
    HttpAnswer sale() { return call("GET", "/Configuration/Get/Sale"); }
};

TEST_F(FaultsTest, DelayHoldsTheAnswerThenServesNormally)
{
    admin("POST", "/_Test/Fault", {{"path", "/Configuration/*"}, {"delayMs", 300}, {"count", 1}});
    // Behind it a fault that tells, by its status, that the delay was used up
    // by the first answer: a busy machine makes a later answer slow, never 418.
    admin("POST", "/_Test/Fault", {{"path", "/Configuration/*"}, {"status", 418}, {"count", 1}});
    // Taken after both faults are posted, so only the delayed request is measured. The bound below
    // is 290 ms, not 300, to leave room for timer rounding.
    const auto start = Clock::now();
    const HttpAnswer delayed = sale();
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(290));
    EXPECT_EQ(delayed.status, 200);
    EXPECT_TRUE(delayed.envelope()["response"].is_array());
    EXPECT_EQ(sale().status, 418) << "the second answer was delayed again";
    const HttpAnswer normal = sale();
    EXPECT_EQ(normal.status, 200);
    EXPECT_TRUE(normal.envelope()["response"].is_array());
}

TEST_F(FaultsTest, StatusAndRawBodyFaultsReplaceTheAnswer)
{
    admin("POST",
          "/_Test/Fault",
          {{"path", "/Configuration/Get/Sale"}, {"status", 502}, {"count", 1}});
    // A fault with a status but no body still answers with an envelope, whose cause names the
    // fault.
    const HttpAnswer status = sale();
    EXPECT_EQ(status.status, 502);
    EXPECT_EQ(status.cause(), "INJECTED_FAULT");

    admin("POST",
          "/_Test/Fault",
          {{"path", "/Configuration/Get/Sale"},
           {"status", 500},
           {"body", "<html>proxy error</html>"},
           {"count", 1}});
    const HttpAnswer html = sale();
    EXPECT_EQ(html.status, 500);
    EXPECT_EQ(html.body, "<html>proxy error</html>");

    admin("POST",
          "/_Test/Fault",
          {{"path", "/Configuration/Get/Sale"}, {"body", "{\"response\": 12}"}, {"count", 1}});
    // With a body but no status, the answer keeps 200.
    const HttpAnswer raw = sale();
    EXPECT_EQ(raw.status, 200);
    EXPECT_EQ(raw.body, "{\"response\": 12}");

    EXPECT_TRUE(sale().envelope()["response"].is_array()); // each fault was used once
}

TEST_F(FaultsTest, ClosedConnectionGivesNoAnswerAtAll)
{
    admin("POST",
          "/_Test/Fault",
          {{"path", "/_Info/Health"}, {"closeConnection", true}, {"count", 2}});
    // One client is kept across the closed connection: its later request must get through again.
    // The count of 2 covers the first request on it and the one made without it.
    auto c = client();
    EXPECT_FALSE(call("GET", "/_Info/Health", {}, false, c.get()).answered);
    EXPECT_FALSE(call("GET", "/_Info/Health", {}, false).answered);
    const HttpAnswer after = call("GET", "/_Info/Health", {}, false, c.get());
    EXPECT_EQ(after.status, 200);
}

TEST_F(FaultsTest, FaultsLastForTheirCountOrUntilCleared)
{
    admin("POST", "/_Test/Fault", {{"path", "*Sale"}, {"status", 429}, {"count", 3}});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sale().status, 429) << i;
    EXPECT_EQ(sale().status, 200);

    // Without a count the fault outlasts five requests and ends only with the DELETE.
    admin("POST", "/_Test/Fault", {{"path", "/Configuration/*"}, {"status", 503}});
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(sale().status, 503) << i;
    EXPECT_EQ(call("GET", "/_Info/Health", {}, false).status, 200); // other paths untouched
    admin("DELETE", "/_Test/Fault");
    EXPECT_EQ(sale().status, 200);
}

TEST(PathPattern, StarsMatchAnyRun)
{
    struct Case
    {
        const char *pattern;
        const char *path;
        bool matches;
    };
    // A pattern must cover the whole path, so "*Sale" fails on a path that goes on with "/x". In
    // "/aXbYbZc" the second star can take "YbZ" or "Z" and "c" is still found; "/aXbYbZ" has no
    // "c" to end on.
    const Case cases[] = {
        {"/Login", "/Login", true},
        {"/Login", "/LogOut", false},
        {"*", "/a/b", true},
        {"/Configuration/*", "/Configuration/Get/Sale", true},
        {"*/Get/*", "/Configuration/Get/Ai", true},
        {"*Sale", "/Configuration/Get/Sale/x", false},
        {"/a*b*c", "/aXbYbZc", true},
        {"/a*b*c", "/aXbYbZ", false},
        {"", "", true},
        {"**", "", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pathMatches(c.pattern, c.path), c.matches) << c.pattern << " ~ " << c.path;
}

} // namespace
} // namespace zavo::server::testing
