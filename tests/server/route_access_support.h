#pragma once

// What the route access suites share: a route's row in the access table,
// the folder's contents a refused request must leave as they are, and the
// demo operator, whose profile grants a part of the rights.

#include "server_fixture.h"
#include "user_directory.h"

#include <string>

namespace zavo::server::testing {

inline std::string rowOf(const Route &route)
{
    return verbName(route.verb) + " " + route.path + " " + accessText(route);
}

// Every record of every collection: what a refused request must leave as it is.
inline json storeContents(ServerState &state)
{
    json contents = json::object();
    for (const auto &[name, schema] : state.schemas)
        contents[name] = state.store.all(name);
    return contents;
}

// The collections whose records differ between two contents.
inline std::string changedCollections(const json &before, const json &after)
{
    std::string changed;
    for (const auto &[name, records] : before.items())
        if (after.value(name, json()) != records)
            changed += " " + name;
    return changed;
}

// The real identifiers of the demo records the operator is sent to.
inline QueryMap demoIds(const std::string &path)
{
    static const std::pair<const char *, const char *> ids[] = {
        {"/Customer/", "3"},
        {"/Product/", "5"},
        {"/Sale/", "2"},
        {"/Tariff/", "90"},
        {"/Supplier/", "3"},
        {"/Stat/Dashboard/", "1"},
        {"/Manufacturing/", "1"},
    };
    for (const auto &[prefix, id] : ids)
        if (path.rfind(prefix, 0) == 0)
            return {{"id", id}};
    return {{"id", "1"}};
}

class RouteAccessTest : public EngineTest
{
protected:
    static constexpr long long kOperatorId = 2;

    void signInOperator()
    {
        token = signIn("operator", "operator");
        ASSERT_FALSE(token.empty());
    }

    // Whether the demo operator's profile lets him call `route`.
    bool operatorMayCall(const Route &route)
    {
        if (route.access == Access::AdminSession)
            return false;
        return route.rightKey.empty()
               || users::grantsAny(engine.state(), kOperatorId, rightKeysOf(route), route.rightFlag);
    }
};

} // namespace zavo::server::testing
