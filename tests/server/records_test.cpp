/*
 * Sends create, read, update and delete requests for a fruit collection to a running engine and
 * compares the answers with what a later read returns. Ids, dates and users come from the server,
 * whatever the body says, and sub-lists are either merged by action or replaced. A refused update
 * must leave the record exactly as it was. The tests count on an empty collection, so the first
 * fruit has id 1.
 */
#include "fruit_domain.h"
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

// Signs in as administrator before each test, since the requests need a session and "createUser"
// is checked against that user.
class RecordsTest : public EngineTest
{
protected:
    RecordsTest()
        : EngineTest({fruitDomain()})
    {}
    void SetUp() override { signInAdmin(); }

    // Reports a refused creation with the server's answer but does not stop the test, so the
    // checks that follow may fail as a consequence.
    json create(const json &body)
    {
        const Answer answer = send("POST", "/Fruit/New", body);
        EXPECT_EQ(answer.status, 200) << answer.body.dump();
        return answer.response();
    }

    // Returns only the response part, without checking the status: tests that expect a refusal
    // call send themselves.
    json fetch(long long id)
    {
        return send("GET", "/Fruit/GetById", nullptr, {{"id", std::to_string(id)}}).response();
    }
};

// The body deliberately brings an id, a user and an unknown field, none of which may be taken
// over.
TEST_F(RecordsTest, CreateAssignsIdDateAndUserAndKeepsOnlyKnownFieldsInRecordOrder)
{
    const json first = create(
        {{"name", "Apple"}, {"id", 999}, {"createUser", 77}, {"colour", "red"}, {"code", "APL"}});
    const json second = create({{"name", "Pear"}});
    // The 999 sent is ignored, and does not move the numbering either: the next fruit gets 2.
    EXPECT_EQ(first["id"], 1);
    EXPECT_EQ(second["id"], 2);
    EXPECT_EQ(first["createUser"], 1); // the signed-in admin, not the body's
    ASSERT_TRUE(first["createDate"].is_string());
    // The final Z marks the time as UTC.
    EXPECT_EQ(first["createDate"].get<std::string>().back(), 'Z');
    EXPECT_FALSE(first.contains("colour"));
    EXPECT_FALSE(first.contains("secret")); // hidden fields never leave the server
    // A known field that was not sent is present as null, so a reader finds the same keys in each
    // record.
    EXPECT_TRUE(first["origin"].is_null());
    std::vector<std::string> keys;
    for (const auto &[key, value] : first.items())
        keys.push_back(key);
    // The expected order is not alphabetical ("id" comes first, "active" near the end), so this
    // holds only while the JSON type keeps the order in which keys were inserted.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"id",
                                        "createDate",
                                        "createUser",
                                        "code",
                                        "name",
                                        "origin",
                                        "price",
                                        "stock",
                                        "active",
                                        "lots"}));
    EXPECT_EQ(fetch(1), first);
}

// Fields absent from the body keep their value, and lots follow their action. Requests name a lot
// by "lotId", while the record stores that number as "id".
TEST_F(RecordsTest, UpdateMergesFieldsAndSubListActions)
{
    const json fruit = create({{"code", "APL"},
                               {"name", "Apple"},
                               {"price", 2.5},
                               {"lots",
                                {{{"id", 10}, {"number", "L10"}, {"qty", 5}},
                                 {{"id", 11}, {"number", "L11"}, {"qty", 7}}}}});
    const json body = json::parse(R"({
        "id": 1, "name": "Apple Gala", "createDate": "1999-01-01T00:00:00Z",
        "lots": [
            {"action": "UPDATE", "lotId": 10, "qty": 6},
            {"action": "DELETE", "lotId": 11},
            {"action": "CREATE", "lotId": 12, "number": "L12", "qty": 1},
            {"action": "CREATE", "number": "L13", "qty": 2}
        ]})");
    const Answer answer = send("PUT", "/Fruit/Update", body);
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    const json updated = answer.response();
    EXPECT_EQ(updated["name"], "Apple Gala");
    EXPECT_EQ(updated["price"], 2.5);                      // untouched field kept
    EXPECT_EQ(updated["createDate"], fruit["createDate"]); // server fields kept
    // Lot 10 keeps its number and changes only its quantity from 5 to 6; lot 11 is gone. Lot 12
    // was created under the id sent, and the one without an id gets the next, 13. Neither "action"
    // nor "lotId" ends up in the stored items.
    EXPECT_EQ(updated["lots"], json::parse(R"([
        {"id": 10, "number": "L10", "qty": 6},
        {"id": 12, "number": "L12", "qty": 1},
        {"id": 13, "number": "L13", "qty": 2}])"));
    EXPECT_EQ(fetch(1), updated);

    // A plain list without actions replaces the stored one.
    ASSERT_EQ(send("PUT", "/Fruit/Update", {{"id", 1}, {"lots", {{{"id", 1}, {"number", "N"}}}}})
                  .status,
              200);
    // Lots 10, 12 and 13 are all replaced by the one sent, which keeps its id 1.
    EXPECT_EQ(fetch(1)["lots"], json::parse(R"([{"id": 1, "number": "N"}])"));
}

// An update is applied entirely or not at all, so one bad item must also hold back the good fields
// sent with it.
TEST_F(RecordsTest, BadUpdatesAreRefusedWholeAndChangeNothing)
{
    create({{"code", "APL"}, {"lots", {{{"id", 10}, {"qty", 5}}}}});
    const json before = fetch(1);
    struct Case
    {
        const char *name;
        json body;
        int status;
    };
    // The first case pairs a valid new name with a lot that does not exist: if fields were written
    // before the lots were checked, the name would change. An unknown record answers 404, while
    // faults in the body itself answer 400.
    const std::vector<Case> cases{
        {"update of a missing lot",
         json::parse(R"({"id":1,"name":"x","lots":[{"action":"UPDATE","lotId":99,"qty":1}]})"),
         400},
        {"delete of a missing lot",
         json::parse(R"({"id":1,"lots":[{"action":"DELETE","lotId":99}]})"),
         400},
        {"unknown action", json::parse(R"({"id":1,"lots":[{"action":"MERGE","lotId":10}]})"), 400},
        {"create of an existing lot",
         json::parse(R"({"id":1,"lots":[{"action":"CREATE","lotId":10}]})"),
         400},
        {"item without action among actions",
         json::parse(R"({"id":1,"lots":[{"action":"DELETE","lotId":10},{"lotId":3}]})"),
         400},
        {"sub-list not a list", json::parse(R"({"id":1,"lots":"all"})"), 400},
        {"no id", json::parse(R"({"name":"x"})"), 400},
        {"id as text", json::parse(R"({"id":"1","name":"x"})"), 400},
        {"missing record", json::parse(R"({"id":42,"name":"x"})"), 404},
        {"body not an object", json(5), 400},
    };
    for (const auto &c : cases)
        EXPECT_EQ(send("PUT", "/Fruit/Update", c.body).status, c.status) << c.name;
    // One comparison after the loop covers all the cases, because they are aimed at the same
    // stored fruit or at none.
    EXPECT_EQ(fetch(1), before);
}

TEST_F(RecordsTest, DeleteTakesTheIdFromTheQueryAndIgnoresABareNumberBody)
{
    create({{"code", "APL"}});
    create({{"code", "BAN"}});
    // The body names another record: the query decides.
    const Answer deleted = send("DELETE", "/Fruit/Delete", json(2), {{"id", "1"}});
    // The query asked for 1 and the body for 2, so the next two reads show which one was obeyed.
    EXPECT_EQ(deleted.status, 200);
    EXPECT_EQ(deleted.response(), true);
    EXPECT_EQ(send("GET", "/Fruit/GetById", nullptr, {{"id", "1"}}).status, 404);
    EXPECT_EQ(send("GET", "/Fruit/GetById", nullptr, {{"id", "2"}}).status, 200);

    // A second deletion finds nothing and answers 404. A missing id, or a text that is not a whole
    // number from start to end, answers 400 without looking for a record.
    EXPECT_EQ(send("DELETE", "/Fruit/Delete", nullptr, {{"id", "1"}}).status, 404);
    EXPECT_EQ(send("DELETE", "/Fruit/Delete").status, 400);
    EXPECT_EQ(send("DELETE", "/Fruit/Delete", nullptr, {{"id", "1 OR 1=1"}}).status, 400);
    EXPECT_EQ(send("GET", "/Fruit/GetById", nullptr, {{"id", "abc"}}).status, 400);

    const Answer all = send("GET", "/Fruit/GetAll");
    // The count and the list both leave out the deleted fruit.
    EXPECT_EQ(all.response()["totalListCount"], 1);
    EXPECT_EQ(all.response()["dataList"][0]["code"], "BAN");
}

} // namespace
} // namespace zavo::server::testing
