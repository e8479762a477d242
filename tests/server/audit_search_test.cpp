/*
 * Creates five languages through the server, then searches the audit history those creations
 * leave, to check that search text is compared as literal characters and without regard to case.
 * SetUp runs before each test, so the history already holds the five creations when a search is
 * sent. The searches that expect a count go through languageEvents, which narrows them to the one
 * table and keeps other changes out of the counts.
 */
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

class AuditSearchTest : public EngineTest
{
protected:
    void SetUp() override
    {
        signInAdmin();
        // One language per search character, each named with it once, and
        // one that a "_" read as any character would find too.
        for (const auto &[code, name] :
             std::vector<std::pair<std::string, std::string>>{{"de-AT", "Cent % bio"},
                                                              {"de-CH", "Sous_tiret"},
                                                              {"fr-CA", "Sous-tiret"},
                                                              {"nl-BE", "Barre \\ oblique"},
                                                              {"pt-PT", "Plain"}})
            ASSERT_EQ(send("POST",
                           "/Configuration/Language/New",
                           json{{"code", code}, {"name", name}})
                          .status,
                      200);
    }

    // Takes json rather than a string so that a caller can send null as well as text. The status
    // is checked with EXPECT because ASSERT can't be used in a function that returns a value.
    json languageEvents(const json &search)
    {
        const Answer answer
            = send("POST",
                   "/Audit/Search",
                   json{{"_Page", 0},
                        {"_Take", 10},
                        {"search", search},
                        {"region", "configuration"},
                        {"tables", {"cfg_language"}}});
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return answer.response();
    }
};

TEST_F(AuditSearchTest, SearchTextMeansTheCharactersTyped)
{
    struct Case
    {
        const char *search;
        const char *onlyName; // the one language whose creation matches
    };
    // Read as wildcards, "%" would match the five names and "s_t" would match both "Sous_tiret"
    // and "Sous-tiret", so a count of 1 proves the literal reading.
    for (const Case &c : {Case{"%", "Cent % bio"},
                          Case{"s_t", "Sous_tiret"},
                          Case{"\\", "Barre \\ oblique"},
                          Case{"PLAIN", "Plain"},
                          Case{"t % b", "Cent % bio"}}) {
        SCOPED_TRACE(c.search);
        const json page = languageEvents(c.search);
        // Must hold before dataList[0] is read: indexing a const json array past its end is
        // undefined.
        ASSERT_EQ(page["totalListCount"], 1);
        EXPECT_EQ(page["dataList"][0]["tables"][0]["action"], "CREATE");
        bool named = false;
        for (const auto &field : page["dataList"][0]["tables"][0]["fields"])
            named = named || (field["label"] == "name" && field["after"] == c.onlyName);
        EXPECT_TRUE(named) << page.dump();
    }
}

TEST_F(AuditSearchTest, NoOrEmptySearchTextKeepsEveryEventAndOtherTextsFindNone)
{
    EXPECT_EQ(languageEvents(nullptr)["totalListCount"], 5);
    EXPECT_EQ(languageEvents("")["totalListCount"], 5);
    // No name has two percent signs in a row, though as a wildcard this would match all five.
    EXPECT_EQ(languageEvents("%%")["totalListCount"], 0);
    EXPECT_EQ(languageEvents("nowhere")["totalListCount"], 0);
    // A number is refused, not turned into the text "12".
    EXPECT_EQ(send("POST", "/Audit/Search", json{{"search", 12}}).status, 400);
}

} // namespace
} // namespace zavo::server::testing
