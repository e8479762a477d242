// The run a document joins is the one of its delivery's local day in Paris:
// a delivery at half past midnight stored as a UTC moment goes to the run of
// that day, not of the day its UTC text starts with, on both sides of the
// spring and autumn clock changes.
#include "iso_time.h"
#include "paris_stored_days.h"
#include "server_fixture.h"
#include "server_state.h"
#include "time_zone_guard.h"

namespace zavo::server::testing {
namespace {

ServerOptions beforeTheSpringChange()
{
    ServerOptions options = memoryOptions();
    options.startAt = parseIsoTime("2027-03-22T10:00:00");
    return options;
}

class DeliveryRunDaysTest : protected zavo::test::InParis, public EngineTest
{
protected:
    DeliveryRunDaysTest()
        : EngineTest({}, beforeTheSpringChange())
    {}

    void SetUp() override
    {
        signInAdmin();
        json round = *state().store.find("DeliveryRound", kMorningRound);
        for (const char *weekday : {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"})
            round[weekday] = true;
        state().store.put("DeliveryRound", round);
    }

    ServerState &state() { return engine.state(); }

    // A new open order of the morning round, in no run, delivered at `stored`.
    long long orderDeliveredAt(const std::string &stored)
    {
        json order;
        for (const json &sale : state().store.all("Sale"))
            if (sale.value("status", "") == "O" && sale.value("type", "") == "ORDER") {
                order = sale;
                break;
            }
        EXPECT_TRUE(order.is_object()) << "no open demo order";
        const long long id = state().store.nextId("Sale");
        order["id"] = id;
        order["header"] = "BC-RUN-" + std::to_string(id);
        order["deliveryDate"] = stored;
        order["deliveryRoundId"] = kMorningRound;
        order["deliveryRoundInstanceId"] = nullptr;
        order["deliveryRoundInstancePosition"] = nullptr;
        state().store.put("Sale", order);
        return id;
    }

    void askRuns(const std::string &day)
    {
        const Answer answer = send("GET", "/Delivery/Instance/Search", nullptr, {{"date", day}});
        EXPECT_EQ(answer.status, 200) << day << " " << answer.body.dump();
    }

    // The day of the run the order is in, "" when in none.
    std::string runDayOf(long long orderId)
    {
        const json order = *state().store.find("Sale", orderId);
        const json &runId = order["deliveryRoundInstanceId"];
        if (!runId.is_number_integer())
            return "";
        return state().store.find("DeliveryRoundInstance", runId.get<long long>())->value("deliveryDate", "");
    }

    static constexpr long long kMorningRound = 24;
};

TEST_F(DeliveryRunDaysTest, AnOrderJoinsTheRunOfItsLocalDayAcrossMidnightAndTheClockChanges)
{
    for (const zavo::test::StoredLocalDay &c : zavo::test::kParisStoredDays) {
        const long long order = orderDeliveredAt(c.stored);
        // The day its text starts with is asked first: it must not take the order.
        askRuns(std::string(c.stored).substr(0, 10));
        askRuns(c.localDay);
        EXPECT_EQ(runDayOf(order), c.localDay) << c.stored;
    }
}

TEST_F(DeliveryRunDaysTest, ARunAskedByAMomentIsTheRunOfItsLocalDay)
{
    const long long order = orderDeliveredAt("2027-10-31T23:30:00.000Z");
    const Answer answer = send("GET", "/Delivery/Instance/Search", nullptr, {{"date", "2027-10-31T23:30:00.000Z"}});
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    const json runs = answer.response()["dataList"];
    ASSERT_FALSE(runs.empty());
    for (const json &run : runs)
        EXPECT_EQ(run["deliveryDate"], "2027-11-01") << run["deliveryRoundCode"];
    EXPECT_EQ(runDayOf(order), "2027-11-01");
    EXPECT_EQ(send("GET", "/Delivery/Instance/Search", nullptr, {{"date", "2027-02-29"}}).status, 400);
}

} // namespace
} // namespace zavo::server::testing
