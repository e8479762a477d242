// Sub-lists changed by update bodies, codes the server assigns and the
// display records nested beside identifiers.
#include "auto_code.h"
#include "nested_records.h"
#include "records.h"
#include "server_fixture.h"
#include "server_state.h"

namespace zavo::server::testing {
namespace {

// Creates a crate from the request body. The body is copied because the code is put into it before
// it is stored, and one transaction covers both steps, so a refused record and the number chosen
// for it go together.
json createCrate(RequestContext &context)
{
    ServerState &state = context.state;
    json body = context.body;
    json created;
    state.database.transaction([&] {
        // The numbered field is "code", its prefix "CR" and its number at least four digits wide,
        // so the first code is CR0001.
        assignCode(state, "Crate", body, CodeNumbering{"code", "CR", 4});
        created = records::create(state, state.schema("Crate"), body, context.userId());
    });
    return created;
}

// Reads the stored crate by the id of the query, then fills the display records on that copy just
// before it is answered.
json getCrate(RequestContext &context)
{
    ServerState &state = context.state;
    json crate = records::getById(state, state.schema("Crate"), context.queryInteger("id"));
    // Each triple names the identifier to read, the field to fill and the collection to look in.
    // The second collection does not exist, to show that "missing" then reads null instead of
    // failing the request.
    fillNested(state,
               crate,
               {{"unitId", "unit", "Unit"}, {"missingId", "missing", "NoSuchCollection"}});
    // The same filling inside a list: each contact gets its own "unit" from its own "unitId".
    fillNestedInList(state, crate, "contacts", {{"unitId", "unit", "Unit"}});
    return crate;
}

// A collection made for these tests, with just the routes they call. Creation and reading go
// through the two handlers above, while the update is the engine's generic one, whose merging of
// sub-lists is what is tested.
Domain crateDomain()
{
    CollectionSchema crates;
    crates.name = "Crate";
    crates.fields = {"id",
                     "createDate",
                     "createUser",
                     "code",
                     "unitId",
                     "unit",
                     "missingId",
                     "missing",
                     "contacts",
                     "barcodes"};
    // Declaring both lists as sub-lists is what gives their items numbered ids and lets an update
    // merge them by action.
    crates.subLists = {SubList{"contacts"}, SubList{"barcodes"}};
    return Domain{"crates",
                  {crates},
                  {forEverySession(customRoute(Verb::Post, "/Crate/New", createCrate)),
                   forEverySession(customRoute(Verb::Get, "/Crate/GetById", getCrate)),
                   forEverySession(updateRoute("/Crate/Update", "Crate"))}};
}

// Googletest builds a new fixture for each test, and the tests count on a crate collection that
// starts empty: the first crate created is read back as id 1, the second as id 2.
class SubListsTest : public EngineTest
{
protected:
    SubListsTest()
        : EngineTest({crateDomain()})
    {}
    void SetUp() override { signInAdmin(); }

    Answer create(const json &body) { return send("POST", "/Crate/New", body); }
    // Takes the body as text, so that a test shows the exact JSON sent, actions and null lists
    // included.
    Answer update(const std::string &body)
    {
        return send("PUT", "/Crate/Update", json::parse(body));
    }
    json fetch(long long id)
    {
        return send("GET", "/Crate/GetById", nullptr, {{"id", std::to_string(id)}}).response();
    }
    // Turns a list into "id:name" texts, such as "8:Dan", so that one comparison checks ids, names
    // and order together. Each item needs a whole number as id and a text as name.
    static std::vector<std::string> names(const json &items)
    {
        std::vector<std::string> out;
        for (const auto &item : items)
            out.push_back(std::to_string(item["id"].get<long long>()) + ":"
                          + item["name"].get<std::string>());
        return out;
    }
};

// The deletion of id 2 carries the name "Anne", which belongs to id 1: matching by name would
// delete the wrong contact. Carl's new name is ignored because his action is empty.
TEST_F(SubListsTest, ItemsWithActionsMergeByIdNeverByTheirOtherFields)
{
    ASSERT_EQ(create(
                  json::parse(
                      R"({"code": "A", "contacts": [{"id": 1, "name": "Anne"}, {"id": 2, "name": "Bob"},
                                     {"id": 3, "name": "Carl"}]})"))
                  .status,
              200);
    ASSERT_EQ(create(json::parse(R"({"code": "B", "contacts": [{"id": 7, "name": "Zoe"}]})")).status,
              200);

    // Rename one, delete another, leave one as loaded, add two new ones with id 0.
    const Answer answer = update(R"({"id": 1, "contacts": [
        {"id": 1, "name": "Anne Marie", "action": "UPDATE"},
        {"id": 2, "name": "Anne", "action": "DELETE"},
        {"id": 3, "name": "changed but left as loaded", "action": ""},
        {"id": 0, "name": "Dan", "action": "CREATE"},
        {"id": 0, "name": "Eve", "action": "CREATE"}]})");
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    // New ids come after every contact id of the collection (7 is crate B's).
    EXPECT_EQ(names(fetch(1)["contacts"]),
              (std::vector<std::string>{"1:Anne Marie", "3:Carl", "8:Dan", "9:Eve"}));
    // Crate B was not named in the update, so its contact keeps its id and name although A's new
    // contacts were numbered after it.
    EXPECT_EQ(names(fetch(2)["contacts"]), (std::vector<std::string>{"7:Zoe"}));

    // A deletion naming a line the record does not hold changes nothing.
    EXPECT_EQ(
        update(
            R"({"id": 1, "contacts": [{"id": 1, "action": "DELETE"}, {"id": 2, "action": "DELETE"}]})")
            .status,
        400);
    // The deletion of id 1 was valid by itself, but id 2 had already gone, so neither is applied
    // and the four contacts remain.
    EXPECT_EQ(fetch(1)["contacts"].size(), 4u);
}

// The list sent becomes the stored list, in its own order: 4 is dropped because it is not sent. Id
// 0 and no id both mean a new item. Numbering starts after the highest id in the body too, so with
// 9 sent the new ones get 10 and 11, not 6 and 7.
TEST_F(SubListsTest, ListsWithoutActionsReplaceTheStoredOneAndNumberNewItems)
{
    ASSERT_EQ(
        create(
            json::parse(
                R"({"code": "A", "barcodes": [{"id": 4, "name": "3760001"}, {"id": 5, "name": "3760002"}]})"))
            .status,
        200);
    const Answer answer = update(
        R"({"id": 1, "barcodes": [{"id": 5, "name": "3760002"}, {"id": 0, "name": "new"}, {"name": "newer"},
                                          {"id": 9, "name": "sent with an id"}]})");
    ASSERT_EQ(answer.status, 200) << answer.body.dump();
    EXPECT_EQ(names(fetch(1)["barcodes"]),
              (std::vector<std::string>{"5:3760002", "10:new", "11:newer", "9:sent with an id"}));
    // A null list leaves the stored one.
    ASSERT_EQ(update(R"({"id": 1, "barcodes": null})").status, 200);
    EXPECT_EQ(fetch(1)["barcodes"].size(), 4u);
}

// Null, empty and blank codes ask for a number; a typed code is kept if no other crate has it.
TEST_F(SubListsTest, CodesAskedForAreNumberedAndTypedOnesStayUnique)
{
    // The order of the cases matters, as each one meets the codes stored before it. After CR0010
    // the blank code gets CR0011. CR12X is stored but does not count as a number, and the refused
    // cases use none up, so the last one gets CR0012.
    const struct
    {
        json code;
        int status;
        const char *stored;
    } cases[] = {
        {json(), 200, "CR0001"},
        {json(""), 200, "CR0002"},
        {json("CR0010"), 200, "CR0010"},
        {json("  "), 200, "CR0011"},
        {json("CR0010"), 409, ""},
        {json(12), 400, ""},
        {json("CR12X"), 200, "CR12X"},
        {json(), 200, "CR0012"},
    };
    for (const auto &c : cases) {
        json body{{"code", c.code}};
        const Answer answer = create(body);
        EXPECT_EQ(answer.status, c.status) << c.code.dump();
        if (answer.status == 200)
            EXPECT_EQ(answer.response()["code"], c.stored) << c.code.dump();
    }
}

// The body sends a stale "unit" of its own, which must give way on reading to the record "unitId"
// names.
TEST_F(SubListsTest, NestedRecordsAreFilledOnReadFromTheirIdentifier)
{
    ServerState &state = engine.state();
    // The unit comes from the data the engine starts with, so the test does not depend on a fixed
    // id; without any unit it cannot go on.
    const auto units = state.store.all("Unit");
    ASSERT_FALSE(units.empty());
    const long long unitId = units.front()["id"].get<long long>();
    ASSERT_EQ(create({{"code", "A"},
                      {"unitId", unitId},
                      {"unit", {{"stale", true}}},
                      {"missingId", 1},
                      {"contacts",
                       {{{"id", 1}, {"unitId", unitId}}, {{"id", 2}, {"unitId", 999999}}}}})
                  .status,
              200);
    const json crate = fetch(1);
    EXPECT_EQ(crate["unit"], units.front());
    EXPECT_TRUE(crate["missing"].is_null()); // the collection is not held here
    EXPECT_EQ(crate["contacts"][0]["unit"]["id"], unitId);
    // No unit has the id 999999, so this contact reads null while its neighbour is still filled.
    EXPECT_TRUE(crate["contacts"][1]["unit"].is_null());
}

} // namespace
} // namespace zavo::server::testing
