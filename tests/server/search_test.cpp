/*
 * Posts searches to an engine that carries the fruit domain and checks which rows come back, in
 * what order, and which bodies are refused. Setup enters five fruits through the API before each
 * test, and the expected lists depend on their exact values. Accepted searches go through a helper
 * that reduces an answer to its codes, so one comparison covers both choice and order. Refused
 * bodies are sent directly, because there the status and the cause are what matter.
 */
#include "fruit_domain.h"
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

class SearchTest : public EngineTest
{
protected:
    SearchTest()
        : EngineTest({fruitDomain()})
    {}

    // The values are chosen for their overlaps: CHE and ELD tie at price 9.0, CHE and DAT tie at
    // stock 3, "banana" is the one lower-case name, and DAT alone holds a percent sign. Changing a
    // row or the order of entry shifts expectations in several tests.
    void SetUp() override
    {
        signInAdmin();
        // code, name, origin, price, stock, active
        const std::vector<json> rows{
            {{"code", "APL"},
             {"name", "Apple Gala"},
             {"origin", "France"},
             {"price", 2.5},
             {"stock", 10},
             {"active", true}},
            {{"code", "BAN"},
             {"name", "banana"},
             {"origin", "Ecuador"},
             {"price", 1.2},
             {"stock", 0},
             {"active", true}},
            {{"code", "CHE"},
             {"name", "Cherry"},
             {"origin", "France"},
             {"price", 9.0},
             {"stock", 3},
             {"active", false}},
            {{"code", "DAT"},
             {"name", "Date 100%"},
             {"origin", "Tunisia"},
             {"price", 6.4},
             {"stock", 3},
             {"active", true}},
            {{"code", "ELD"},
             {"name", "Elderberry"},
             {"origin", "Germany"},
             {"price", 9.0},
             {"stock", 8},
             {"active", true}},
        };
        // A fatal assertion here makes GoogleTest skip the test body, so no search runs against a
        // partly filled collection.
        for (const auto &row : rows)
            ASSERT_EQ(send("POST", "/Fruit/New", row).status, 200);
    }

    // Keeps the order of the answer. A refusal records a failure and returns an empty list, so a
    // case that expects no rows cannot pass merely because the search was rejected.
    std::vector<std::string> codes(const json &body)
    {
        const Answer answer = send("POST", "/Fruit/Search", body);
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        std::vector<std::string> list;
        if (answer.status == 200)
            for (const auto &item : answer.response()["dataList"])
                list.push_back(item["code"].get<std::string>());
        return list;
    }

    long long total(const json &body)
    {
        return send("POST", "/Fruit/Search", body).response()["totalListCount"];
    }
};

using Codes = std::vector<std::string>;

TEST_F(SearchTest, PagesCountFromOneWithZeroMeaningTheFirstAndMinusOneMeaningAll)
{
    EXPECT_EQ(codes({{"_Page", 1}, {"_Take", 2}}), (Codes{"APL", "BAN"}));
    EXPECT_EQ(codes({{"_Page", 0}, {"_Take", 2}}), (Codes{"APL", "BAN"}));
    // Page 3 of two rows skips (3 - 1) * 2 = 4 of the five and leaves ELD; page 4 skips six, which
    // gives an empty list and not an error.
    EXPECT_EQ(codes({{"_Page", 3}, {"_Take", 2}}), (Codes{"ELD"}));
    EXPECT_EQ(codes({{"_Page", 4}, {"_Take", 2}}), Codes{});
    EXPECT_EQ(codes({{"_Page", 2}, {"_Take", -1}}).size(), 5u);
    EXPECT_EQ(codes({{"_Page", nullptr}, {"_Take", nullptr}, {"_SortBy", nullptr}}).size(), 5u);
    EXPECT_EQ(codes(json::object()).size(), 5u);
    // The count covers every page.
    EXPECT_EQ(total({{"_Page", 3}, {"_Take", 2}}), 5);
}

// The paged case depends on a tie: ascending stock runs BAN 0, CHE 3, DAT 3, ELD 8, APL 10, so the
// second page of two is DAT and ELD only while CHE stays ahead of DAT.
TEST_F(SearchTest, SortLevelsApplyInOrderAndTextSortIgnoresCase)
{
    // The levels follow the order in which the keys are set. If the object sorted its keys, name
    // would lead and the result would be APL, BAN, CHE, DAT, ELD.
    json byPriceThenName = json::object();
    byPriceThenName["price"] = "DESC";
    byPriceThenName["name"] = "ASC";
    EXPECT_EQ(codes({{"_SortBy", byPriceThenName}}), (Codes{"CHE", "ELD", "DAT", "APL", "BAN"}));

    // Only the tied pair changes places, since name decides nothing until prices are equal. The
    // lower-case "desc" shows that the direction ignores case.
    json byPriceThenNameDesc = json::object();
    byPriceThenNameDesc["price"] = "desc";
    byPriceThenNameDesc["name"] = "DESC";
    EXPECT_EQ(codes({{"_SortBy", byPriceThenNameDesc}}), (Codes{"ELD", "CHE", "DAT", "APL", "BAN"}));

    // "banana" sorts among capitalised names, not after them.
    EXPECT_EQ(codes({{"_SortBy", {{"name", "ASC"}}}}), (Codes{"APL", "BAN", "CHE", "DAT", "ELD"}));
    // Paging applies after sorting.
    EXPECT_EQ(codes({{"_Page", 2}, {"_Take", 2}, {"_SortBy", {{"stock", "ASC"}}}}),
              (Codes{"DAT", "ELD"}));
}

TEST_F(SearchTest, FiltersCombineEqualityAnyOfFreeTextAndDeclaredRules)
{
    struct Case
    {
        const char *name;
        json body;
        Codes expected;
    };
    // Range bounds are inclusive: priceFrom 6.4 keeps DAT at exactly 6.4. The text "a  e" splits
    // into two words despite the double space, and CHE is not expected although its origin,
    // France, holds both letters, so the free text does not reach origin.
    const std::vector<Case> cases{
        {"text equality", {{"origin", "France"}}, {"APL", "CHE"}},
        {"boolean equality", {{"active", false}}, {"CHE"}},
        {"number equality", {{"stock", 3}}, {"CHE", "DAT"}},
        {"integral real equals integer", {{"stock", 3.0}}, {"CHE", "DAT"}},
        {"any of", {{"code", {"BAN", "ELD", "ZZZ"}}}, {"BAN", "ELD"}},
        {"empty any of is no filter",
         {{"code", json::array()}},
         {"APL", "BAN", "CHE", "DAT", "ELD"}},
        {"null keys are no filter",
         {{"origin", nullptr}, {"search", nullptr}},
         {"APL", "BAN", "CHE", "DAT", "ELD"}},
        {"search ignores case", {{"search", "BERRY"}}, {"ELD"}},
        {"search every word", {{"search", "a  e"}}, {"APL", "DAT"}},
        {"search looks in every text field", {{"search", "che"}}, {"CHE"}},
        {"search wildcards are plain text", {{"search", "%"}}, {"DAT"}},
        {"search underscore is plain text", {{"search", "_"}}, {}},
        {"range from", {{"priceFrom", 6.4}}, {"CHE", "DAT", "ELD"}},
        {"range both", {{"priceFrom", 2}, {"priceTo", 7}}, {"APL", "DAT"}},
        {"contains rule", {{"originLike", "an"}}, {"APL", "CHE", "ELD"}},
        {"any value means no filter", {{"stock", -1}}, {"APL", "BAN", "CHE", "DAT", "ELD"}},
        {"all combined", {{"origin", "France"}, {"active", true}, {"search", "gala"}}, {"APL"}},
        {"metacharacters are values", {{"origin", "France' OR '1'='1"}}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(codes(c.body), c.expected) << c.name;
}

TEST_F(SearchTest, UnknownHiddenOrMalformedKeysAreRefusedNeverSpliced)
{
    struct Case
    {
        const char *name;
        json body;
        const char *cause;
    };
    // A key that is unknown or hidden gives INVALID_FIELD, the same for both, so the cause does
    // not reveal that "secret" exists. A known key with a value of the wrong shape or range gives
    // INVALID_REQUEST. The overflow case pairs the largest signed 64-bit page with 100 rows, whose
    // offset does not fit in 64 bits.
    const std::vector<Case> cases{
        {"unknown filter", {{"colour", "red"}}, "INVALID_FIELD"},
        {"injection as filter key", {{"code) OR 1=1 --", "x"}}, "INVALID_FIELD"},
        {"unknown sort", {{"_SortBy", {{"colour", "ASC"}}}}, "INVALID_FIELD"},
        {"injection as sort key",
         {{"_SortBy", {{"price; DROP TABLE documents; --", "ASC"}}}},
         "INVALID_FIELD"},
        {"path trick as sort key", {{"_SortBy", {{"$.secret", "ASC"}}}}, "INVALID_FIELD"},
        {"hidden field filter", {{"secret", "s"}}, "INVALID_FIELD"},
        {"hidden field sort", {{"_SortBy", {{"secret", "ASC"}}}}, "INVALID_FIELD"},
        {"injection as direction", {{"_SortBy", {{"price", "ASC, (SELECT 1)"}}}}, "INVALID_REQUEST"},
        {"sort not an object", {{"_SortBy", "price"}}, "INVALID_REQUEST"},
        {"page not a number", {{"_Page", "1"}}, "INVALID_REQUEST"},
        {"page negative", {{"_Page", -2}}, "INVALID_REQUEST"},
        {"page fraction", {{"_Page", 1.5}}, "INVALID_REQUEST"},
        {"take below minus one", {{"_Take", -5}}, "INVALID_REQUEST"},
        {"page overflow", {{"_Page", 9223372036854775807LL}, {"_Take", 100}}, "INVALID_REQUEST"},
        {"object filter value", {{"origin", {{"$ne", 1}}}}, "INVALID_REQUEST"},
        {"nested list value", {{"code", json::array({json::array({"a"})})}}, "INVALID_REQUEST"},
        {"search not text", {{"search", 12}}, "INVALID_REQUEST"},
        {"body not an object", json::array({1, 2}), "INVALID_REQUEST"},
    };
    for (const auto &c : cases) {
        const Answer answer = send("POST", "/Fruit/Search", c.body);
        EXPECT_EQ(answer.status, 400) << c.name;
        EXPECT_EQ(answer.cause(), c.cause) << c.name;
        // A refusal must carry no result at all, not even an empty list.
        EXPECT_TRUE(answer.response().is_null()) << c.name;
    }
    EXPECT_EQ(total(json::object()), 5); // nothing changed
}

} // namespace
} // namespace zavo::server::testing
