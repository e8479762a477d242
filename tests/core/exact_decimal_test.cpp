/*
 * Runs tables of decimal texts through ExactDecimal and compares the outcome, mostly as toString()
 * text, with values worked out by hand. Operands nearly all enter through d(), so the arithmetic,
 * division and rounding tables depend on the parsing that the first tests check. toString() is
 * canonical and drops trailing fraction zeros, and equality ignores them too, so the scale is
 * checked on its own where it matters. The tests share no state and can run in any order.
 */
#include "core/exact_decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

using zavo::ExactDecimal;
using zavo::ExactDecimalFormatError;

namespace {

// Throws ExactDecimalFormatError on a malformed literal, so a typo in a table ends the test
// instead of comparing a wrong value.
ExactDecimal d(const char *text)
{
    return ExactDecimal::parse(text);
}

} // namespace

TEST(ExactDecimalText, ReadsSignDigitsFractionAndExponent)
{
    struct Case
    {
        const char *text;
        const char *canonical;
        // The scale counts digits as written, trailing zeros included: "12.50" prints as "12.5"
        // but has scale 2. "-1.25e-2" gives 2 + 2 = 4, and "2.5e2" gives 1 - 2 = -1, so a scale
        // can be negative.
        int scale; // fraction digits minus the exponent
    };
    const Case cases[] = {
        {"0", "0", 0},
        {"-0", "0", 0},
        {"+12", "12", 0},
        {"12.50", "12.5", 2},
        {"-12.50", "-12.5", 2},
        {".5", "0.5", 1},
        {"3.", "3", 0},
        {"1e-7", "0.0000001", 7},
        {"1E+3", "1000", -3},
        {"2.5e2", "250", -1},
        {"-1.25e-2", "-0.0125", 4},
        {"1200", "1200", 0},
        {"0.000", "0", 3},
        {"123456789012345678901234567890.123", "123456789012345678901234567890.123", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const ExactDecimal value = d(c.text);
        EXPECT_EQ(value.toString(), c.canonical);
        EXPECT_EQ(value.scale(), c.scale);
    }
}

TEST(ExactDecimalText, RefusesAnythingElseWithAFormatError)
{
    // The last text has the form of a number, so its refusal shows that the exponent has a limit.
    // The others fail on their form, and even a blank at either end is not skipped.
    for (const char *text : {"",
                             "-",
                             "+",
                             ".",
                             "e5",
                             "1e",
                             "1e+",
                             "1.2.3",
                             "1,5",
                             " 1",
                             "1 ",
                             "0x10",
                             "1f",
                             "--1",
                             "nan",
                             "inf",
                             "1e999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ExactDecimal::parse(text), ExactDecimalFormatError);
        // tryParse must refuse the same texts as parse, but with an empty optional; an exception
        // here would fail the test.
        EXPECT_FALSE(ExactDecimal::tryParse(text).has_value());
    }
}

TEST(ExactDecimalText, DoublesEnterThroughTheirShortestText)
{
    struct Case
    {
        double value;
        const char *canonical;
    };
    // The shortest text is the one with the fewest digits that still reads back as the same
    // double. 0.1 + 0.2 is not the double nearest 0.3, so its text needs seventeen digits. The
    // smallest double, 5e-324, has no expected text because its plain form would run to 324
    // decimals; only its round trip is checked.
    const Case cases[] = {{0.1, "0.1"},
                          {0.1 + 0.2, "0.30000000000000004"},
                          {12.34, "12.34"},
                          {1e-7, "0.0000001"},
                          {1.5e20, "150000000000000000000"},
                          {-2.345, "-2.345"},
                          {-0.0, "0"},
                          {123456.785, "123456.785"},
                          {5e-324, nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        if (c.canonical) {
            EXPECT_EQ(ExactDecimal::fromDouble(c.value).toString(), c.canonical);
        }
        // Exact equality, with no tolerance. -0.0 passes although its sign is lost, because -0.0
        // == 0.0.
        EXPECT_EQ(ExactDecimal::fromDouble(c.value).toDouble(), c.value);
    }
    EXPECT_THROW(ExactDecimal::fromDouble(std::numeric_limits<double>::quiet_NaN()),
                 ExactDecimalFormatError);
    EXPECT_THROW(ExactDecimal::fromDouble(std::numeric_limits<double>::infinity()),
                 ExactDecimalFormatError);
}

// The short ways taken for values of one machine word give what the decimal
// text gives: the shortest text of a double read as a decimal, and a decimal
// read back as a double from its text, at the edges of those ways.
TEST(ExactDecimalConversions, AgreeWithTheTextAtTheEdgesOfTheShortWays)
{
    // to_chars without a format gives the shortest text that round-trips, at most 24 characters
    // for a double, so the buffer cannot overflow. It writes no terminating zero, which is why the
    // view is built from the end pointer.
    const auto fromText = [](double value) {
        char buffer[64];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
        EXPECT_EQ(error, std::errc());
        return ExactDecimal::parse(std::string_view(buffer, std::size_t(end - buffer)));
    };
    // strtod expects the decimal point of the current C locale, so this reference value holds only
    // while that is a dot.
    const auto toText = [](const ExactDecimal &value) {
        return std::strtod(value.toString().c_str(), nullptr);
    };
    // 9007199254740993.0 is 2^53 + 1, which no double can hold, so the literal itself becomes
    // 9007199254740992. The nextafter neighbours of 0.1 and 14.9 need seventeen digits where 0.1
    // and 14.9 need one and three.
    const double doubles[] = {0.0, -0.0, 0.1, 0.3, 2.5, -2.345, 14.9, 1e-15, 1.5e-15,
                              123456789012345.6, 999999999999999.0, 999999999999999.5,
                              1e15, 1e15 + 1, 9007199254740993.0, 0.1 + 0.2, 1e22, 1e-300,
                              5e-324, 1.7976931348623157e308, std::nextafter(0.1, 1.0),
                              std::nextafter(14.9, 0.0), 1.0 / 3.0};
    for (double value : doubles) {
        SCOPED_TRACE(value);
        const ExactDecimal made = ExactDecimal::fromDouble(value);
        EXPECT_EQ(made, fromText(value));
        // Equality above ignores the representation, so a short way that returned the right value
        // with another scale would be caught only here.
        EXPECT_EQ(made.scale(), fromText(value).scale());
    }
    // 2^53 + 1 lies halfway between two doubles and must go to the even one, 9007199254740992.
    // 10^22 is the largest power of ten that a double holds exactly, so the exponents 22 and 23
    // fall on both sides of that limit. The integer parts 18446744073709551615 and ...616 are 2^64
    // - 1 and 2^64.
    const char *decimals[] = {"9007199254740992", "9007199254740993", "-9007199254740993",
                              "0.9007199254740993", "1e-22", "1e-23", "123e22", "123e23",
                              "18446744073709551615.5", "18446744073709551616.5",
                              "-0.000000000000000000001", "3.14159265358979323846"};
    for (const char *text : decimals) {
        SCOPED_TRACE(text);
        const ExactDecimal value = d(text);
        EXPECT_EQ(value.toDouble(), toText(value));
    }
}

TEST(ExactDecimalArithmetic, SumsAndProductsAreExact)
{
    struct Case
    {
        const char *a;
        const char *b;
        const char *sum;
        const char *difference;
        const char *product;
    };
    // "1e3" and "0.001" have scales -3 and 3, so they must be brought to one scale before adding.
    // The last row starts above 2^64 and its sum gains a digit, so a result kept in one 64-bit
    // word would be wrong.
    const Case cases[] = {
        {"0.1", "0.2", "0.3", "-0.1", "0.02"},
        {"1.1", "3.3", "4.4", "-2.2", "3.63"},
        {"12.345", "-0.005", "12.34", "12.35", "-0.061725"},
        {"1e3", "0.001", "1000.001", "999.999", "1"},
        {"99999999999999999999",
         "1",
         "100000000000000000000",
         "99999999999999999998",
         "99999999999999999999"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " ~ " + c.b);
        EXPECT_EQ((d(c.a) + d(c.b)).toString(), c.sum);
        EXPECT_EQ((d(c.a) - d(c.b)).toString(), c.difference);
        EXPECT_EQ((d(c.a) * d(c.b)).toString(), c.product);
        EXPECT_EQ((-d(c.a)).toString(), (ExactDecimal::zero() - d(c.a)).toString());
    }
}

TEST(ExactDecimalArithmetic, ComparesValuesNotRepresentations)
{
    EXPECT_EQ(d("1.50"), d("1.5"));
    // The scales are -2 and 3, yet the values are equal.
    EXPECT_EQ(d("1e2"), d("100.000"));
    EXPECT_LT(d("-2"), d("-1.999"));
    EXPECT_LT(d("0.0001"), d("0.001"));
    // The smaller value has far more digits, so comparing digits without aligning the scales would
    // give the wrong order.
    EXPECT_GT(d("10"), d("9.99999999999999999999"));
    EXPECT_EQ(d("-0"), ExactDecimal::zero());
}

TEST(ExactDecimalArithmetic, DivisionIsExactOrRefused)
{
    struct Case
    {
        const char *a;
        const char *b;
        const char *quotient; // nullptr: no finite decimal
    };
    // A quotient is finite only when the reduced divisor has no prime factor but 2 and 5: 1/8 ends
    // at 0.125, while 2/0.6 is 10/3 and never ends. Division by zero is refused in the same way,
    // with an empty optional.
    const Case cases[] = {{"123.4", "100", "1.234"},
                          {"1", "8", "0.125"},
                          {"-1", "0.04", "-25"},
                          {"7", "-0.7", "-10"},
                          {"0", "3", "0"},
                          {"1", "3", nullptr},
                          {"2", "0.6", nullptr},
                          {"1", "0", nullptr},
                          {"1e-30", "1e10", "0.0000000000000000000000000000000000000001"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const auto q = d(c.a).dividedBy(d(c.b));
        if (c.quotient) {
            // ASSERT leaves the test here, so an empty quotient is not dereferenced on the next
            // line.
            ASSERT_TRUE(q.has_value());
            EXPECT_EQ(q->toString(), c.quotient);
        } else {
            EXPECT_FALSE(q.has_value());
        }
    }
}

TEST(ExactDecimalRounding, TruncatesTowardZeroAndRoundsHalvesAwayFromZero)
{
    struct Case
    {
        const char *value;
        const char *truncated;
        int decimals;
        const char *rounded;
        // Fraction digits left once trailing zeros are dropped: 1 for "12.50", whose scale is 2.
        // "1200" gives 0, not -2, so zeros before the point do not count.
        int significantScale;
    };
    // "2.344999" must give 2.34: rounding digit by digit would reach 2.345 and then 2.35. "9.995"
    // carries through all its nines to 10.
    const Case cases[] = {
        {"2.7", "2", 0, "3", 1},
        {"-2.7", "-2", 0, "-3", 1},
        {"2.345", "2", 2, "2.35", 3},
        {"-2.345", "-2", 2, "-2.35", 3},
        {"2.344999", "2", 2, "2.34", 6},
        {"1.1234567", "1", 5, "1.12346", 7},
        {"12.50", "12", 1, "12.5", 1},
        {"1200", "1200", 0, "1200", 0},
        {"-0.004", "0", 2, "0", 3},
        {"0.5", "0", 0, "1", 1},
        {"-0.5", "0", 0, "-1", 1},
        {"9.995", "9", 2, "10", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(d(c.value).truncated().toString(), c.truncated);
        EXPECT_EQ(d(c.value).rounded(c.decimals).toString(), c.rounded);
        EXPECT_EQ(d(c.value).significantScale(), c.significantScale);
    }
    // Rounding to nothing leaves no negative zero behind.
    EXPECT_FALSE(std::signbit(d("-0.004").rounded(2).toDouble()));
}

TEST(ExactDecimalText, FixedFormKeepsTheAskedDecimals)
{
    EXPECT_EQ(d("7").toFixed(2), "7.00");
    EXPECT_EQ(d("12.5").toFixed(5), "12.50000");
    EXPECT_EQ(d("-0.05").toFixed(3), "-0.050");
    EXPECT_EQ(d("3.14159").toFixed(2), "3.14");
    // The value rounds to zero, so the minus sign goes as well, while "-0.05" above keeps its
    // sign.
    EXPECT_EQ(d("-0.001").toFixed(2), "0.00");
    EXPECT_EQ(d("1e3").toFixed(1), "1000.0");
    // With no decimals asked, the point is left out too.
    EXPECT_EQ(d("42").toFixed(0), "42");
}
