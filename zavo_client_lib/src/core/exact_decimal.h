#pragma once

// Exact decimal numbers for price arithmetic: an unbounded integer and a scale
// (how many of its digits lie after the point). Sums and products are exact;
// nothing is rounded unless asked. For pricing code only: it pulls in
// Boost.Multiprecision.
#include <boost/multiprecision/cpp_int.hpp>

#include <compare>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zavo {

class ExactDecimalFormatError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

class ExactDecimal
{
public:
    using Integer = boost::multiprecision::cpp_int;

    ExactDecimal() = default; // zero
    ExactDecimal(Integer unscaled, int scale)
        : m_unscaled(std::move(unscaled))
        , m_scale(scale)
    {}

    static ExactDecimal fromInteger(long long value) { return ExactDecimal(Integer(value), 0); }
    static ExactDecimal zero() { return {}; }
    static ExactDecimal one() { return fromInteger(1); }

    // An optional sign, digits, an optional point with digits, an optional
    // exponent ("e" or "E", optional sign): "-12.50", "1e-7", ".5", "3.".
    // Throws ExactDecimalFormatError for anything else.
    static ExactDecimal parse(std::string_view text);
    static std::optional<ExactDecimal> tryParse(std::string_view text);
    // The decimal of the shortest text that reads back as `value`, so 0.1 is
    // exactly one tenth. Throws ExactDecimalFormatError for NaN and infinities.
    static ExactDecimal fromDouble(double value);

    const Integer &unscaled() const { return m_unscaled; }
    int scale() const { return m_scale; }
    int sign() const { return m_unscaled.sign(); }
    bool isZero() const { return m_unscaled.is_zero(); }

    ExactDecimal operator-() const { return ExactDecimal(-m_unscaled, m_scale); }
    friend ExactDecimal operator+(const ExactDecimal &a, const ExactDecimal &b);
    friend ExactDecimal operator-(const ExactDecimal &a, const ExactDecimal &b);
    friend ExactDecimal operator*(const ExactDecimal &a, const ExactDecimal &b);
    ExactDecimal &operator+=(const ExactDecimal &other) { return *this = *this + other; }
    ExactDecimal &operator-=(const ExactDecimal &other) { return *this = *this - other; }
    ExactDecimal &operator*=(const ExactDecimal &other) { return *this = *this * other; }

    // Compares values, not representations: 1.50 == 1.5.
    friend std::strong_ordering operator<=>(const ExactDecimal &a, const ExactDecimal &b);
    friend bool operator==(const ExactDecimal &a, const ExactDecimal &b) { return (a <=> b) == 0; }

    // The exact quotient when it has a finite decimal form; nothing when it
    // has none (1/3) or the divisor is zero.
    std::optional<ExactDecimal> dividedBy(const ExactDecimal &divisor) const;
    // The whole part, toward zero: 2.7 -> 2, -2.7 -> -2.
    ExactDecimal truncated() const;
    // This value times ten to the power `exponent` (exact, any sign).
    ExactDecimal shifted(int exponent) const;

    // Digits after the point in the canonical text: 12.50 -> 1, 1200 -> 0.
    int significantScale() const;
    // Rounded to `decimals` places (0 or more), halves away from zero.
    ExactDecimal rounded(int decimals) const;

    // Digits, the point placed by the scale, no trailing zeros after the point
    // (nor the point without them), no exponent, "-" for negatives: "12.5", "1200".
    std::string toString() const;
    // The same digits with exactly `decimals` places (zeros added or, by
    // truncation, digits dropped): toFixed(2) of 7 is "7.00".
    std::string toFixed(int decimals) const;
    // The nearest double.
    double toDouble() const;

private:
    // The same value with `scale` digits after the point (scale >= m_scale).
    Integer unscaledAt(int scale) const;

    Integer m_unscaled;
    int m_scale = 0;
};

} // namespace zavo
