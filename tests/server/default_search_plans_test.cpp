// The first page of every list, asked without a sort or a filter, is read
// through an index in the order it is shown: no statement of such a search
// sorts the collection's rows (SQLite's "USE TEMP B-TREE"), whatever the
// collection holds. Read from the plans SQLite chose for the statements the
// searches really run.
#include "server_fixture.h"

#include <map>
#include <set>

namespace zavo::server::testing {
namespace {

class DefaultSearchPlansTest : public EngineTest
{
protected:
    void SetUp() override
    {
        signInAdmin();
        engine.state().store.observePlans(
            [this](const std::string &collection, const std::vector<std::string> &plan) {
                plans.push_back({collection, plan});
            });
    }
    void TearDown() override { engine.state().store.observePlans(nullptr); }

    static bool isListSearch(const Route &route)
    {
        const std::string &path = route.path;
        const bool named = path.size() > 7 && path.compare(path.size() - 7, 7, "/Search") == 0;
        return route.verb == Verb::Post && named && route.access != Access::Admin
               && (route.operation == Operation::Search || route.onlyReads);
    }

    struct Plan
    {
        std::string collection;
        std::vector<std::string> lines;
    };
    std::vector<Plan> plans;
};

std::string joined(const std::vector<std::string> &lines)
{
    std::string text;
    for (const auto &line : lines)
        text += "\n  " + line;
    return text;
}

TEST_F(DefaultSearchPlansTest, EveryListsFirstPageIsReadInItsOrderWithoutSorting)
{
    std::map<std::string, std::set<std::string>> searchedBy; // collection -> the routes that searched it
    for (const auto &[key, route] : engine.routes()) {
        if (!isListSearch(route))
            continue;
        plans.clear();
        send("POST", route.path, {{"_Page", 1}, {"_Take", 50}});
        for (const Plan &plan : plans) {
            searchedBy[plan.collection].insert(route.path);
            for (const auto &line : plan.lines)
                EXPECT_TRUE(line.find("TEMP B-TREE") == std::string::npos)
                    << route.path << " sorts " << plan.collection << ":" << joined(plan.lines);
        }
    }
    // The check sees the searches the lists make: the sales list, answered
    // by its own handler, and the collections searched generically.
    EXPECT_TRUE(searchedBy["Sale"].count("/Sale/Search"));
    EXPECT_GE(searchedBy.size(), 10u);
}

} // namespace
} // namespace zavo::server::testing
