// Lines saved from the supply-input editor: the buy price, supplier and
// origin they were saved with are what they keep, and a sale price below
// zero is refused.
#include "sales_test_support.h"

namespace zavo::server::testing {
namespace {

// Sends order lines through the engine's request paths and compares what comes back with what was
// sent. Each test opens its own order for customer 1, posts line bodies to it and, where it needs
// an update, builds that body from a returned line. The helpers pick ids that differ from what the
// product or line already has, so a value filled in by the server cannot pass for the one sent.
class SupplyInputLinesTest : public SalesTest
{
protected:
    // The three values are json rather than numbers so that a test can pass nullptr and send an
    // explicit null. The rest is fixed: product 1, one box, no units, weight 12 at 12.26, the
    // price the refusal test later expects to find unchanged.
    json supplyLine(long long headerId, json purchasePrice, json supplierId, json originId)
    {
        json body = newLine(headerId, 1, "N", 1, 0, 12, 12.26);
        body["purchasePrice"] = std::move(purchasePrice);
        body["supplierId"] = std::move(supplierId);
        body["originId"] = std::move(originId);
        return body;
    }

    // Takes the first of up to 20 suppliers whose id is not the product's default. ADD_FAILURE
    // does not stop the test, so the 0 travels on to the caller once the failure is recorded.
    long long anotherSupplier(long long productId)
    {
        const json product = ok("GET", "/Product/GetById", nullptr, {{"id", std::to_string(productId)}});
        const json suppliers = ok("POST", "/Supplier/Search", {{"_Page", 1}, {"_Take", 20}});
        for (const auto &supplier : suppliers["dataList"])
            if (supplier["id"] != product["defaultSupplierId"])
                return supplier["id"];
        ADD_FAILURE() << "the fixture holds a single supplier";
        return 0;
    }

    // A line without an origin holds null here, which no numeric id equals, so the first entry of
    // the list is then returned.
    long long anotherOrigin(const json &line)
    {
        const json origins = ok("GET", "/ValueList/GetListByCode", nullptr, {{"list_identifier", "PRODUCT_ORIGIN"}});
        for (const auto &origin : origins)
            if (origin["id"] != line["detailExtension"]["originId"])
                return origin["id"];
        ADD_FAILURE() << "the fixture holds a single origin";
        return 0;
    }
};

TEST_F(SupplyInputLinesTest, ABuyPriceSentAsNullIsStoredAsNoneOnCreateAndUpdate)
{
    const long long id = order(1)["id"];
    const json created = ok("POST", "/Sale/Detail/New", supplyLine(id, nullptr, nullptr, nullptr));
    EXPECT_TRUE(created["purchasePrice"].is_null()) << "the product's average price is not put in its place";
    EXPECT_TRUE(created["orderDetail"]["purchasePrice"].is_null());

    json update = updateOf(created, "N");
    update["purchasePrice"] = 10.73;
    const json priced = ok("PUT", "/Sale/Detail/Update", update);
    expectMoney(priced["purchasePrice"], 10.73, "buy price sent");
    expectMoney(priced["orderDetail"]["purchasePrice"], 10.73, "ordered layer");

    // The same body goes out again with one field changed: null now has to clear a stored 10.73,
    // where the create had nothing to clear.
    update["purchasePrice"] = nullptr;
    EXPECT_TRUE(ok("PUT", "/Sale/Detail/Update", update)["purchasePrice"].is_null());
}

TEST_F(SupplyInputLinesTest, TheSupplierAndOriginSentStayOnTheLineExtension)
{
    const long long id = order(1)["id"];
    const json plain = ok("POST", "/Sale/Detail/New", supplyLine(id, 10.73, nullptr, nullptr));
    const long long supplier = anotherSupplier(1);
    const long long origin = anotherOrigin(plain);

    const json created = ok("POST", "/Sale/Detail/New", supplyLine(id, 10.73, supplier, origin));
    EXPECT_EQ(created["detailExtension"]["supplierId"], supplier);
    // Only the id was sent, so a code here shows that the supplier was looked up.
    EXPECT_FALSE(created["detailExtension"]["supplierCode"].is_null());
    EXPECT_EQ(created["detailExtension"]["originId"], origin);

    json update = updateOf(plain, "N");
    // updateOf puts null in supplierId whatever the line holds, so it has to be set after that
    // call.
    update["supplierId"] = supplier;
    update["originId"] = origin;
    const json changed = ok("PUT", "/Sale/Detail/Update", update);
    EXPECT_EQ(changed["detailExtension"]["supplierId"], supplier);
    EXPECT_EQ(changed["detailExtension"]["originId"], origin);
    // Read again so that the check rests on the stored line, not on the update's own answer.
    const json reread = ok("GET", "/Sale/Detail/GetById", nullptr, {{"id", std::to_string(changed["id"].get<long long>())}});
    EXPECT_EQ(reread["detailExtension"]["supplierId"], supplier);
}

TEST_F(SupplyInputLinesTest, ANegativeSalePriceIsRefusedAndNothingIsStored)
{
    const long long id = order(1)["id"];
    json body = supplyLine(id, 10.73, nullptr, nullptr);
    body["priceEntry"] = -1.5;
    const Answer refused = send("POST", "/Sale/Detail/New", body);
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body["error"]["errorCause"]["errorCode"], "SALE_DETAIL_PRICE_NEGATIVE") << refused.body.dump();
    // The order is new, so a count of 0 means the refused line left nothing behind.
    const json lines = ok("POST", "/Sale/Detail/Search", {{"_Page", 1}, {"_Take", -1}, {"headerId", id}});
    EXPECT_EQ(lines["totalListCount"], 0);

    const json stored = ok("POST", "/Sale/Detail/New", supplyLine(id, 10.73, nullptr, nullptr));
    json update = updateOf(stored, "N");
    update["priceEntry"] = -0.01;
    EXPECT_EQ(send("PUT", "/Sale/Detail/Update", update).status, 400);
    const json reread = ok("GET", "/Sale/Detail/GetById", nullptr, {{"id", std::to_string(stored["id"].get<long long>())}});
    expectMoney(reread["priceEntry"], 12.26, "stored price unchanged");
}

TEST_F(SupplyInputLinesTest, LinesSortByProductCode)
{
    const long long id = order(1)["id"];
    for (const long long product : {3, 1, 2})
        ok("POST", "/Sale/Detail/New", newLine(id, product, "N", 1, 0, 1, 5));
    const json lines = ok("POST", "/Sale/Detail/Search",
                          {{"_Page", 1}, {"_Take", 18}, {"_SortBy", {{"code", "ASC"}}}, {"headerId", id}});
    // Stops here on a wrong count: an empty or one-line list would pass the sorted check below
    // whatever the server did.
    ASSERT_EQ(lines["dataList"].size(), 3u);
    std::vector<std::string> codes;
    for (const auto &line : lines["dataList"])
        codes.push_back(line["productCode"]);
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
}

} // namespace
} // namespace zavo::server::testing
