// Query values, paging numbers and search texts sent to do harm: each is read
// as exactly what it says or refused with a 400 envelope, and nothing else
// changes.
#include "fruit_domain.h"
#include "http_fixture.h"
#include "server_fixture.h"
#include "query_string.h"
#include "search_builder.h"
#include "search_routes.h"

#include <algorithm>
#include <limits>
#include <set>

namespace zavo::server::testing {
namespace {

// Calls the parser directly, with no server behind it. The maps are compared whole, so a pair too
// many fails just as a wrong value does.
TEST(QueryStringTest, PairsSplitOnTheirFirstEqualsSignAndDecodeOnce)
{
    struct Case
    {
        const char *target;
        QueryMap expected;
    };
    // Decoding runs once and after the split: "%2531" becomes "%31", where a second pass would
    // make it "1", and the "%3D" in "n%61me=%3D" is a value, not a separator. Broken escapes such
    // as "%zz" stay as written, the empty part in "&&" adds no pair, and what follows "#" is
    // dropped. The NUL case gives its length of 3, since a plain literal would end at "a".
    const std::vector<Case> cases{
        {"/a?id=999999=3", {{"id", "999999=3"}}},
        {"/a?key=sale.probe&value=a=b", {{"key", "sale.probe"}, {"value", "a=b"}}},
        {"/a?id=5%20OR%201=4", {{"id", "5 OR 1=4"}}},
        {"/a?id=%2531", {{"id", "%31"}}},
        {"/a?q=a+b%2Bc", {{"q", "a b+c"}}},
        {"/a?flag&&empty=", {{"flag", ""}, {"empty", ""}}},
        {"/a?bad=%zz%4", {{"bad", "%zz%4"}}},
        {"/a?n%61me=%3D", {{"name", "="}}},
        {"/a?nul=a%00b", {{"nul", std::string("a\0b", 3)}}},
        {"/a?x=1#y=2", {{"x", "1"}}},
        {"/a", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseQueryString(c.target), c.expected) << c.target;
}

class HostileQueryTest : public HttpServerTest
{
protected:
    HostileQueryTest()
        : HttpServerTest(memoryOptions(), {fruitDomain()})
    {}

    // For calls that must succeed: checks for a 200 and hands back the "response" part of the
    // envelope. The check does not stop the test, so a failure is reported with the start of the
    // body and the caller goes on.
    json ok(const std::string &method, const std::string &path, const json &body = nullptr)
    {
        // A null body is sent as no text at all; dumping it would send the four letters "null".
        const HttpAnswer answer = call(method, path, body.is_null() ? std::string() : body.dump());
        EXPECT_EQ(answer.status, 200) << method << " " << path << ": " << answer.body.substr(0, 300);
        return answer.envelope()["response"];
    }

    // Joins the raw bodies of three reads, so two snapshots are equal only if customers, the Sale
    // configuration and fruits all read back byte for byte the same. A "_Take" of -1 asks for
    // every row.
    std::string snapshot()
    {
        return call("POST", "/Customer/Search", json{{"_Take", -1}}.dump()).body
               + call("GET", "/Configuration/Get/Sale").body
               + call("POST", "/Fruit/Search", json{{"_Take", -1}}.dump()).body;
    }

    // "response" has to be there and null; leaving it out does not pass. The order of the checks
    // matters: contains() comes before the const operator[], which must not be used with an absent
    // key.
    static bool isErrorEnvelope(const json &envelope)
    {
        return envelope.is_object() && envelope.contains("response")
               && envelope["response"].is_null() && envelope["error"].is_object()
               && envelope["error"]["errorCause"]["errorCode"].is_string();
    }

    // Both checks let the test go on, so a loop over many cases reports each one that fails
    // instead of stopping at the first.
    void expectRefused(const std::string &method, const std::string &path, const std::string &body = {})
    {
        const HttpAnswer answer = call(method, path, body);
        EXPECT_EQ(answer.status, 400) << method << " " << path << ": " << answer.body.substr(0, 300);
        EXPECT_TRUE(isErrorEnvelope(answer.envelope())) << method << " " << path;
    }
};

TEST_F(HostileQueryTest, MalformedNumbersInQueriesAreRefusedAndChangeNothing)
{
    // Gives the fruit deletes below a record to lose: "1=1", "1.0" or a doubled id read as 1 could
    // remove it, and the snapshots would then differ.
    ASSERT_EQ(call("POST", "/Fruit/New", json{{"code", "APL"}, {"name", "Apple"}}.dump()).status,
              200);
    // Taken after the fruit is created, or the new fruit would itself count as a change.
    const std::string before = snapshot();
    // Each value comes close to a valid one. "%2537" decodes to "%37", not 7; "%2B4" is "+4";
    // 9223372036854775808 is 2^63, one past the signed 64-bit range; the year 4294969296 is 2^32 +
    // 2000 and would turn into 2000 if cut to 32 bits. A key given twice is refused even when both
    // values agree, as in "id=1&id=1".
    const std::vector<std::pair<std::string, std::string>> cases{
        {"DELETE", "/Customer/Delete?id=999999=3"},
        {"DELETE", "/Customer/Delete?id=5%20OR%201=4"},
        {"DELETE", "/Customer/Delete?id=4%00"},
        {"DELETE", "/Customer/Delete?id=%2B4"},
        {"DELETE", "/Fruit/Delete?id=1=1"},
        {"DELETE", "/Fruit/Delete?id=1.0"},
        {"GET", "/Customer/GetById?id=1=7"},
        {"GET", "/Customer/GetById?id=%2537"},
        {"GET", "/Customer/GetById?id=99999999999999999999"},
        {"GET", "/Customer/GetById?id="},
        {"GET", "/Customer/GetById?id=0x7"},
        {"GET", "/Customer/GetById?id=7%20"},
        {"GET", "/Customer/GetById?id=1&id=7"},
        {"DELETE", "/Customer/Delete?id=3&id=4"},
        {"DELETE", "/Fruit/Delete?id=1&id=1"},
        {"PUT", "/Configuration/Update?key=sale.probe&value=a&value=b"},
        {"DELETE", "/Configuration/Language/Delete?id=1=2"},
        {"DELETE", "/Configuration/Language/Delete?id=2%20OR%201=1"},
        {"DELETE", "/Configuration/Language/Delete?id=9223372036854775808"},
        {"DELETE", "/Unit/Delete?id=1=2"},
        {"DELETE", "/PaymentCondition/Delete?id=2%20OR%201=1"},
        {"DELETE", "/RemainderType/Delete?id=9223372036854775808"},
        {"GET", "/User/Profile/GetById?profile_id=1=2"},
        {"GET", "/User/Profile/GetById?profile_id=9223372036854775808"},
        {"GET", "/Sale/Detail/Historic?customerId=1&productId=1&take=0"},
        {"GET", "/Sale/Detail/Historic?customerId=1&productId=1&take=-3"},
        {"GET", "/Sale/Detail/Historic?customerId=1&productId=1=2&take=5"},
        {"GET", "/Print/DRM/Registry/Entry/PDF?year=4294969296&month=1&tax_code=X"},
        {"GET", "/Print/DRM/Registry/Entry/PDF?year=2026&month=13&tax_code=X"},
    };
    for (const auto &[method, path] : cases)
        expectRefused(method, path);
    // Compared once after all the cases: a difference shows that one of them changed something,
    // not which.
    EXPECT_EQ(snapshot(), before);
}

TEST_F(HostileQueryTest, QueryValuesNameTheRecordTheySay)
{
    // "%37" is the escape for "7", and leading zeros do not change a whole number, so both
    // requests name customer 7.
    EXPECT_EQ(ok("GET", "/Customer/GetById?id=%37")["id"], 7);
    EXPECT_EQ(ok("GET", "/Customer/GetById?id=007")["id"], 7);

    ok("PUT", "/Configuration/Update?key=sale.probe&value=a=b");
    EXPECT_EQ(ok("GET", "/Configuration/GetByKey?key=sale.probe")["value"], "a=b");
    // The pair is split before its value is decoded, so "%26" does not start a new pair and "%2B"
    // stays a plus instead of becoming a space.
    ok("PUT", "/Configuration/Update?key=sale.probe&value=x%3Dy%26z%2B1");
    EXPECT_EQ(ok("GET", "/Configuration/GetByKey?key=sale.probe")["value"], "x=y&z+1");
}

// Every generic read or delete by id, over the whole route table.
TEST_F(HostileQueryTest, EveryRouteReadingAnIdRefusesOneThatIsNotAWholeNumber)
{
    const std::string before = snapshot();
    int checked = 0;
    // Walking the engine's own table brings a newly added route under this test without a change
    // here.
    for (const auto &[key, route] : server.engine().routes()) {
        if (route.operation != Operation::GetById && route.operation != Operation::Delete)
            continue;
        const std::string method = route.verb == Verb::Get ? "GET" : "DELETE";
        // A reader that stops at the first odd character would take these as 1, 2 and 1, and a
        // floating-point one would take "1e3" as 1000. The last value is one past the signed
        // 64-bit range.
        for (const std::string value : {"1=2", "2%20OR%201=1", "1e3", "9223372036854775808"})
            expectRefused(method, route.path + "?" + route.idKey + "=" + value);
        ++checked;
    }
    // The deletes of languages, units, payment conditions and remainder types
    // have their own handlers (a record in use stays), as has a profile's
    // read (a user reads his own): they are among the custom cases above.
    EXPECT_GT(checked, 10);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(HostileQueryTest, ExtremePagingOnEverySearchIsRefusedAndTheServerServes)
{
    const std::vector<std::string> paths = searchPaths(server.engine());
    ASSERT_GT(paths.size(), 30u);
    // Rows are skipped by (page - 1) * take, so page 3 with a take of 2^62 skips 2^63, one more
    // than a signed 64-bit number holds. 18446744073709551615 would wrap to -1, which asks for
    // every row, while -7 has no such meaning. Fractions and numbers in quotes are refused too.
    const std::vector<std::string> bodies{
        R"({"_Page": 3, "_Take": 4611686018427387904})",
        R"({"_Page": 9223372036854775807, "_Take": 2})",
        R"({"_Page": 9223372036854775807, "_Take": 100000})",
        R"({"_Page": -1, "_Take": 10})",
        R"({"_Page": 1, "_Take": -7})",
        R"({"_Page": -9223372036854775808, "_Take": -9223372036854775808})",
        R"({"_Page": 1.5, "_Take": 10})",
        R"({"_Page": 1, "_Take": 1e300})",
        R"({"_Page": "2", "_Take": "10"})",
        R"({"_Page": 1, "_Take": 18446744073709551615})",
    };
    const std::string before = snapshot();
    std::vector<std::string> unscoped;
    for (const auto &path : paths) {
        // Sends real requests with ordinary paging until one scope gets a 200, so the refusals
        // further down come from the paging numbers and not from a bad scope. The iterators are
        // compared across calls, so searchScopes() must return the same container each time.
        const auto scope = std::find_if(searchScopes().begin(),
                                        searchScopes().end(),
                                        [&](const SearchScope &s) {
                                            json body = s.body;
                                            body["_Page"] = 2;
                                            body["_Take"] = 3;
                                            return call("POST", path + s.query, body.dump()).status
                                                   == 200;
                                        });
        if (scope == searchScopes().end()) {
            unscoped.push_back(path);
            continue;
        }
        for (const auto &text : bodies) {
            json body = scope->body;
            // Keys from the text replace those of the scope, so the hostile numbers win if a scope
            // has paging of its own.
            body.update(json::parse(text));
            const HttpAnswer answer = call("POST", path + scope->query, body.dump());
            // Without an answer the remaining requests would tell nothing, so the test stops here.
            ASSERT_TRUE(answer.answered) << path << " " << text;
            EXPECT_EQ(answer.status, 400) << path << " " << text << ": " << answer.body.substr(0, 200);
            EXPECT_TRUE(isErrorEnvelope(answer.envelope())) << path << " " << text;
        }
        EXPECT_EQ(call("GET", "/_Info/Health", {}, false).status, 200) << "after " << path;
    }
    // A search that needs a parameter none of the scopes supplies ends up here; it has to be given
    // a scope in searchScopes(). All such paths are listed in one failure.
    EXPECT_TRUE(unscoped.empty()) << "searches answering none of the scopes: "
                                  << ::testing::PrintToString(unscoped);
    EXPECT_EQ(snapshot(), before);
}

// Not only the searches: every POST route gets the paging numbers that once
// broke the hand-written ones, alone and beside a tariff scope (the tariff
// line search reads its paging only once it knows the tariff). No answer is
// a server fault, and the server goes on serving.
TEST_F(HostileQueryTest, ExtremePagingOnEveryPostRouteIsNoServerFault)
{
    const long long most = std::numeric_limits<long long>::max();
    // Kept as json so that each number goes out with its own type: the last pair holds the
    // smallest signed and the largest unsigned 64-bit value, which no single integer type could
    // hold.
    const std::vector<std::pair<json, json>> numbers{
        {3, 4611686018427387904LL},
        {most, 2},
        {std::numeric_limits<long long>::min(), std::numeric_limits<unsigned long long>::max()},
    };
    const std::vector<json> scopes{json::object(), json{{"tariffId", 1}}};
    int routes = 0;
    // The bodies hold little more than paging, so a route may well refuse them for other reasons;
    // a status below 500 is enough. No snapshot is compared, since a POST route may create
    // records.
    for (const auto &[key, route] : server.engine().routes()) {
        if (route.verb != Verb::Post || route.access == Access::Admin)
            continue;
        for (const json &scope : scopes) {
            for (const auto &[page, take] : numbers) {
                json body = scope;
                body["_Page"] = page;
                body["_Take"] = take;
                HttpAnswer answer = call("POST", route.path, body.dump());
                // The 401 turns up on the request after the one that ended the session. Signing in
                // again and repeating the same body lets the checks below judge the route itself.
                if (answer.status == 401) { // the route ended the session
                    token = signIn("admin", "admin");
                    answer = call("POST", route.path, body.dump());
                }
                ASSERT_TRUE(answer.answered) << route.path << " " << body.dump();
                EXPECT_LT(answer.status, 500)
                    << route.path << " " << body.dump() << ": " << answer.body.substr(0, 300);
            }
        }
        ASSERT_EQ(call("GET", "/_Info/Health", {}, false).status, 200) << "after " << route.path;
        ++routes;
    }
    EXPECT_GT(routes, 100);
}

TEST_F(HostileQueryTest, LastPagesOfHandWrittenSearchesAreEmptyNotOverrun)
{
    for (const char *path : {"/Tariff/ConditionalPrice/Search",
                             "/Tariff/TariffProduct/Search",
                             "/Ai/PurchaseInvoice/Search",
                             "/Cost/Search",
                             "/Vat/Rate/Search"}) {
        // A tariff's lines are searched within one tariff.
        const json scope = std::string(path) == "/Tariff/TariffProduct/Search"
                               ? json{{"tariffId", 1}}
                               : json::object();
        // Goes through ok(), so each page asked for must come back with a 200, the far one
        // included.
        const auto paged = [&](json page, json take) {
            json body = scope;
            body["_Page"] = std::move(page);
            body["_Take"] = std::move(take);
            return ok("POST", path, body);
        };
        const json all = paged(0, -1);
        const long long total = all["totalListCount"].get<long long>();
        const json second = paged(2, 2);
        EXPECT_EQ(second["totalListCount"], total) << path;
        // Page 2 of two rows starts at the third row: a total of 5 gives clamp(3, 0, 2) = 2 rows,
        // 3 gives 1, and 1 gives clamp(-1, 0, 2) = 0.
        EXPECT_EQ(second["dataList"].size(), std::size_t(std::clamp(total - 2, 0LL, 2LL))) << path;
        // The start, (2^62 - 1) * 2 = 2^63 - 2, still fits in 64 bits, so the page is valid and
        // empty. Adding the two rows of the page to that start would overflow.
        const json far = paged(4611686018427387904LL, 2);
        EXPECT_TRUE(far["dataList"].empty()) << path;
    }
}

// The folder's own reference data: a search text is a text, "%" and "_" in it
// match themselves only.
class SearchTextTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    // Returns a set, so the order of the rows and repeated codes play no part in the comparisons.
    std::set<std::string> codes(const std::string &path, const std::string &text)
    {
        std::set<std::string> found;
        const Answer answer = send("POST", path, json{{"_Take", -1}, {"search", text}});
        EXPECT_EQ(answer.status, 200) << path << " " << answer.body.dump();
        for (const auto &row : answer.response()["dataList"])
            found.insert(row["code"].get<std::string>());
        return found;
    }
};

TEST_F(SearchTextTest, SearchTextsMatchOnlyThemselves)
{
    using Codes = std::set<std::string>;
    // As a wildcard "%" would also bring the two other rates that "fr_" finds below.
    EXPECT_EQ(codes("/Vat/Rate/Search", "%"), (Codes{"FR_REDUCED", "FR_NORMAL"}));
    EXPECT_EQ(codes("/Vat/Rate/Search", "5,5 %"), (Codes{"FR_REDUCED"}));
    EXPECT_EQ(codes("/Vat/Rate/Search", "fr_"),
              (Codes{"FR_REDUCED", "FR_NORMAL", "FR_REDUCED_OLD", "FR_REDUCED_NEXT"}));
    EXPECT_EQ(codes("/Vat/Rate/Search", "TVA_5"), Codes{});
    EXPECT_EQ(codes("/Vat/Rate/Search", "20_%"), Codes{});
    // As a pattern this would match "FR_REDUCED", which has an R with a D after it; in the same
    // way "L_V" below would match "LIV".
    EXPECT_EQ(codes("/Vat/Rate/Search", "R%D"), Codes{});
    EXPECT_EQ(codes("/Cost/Search", "%"), Codes{});
    EXPECT_EQ(codes("/Cost/Search", "_"), Codes{});
    EXPECT_EQ(codes("/Cost/Search", "L_V"), Codes{});
    EXPECT_EQ(codes("/Cost/Search", "liv"), (Codes{"LIV"}));
    // "TRC" does not contain "port", so the search reads more of a cost than its code.
    EXPECT_EQ(codes("/Cost/Search", "port"), (Codes{"TRC", "PORT"}));
    // An empty text filters nothing.
    for (const char *path : {"/Vat/Rate/Search", "/Cost/Search"}) {
        const Answer all = send("POST", path, json{{"_Take", -1}});
        ASSERT_EQ(all.status, 200) << path;
        // Compares a set with a list, so codes must be unique within each list. The next check
        // keeps two empty answers from passing as equal.
        EXPECT_EQ(codes(path, "").size(), all.response()["dataList"].size()) << path;
        EXPECT_FALSE(codes(path, "").empty()) << path;
    }
}

TEST_F(HostileQueryTest, ANulInASearchTextIsRefusedOnEverySearch)
{
    ASSERT_EQ(call("POST", "/Fruit/New", json{{"code", "APL"}, {"name", "Apple"}}.dump()).status,
              200);
    const std::string before = snapshot();
    for (const auto &path : searchPaths(server.engine()))
        for (const std::string &text : {std::string("A\0zz", 4), std::string("\0", 1)})
            expectRefused("POST", path, json{{"search", text}}.dump());
    // A text filter other than "search" goes to SQL the same way.
    expectRefused("POST", "/Fruit/Search", json{{"originLike", std::string("F\0x", 3)}}.dump());
    EXPECT_EQ(snapshot(), before);
}

// A text past what a search takes is refused naming the key and its limit,
// never handed to SQLite, which would fail on it (a 500 with its message);
// a text at the limits is searched.
TEST_F(HostileQueryTest, ASearchTextPastItsLimitsIsRefusedNamingItsKeyAndItsLimit)
{
    std::string words;
    // One-letter words, starting again at "a" after "z", so repeated words count towards the
    // limit. Each ends in a space, so adding "z" makes one word too many and not a longer last
    // word.
    for (std::size_t i = 0; i < kMostSearchWords; ++i)
        words += std::string(1, static_cast<char>('a' + i % 26)) + ' ';
    const std::string longest(kLongestSearchText, 'a');
    // The limits are spelled out by the callers as they appear in the message, so a change to
    // either constant means changing those texts too.
    const auto expectOutOfRange = [&](const std::string &path, const json &body, const char *limit) {
        const HttpAnswer answer = call("POST", path, body.dump());
        EXPECT_EQ(answer.status, 400) << path << " " << body.dump().substr(0, 80);
        EXPECT_EQ(answer.cause(), "VALUE_OUT_OF_RANGE") << path << ": " << answer.body.substr(0, 300);
        const json envelope = answer.envelope();
        // The message is read only when there is a cause; otherwise it stays empty and the
        // searches in it fail as plain checks.
        const std::string message = answer.cause().empty()
                                        ? std::string()
                                        : envelope["error"]["errorCause"]["errorMessage"]
                                              .get<std::string>();
        // Takes the first key as the one to be named, so the body must hold just the text under
        // test.
        const std::string key = body.begin().key();
        EXPECT_NE(message.find("\"" + key + "\""), std::string::npos) << path << ": " << message;
        EXPECT_NE(message.find(limit), std::string::npos) << path << ": " << message;
    };
    int searched = 0;
    for (const auto &path : searchPaths(server.engine())) {
        expectOutOfRange(path, {{"search", longest + "a"}}, "1000 characters");
        expectOutOfRange(path, {{"search", std::string(50000, 'a')}}, "1000 characters");
        expectOutOfRange(path, {{"search", words + "z"}}, "50 words");
        // No scope is sent, so a search that needs one may still refuse. What is ruled out is a
        // 500 or a refusal over the length or number of words.
        for (const std::string &text : {longest, words}) {
            const HttpAnswer answer = call("POST", path, json{{"search", text}}.dump());
            EXPECT_NE(answer.status, 500) << path << ": " << answer.body.substr(0, 300);
            EXPECT_NE(answer.cause(), "VALUE_OUT_OF_RANGE") << path;
        }
        ++searched;
    }
    EXPECT_GT(searched, 20);
    // A code looked for within the records' codes, on the lists that filter by one.
    for (const char *path : {"/Customer/Search", "/Product/Search", "/Supplier/Search"}) {
        // The same limit holds for a filter other than "search", and the message has to name
        // "code". At exactly the limit these lists must answer 200.
        expectOutOfRange(path, {{"code", std::string(50000, 'C')}}, "1000 characters");
        const HttpAnswer atTheLimit = call("POST", path, json{{"code", longest}}.dump());
        EXPECT_EQ(atTheLimit.status, 200) << path << ": " << atTheLimit.body.substr(0, 300);
    }
}

} // namespace
} // namespace zavo::server::testing
