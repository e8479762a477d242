// A value no business can mean is refused before any handler stores it: the
// answer names it, the document keeps its lines and totals, and no total
// becomes infinite (which JSON writes as null).

#include "route_access_support.h"
#include "sales_test_support.h"

#include <set>

namespace zavo::server::testing {
namespace {

const char *const kTotals[]
    = {"totalAmount", "totalAmountLines", "totalAmountVat", "marginGrossAmount"};

void expectNumberTotals(const json &header, const std::string &what)
{
    for (const char *key : kTotals)
        EXPECT_TRUE(header[key].is_number()) << what << ": " << key << " " << header[key].dump();
}

std::string debugOf(const Answer &answer)
{
    return answer.body["error"]["errorCause"]["errorDebugMessage"].get<std::string>();
}

class ValueRangesTest : public SalesTest
{};

// A quantity or a price beyond what the entry fields take, or infinite in
// effect, is a 400 naming the key; the order keeps its lines and totals.
TEST_F(ValueRangesTest, ASaleLineValueNoBusinessCanMeanIsRefusedByName)
{
    const json sale = order(7);
    const long long headerId = sale["id"].get<long long>();
    const json kept = ok("POST", "/Sale/Detail/New", newLine(headerId, 1, "N", 2, 2, 11, 14.90));
    const json before = header(headerId);
    expectNumberTotals(before, "before");
    const struct
    {
        const char *key;
        double value;
    } cases[] = {
        {"weight", 1e308},
        {"priceEntry", 1e308},
        {"weight", -1e9},
        {"box", 1e7},
        {"unit", -2e7},
        {"priceEntry", 2e7},
        {"tare", 1e300},
    };
    for (const auto &c : cases) {
        const std::string what = std::string(c.key) + " " + json(c.value).dump();
        json line = newLine(headerId, 2, "N", 1, 1, 1, 2.5);
        line[c.key] = c.value;
        const Answer created = send("POST", "/Sale/Detail/New", line);
        EXPECT_EQ(created.status, 400) << what << ": " << created.body.dump();
        EXPECT_EQ(created.cause(), "VALUE_OUT_OF_RANGE") << what;
        EXPECT_EQ(debugOf(created), c.key) << what;

        json change = updateOf(kept, "N");
        change[c.key] = c.value;
        const Answer changed = send("PUT", "/Sale/Detail/Update", change);
        EXPECT_EQ(changed.cause(), "VALUE_OUT_OF_RANGE") << what << ": " << changed.body.dump();
    }
    const json after = header(headerId);
    for (const char *key : kTotals)
        EXPECT_EQ(after[key], before[key]) << key;
    EXPECT_EQ(byId("/Sale/Detail/GetById", kept["id"].get<long long>())["weight"], 11.0);
}

// A sale line may take goods back: its quantities go below zero, within the
// same bounds, and the totals follow them as numbers. The largest quantity
// and price the entry fields take are kept.
TEST_F(ValueRangesTest, ASaleLineTakesBackGoodsAndTheLargestEnteredValues)
{
    const json sale = order(7);
    const long long headerId = sale["id"].get<long long>();
    ok("POST", "/Sale/Detail/New", newLine(headerId, 1, "N", 2, 2, 11, 14.90));
    const json returned = ok("POST",
                             "/Sale/Detail/New",
                             newLine(headerId, 1, "N", -1, -1, -5.5, 14.90));
    EXPECT_EQ(returned["weight"], -5.5);
    const json largest = ok("POST",
                            "/Sale/Detail/New",
                            newLine(headerId, 2, "N", 1, 9999999.999, 0, 9999999.99));
    EXPECT_EQ(largest["unit"], 9999999.999);
    const json totals = header(headerId);
    expectNumberTotals(totals, "with a return and the largest values");
}

// Every route checks the numbers of its body before its handler runs: a
// figure beyond 10^13, or a quantity below zero where the route takes no
// returns, is refused whatever the route, and nothing of the folder changes.
// Only the lines of the documents take quantities below zero.
TEST_F(ValueRangesTest, EveryRouteRefusesABodyNumberNoFolderCanHold)
{
    const std::set<std::string> takingReturns{"POST /Arrival/Detail/New",
                                              "PUT /Arrival/Detail/Update",
                                              "POST /Sale/Detail/New",
                                              "PUT /Sale/Detail/Update"};
    const json huge{{"id", 1}, {"headerId", 1}, {"lines", {{{"amount", 1e15}}}}};
    const json negative{{"id", 1}, {"headerId", 1}, {"weight", -1}};
    const json before = storeContents(engine.state());
    std::set<std::string> declared;
    int tried = 0;
    for (const auto &[key, route] : engine.routes()) {
        if (route.verb == Verb::Get || route.access == Access::Open || route.access == Access::Admin)
            continue;
        const std::string what = verbName(route.verb) + " " + route.path;
        const Answer hugeAnswer = send(verbName(route.verb), route.path, huge, {{"id", "1"}});
        EXPECT_EQ(hugeAnswer.cause(), "VALUE_OUT_OF_RANGE")
            << what << ": " << hugeAnswer.body.dump();
        if (route.negativeQuantities) {
            declared.insert(what);
        } else {
            const Answer refused = send(verbName(route.verb), route.path, negative, {{"id", "1"}});
            EXPECT_EQ(refused.cause(), "VALUE_OUT_OF_RANGE") << what << ": " << refused.body.dump();
        }
        ++tried;
    }
    EXPECT_EQ(declared, takingReturns);
    EXPECT_GT(tried, 300);
    EXPECT_EQ(changedCollections(before, storeContents(engine.state())), "");
}

} // namespace
} // namespace zavo::server::testing
