#pragma once

// The searches of the router and the scopes that let each answer: the
// hostile-value suites send every search the same harm.

#include "engine.h"

#include <string>
#include <vector>

namespace zavo::server::testing {

inline std::vector<std::string> searchPaths(const Engine &engine)
{
    std::vector<std::string> paths;
    for (const auto &[key, route] : engine.routes()) {
        const bool searchPath = route.path.size() > 7
                                && route.path.compare(route.path.size() - 7, 7, "/Search") == 0;
        if (route.verb == Verb::Post && route.access != Access::Admin
            && (route.operation == Operation::Search || searchPath))
            paths.push_back(route.path);
    }
    return paths;
}

// A search scoped to a parent record refuses a body without its scope before
// it reads the paging: each search is sent its paging on the first of these
// scopes it answers, so that the paging numbers are what it refuses.
struct SearchScope
{
    std::string query;
    json body;
};

inline const std::vector<SearchScope> &searchScopes()
{
    static const std::vector<SearchScope> scopes{
        {"", json::object()},
        {"", {{"tariffId", 1}}},
        {"", {{"customer_id", 1}}},
        {"", {{"userId", 1}}},
        {"", {{"tax_id", 1}}},
        {"", {{"taxEntryId", 1}}},
        {"", {{"inventoryId", 1}}},
        {"", {{"lang_identifier", 1}}},
        {"", {{"delivery_date", "2026-12-16"}}},
        {"?header_id=1", json::object()},
        {"?code=UNIT", json::object()},
    };
    return scopes;
}

} // namespace zavo::server::testing
