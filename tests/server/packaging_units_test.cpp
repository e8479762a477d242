// Prices and quantities carried from one unit of a product's packaging to
// another: by the carton and by the piece, by the kilo and by the piece.
#include <gtest/gtest.h>
#include <zavo_shared/packaging.h>

namespace zavo::shared::packaging {
namespace {

struct PriceCase
{
    const char *what;
    double price;
    const char *from, *to;
    Packaging packaging;
    double expected;
};

TEST(PackagingUnits, PricesConvertThroughWhatOneBoxHolds)
{
    const Packaging oil{4, 18.4, 4.6};
    const Packaging fish{0, 5.0, 0};
    for (const PriceCase &c : {
             PriceCase{"a carton of 4 to a piece", 20.88, "B", "U", oil, 5.22},
             PriceCase{"a piece to a carton of 4", 5.22, "U", "B", oil, 20.88},
             PriceCase{"a carton to a kilo", 18.4, "B", "W", oil, 1.0},
             PriceCase{"a kilo to a piece", 1.0, "W", "U", oil, 4.6},
             PriceCase{"a bottle counts as a piece", 6.0, "V", "U", oil, 6.0},
             PriceCase{"a box without a count holds one piece", 30.0, "B", "U", fish, 30.0},
             PriceCase{"a box of 5 kg to a kilo", 30.0, "B", "W", fish, 6.0},
             PriceCase{"the same unit", 7.5, "W", "W", oil, 7.5},
             PriceCase{"no weight known: unchanged", 12.0, "B", "W", Packaging{6, 0, 0}, 12.0},
             PriceCase{"an unknown base: unchanged", 12.0, "B", "", oil, 12.0},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(convertPrice(c.price, c.from, c.to, c.packaging), c.expected, 1e-9);
    }
}

TEST(PackagingUnits, QuantitiesGoTheOtherWayRound)
{
    const Packaging oil{4, 18.4, 4.6};
    EXPECT_DOUBLE_EQ(convertQuantity(3, "B", "U", oil), 12);
    EXPECT_DOUBLE_EQ(convertQuantity(12, "U", "B", oil), 3);
    EXPECT_NEAR(convertQuantity(2, "U", "W", oil), 9.2, 1e-9);
    // A price times its quantity is the same amount in either unit.
    EXPECT_NEAR(convertPrice(20.88, "B", "U", oil) * convertQuantity(3, "B", "U", oil),
                20.88 * 3,
                1e-9);
}

} // namespace
} // namespace zavo::shared::packaging
