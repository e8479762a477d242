// Every search of the router sent what reaches SQL in a list's request, made
// to do harm: sort keys and directions, filter names, wildcards of LIKE in the
// search text and identifiers written as text. Each is refused with a 400 or
// read as exactly what it says; none is a server fault or changes a record.

#include "query_string.h"
#include "route_access_support.h"
#include "search_routes.h"

namespace zavo::server::testing {
namespace {

// One search of the router, with the scope it answers on and its rows.
struct ScopedSearch
{
    std::string path;
    QueryMap query;
    json body;
    long long everyRow = 0;
};

class HostileSearchValuesTest : public EngineTest
{
protected:
    void SetUp() override
    {
        signInAdmin();
        for (const std::string &path : searchPaths(engine))
            for (const SearchScope &scope : searchScopes()) {
                ScopedSearch search{path, parseQueryString("/" + scope.query), scope.body};
                const auto rows = rowCount(search, json::object());
                if (!rows)
                    continue;
                search.everyRow = *rows;
                searches.push_back(std::move(search));
                break;
            }
        ASSERT_GT(searches.size(), 40u);
        before = storeContents(engine.state());
    }

    void TearDown() override
    {
        EXPECT_EQ(changedCollections(before, storeContents(engine.state())), "");
    }

    Answer sendTo(const ScopedSearch &search, const json &extra)
    {
        json body = search.body;
        body["_Page"] = 1;
        body["_Take"] = 1;
        body.update(extra);
        return send("POST", search.path, body, search.query);
    }

    // The rows a search answers with `extra` in its body, or nothing when it
    // refuses it.
    std::optional<long long> rowCount(const ScopedSearch &search, const json &extra)
    {
        const Answer answer = sendTo(search, extra);
        EXPECT_LT(answer.status, 500)
            << search.path << " " << extra.dump() << ": " << answer.body.dump().substr(0, 300);
        if (answer.status != 200)
            return std::nullopt;
        const json &page = answer.response();
        if (page.is_array())
            return static_cast<long long>(page.size());
        if (page.is_object() && page.contains("totalListCount")
            && page["totalListCount"].is_number_integer())
            return page["totalListCount"].get<long long>();
        if (page.is_object() && page.contains("dataList"))
            return static_cast<long long>(page["dataList"].size());
        return 0;
    }

    // Each body is refused with a 400 or left aside: the search answers
    // every row it answers without it.
    void expectRefusedOrIgnored(const std::vector<json> &bodies)
    {
        for (const ScopedSearch &search : searches)
            for (const json &extra : bodies) {
                const Answer answer = sendTo(search, extra);
                const std::string what = search.path + " " + extra.dump();
                EXPECT_LT(answer.status, 500) << what << ": " << answer.body.dump().substr(0, 300);
                if (answer.status != 200) {
                    EXPECT_EQ(answer.status, 400) << what;
                    continue;
                }
                EXPECT_EQ(rowCount(search, extra), search.everyRow) << what;
            }
    }

    std::vector<ScopedSearch> searches;
    json before;
};

// A sort names a field of the list's own and a direction of two words:
// anything else is no part of the SQL text.
TEST_F(HostileSearchValuesTest, SortKeysAndDirectionsAreCheckedAgainstTheListsFields)
{
    expectRefusedOrIgnored({
        {{"_SortBy", {{"code; DROP TABLE documents; --", "ASC"}}}},
        {{"_SortBy", {{"code\" ASC, (SELECT 1) --", "ASC"}}}},
        {{"_SortBy", {{"$.password", "ASC"}}}},
        {{"_SortBy", {{"id", "ASC, (SELECT COUNT(*) FROM sessions)"}}}},
        {{"_SortBy", {{"id", "DESC LIMIT 1"}}}},
        {{"_SortBy", "id; DROP TABLE documents"}},
    });
}

// A filter names a criterion of the list: a name written as SQL filters
// nothing, whether refused or left aside.
TEST_F(HostileSearchValuesTest, FilterNamesWrittenAsSqlFilterNothing)
{
    expectRefusedOrIgnored({
        {{"code') OR 1=1 --", "x"}},
        {{"\") OR 1=1 --", 1}},
        {{"1=1; DELETE FROM documents", true}},
    });
}

// "%", "_" and "\" in a search text match themselves: no text of the demo
// holds these runs of them, so every search that reads its text finds none,
// where wildcards would find almost every row.
TEST_F(HostileSearchValuesTest, WildcardsInASearchTextMatchOnlyThemselves)
{
    int searched = 0;
    for (const ScopedSearch &search : searches) {
        if (search.everyRow == 0 || rowCount(search, {{"search", "qqzzqqzz"}}) != 0)
            continue; // an empty list, or one without a free-text search
        for (const char *text : {"%%", "_%", "%_", "__", "\\%", "\\_", "%\\"})
            EXPECT_EQ(rowCount(search, {{"search", text}}), 0) << search.path << " " << text;
        ++searched;
    }
    EXPECT_GT(searched, 25);
}

// An identifier is a whole number: one written as text with SQL after it is
// refused, or names no record, never the record of the number it starts with.
TEST_F(HostileSearchValuesTest, IdentifiersWrittenAsTextNameNoRecord)
{
    const char *keys[] = {"id", "customerId", "productId", "supplierId", "warehouseId", "lotId"};
    int compared = 0;
    for (const ScopedSearch &search : searches)
        for (const char *key : keys) {
            const auto named = [&](long long id) { return rowCount(search, {{key, id}}); };
            const auto nobody = named(999999999);
            for (const char *text : {"1 OR 1=1", "5; DROP TABLE documents"}) {
                const auto hostile = rowCount(search, {{key, text}});
                const auto asNumber = named(std::atoll(text));
                // Only where the number and a number of no record filter apart.
                if (!hostile || !asNumber || asNumber == nobody)
                    continue;
                EXPECT_NE(hostile, asNumber)
                    << search.path << " " << key << "=" << text << " read as " << std::atoll(text);
                ++compared;
            }
        }
    EXPECT_GT(compared, 5);
}

} // namespace
} // namespace zavo::server::testing
