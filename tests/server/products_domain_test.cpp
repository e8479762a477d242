// The product resources of the local server on its demo data.
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

class ProductsDomainTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }
};

TEST_F(ProductsDomainTest, DemoProductsAreServedWithTheirDisplayRecords)
{
    const Answer all = send("POST", "/Product/Search", json::object());
    ASSERT_EQ(all.status, 200) << all.body.dump();
    EXPECT_EQ(all.response()["totalListCount"], 40);
    const Answer salmon = send("GET", "/Product/GetByCode", nullptr, {{"code", "SAUM01"}});
    ASSERT_EQ(salmon.status, 200) << salmon.body.dump();
    const json &product = salmon.response();
    EXPECT_EQ(product["family"]["code"], "FISH");
    EXPECT_EQ(product["defaultWarehouse"]["code"], "COLD");
    EXPECT_EQ(product["tariffBase"]["productId"], product["id"]);
    EXPECT_EQ(product["stocks"].size(), 1u);
    EXPECT_EQ(product["euNomenclatureCode"], "0302 14 00");
    EXPECT_EQ(product["productTrads"][0]["language"]["identifier"], 2);
    EXPECT_EQ(product.size(), 87u);
}

} // namespace
} // namespace zavo::server::testing
