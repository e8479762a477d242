#pragma once

#include "collection.h"
#include "document_store.h"

#include <functional>
#include <optional>
#include <set>

namespace zavo::server {

// Turns a search body ("_Page", "_Take", "_SortBy", "search" and filter keys)
// into a query over one collection. Any key or value it cannot use safely is
// refused with a 400 ApiError naming it.
SearchQuery buildSearchQuery(const CollectionSchema &schema, const json &body);

// How one key of a domain's own search body filters, when the documents'
// fields answer it alone.
struct Criterion
{
    enum class Kind {
        AnyOf,        // a list of texts the field is one of (an empty list: no filter)
        Equals,       // a text or number the field equals
        ContainsText, // a text one of the fields contains, ignoring ASCII case
        IsSet,        // a boolean: whether the field has a value
    };
    std::string key;
    Kind kind = Kind::AnyOf;
    std::vector<std::string> fields;
};

struct CriteriaSearch
{
    std::vector<Criterion> criteria;
    // Keys the domain answers itself: a body giving one of them a value gets no query.
    std::vector<std::string> otherKeys;
    // The field a "_SortBy" key sorts by; throws when the key names none.
    std::function<std::string(const std::string &key)> sortField;
};

// The query over the collection for a body whose criteria are all among
// `search.criteria` (last entered first unless "_SortBy" says otherwise, paged by
// "_Page" / "_Take"), or std::nullopt when it uses one of `search.otherKeys`.
std::optional<SearchQuery> buildCriteriaQuery(const CollectionSchema &schema,
                                              const CriteriaSearch &search,
                                              const json &body);

// Narrows a query to the records whose id is one of `ids` (an empty set:
// nothing matches). Any number of ids is bound as one parameter.
void restrictToIds(const CollectionSchema &schema,
                   SearchQuery &query,
                   const std::set<long long> &ids);

// The LIKE pattern (used with ESCAPE '\\') that finds `text` anywhere in a
// field, "%", "_" and "\\" each matching only itself. A text holding a NUL
// is refused with a 400: SQLite would read the pattern only up to it.
std::string containsPattern(const std::string &text);

// Whether `text` holds `searchText`, ignoring ASCII case, as the pattern
// above finds it: for searches filtered in memory. A NUL is refused as above.
bool containsSearchText(const std::string &text, const std::string &searchText);

// Throws a 400 ApiError when a search text holds a NUL.
void refuseNul(const std::string &searchText);

// The longest text one key of a search may hold, and the most words a
// "search" may hold (each word is looked for on its own). Past them a 400
// ("VALUE_OUT_OF_RANGE") names the key and its limit: SQLite refuses longer
// patterns and deeper expressions, and no list is searched with so much.
inline constexpr std::size_t kLongestSearchText = 1000;
inline constexpr std::size_t kMostSearchWords = 50;
void refuseUnsearchableText(const std::string &key, const std::string &text);

// The JSON path of a field for json_extract, always passed as a parameter.
std::string fieldPath(const std::string &field);

} // namespace zavo::server
