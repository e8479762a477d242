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

// A line sold by volume (the Muscadet, by the bottle) is billed on its
// volume: delivered without one it would be billed 0.00 while the excise
// counts its bottles, so it is refused, on its own and when its order is
// confirmed; ordered, or with its volume, it is taken.
TEST_F(SalesTest, ADeliveredLineSoldByVolumeNeedsItsVolume)
{
    constexpr long long kMuscadet = 40;
    struct Case
    {
        const char *name;
        const char *status;
        double volume;
        int answered;
    };
    const Case cases[] = {
        {"delivered without volume", "C", 0, 400},
        {"delivered with its volume", "C", 6, 200},
        {"ordered without volume", "N", 0, 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const long long headerId = order(10)["id"];
        const Answer answer = send("POST", "/Sale/Detail/New",
                                   saleLineBody(headerId, kMuscadet, c.status, 1, 6, 7.2, 7.5, 0, c.volume));
        EXPECT_EQ(answer.status, c.answered) << answer.body.dump();
        if (c.answered != 200) {
            EXPECT_EQ(answer.cause(), "SALE_LINE_VOLUME_MISSING");
            EXPECT_NE(answer.body.dump().find("BOIS03"), std::string::npos) << answer.body.dump();
        } else if (c.volume > 0) {
            EXPECT_EQ(answer.response()["amountExcludingTax"], 45.0) << "six bottles at 7.50";
        }
    }
    // An order whose line has no volume is not confirmed, and nothing left the stock.
    const long long headerId = order(10)["id"];
    ok("POST", "/Sale/Detail/New", saleLineBody(headerId, kMuscadet, "N", 1, 6, 7.2, 7.5));
    const auto bottles = [this] {
        double held = 0;
        for (const json &row : engine.state().store.all("Stock"))
            if (row["productId"] == kMuscadet)
                held += row["totalUnit"].get<double>();
        return held;
    };
    const double before = bottles();
    const Answer confirmed = send("POST", "/Sale/Confirm", headerId, {{"id", std::to_string(headerId)}});
    EXPECT_EQ(confirmed.cause(), "SALE_LINE_VOLUME_MISSING");
    EXPECT_EQ(header(headerId)["status"], "O");
    EXPECT_EQ(bottles(), before);
}

// A product line of nothing (no boxes, pieces, weight or volume) is refused
// on creation and on update, naming its product; a comment line keeps its
// zeroes, and so does a line all of whose goods wait in back-order.
TEST_F(SalesTest, AProductLineOfNothingIsRefusedNamingItsProduct)
{
    const long long headerId = order(1)["id"];
    const Answer created = send("POST",
                                "/Sale/Detail/New",
                                newLine(headerId, 1, "N", 0, 0, 0, 14.90));
    EXPECT_EQ(created.status, 400) << created.body.dump();
    EXPECT_EQ(created.cause(), "LINE_QUANTITY_MISSING");
    EXPECT_NE(created.body.dump().find("SAUM01"), std::string::npos) << created.body.dump();

    const json line = ok("POST", "/Sale/Detail/New", newLine(headerId, 1, "N", 1, 0, 5.5, 14.90));
    json emptied = updateOf(line, "N");
    for (const char *key : {"box", "unit", "weight", "volume"})
        emptied[key] = 0;
    EXPECT_EQ(send("PUT", "/Sale/Detail/Update", emptied).cause(), "LINE_QUANTITY_MISSING");
    EXPECT_EQ(engine.state().store.find("SaleDetail", line["id"].get<long long>()).value()["box"], 1.0)
        << "the stored line stays as it was";
    json backOrdered = emptied;
    backOrdered["status"] = "R";
    backOrdered["remainder"] = {{"action", "CREATE"},
                                {"detailId", line["id"]},
                                {"remainderTypeId", 1},
                                {"motif", "Rupture"},
                                {"tare", 0},
                                {"box", 1},
                                {"unit", 0},
                                {"weight", 5.5},
                                {"volume", 0},
                                {"isTotal", true}};
    const Answer total = send("PUT", "/Sale/Detail/Update", backOrdered);
    EXPECT_EQ(total.status, 200) << total.body.dump();

    json comment = newLine(headerId, 1, "N", 0, 0, 0, 0);
    comment["productId"] = nullptr;
    comment["commentCode"] = "*livrer avant 8 h";
    EXPECT_EQ(send("POST", "/Sale/Detail/New", comment).status, 200);
}

// A line whose product has no price decimals takes a price to three, as its
// price field does: 1,255 typed is stored 1.255, not 1.26, and its net
// price less 20 % is 1.004.
TEST_F(SalesTest, APriceOfALineWithoutPriceDecimalsIsKeptToThree)
{
    json product = engine.state().store.find("Product", 33).value();
    product.erase("priceDecimal");
    engine.state().store.put("Product", product);
    const long long headerId = order(1)["id"].get<long long>();
    json body = newLine(headerId, 33, "N", 0, 10, 0, 1.255);
    body["discount"] = 20.0;
    const json line = ok("POST", "/Sale/Detail/New", body);
    EXPECT_TRUE(line["priceDecimal"].is_null());
    EXPECT_EQ(line["priceEntry"].dump(), "1.255");
    EXPECT_EQ(line["priceExcludingTax"].dump(), "1.004") << "1.255 less 20 %";
    const auto stored = engine.state().store.find("SaleDetail", line["id"].get<long long>());
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["priceEntry"].dump(), "1.255");
}

} // namespace
} // namespace zavo::server::testing
