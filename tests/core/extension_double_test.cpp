/*
 * Compares two ways of rounding a double to decimals. amountRounding rounds the product of the
 * value and 100, which is itself a rounded double, whereas toPrecision rounds the exact binary
 * value to a chosen number of decimals. The same input can therefore differ: 1.115 gives 1.12 by
 * the first and 1.11 by the second. Tables cover ordinary values, and separate tests cover signs,
 * non-finite values and limits.
 */
#include "extensions/zavo_double_extension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace zavo::ZavoDoubleExtension;

namespace {

struct Case
{
    double value;
    double expected;
};

// GoogleTest finds this overload by argument type and uses it to name the failing case; it must
// stay in the namespace of Case.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.value << " -> " << c.expected;
}

class AmountRounding : public ::testing::TestWithParam<Case>
{};

TEST_P(AmountRounding, HalvesAwayFromZeroOnTheDoubleProduct)
{
    const Case c = GetParam();
    // Exact comparison: the result must be the very double nearest the expected decimal.
    EXPECT_EQ(amountRounding(c.value), c.expected);
}

// 1.005 times 100 comes out as 100.49999999999999 and goes down to 1.0, while 2.675 times 100
// comes out as exactly 267.5 and goes up to 2.68.
INSTANTIATE_TEST_SUITE_P(Cases,
                         AmountRounding,
                         ::testing::Values(Case{2.675, 2.68},
                                           Case{1.005, 1.0},
                                           Case{1.115, 1.12},
                                           Case{0.125, 0.13},
                                           Case{-1.115, -1.12},
                                           Case{-2.675, -2.68},
                                           Case{10, 10},
                                           Case{0, 0},
                                           Case{1.234, 1.23},
                                           Case{1.999, 2.0},
                                           Case{-0.005, -0.01},
                                           Case{123456.785, 123456.79},
                                           Case{0.1 + 0.2, 0.3}));

TEST(AmountRoundingEdges, NegativeValueRoundingToNothingKeepsItsSign)
{
    const double r = amountRounding(-0.004);
    EXPECT_EQ(r, 0.0);
    // -0.0 equals 0.0, so the comparison above cannot see the sign; signbit can.
    EXPECT_TRUE(std::signbit(r));
}

TEST(AmountRoundingEdges, NonFiniteAndHugeValuesComeBackUnchanged)
{
    EXPECT_TRUE(std::isnan(amountRounding(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(amountRounding(std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
    EXPECT_EQ(amountRounding(-std::numeric_limits<double>::infinity()),
              -std::numeric_limits<double>::infinity());
    // The product overflows to infinity: the value has no hundredths to round.
    EXPECT_EQ(amountRounding(std::numeric_limits<double>::max()),
              std::numeric_limits<double>::max());
    // Here the product, -1e302, is still finite. Doubles this large, like 1e17 below, are whole
    // numbers, so rounding must not move them.
    EXPECT_EQ(amountRounding(-1e300), -1e300);
    EXPECT_EQ(amountRounding(1e17), 1e17);
}

struct PrecisionCase
{
    double value;
    int decimals;
    double expected;
};

void PrintTo(const PrecisionCase &c, std::ostream *os)
{
    *os << c.value << " @" << c.decimals << " -> " << c.expected;
}

class ToPrecision : public ::testing::TestWithParam<PrecisionCase>
{};

TEST_P(ToPrecision, RoundsTheExactBinaryValue)
{
    const PrecisionCase c = GetParam();
    EXPECT_EQ(toPrecision(c.value, c.decimals), c.expected);
}

// The double written 2.675 lies slightly below it, at 2.67499999..., so it goes down to 2.67.
// 0.125 and 2.5 are exact in binary and are true halves, which go away from zero. With 20 decimals
// 0.1 becomes 0.10000000000000000555, which reads back as the same double.
INSTANTIATE_TEST_SUITE_P(Cases,
                         ToPrecision,
                         ::testing::Values(PrecisionCase{1.115, 2, 1.11},
                                           PrecisionCase{0.125, 2, 0.13},
                                           PrecisionCase{2.5, 0, 3},
                                           PrecisionCase{-2.5, 0, -3},
                                           PrecisionCase{1.005, 2, 1.0},
                                           PrecisionCase{2.675, 2, 2.67},
                                           PrecisionCase{-0.125, 2, -0.13},
                                           PrecisionCase{1234.5678, 3, 1234.568},
                                           PrecisionCase{0.1, 20, 0.1},
                                           PrecisionCase{7, 2, 7},
                                           PrecisionCase{1e21, 2, 1e21},
                                           PrecisionCase{-3e25, 0, -3e25}));

TEST(ToPrecisionEdges, NonFiniteComeBackUnchanged)
{
    EXPECT_TRUE(std::isnan(toPrecision(std::numeric_limits<double>::quiet_NaN(), 2)));
    EXPECT_EQ(toPrecision(std::numeric_limits<double>::infinity(), 2),
              std::numeric_limits<double>::infinity());
    EXPECT_EQ(toPrecision(-std::numeric_limits<double>::infinity(), 0),
              -std::numeric_limits<double>::infinity());
}

TEST(ToPrecisionEdges, DecimalCountOutsideZeroToTwentyIsRefused)
{
    // Both ends, 0 and 20, are allowed; the nearest counts outside them throw.
    EXPECT_THROW(toPrecision(1.5, -1), std::out_of_range);
    EXPECT_THROW(toPrecision(1.5, 21), std::out_of_range);
    EXPECT_NO_THROW(toPrecision(1.5, 0));
    EXPECT_NO_THROW(toPrecision(1.5, 20));
}

} // namespace
