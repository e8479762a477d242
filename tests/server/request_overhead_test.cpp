// What every request costs the server around its handler's own work: the
// reply written once into the answer's text, never copied into an envelope
// document first, and the caller's rights read from the store's cache on
// every request, without a copy of the user or of the profile; a write's
// change event holds one copy of what changed.
#include "audit_trail.h"
#include "document_store.h"
#include "heap_blocks_asked.h"
#include "sanitizer_build.h"
#include "server_fixture.h"
#include "server_state.h"

namespace zavo::server::testing {
namespace {

constexpr const char *kLargeReplyPath = "/Test/LargeReply";
constexpr const char *kRightfulPath = "/Test/Rightful";

std::size_t blocksAsked()
{
    return zavo::test::heapBlocksAskedOnThisThread();
}

// What the handler of the large reply measured of its own work.
struct HandlerFigures
{
    std::size_t ownBlocks = 0;  // its reply made, copied once and the copy freed
    std::size_t copyBlocks = 0; // that copy
    std::size_t calls = 0;
};

HandlerFigures &handlerFigures()
{
    static HandlerFigures figures;
    return figures;
}

json largeReply()
{
    json rows = json::array();
    for (int i = 0; i < 2000; ++i) {
        json row = json::object();
        row["id"] = i;
        row["name"] = "a row of the large reply, number " + std::to_string(i);
        row["tags"] = json::array({"first tag of a row", "second tag of a row"});
        rows.push_back(std::move(row));
    }
    json reply = json::object();
    reply["totalListCount"] = rows.size();
    reply["dataList"] = std::move(rows);
    return reply;
}

Domain overheadDomain()
{
    Domain domain;
    domain.name = "RequestOverhead";
    Route large = customRoute(Verb::Get, kLargeReplyPath, [](RequestContext &) {
        const std::size_t start = blocksAsked();
        json reply = largeReply();
        const std::size_t made = blocksAsked();
        {
            const json copy = reply;
        }
        HandlerFigures &figures = handlerFigures();
        figures.copyBlocks = blocksAsked() - made;
        figures.ownBlocks = blocksAsked() - start;
        ++figures.calls;
        return reply;
    });
    large.everySession = true;
    domain.routes.push_back(std::move(large));
    domain.routes.push_back(requiringRight(customRoute(Verb::Get,
                                                       kRightfulPath,
                                                       [](RequestContext &) {
                                                           return json{{"answered", true}};
                                                       }),
                                           "sale",
                                           "canRead"));
    return domain;
}

class RequestOverheadTest : public EngineTest
{
protected:
    RequestOverheadTest()
        : EngineTest({overheadDomain()})
    {}
    void SetUp() override { signInAdmin(); }
};

// Old code copied the reply into the envelope's document twice as its members
// went in: three times the reply's blocks for a large answer.
TEST_F(RequestOverheadTest, ALargeReplyIsWrittenIntoItsAnswerWithoutACopy)
{
    ZAVO_SKIP_IN_SANITIZER_BUILD("the blocks a request asks of operator new");
    HttpRequest request;
    request.method = "GET";
    request.path = kLargeReplyPath;
    request.headers = applicationHeaders();
    request.headers.emplace("ZAVO-Token-Value", token);
    engine.handle(request); // the session's first use, warm-up

    handlerFigures() = {};
    const std::size_t before = blocksAsked();
    const HttpResponse response = engine.handle(request);
    const std::size_t allocations = blocksAsked() - before;

    ASSERT_EQ(response.status, 200) << response.body;
    ASSERT_EQ(handlerFigures().calls, 1u);
    const json answer = json::parse(response.body);
    ASSERT_EQ(answer["response"]["dataList"].size(), 2000u);
    EXPECT_EQ(answer["response"]["dataList"][1999]["name"],
              "a row of the large reply, number 1999");
    EXPECT_TRUE(answer["error"].is_null());
    EXPECT_EQ(response.body.rfind("{\"response\":{\"totalListCount\":2000,", 0), 0u);
    EXPECT_TRUE(std::string_view(response.body).ends_with("},\"information\":null,\"error\":null}"));

    // What the engine adds around the handler's own work is the session, the
    // route and the text's growth: a small part of one copy of the reply.
    const std::size_t copy = handlerFigures().copyBlocks;
    ASSERT_GT(copy, 8000u); // the reply's objects, arrays and long strings
    ASSERT_GE(allocations, handlerFigures().ownBlocks);
    const std::size_t engines = allocations - handlerFigures().ownBlocks;
    EXPECT_LT(engines, copy / 4) << "the engine asked " << engines
                                 << " blocks around a reply whose copy takes " << copy;
}

TEST_F(RequestOverheadTest, ARightIsCheckedWithoutCopyingTheCallersUserOrProfile)
{
    for (const auto &[login, password] : {std::pair{"admin", "admin"},
                                          std::pair{"operator", "operator"}}) {
        SCOPED_TRACE(login);
        token = signIn(login, password);
        ASSERT_FALSE(token.empty());
        ok("GET", kRightfulPath); // the session's first use
        const DocumentStore::ReadTally tally;
        EXPECT_EQ(ok("GET", kRightfulPath)["answered"], true);
        EXPECT_GE(tally.of("UserProfile"), 1u); // the right was read...
        EXPECT_EQ(tally.copiesOf("User"), 0u);  // ...from the cache's own
        EXPECT_EQ(tally.copiesOf("UserProfile"), 0u);
    }
}

// Old code filled the event from an initializer list: growing, it copied the
// changes already in whole.
TEST_F(RequestOverheadTest, AChangesEventIsMadeWithoutCopyingTheChangesAgain)
{
    ZAVO_SKIP_IN_SANITIZER_BUILD("the blocks a write asks of operator new");
    ServerState &state = engine.state();
    const CollectionSchema &schema = state.schema("Customer");
    json customer = json::object();
    customer["id"] = 999001;
    for (const auto &field : schema.fields)
        if (field != "id")
            customer[field] = "the customer's " + field + ", long enough to be held apart";
    for (int i = 0; i < 2; ++i) { // the first makes the statements
        const std::size_t before = blocksAsked();
        {
            const json copy = customer;
        }
        const std::size_t copy = blocksAsked() - before;
        ASSERT_GT(copy, 60u);
        const std::size_t start = blocksAsked();
        state.database.transaction(
            [&] { audit::recordChange(state, schema, nullptr, customer, std::nullopt); });
        const std::size_t recorded = blocksAsked() - start;
        if (i == 0)
            continue;
        // Each change holds its field's value and a change of three members.
        EXPECT_LT(recorded, 3 * copy) << "an event asked " << recorded
                                      << " blocks for a document whose copy takes " << copy;
    }
    const auto event = state.store.findShared(audit::kCollection,
                                              state.store.highest(audit::kCollection, "id"));
    ASSERT_TRUE(event);
    const json &table = (*event)["tables"][0];
    EXPECT_EQ(table["action"], "CREATE");
    EXPECT_EQ(table["entityId"], 999001);
    ASSERT_GT(table["fields"].size(), 20u);
    for (const json &change : table["fields"])
        EXPECT_EQ(change["after"], customer[change["label"].get<std::string>()]) << change.dump();
}

} // namespace
} // namespace zavo::server::testing
