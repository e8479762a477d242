// The folder-wide recalculation of stock and prices an administrator starts
// from the settings: every product as its own recalculation leaves it.
#include "domains/document_json.h"
#include "domains/stock_move_parts.h"
#include "json_values.h"
#include "server_fixture.h"

#include <atomic>
#include <chrono>
#include <future>

namespace zavo::server::testing {
namespace {

// The tests work on the folder's product records through the store and through the routes, so
// direct writes can plant wrong figures that the recalculation then has to replace.
class StockRecalculationTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    // Puts figures in each product that a recalculation is expected to replace, so 12345.0 or 99
    // found later means the product was not recalculated. The loop works on a copy of each record,
    // so nothing changes until the copy is put back.
    void spoilEveryProduct()
    {
        for (json product : engine.state().store.all("Product")) {
            product["stockReal"] = 12345.0;
            product["lotOpened"] = 99;
            engine.state().store.put("Product", product);
        }
    }
};

TEST_F(StockRecalculationTest, EveryProductGetsWhatItsOwnRecalculationGives)
{
    spoilEveryProduct();
    const Answer all = send("POST", "/Stock/RecalculAllStockAndPrices");
    ASSERT_EQ(all.status, 200) << all.body.dump();
    EXPECT_EQ(all.response(), true);
    const std::vector<json> afterAll = engine.state().store.all("Product");
    // With no products, the loops below would pass without checking anything.
    ASSERT_FALSE(afterAll.empty());
    for (const json &product : afterAll) {
        EXPECT_NE(product["stockReal"], 12345.0) << product["code"];
        EXPECT_NE(product["lotOpened"], 99) << product["code"];
    }
    // A run that wrote zero everywhere would also get rid of 12345.0, so at least one product must
    // end with stock above zero.
    bool someStock = false;
    for (const json &product : afterAll)
        someStock = someStock || product["stockReal"].get<double>() > 0;
    EXPECT_TRUE(someStock) << "the demo folder holds stock";

    // Each product now goes through its own route, on top of what the folder-wide run left. The id
    // is dumped because the query takes text.
    for (const json &product : afterAll)
        ASSERT_EQ(send("POST", "/Stock/RecalculProductStockAndPrices", nullptr,
                       {{"product_id", product["id"].dump()}})
                      .status,
                  200);
    // Whole records are compared, not just the two spoiled fields, so a difference in any field
    // between the two ways of recalculating fails here.
    EXPECT_EQ(engine.state().store.all("Product"), afterAll)
        << "the per-product run finds nothing left to change";
}

TEST_F(StockRecalculationTest, OnlyAnAdministratorStartsIt)
{
    spoilEveryProduct();
    // The last argument of send carries this token, so the request runs as the operator although
    // SetUp signed in an administrator.
    const std::string operatorToken = signIn("operator", "operator");
    const Answer refused = send("POST", "/Stock/RecalculAllStockAndPrices", nullptr, {}, operatorToken);
    EXPECT_EQ(refused.cause(), "ACCESS_DENIED");
    // The planted figure must still be in every product: the refusal has to come before the first
    // product is written.
    for (const json &product : engine.state().store.all("Product"))
        EXPECT_EQ(product["stockReal"], 12345.0) << "nothing was recalculated";
}

// Another user's save is answered while a product's recalculation reads its
// history: the reading holds no writer's turn, so a product sold in every
// document keeps no one waiting.
TEST_F(StockRecalculationTest, AnotherUsersSaveIsAnsweredWhileAProductsHistoryIsRead)
{
    const std::string otherUser = signIn("admin", "admin");
    ASSERT_FALSE(otherUser.empty());
    // Atomic because the observer may be reached from more than one thread once the save is
    // running.
    std::atomic<bool> reading{false};
    std::future<int> save;
    bool answeredMeanwhile = false;
    // The observer runs inside the recalculation's own read, so waiting in it holds the
    // recalculation at that point while the other user saves. The exchange lets a single
    // SaleDetail read start the save; later ones return at once.
    engine.state().store.observePlans([&](const std::string &collection, const std::vector<std::string> &) {
        if (collection != "SaleDetail" || reading.exchange(true))
            return;
        // The async policy forces a thread of its own. A deferred task would not start until get,
        // and the wait below would never find it ready.
        save = std::async(std::launch::async, [&] {
            return send("PUT",
                        "/Configuration/Update",
                        nullptr,
                        {{"key", "test.recalculation"}, {"value", "1"}},
                        otherUser)
                .status;
        });
        // The wait is bounded so that a save blocked by the recalculation fails the test instead
        // of hanging it: after 30 seconds the observer returns, the recalculation ends and the
        // save can finish.
        answeredMeanwhile = save.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    });
    const Answer recalculated = send("POST", "/Stock/RecalculProductStockAndPrices", nullptr,
                                     {{"product_id", "1"}});
    // The observer refers to local variables of this test, so it is taken off before they go out
    // of scope.
    engine.state().store.observePlans(nullptr);
    EXPECT_EQ(recalculated.status, 200) << recalculated.body.dump();
    // This must stop the test when no sales were read: the future would then hold no task, and
    // calling get on it is undefined.
    ASSERT_TRUE(reading) << "the recalculation read the product's sales";
    EXPECT_TRUE(answeredMeanwhile) << "the save waited for the recalculation";
    EXPECT_EQ(save.get(), 200);
}

// A line's stock move read as it is scanned gives the parts the decoded
// move holds, whatever odd shape it was stored in.
TEST(StockMovePartsTest, ReadsThePartsTheDecodedMoveHolds)
{
    // In decoded JSON a repeated key keeps its last value, so of the two texts that repeat
    // "parts", the first must give product 3 with unit 2 and the second no part at all, since
    // "parts" ends as 5. Others place "parts" below the top level, where it must not be picked up,
    // and the last text lacks its closing brace.
    const std::vector<std::string> moves{
        R"({"asked":{"box":2},"parts":[{"lotId":3,"productId":25,"warehouseId":1,"box":1.0,"unit":0,"weight":2.5,"volume":0.0},{"productId":7,"box":-1,"weight":0.75}]})",
        R"({"parts":[{"productId":7.0,"box":"2","unit":true,"weight":null,"volume":{"v":9}}]})",
        R"({"parts":[{"productId":1.5,"box":1,"box":"x","weight":1,"weight":3}]})",
        R"({"parts":[4,[5],{"productId":18446744073709551615,"unit":18446744073709551615}]})",
        R"({"parts":[{"productId":[25],"unit":[1],"lot":{"productId":9,"unit":4},"volume":2}]})",
        R"({"parts":[{"productId":2,"unit":1}],"parts":[{"productId":3,"unit":2}]})",
        R"({"parts":[{"productId":2,"unit":1}],"parts":5})",
        R"({"asked":{"parts":[{"productId":9,"unit":1}]},"parts":[]})",
        R"([{"parts":[{"productId":9,"unit":1}]}])",
        R"({"parts":{"productId":9,"unit":1}})",
        R"("text")",
        R"({"parts":[{"productId":9,"unit":1}])",
    };
    // One reader serves all the texts, so parts left over from an earlier text would show up in
    // the next comparison.
    stock::StockMoveParts reader;
    for (const std::string &text : moves) {
        SCOPED_TRACE(text);
        // With exceptions turned off, a malformed text gives a discarded value, and the reader
        // must return false for exactly those texts.
        const json decoded = json::parse(text, nullptr, false);
        ASSERT_EQ(reader.read(text), !decoded.is_discarded());
        std::vector<std::vector<double>> expected, read;
        // Without a "parts" array the expected list stays empty, and the reader must then report
        // no part either.
        if (const json &parts = memberOf(decoded, "parts"); parts.is_array())
            for (const json &part : parts) {
                const stock::Quantities quantities = stock::quantitiesOf(part);
                expected.push_back({double(integerOr(memberOf(part, "productId"))),
                                    quantities.box, quantities.unit, quantities.weight,
                                    quantities.volume});
            }
        for (const auto &part : reader.parts())
            read.push_back({double(part.productId), part.quantities.box, part.quantities.unit,
                            part.quantities.weight, part.quantities.volume});
        EXPECT_EQ(read, expected);
    }
}

} // namespace
} // namespace zavo::server::testing
