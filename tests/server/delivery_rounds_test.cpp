// Delivery rounds and vehicles: the round table the customer addresses and
// sale headers name, the stop order, the value lists answered from the
// tables, vehicles in use kept, and the right every write needs.
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

// Both helpers reduce an answer to its ids in the order received, so comparing vectors checks
// membership, count and order at once. The tests name demo records by id (rounds 24 and 25,
// vehicles 1 and 2, user 4) and count them exactly, so a change to the demo data shows up here
// first.
class DeliveryRoundsTest : public AdminEngineTest
{
protected:
    std::vector<long long> stopIds(long long roundId)
    {
        std::vector<long long> ids;
        // The answer is kept in a named variable because the loop walks a reference into it;
        // looping straight over ok(...)["dataList"] would leave that reference dangling before
        // C++23.
        const json stops
            = ok("GET", "/Delivery/Round/GetAddresses", nullptr, {{"roundId", std::to_string(roundId)}});
        for (const auto &stop : stops["dataList"])
            ids.push_back(stop["addressId"].get<long long>());
        return ids;
    }
    std::vector<long long> listIds(const std::string &list)
    {
        std::vector<long long> ids;
        // A value list comes back as a bare array, without the dataList wrapper of the delivery
        // answers.
        const json items = ok("GET", "/ValueList/GetListByCode", nullptr, {{"list_identifier", list}});
        for (const auto &item : items)
            ids.push_back(item["id"].get<long long>());
        return ids;
    }
};

TEST_F(DeliveryRoundsTest, DemoRoundsCarryTheirDaysDriverAndVehicle)
{
    const json rounds = ok("GET", "/Delivery/Round/GetAll");
    // The count has to stop the test when it is wrong, since indexing a const json array past its
    // end is undefined behaviour.
    ASSERT_EQ(rounds["totalListCount"], 2);
    const json &morning = rounds["dataList"][0];
    EXPECT_EQ(morning["id"], 24);
    EXPECT_EQ(morning["code"], "R1");
    EXPECT_EQ(morning["delivererName"], "Marc Lefevre");
    EXPECT_EQ(morning["vehicleId"], 1);
    EXPECT_TRUE(morning["actif"].get<bool>());
    EXPECT_TRUE(morning["friday"].get<bool>());
    EXPECT_FALSE(morning["saturday"].get<bool>());
    // A round's row must not carry its stop order; callers read the order from GetAddresses.
    EXPECT_FALSE(morning.contains("stopOrder"));
    EXPECT_EQ(rounds["dataList"][1]["code"], "R2");

    const json stops = ok("GET", "/Delivery/Round/GetAddresses", nullptr, {{"roundId", "24"}});
    ASSERT_EQ(stops["totalListCount"], 14);
    EXPECT_EQ(stops["dataList"][0]["addressId"], 1);
    EXPECT_EQ(stops["dataList"][0]["customerCode"], "C0001");
    EXPECT_EQ(stops["dataList"][0]["city"], "Rouen");
    // Positions count from 1 while the array counts from 0, so element 0 holds position 1.
    EXPECT_EQ(stops["dataList"][0]["position"], 1);
    EXPECT_EQ(stops["dataList"][1]["addressId"], 6);
    EXPECT_EQ(send("GET", "/Delivery/Round/GetById", nullptr, {{"roundId", "99"}}).status, 404);
}

TEST_F(DeliveryRoundsTest, ValueListsAreAnsweredFromTheTables)
{
    EXPECT_EQ(listIds("CUSTOMER_DELIVERY_ROUND"), (std::vector<long long>{24, 25}));
    EXPECT_EQ(listIds("VEHICLE"), (std::vector<long long>{1, 2}));
    // User 4 is the one deliverer listed, which is why the round created below can take
    // delivererId 4.
    EXPECT_EQ(listIds("DELIVERER"), (std::vector<long long>{4}));
    const json deliverers = ok("GET", "/ValueList/GetListByCode", nullptr, {{"list_identifier", "DELIVERER"}});
    EXPECT_EQ(deliverers[0]["name"], "Marc Lefevre");
    // Written through the delivery pages only, which check the right.
    const Answer written = send("POST", "/ValueList/New", json{{"code", "R9"}},
                                {{"list_identifier", "CUSTOMER_DELIVERY_ROUND"}});
    EXPECT_EQ(written.status, 409);

    const json created = ok("POST", "/Delivery/Round/New",
                            json{{"code", "R3"}, {"name", "Soir"}, {"delivererId", 4}, {"wednesday", true}});
    EXPECT_EQ(created["code"], "R3");
    // The body did not send actif, so a new round starts active.
    EXPECT_TRUE(created["actif"].get<bool>());
    EXPECT_TRUE(created["wednesday"].get<bool>());
    // Rounds 24 and 25 plus the new one: the list follows the table with no write of its own.
    EXPECT_EQ(listIds("CUSTOMER_DELIVERY_ROUND").size(), 3u);
}

TEST_F(DeliveryRoundsTest, CustomerAddressesAndSalesSeeTheSameRounds)
{
    const json created = ok("POST", "/Delivery/Round/New", json{{"code", "NIGHT"}, {"name", "Nuit"}});
    const long long roundId = created["id"];
    json customer = ok("GET", "/Customer/GetById", nullptr, {{"id", "2"}});
    EXPECT_EQ(customer["addresses"][0]["deliveryRound"]["code"], "R2");
    json body = customer;
    // The update names the customer by customerId, so the id member that came with the read is
    // taken out before sending the rest back.
    body.erase("id");
    body["customerId"] = 2;
    body["updateOrders"] = false;
    // The address still carries the nested deliveryRound it was read with, code R2. Reading NIGHT
    // afterwards shows that deliveryRoundId decides.
    body["addresses"][0]["deliveryRoundId"] = roundId;
    body["addresses"][0]["action"] = "UPDATE";
    ASSERT_EQ(send("PUT", "/Customer/Update", body).status, 200);
    customer = ok("GET", "/Customer/GetById", nullptr, {{"id", "2"}});
    EXPECT_EQ(customer["addresses"][0]["deliveryRound"]["code"], "NIGHT");
    // The new round was never given a stop directly; it has address 2 because the customer's
    // address now names it.
    EXPECT_EQ(stopIds(roundId), (std::vector<long long>{2}));

    // The code was saved as NIGHT and is searched as "night", so the filter must ignore case.
    const json byRound = ok("POST", "/Customer/Search", json{{"delivery_round", "night"}, {"_Page", 1}, {"_Take", 10}});
    ASSERT_EQ(byRound["totalListCount"], 1);
    EXPECT_EQ(byRound["dataList"][0]["id"], 2);
}

TEST_F(DeliveryRoundsTest, StopOrderMustNameEveryStopOnce)
{
    const std::vector<long long> before = stopIds(25);
    // The rotation below reaches begin() + 3, which is only valid with at least three stops.
    ASSERT_GE(before.size(), 3u);
    std::vector<long long> moved = before;
    // With stops a, b, c, d this gives b, c, a, d: before[1] comes first, before[0] third, and the
    // rest stay put.
    std::rotate(moved.begin(), moved.begin() + 1, moved.begin() + 3); // first below the third
    const json saved = ok("PUT", "/Delivery/Round/UpdateAddressesOrder",
                          json{{"roundId", 25}, {"addressIds", moved}});
    EXPECT_EQ(saved["dataList"][0]["addressId"], before[1]);
    EXPECT_EQ(saved["dataList"][2]["addressId"], before[0]);
    EXPECT_EQ(saved["dataList"][2]["position"], 3);
    EXPECT_EQ(stopIds(25), moved);

    std::vector<long long> missing(moved.begin() + 1, moved.end());
    std::vector<long long> twice = moved;
    // The list keeps its length but repeats the first stop in place of the last, so comparing
    // sizes alone would let it through. From b, c, a it makes b, c, b.
    twice.back() = twice.front();
    std::vector<long long> foreign = moved;
    foreign.push_back(1); // a stop of the morning round
    for (const auto &ids : {missing, twice, foreign}) {
        const Answer refused = send("PUT", "/Delivery/Round/UpdateAddressesOrder",
                                    json{{"roundId", 25}, {"addressIds", ids}});
        EXPECT_EQ(refused.status, 409);
        EXPECT_EQ(refused.cause(), "NOT_THE_ROUND_STOPS");
    }
    // A refused list must leave the order saved earlier, not a partly applied one.
    EXPECT_EQ(stopIds(25), moved);
}

TEST_F(DeliveryRoundsTest, RoundUpdateKeepsCodeAndChecksAssignments)
{
    const json updated = ok("PUT", "/Delivery/Round/Update",
                            json{{"roundId", 24}, {"code", "ZZ"}, {"name", "Matin"}, {"delivererId", nullptr},
                                 {"vehicleId", 2}, {"saturday", true}});
    // The code ZZ in the body is ignored without an error; a round keeps the code it was created
    // with.
    EXPECT_EQ(updated["code"], "R1");
    EXPECT_EQ(updated["name"], "Matin");
    // An explicit null takes the driver off the round.
    EXPECT_TRUE(updated["delivererName"].is_null());
    EXPECT_TRUE(updated["saturday"].get<bool>());
    EXPECT_FALSE(updated["monday"].get<bool>());
    // A driver must be a user who delivers; a vehicle must exist.
    EXPECT_EQ(send("PUT", "/Delivery/Round/Update", json{{"roundId", 24}, {"delivererId", 2}}).status, 400);
    EXPECT_EQ(send("PUT", "/Delivery/Round/Update", json{{"roundId", 24}, {"vehicleId", 77}}).status, 400);
    // R1 is taken whatever the case, hence a conflict (409), while the blank code and the one with
    // an inner space below are malformed (400).
    EXPECT_EQ(send("POST", "/Delivery/Round/New", json{{"code", "r1"}}).status, 409);
    EXPECT_EQ(send("POST", "/Delivery/Round/New", json{{"code", "  "}}).status, 400);
    EXPECT_EQ(send("POST", "/Delivery/Round/New", json{{"code", "A B"}}).status, 400);
}

TEST_F(DeliveryRoundsTest, VehiclesHaveUniqueCodesAndStayWhileUsed)
{
    const json created = ok("POST", "/Delivery/Vehicle/New",
                            json{{"code", " VL1 "}, {"name", "Kangoo"}, {"complements", ""}, {"registration", ""}});
    // Spaces around the code are trimmed and an empty registration is stored as null.
    EXPECT_EQ(created["code"], "VL1");
    EXPECT_TRUE(created["registration"].is_null());
    EXPECT_TRUE(created["actif"].get<bool>());
    const std::string id = std::to_string(created["id"].get<long long>());
    EXPECT_EQ(send("POST", "/Delivery/Vehicle/New", json{{"code", "vl1"}}).status, 409);

    const json updated = ok("PUT", "/Delivery/Vehicle/Update",
                            json{{"vehicleId", created["id"]}, {"name", "Kangoo"}, {"actif", false},
                                 {"registration", "AB-123-CD"}});
    EXPECT_FALSE(updated["actif"].get<bool>());
    EXPECT_EQ(updated["registration"], "AB-123-CD");
    EXPECT_EQ(updated["code"], "VL1");

    // Vehicle 1 is the one the demo round R1 drives, so it cannot be deleted.
    const Answer used = send("DELETE", "/Delivery/Vehicle/Delete", json(1), {{"id", "1"}});
    EXPECT_EQ(used.status, 409);
    EXPECT_EQ(used.cause(), "IN_USE");
    EXPECT_EQ(send("GET", "/Delivery/Vehicle/GetById", nullptr, {{"id", "1"}}).status, 200);
    EXPECT_EQ(ok("DELETE", "/Delivery/Vehicle/Delete", json(created["id"]), {{"id", id}}), true);
    EXPECT_EQ(send("GET", "/Delivery/Vehicle/GetById", nullptr, {{"id", id}}).status, 404);
    // The created vehicle is gone again, leaving the two demo ones.
    EXPECT_EQ(ok("GET", "/Delivery/Vehicle/GetAll")["totalListCount"], 2);
}

TEST_F(DeliveryRoundsTest, EveryWriteNeedsTheDeliveryRight)
{
    // Replacing the token makes the following requests run as the operator, who may read rounds
    // and vehicles but not write them.
    token = signIn("operator", "operator");
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(send("GET", "/Delivery/Round/GetAll").status, 200);
    EXPECT_EQ(send("GET", "/Delivery/Vehicle/GetAll").status, 200);
    const struct
    {
        const char *method;
        const char *path;
        json body;
        QueryMap query;
    } writes[] = {
        {"POST", "/Delivery/Round/New", json{{"code", "OP"}}, {}},
        {"PUT", "/Delivery/Round/Update", json{{"roundId", 24}, {"name", "x"}}, {}},
        {"PUT", "/Delivery/Round/UpdateAddressesOrder", json{{"roundId", 24}, {"addressIds", json::array()}}, {}},
        {"POST", "/Delivery/Vehicle/New", json{{"code", "OP"}}, {}},
        {"PUT", "/Delivery/Vehicle/Update", json{{"vehicleId", 2}, {"actif", false}}, {}},
        {"DELETE", "/Delivery/Vehicle/Delete", json(2), {{"id", "2"}}},
    };
    // The empty addressIds list would not match the 14 stops of round 24, so getting 401 there
    // rather than 409 shows that the right is checked before the stops.
    for (const auto &write : writes) {
        SCOPED_TRACE(write.path);
        const Answer refused = send(write.method, write.path, write.body, write.query);
        EXPECT_EQ(refused.status, 401);
        EXPECT_EQ(refused.cause(), "ACCESS_DENIED");
    }
    signInAdmin();
    // The name is still the demo one, not the "x" the operator sent, so the refused writes changed
    // nothing here.
    EXPECT_EQ(ok("GET", "/Delivery/Round/GetById", nullptr, {{"roundId", "24"}})["name"], "Tournée du matin");
    EXPECT_EQ(ok("GET", "/Delivery/Vehicle/GetAll")["totalListCount"], 2);
}

} // namespace
} // namespace zavo::server::testing
