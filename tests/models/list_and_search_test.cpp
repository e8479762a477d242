// Paged lists, filter chips and the paging keys of search bodies.
#include "models/common/search_filter.h"
#include "models/common/zavo_list_json.h"
#include "models/core/folder.h"
#include "models/json/codec.h"

#include <gtest/gtest.h>

namespace zavo {

// A filter model as each data layer writes them.
struct ProbeFilter : SearchPaging
{
    // Each own field is optional, so the tests can tell an unset criterion, written as null, from
    // one that is set.
    std::optional<QString> search;
    std::optional<ZavoDateTime> from;
    std::optional<QList<QString>> status;

    // The defaulted comparison includes the SearchPaging base, so page, take and sort order count
    // in the round-trip check further down.
    bool operator==(const ProbeFilter &) const = default;
};
QString toString(const ProbeFilter &value);

// Names the base and the members for Boost.Describe, which cannot find them by itself. A field
// added to the struct must be added here too, and the order matches the written keys: paging
// first, then search, from and status.
BOOST_DESCRIBE_STRUCT(ProbeFilter, (SearchPaging), (search, from, status))

} // namespace zavo

ZAVO_JSON_FILTER_CODEC(zavo::ProbeFilter)

namespace {

using zavo::ZavoList;
using zavo::json::DecodeError;

// Returns the decode error's message, or an empty text when nothing is thrown. The expected
// messages are never empty, so a decode that wrongly succeeds shows up as a mismatch. Other
// exceptions pass through and fail the test.
std::string listFailureOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const DecodeError &e) {
        return e.what();
    }
    return {};
}

ZavoList<zavo::Folder> readPage(const char *text)
{
    return zavo::json::readZavoList<zavo::Folder>(nlohmann::json::parse(text));
}

TEST(ZavoList, ReadsPages)
{
    const auto empty = readPage(R"({"totalListCount": 0, "dataList": []})");
    EXPECT_EQ(empty.totalListCount, 0);
    EXPECT_TRUE(empty.dataList.isEmpty());
    EXPECT_EQ(readPage(R"({"totalListCount": 12.0, "dataList": []})").totalListCount, 12);
    // A fractional count is cut and not refused: 12.7 reads as 12.
    EXPECT_EQ(readPage(R"({"totalListCount": 12.7, "dataList": []})").totalListCount, 12);
    // The count is 40 while the page holds two rows, so it is not checked against the list. The
    // unknown key x is ignored, and a folder with only a name is accepted.
    const auto page = readPage(
        R"({"totalListCount": 40, "dataList": [{"name": "a"}, {"name": "b"}], "x": 1})");
    ASSERT_EQ(page.dataList.size(), 2);
    EXPECT_EQ(page.dataList[1].name, "b");
}

TEST(ZavoList, MalformedPagesFail)
{
    // Each text is paired with its exact message. The path in the message leads to the fault: in
    // dataList[1].isUp the index counts from zero, so the second folder is at fault and the empty
    // first one is accepted. A wrong top-level type has no key to name.
    const std::pair<const char *, const char *> cases[] = {
        {R"({"totalListCount": "12", "dataList": []})",
         R"(key "totalListCount": expected a number, got string)"},
        {R"({"dataList": []})", R"(key "totalListCount": missing)"},
        {R"({"totalListCount": null, "dataList": []})", R"(key "totalListCount": null)"},
        {R"({"totalListCount": 1e300, "dataList": []})",
         R"(key "totalListCount": whole number out of range)"},
        {R"({"totalListCount": 0})", R"(key "dataList": missing)"},
        {R"({"totalListCount": 0, "dataList": null})", R"(key "dataList": null)"},
        {R"({"totalListCount": 0, "dataList": {}})",
         R"(key "dataList": expected an array, got object)"},
        {R"({"totalListCount": 1, "dataList": [3]})",
         R"(key "dataList[0]": expected an object, got number)"},
        {R"({"totalListCount": 1, "dataList": [{}, {"isUp": 1}]})",
         R"(key "dataList[1].isUp": expected a boolean, got number)"},
        {R"([])", "expected an object, got array"},
    };
    for (const auto &[text, error] : cases)
        EXPECT_EQ(listFailureOf([&] { readPage(text); }), error) << text;
}

TEST(ZavoList, EqualityAndText)
{
    ZavoList<zavo::Folder> a{2, {zavo::Folder{"u", false, "1", "A"}}};
    auto b = a;
    EXPECT_EQ(a, b);
    b.totalListCount = 3;
    EXPECT_NE(a, b);
    EXPECT_EQ(zavo::toString(a).toStdString(),
              "ZavoList<Folder>(totalListCount: 2, dataList: [Folder(api: u, isUp: false, zavoId: "
              "1, name: A)])");
    // The element type is named even when the list has no rows, and QString is shown as String.
    EXPECT_EQ(zavo::toString(ZavoList<QString>{}).toStdString(),
              "ZavoList<String>(totalListCount: 0, dataList: [])");
}

TEST(SearchFilter, AllKeysRequired)
{
    const auto f = zavo::json::decode<zavo::SearchFilter>(nlohmann::json::parse(
        R"({"fieldName": "status", "displayName": "Status", "query": "O", "multiField": true})"));
    EXPECT_EQ(f.fieldName, "status");
    EXPECT_TRUE(f.multiField);
    EXPECT_EQ(zavo::json::encode(f).dump(),
              R"({"fieldName":"status","displayName":"Status","query":"O","multiField":true})");
    // Unlike the paged search bodies below, a search filter has no defaults: a missing flag or a
    // null query is refused. An empty query is not the fault reported in the last case, which
    // names multiField.
    const std::pair<const char *, const char *> cases[] = {
        {R"({"fieldName": "s", "displayName": "S", "query": "O"})", R"(key "multiField": missing)"},
        {R"({"fieldName": "s", "displayName": "S", "query": null, "multiField": false})",
         R"(key "query": null)"},
        {R"({"fieldName": "s", "displayName": 1, "query": "", "multiField": false})",
         R"(key "displayName": expected a string, got number)"},
        {R"({"fieldName": "s", "displayName": "S", "query": "", "multiField": "true"})",
         R"(key "multiField": expected a boolean, got string)"},
    };
    for (const auto &[text, error] : cases)
        EXPECT_EQ(listFailureOf(
                      [&] { zavo::json::decode<zavo::SearchFilter>(nlohmann::json::parse(text)); }),
                  error)
            << text;
}

TEST(SearchBody, UnsetFilterWritesDefaultsAndNulls)
{
    // An empty sort is written as null here, and an unset take as -1. Reading an empty object
    // gives those same defaults back.
    EXPECT_EQ(zavo::json::encode(zavo::ProbeFilter{}).dump(),
              R"({"_Page":0,"_Take":-1,"_SortBy":null,"search":null,"from":null,"status":null})");
    const auto read = zavo::json::decode<zavo::ProbeFilter>(nlohmann::json::object());
    EXPECT_EQ(read.page, 0);
    EXPECT_EQ(read.take, -1);
    EXPECT_TRUE(read.sortBy.isEmpty());
}

TEST(SearchBody, SortLevelsKeepTheirOrder)
{
    zavo::ProbeFilter f;
    f.page = 2;
    f.take = 10;
    // The keys are chosen out of alphabetical order, so any step that sorts them would put email
    // before username and fail the checks below.
    f.sortBy = {{"username", "DESC"}, {"email", "ASC"}};
    f.search = "du";
    // A local time is written without a trailing Z, as the expected body shows.
    f.from = zavo::ZavoDateTime::local(2024, 5, 1);
    f.status = QList<QString>{"O", "P"};
    // The body must stay an ordered_json. Plain nlohmann::json sorts object keys, which would
    // change which sort level comes first.
    const nlohmann::ordered_json body = zavo::json::encode(f);
    EXPECT_EQ(body.dump(),
              R"({"_Page":2,"_Take":10,"_SortBy":{"username":"DESC","email":"ASC"},"search":"du",)"
              R"("from":"2024-05-01T00:00:00.000","status":["O","P"]})");
    // A list screen keeps the body as an ordered map and reads it back.
    EXPECT_EQ(zavo::json::decodeOrdered<zavo::ProbeFilter>(body), f);
    // Reads b before a and must keep it that way, so decodeOrdered may not pass through a sorted
    // object.
    EXPECT_EQ(zavo::json::decodeOrdered<zavo::ProbeFilter>(
                  nlohmann::ordered_json::parse(R"({"_SortBy": {"b": "ASC", "a": "DESC"}})"))
                  .sortBy,
              (zavo::SortBy{{"b", "ASC"}, {"a", "DESC"}}));
    // The message names the sort field within the object, _SortBy.a, not just the outer key.
    EXPECT_EQ(listFailureOf([] {
                  zavo::json::decode<zavo::ProbeFilter>(
                      nlohmann::json::parse(R"({"_SortBy": {"a": 1}})"));
              }),
              R"(key "_SortBy.a": expected a string, got number)");
    EXPECT_EQ(listFailureOf([] {
                  zavo::json::decode<zavo::ProbeFilter>(nlohmann::json::parse(R"({"_Page": "1"})"));
              }),
              R"(key "_Page": expected a whole number, got string)");
    // The text form uses the field names, page and take, not the body keys _Page and _Take, and
    // writes the date with a space instead of a T.
    EXPECT_EQ(zavo::toString(f).toStdString(),
              "ProbeFilter(page: 2, take: 10, sortBy: [username: DESC, email: ASC], search: du, "
              "from: 2024-05-01 00:00:00.000, status: [O, P])");
}

} // namespace
