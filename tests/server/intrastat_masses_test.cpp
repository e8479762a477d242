// A goods-trade declaration's masses add up as they are shown: a line's net
// mass is the sum of its products' rows, and the declaration's the sum of
// its lines, to the gram, whatever the decimals of the unit weights.
#include "arrivals_test_support.h"
#include "sales_test_support.h"

namespace zavo::server::testing {
namespace {

class IntrastatMassesTest : public ArrivalsTest
{
protected:
    void weighPiecesAt(long long productId, double weightPerUnit)
    {
        json product = byId("/Product/GetById", productId);
        product["productId"] = product["id"];
        product["updateOrders"] = false;
        product["weightPerUnit"] = weightPerUnit;
        product["weightPerBox"] = nullptr;
        ok("PUT", "/Product/Update", product);
    }
};

// Two beef cuts of one CN8 code sold to Belgium, 3 pieces each at 0.33345 kg:
// each row shows 1.000 kg (1.00035), so the line declares 2.000 kg, not the
// 2.001 of their unrounded 2.0007.
TEST_F(IntrastatMassesTest, ALinesNetMassIsTheSumOfItsProductsRows)
{
    for (const long long beef : {12, 14})
        weighPiecesAt(beef, 0.33345);
    const long long sale = ok("POST",
                              "/Sale/New",
                              {{"customerId", 23},
                               {"desiredDeliveryDate", "2028-03-10T00:00:00.000"},
                               {"state", "O"},
                               {"documentLanguageIdentifier", nullptr}})["id"];
    for (const long long beef : {12, 14})
        ok("POST", "/Sale/Detail/New", saleLineBody(sale, beef, "N", 0, 3, 0, 2.0));
    ok("POST", "/Sale/Confirm", sale, {{"id", std::to_string(sale)}});
    const json declaration = ok("POST",
                                "/Intrastat/New",
                                {{"year", 2028},
                                 {"month", 3},
                                 {"flow", "D"},
                                 {"includeConfirmed", true},
                                 {"includeInvoiced", true}});
    ASSERT_EQ(declaration["lines"].size(), 1u) << declaration["lines"].dump();
    const json &line = declaration["lines"][0];
    ASSERT_EQ(line["products"].size(), 2u);
    // To the gram: a thousandth off is the fault.
    constexpr double kExact = 1e-9;
    double rows = 0;
    for (const json &product : line["products"]) {
        EXPECT_NEAR(product["weight"].get<double>(), 1.0, kExact) << product["productCode"];
        rows += product["weight"].get<double>();
    }
    EXPECT_NEAR(line["netMass"].get<double>(), rows, kExact) << "the line, its rows added up";
    EXPECT_NEAR(declaration["totalNetMass"].get<double>(), rows, kExact)
        << "the declaration, its one line";
}

} // namespace
} // namespace zavo::server::testing
