/*
 * Checks that a text search gives the same answer however the collection is stored or the search
 * is run. The same few fruits are posted to a small test domain under four kinds of storage and
 * searched with one table of cases, then searched again after an update and a deletion. A folder
 * filled without indexes is reopened with them to see that they are built from its documents. The
 * sales tests compare an indexed search with one forced through the scan, and count the SQL
 * statements compiled when only the text changes.
 */
#include "fruit_domain.h"
#include "server_fixture.h"


namespace zavo::server::testing {
namespace {

using CodeList = std::vector<json>;

// Each row serves particular cases: accents, a percent sign, underscores, quotes and a number. The
// order matters too, because the expected lists follow the order in which the rows are posted.
const std::vector<json> &fruitRows()
{
    static const std::vector<json> rows{
        {{"code", "APL"}, {"name", "Apple Gala"}, {"origin", "France"}},
        {{"code", "CRM"}, {"name", "Crème brûlée"}, {"origin", "Île-de-France"}},
        {{"code", "PCT"}, {"name", "Fig 100% dried"}, {"origin", "Turkey"}},
        {{"code", "UND"}, {"name", "fig_a_b"}, {"origin", "Iran"}},
        {{"code", "QUO"}, {"name", "The \"Big\" one"}, {"origin", "Chile"}},
        {{"code", 12345}, {"name", "Numbered"}, {"origin", "Peru"}},
    };
    return rows;
}

// A number where a text belongs is refused by the server now; a folder
// written before that may hold one. Such a fruit is sent with a text code,
// then given its number in the store, as that folder holds it.
json sentFruit(const json &row)
{
    json sent = row;
    // Rows with a text code pass unchanged. The numbered one gets a placeholder that
    // keepNumberedCode() replaces once the record exists.
    if (!row["code"].is_string())
        sent["code"] = "NUM";
    return sent;
}

// Does nothing more for a text code. For the numbered row it takes the id from the creation's
// answer and writes 12345 into the stored document directly, past the checks of the request. It
// must run before any search that expects the number.
void keepNumberedCode(Engine &engine, const Answer &created, const json &row)
{
    ASSERT_EQ(created.status, 200) << created.body.dump();
    if (row["code"].is_string())
        return;
    ServerState &state = engine.state();
    // A copy is changed and put back. The result of find() is dereferenced unchecked, which relies
    // on the creation having passed the assertion above.
    json stored = *state.store.find("Fruit", created.response()["id"].get<long long>());
    stored["code"] = row["code"];
    state.store.put("Fruit", stored);
}

// Returns the codes as json, since one of them is a number. A refused search gives an empty list,
// but the expectation has failed by then, so a case that expects no match cannot pass because of
// an error.
CodeList codesOf(const Answer &answer)
{
    CodeList codes;
    EXPECT_EQ(answer.status, 200) << answer.body.dump();
    if (answer.status == 200)
        for (const auto &row : answer.response()["dataList"])
            codes.push_back(row["code"]);
    return codes;
}

// Whatever a collection keeps besides its documents, a text search finds
// what LIKE finds: ASCII letters in either case, other letters as typed,
// "%", "_" and quotes as themselves, numbers by their digits.
class TextSearchTest
    : public EngineTest
    , public ::testing::WithParamInterface<FruitStorage>
{
protected:
    // The storage has to be known when the engine is built, so the parameter is read in the
    // constructor and not in SetUp().
    TextSearchTest()
        : EngineTest({fruitDomain(GetParam())})
    {}

    void SetUp() override
    {
        signInAdmin();
        for (const auto &row : fruitRows())
            keepNumberedCode(engine, send("POST", "/Fruit/New", sentFruit(row)), row);
    }

    CodeList codes(const json &body) { return codesOf(send("POST", "/Fruit/Search", body)); }

    // Looks the id up through an unfiltered search, because ids are given by the server. Answers
    // null when no fruit has the code.
    json idOf(const json &code)
    {
        const Answer all = send("POST", "/Fruit/Search", json::object());
        for (const auto &row : all.response()["dataList"])
            if (row["code"] == code)
                return row["id"];
        return nullptr;
    }
};

TEST_P(TextSearchTest, FindsWhatLikeFinds)
{
    struct Case
    {
        const char *name;
        json body;
        CodeList expected;
    };
    // The wildcard cases expect nothing: if "%" and "_" were wildcards, "g%d" would find "Fig 100%
    // dried" and "f_g" would find every "fig". Two words must both occur, so "fig dried" leaves
    // out "fig_a_b". "CRÈME" fails on its È alone, since the other letters may differ in case.
    // With paging, "fig" matches PCT and UND, and page 2 of size 1 is UND.
    const std::vector<Case> cases{
        {"lower case", {{"search", "gala"}}, {"APL"}},
        {"upper case", {{"search", "GALA"}}, {"APL"}},
        {"accented, ASCII letter in other case", {{"search", "crème"}}, {"CRM"}},
        {"accented letter in other case", {{"search", "CRÈME"}}, {}},
        {"inside a word", {{"search", "rûl"}}, {"CRM"}},
        {"percent inside", {{"search", "100%"}}, {"PCT"}},
        {"percent alone", {{"search", "%"}}, {"PCT"}},
        {"percent as a wildcard would", {{"search", "g%d"}}, {}},
        {"underscore inside", {{"search", "g_a"}}, {"UND"}},
        {"underscore as a wildcard would", {{"search", "f_g"}}, {}},
        {"quotes", {{"search", "\"big\""}}, {"QUO"}},
        {"digits of a number", {{"search", "234"}}, {12345}},
        {"two characters", {{"search", "pp"}}, {"APL"}},
        {"every word", {{"search", "fig dried"}}, {"PCT"}},
        {"no match", {{"search", "xyz"}}, {}},
        {"contains rule", {{"originLike", "france"}}, {"APL", "CRM"}},
        {"contains rule, accented capital", {{"originLike", "Île"}}, {"CRM"}},
        {"contains rule, accented other case", {{"originLike", "île"}}, {}},
        {"with paging", {{"search", "fig"}, {"_Page", 2}, {"_Take", 1}}, {"UND"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(codes(c.body), c.expected) << c.name;
    // The total counts all matches, here two, and not the single row that the page holds.
    EXPECT_EQ(send("POST", "/Fruit/Search", {{"search", "fig"}, {"_Take", 1}})
                  .response()["totalListCount"],
              2);
}

TEST_P(TextSearchTest, FollowsUpdatesAndDeletions)
{
    // The update sends the id and the new name and leaves out the origin, which the last search of
    // this test relies on.
    json changed{{"id", idOf("CRM")}, {"name", "Tarte Tatin"}};
    const Answer updated = send("PUT", "/Fruit/Update", changed);
    ASSERT_EQ(updated.status, 200) << updated.body.dump();
    // The query wants text, and dump() of a numeric id gives its digits.
    ASSERT_EQ(send("DELETE", "/Fruit/Delete", nullptr, {{"id", idOf("APL").dump()}}).status, 200);
    // The old name must stop matching as well: an index that gained the new words without losing
    // the old ones would still find CRM here.
    EXPECT_EQ(codes({{"search", "crème"}}), CodeList{});
    EXPECT_EQ(codes({{"search", "tatin"}}), (CodeList{"CRM"}));
    EXPECT_EQ(codes({{"search", "gala"}}), CodeList{});
    // CRM keeps its origin through the update of its name, while APL is gone, so one of the two
    // former matches is left.
    EXPECT_EQ(codes({{"originLike", "france"}}), (CodeList{"CRM"}));
}

// Each TEST_P above runs once for each of these storages against the same expected lists, so a
// result that depends on the storage fails under its name.
INSTANTIATE_TEST_SUITE_P(EveryStorage,
                         TextSearchTest,
                         ::testing::Values(FruitStorage::Documents,
                                           FruitStorage::Columns,
                                           FruitStorage::TextIndex,
                                           FruitStorage::Both));

// A folder written before its collection kept columns or a text index gets
// them from its documents when the server starts.
TEST(TextIndexUpgradeTest, FolderWrittenWithoutIndexesIsIndexedAtStart)
{
    const FolderFile folder("text-index");
    const ServerOptions options = folder.options();
    // Two engines are needed one after the other in one test, so the fixture is built by hand as a
    // local object. The using lines open up the members the test calls from outside.
    struct Fixture : EngineTest
    {
        Fixture(FruitStorage storage, const ServerOptions &options)
            : EngineTest({fruitDomain(storage)}, options)
        {}
        // The body is pure virtual in the test base class, and without an override the fixture
        // could not be created as an object.
        void TestBody() override {}
        using EngineTest::engine;
        using EngineTest::send;
        using EngineTest::signInAdmin;
    };
    {
        // GoogleTest does not run SetUp() for an object made by hand, so the sign-in is called
        // here. The block ends before the second fixture is built, so the first engine is gone
        // when the folder is opened again.
        Fixture before(FruitStorage::Documents, options);
        before.signInAdmin();
        for (const auto &row : fruitRows())
            keepNumberedCode(before.engine, before.send("POST", "/Fruit/New", sentFruit(row)), row);
    }
    {
        // No fruit is posted to this engine: what it finds was written by the first one. The three
        // searches cover a word, the digits of a number and the contains rule.
        Fixture after(FruitStorage::Both, options);
        after.signInAdmin();
        EXPECT_EQ(codesOf(after.send("POST", "/Fruit/Search", {{"search", "gala"}})),
                  (CodeList{"APL"}));
        EXPECT_EQ(codesOf(after.send("POST", "/Fruit/Search", {{"search", "234"}})),
                  (CodeList{12345}));
        EXPECT_EQ(codesOf(after.send("POST", "/Fruit/Search", {{"originLike", "france"}})),
                  (CodeList{"APL", "CRM"}));
    }
}

// The document search answers a text through the text index exactly as
// through the filter that reads every document.
class SaleTextSearchTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    // Reduces an answer to its total and its ids in order, so that comparing two of them covers
    // the matches, their order and the count beyond the page.
    json found(json body)
    {
        const Answer answer = send("POST", "/Sale/Search", body);
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        json ids = json::array();
        for (const auto &header : answer.response()["dataList"])
            ids.push_back(header["id"]);
        return json{{"total", answer.response()["totalListCount"]}, {"ids", ids}};
    }
};

TEST_F(SaleTextSearchTest, IndexedAndScanningSearchesAgree)
{
    // The texts to search are cut out of the first sale, so most of them have something to find
    // whatever the data holds.
    const json all = send("POST", "/Sale/Search", {{"_Take", 1}}).response()["dataList"];
    ASSERT_FALSE(all.empty());
    const json &first = all.front();
    const std::string header = first["header"];
    const std::string company = first["customerCompanyName"];
    // These lengths keep the cuts below useful: a header of 5 still gives 3 characters from
    // position 2, and a company name of 4 gives 3 from position 1.
    ASSERT_GE(header.size(), 5u);
    ASSERT_GE(company.size(), 4u);
    std::string upper = company.substr(1, 3);
    // The cast matters for accented names: a negative char passed to toupper is undefined
    // behaviour.
    for (char &c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The upper-case cut checks that case is ignored alike on both ways, the texts with "%" and
    // "_" that neither treats them as wildcards, and "zzz" is there as a text unlikely to match.
    for (const std::string &text : {header.substr(0, 3),
                                   header.substr(2, 4),
                                   company.substr(1, 3),
                                   upper,
                                   std::string("%"),
                                   std::string("_0"),
                                   std::string("e_0"),
                                   std::string("zzz")}) {
        // An amount bound that holds for every document sends the search through the scan.
        const json scanning = found({{"search", text}, {"minimum_total_amount", -1e12}});
        EXPECT_EQ(found({{"search", text}}), scanning) << text;
        // The same comparison with a list of statuses and a page of two, since filters and paging
        // must also combine alike with either way of finding the text.
        EXPECT_EQ(found({{"search", text}, {"status", {"O", "C"}}, {"_Take", 2}, {"_Page", 1}}),
                  found({{"search", text},
                         {"status", {"O", "C"}},
                         {"_Take", 2},
                         {"_Page", 1},
                         {"minimum_total_amount", -1e12}}))
            << text;
    }
}

// A text search is compiled by SQLite once for its shape (its lists, keys
// and number of words), and a new text runs the statements already prepared:
// the text is bound, never written into the SQL, and no plan depends on it.
TEST_F(SaleTextSearchTest, ANewTextRunsTheStatementsAlreadyPrepared)
{
    struct Case
    {
        const char *path;
        json body; // without its text
        const char *key;
    };
    const std::vector<Case> cases{
        {"/Sale/Search", {{"_Page", 1}, {"_Take", 50}, {"status", {"O"}}}, "search"},
        {"/Product/Search", {{"_Page", 1}, {"_Take", 14}}, "search"},
        {"/Customer/Search", {{"_Page", 1}, {"_Take", 50}}, "search"},
    };
    // Puts the text into a copy of the case's body, so successive searches differ in nothing but
    // the text. A long error body is cut to 300 characters in the message.
    const auto search = [&](const Case &c, const std::string &text) {
        json body = c.body;
        body[c.key] = text;
        const Answer answer = send("POST", c.path, body);
        EXPECT_EQ(answer.status, 200) << c.path << " " << answer.body.dump().substr(0, 300);
    };
    for (const Case &c : cases) {
        // Two searches warm up the statements before anything is counted. All three texts have two
        // words, because the number of words is part of the shape.
        search(c, "sau mon");
        search(c, "ca 01");
        // Created after the warm-up, so that it counts the statements of the third search alone.
        const Database::StatementTally tally;
        search(c, "ver na");
        // Without this, a search that ran no statement at all would pass the next check with zero
        // compiled.
        EXPECT_GT(tally.count(), 0) << c.path << " " << c.body.dump();
        EXPECT_EQ(tally.compiled(), 0) << c.path << " " << c.body.dump() << ": statements compiled";
    }
}

} // namespace
} // namespace zavo::server::testing
