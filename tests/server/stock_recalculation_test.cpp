// The folder-wide recalculation of stock and prices an administrator starts
// from the settings: every product as its own recalculation leaves it.
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

class StockRecalculationTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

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
    ASSERT_FALSE(afterAll.empty());
    for (const json &product : afterAll) {
        EXPECT_NE(product["stockReal"], 12345.0) << product["code"];
        EXPECT_NE(product["lotOpened"], 99) << product["code"];
    }
    bool someStock = false;
    for (const json &product : afterAll)
        someStock = someStock || product["stockReal"].get<double>() > 0;
    EXPECT_TRUE(someStock) << "the demo folder holds stock";

    for (const json &product : afterAll)
        ASSERT_EQ(send("POST", "/Stock/RecalculProductStockAndPrices", nullptr,
                       {{"product_id", product["id"].dump()}})
                      .status,
                  200);
    EXPECT_EQ(engine.state().store.all("Product"), afterAll)
        << "the per-product run finds nothing left to change";
}

TEST_F(StockRecalculationTest, OnlyAnAdministratorStartsIt)
{
    spoilEveryProduct();
    const std::string operatorToken = signIn("operator", "operator");
    const Answer refused = send("POST", "/Stock/RecalculAllStockAndPrices", nullptr, {}, operatorToken);
    EXPECT_EQ(refused.cause(), "ACCESS_DENIED");
    for (const json &product : engine.state().store.all("Product"))
        EXPECT_EQ(product["stockReal"], 12345.0) << "nothing was recalculated";
}

} // namespace
} // namespace zavo::server::testing
