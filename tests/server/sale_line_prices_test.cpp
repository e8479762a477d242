#include "sales_test_support.h"

namespace zavo::server::testing {
namespace {

// The cost prices a line keeps are figures, not the leftovers of a product:
// a product's average prices brought to the line's unit, or a buy price sent
// with the line, are stored at four decimals, never as 21.400000000000002.
TEST_F(SalesTest, ALineStoresItsCostPricesAtFourDecimals)
{
    json product = engine.state().store.find("Product", 1).value();
    product["weightedAverageCostPrice"] = 22.099999999999998 + 0.000000001;
    product["weightedAverageStockPrice"] = 0.1 + 0.2;
    engine.state().store.put("Product", product);

    const json header = order(1);
    const long long headerId = header["id"].get<long long>();
    json body = newLine(headerId, 1, "N", 1, 0, 5, 14.90);
    body.erase("purchasePrice"); // the line takes the product's
    const json line = ok("POST", "/Sale/Detail/New", body);
    EXPECT_EQ(line["costPrice"].dump(), "22.1");
    EXPECT_EQ(line["costExtendedPrice"].dump(), "22.1");
    EXPECT_EQ(line["purchasePrice"].dump(), "0.3");

    json update = updateOf(line, "N");
    update["purchasePrice"] = 21.400000000000002;
    const json changed = ok("PUT", "/Sale/Detail/Update", update);
    EXPECT_EQ(changed["purchasePrice"].dump(), "21.4");
    const auto stored = engine.state().store.find("SaleDetail", line["id"].get<long long>());
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["purchasePrice"].dump(), "21.4");
    // The cost of a piece of a carton at 21.17 keeps its four decimals.
    update["purchasePrice"] = 5.29250000001;
    EXPECT_EQ(ok("PUT", "/Sale/Detail/Update", update)["purchasePrice"].dump(), "5.2925");
}

} // namespace
} // namespace zavo::server::testing
