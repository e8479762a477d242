#include "core/exact_decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace zavo {

namespace {

using Integer = ExactDecimal::Integer;

// Powers of ten are needed on every scale change; the small ones are made once.
constexpr int kCachedPowers = 40;

const Integer &cachedPowerOfTen(int exponent)
{
    static const std::array<Integer, kCachedPowers> powers = [] {
        std::array<Integer, kCachedPowers> p;
        p[0] = 1;
        for (int i = 1; i < kCachedPowers; ++i)
            p[i] = p[i - 1] * 10;
        return p;
    }();
    return powers[std::size_t(exponent)];
}

Integer powerOfTen(int exponent)
{
    if (exponent < kCachedPowers)
        return cachedPowerOfTen(exponent);
    Integer out = cachedPowerOfTen(kCachedPowers - 1);
    for (int i = kCachedPowers - 1; i < exponent; ++i)
        out *= 10;
    return out;
}

void multiplyByPowerOfTen(Integer &value, int exponent)
{
    if (exponent < kCachedPowers)
        value *= cachedPowerOfTen(exponent);
    else
        value *= powerOfTen(exponent);
}

// Scales beyond this are refused as text: no price gets anywhere near, and the
// arithmetic on them would need unbounded memory.
constexpr long long kMaxScale = 100000;

[[noreturn]] void refuse(std::string_view text)
{
    throw ExactDecimalFormatError("not a decimal number: \"" + std::string(text) + "\"");
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Appends the digits of [begin, end) to `value`, 18 at a time.
void appendDigits(Integer &value, std::string_view digits)
{
    std::size_t i = 0;
    while (i < digits.size()) {
        const std::size_t n = std::min<std::size_t>(18, digits.size() - i);
        std::uint64_t chunk = 0;
        for (std::size_t k = 0; k < n; ++k)
            chunk = chunk * 10 + std::uint64_t(digits[i + k] - '0');
        multiplyByPowerOfTen(value, int(n));
        value += chunk;
        i += n;
    }
}

} // namespace

ExactDecimal ExactDecimal::parse(std::string_view text)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t intStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    const std::string_view intDigits = text.substr(intStart, i - intStart);
    std::string_view fracDigits;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fracStart = ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        fracDigits = text.substr(fracStart, i - fracStart);
    }
    if (intDigits.empty() && fracDigits.empty())
        refuse(text);
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        const std::size_t expStart = i;
        while (i < text.size() && isDigit(text[i])) {
            exponent = exponent * 10 + (text[i] - '0');
            if (exponent > kMaxScale)
                refuse(text);
            ++i;
        }
        if (i == expStart)
            refuse(text);
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != text.size())
        refuse(text);
    const long long scale = (long long) fracDigits.size() - exponent;
    if (scale > kMaxScale || scale < -kMaxScale)
        refuse(text);

    Integer unscaled;
    if (intDigits.size() + fracDigits.size() <= 18) {
        std::int64_t small = 0;
        for (char c : intDigits)
            small = small * 10 + (c - '0');
        for (char c : fracDigits)
            small = small * 10 + (c - '0');
        unscaled = small;
    } else {
        appendDigits(unscaled, intDigits);
        appendDigits(unscaled, fracDigits);
    }
    if (negative)
        unscaled = -unscaled;
    return ExactDecimal(std::move(unscaled), int(scale));
}

std::optional<ExactDecimal> ExactDecimal::tryParse(std::string_view text)
{
    try {
        return parse(text);
    } catch (const ExactDecimalFormatError &) {
        return std::nullopt;
    }
}

ExactDecimal ExactDecimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        throw ExactDecimalFormatError("not a finite number");
    // Shortest round-trip text, e.g. "0.1", "1e-07", "1.5e+300".
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc())
        throw ExactDecimalFormatError("number has no text form");
    return parse(std::string_view(buffer, std::size_t(end - buffer)));
}

Integer ExactDecimal::unscaledAt(int scale) const
{
    if (scale == m_scale)
        return m_unscaled;
    Integer out = m_unscaled;
    multiplyByPowerOfTen(out, scale - m_scale);
    return out;
}

ExactDecimal operator+(const ExactDecimal &a, const ExactDecimal &b)
{
    const int scale = std::max(a.m_scale, b.m_scale);
    return ExactDecimal(a.unscaledAt(scale) + b.unscaledAt(scale), scale);
}

ExactDecimal operator-(const ExactDecimal &a, const ExactDecimal &b)
{
    const int scale = std::max(a.m_scale, b.m_scale);
    return ExactDecimal(a.unscaledAt(scale) - b.unscaledAt(scale), scale);
}

ExactDecimal operator*(const ExactDecimal &a, const ExactDecimal &b)
{
    return ExactDecimal(a.m_unscaled * b.m_unscaled, a.m_scale + b.m_scale);
}

std::strong_ordering operator<=>(const ExactDecimal &a, const ExactDecimal &b)
{
    if (a.sign() != b.sign())
        return a.sign() <=> b.sign();
    const int scale = std::max(a.m_scale, b.m_scale);
    const int order = a.unscaledAt(scale).compare(b.unscaledAt(scale));
    return order <=> 0;
}

std::optional<ExactDecimal> ExactDecimal::dividedBy(const ExactDecimal &divisor) const
{
    if (divisor.isZero())
        return std::nullopt;
    // this / divisor = (A / B) * 10^(sb - sa); A / B in lowest terms N / D.
    Integer numerator = m_unscaled;
    Integer denominator = divisor.m_unscaled;
    if (denominator.sign() < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const Integer common = boost::multiprecision::gcd(numerator, denominator);
    if (common > 1) {
        numerator /= common;
        denominator /= common;
    }
    // A finite decimal needs D = 2^x 5^y; then N / D = N * (10^k / D) / 10^k.
    Integer rest = denominator;
    int twos = 0;
    int fives = 0;
    while (!rest.is_zero() && (rest & 1) == 0) {
        rest >>= 1;
        ++twos;
    }
    while (rest % 5 == 0) {
        rest /= 5;
        ++fives;
    }
    if (rest != 1)
        return std::nullopt;
    const int k = std::max(twos, fives);
    const Integer factor = powerOfTen(k) / denominator;
    return ExactDecimal(numerator * factor, k + m_scale - divisor.m_scale);
}

ExactDecimal ExactDecimal::truncated() const
{
    if (m_scale <= 0)
        return *this;
    return ExactDecimal(m_unscaled / powerOfTen(m_scale), 0);
}

ExactDecimal ExactDecimal::shifted(int exponent) const
{
    return ExactDecimal(m_unscaled, m_scale - exponent);
}

int ExactDecimal::significantScale() const
{
    if (m_scale <= 0 || m_unscaled.is_zero())
        return 0;
    Integer value = m_unscaled;
    int scale = m_scale;
    while (scale > 0 && value % 10 == 0) {
        value /= 10;
        --scale;
    }
    return scale;
}

ExactDecimal ExactDecimal::rounded(int decimals) const
{
    decimals = std::max(decimals, 0);
    if (m_scale <= decimals)
        return *this;
    const Integer divisor = powerOfTen(m_scale - decimals);
    const bool negative = m_unscaled.sign() < 0;
    const Integer magnitude = negative ? Integer(-m_unscaled) : m_unscaled;
    Integer whole = magnitude / divisor;
    const Integer fraction = magnitude % divisor;
    if (fraction * 2 >= divisor)
        whole += 1;
    return ExactDecimal(negative ? Integer(-whole) : whole, decimals);
}

std::string ExactDecimal::toString() const
{
    const bool negative = m_unscaled.sign() < 0;
    std::string digits = (negative ? Integer(-m_unscaled) : m_unscaled).str();
    int scale = m_scale;
    if (scale < 0) {
        if (digits != "0")
            digits.append(std::size_t(-scale), '0');
        scale = 0;
    }
    while (scale > 0 && digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        --scale;
    }
    if (digits == "0")
        return "0";
    if (scale > 0) {
        if (digits.size() <= std::size_t(scale))
            digits.insert(0, std::size_t(scale) - digits.size() + 1, '0');
        digits.insert(digits.size() - std::size_t(scale), 1, '.');
    }
    return negative ? "-" + digits : digits;
}

std::string ExactDecimal::toFixed(int decimals) const
{
    decimals = std::max(decimals, 0);
    ExactDecimal cut = *this;
    if (m_scale > decimals)
        cut = ExactDecimal(m_unscaled / powerOfTen(m_scale - decimals), decimals);
    const bool negative = cut.m_unscaled.sign() < 0;
    std::string digits = (negative ? Integer(-cut.m_unscaled) : cut.m_unscaled).str();
    int scale = cut.m_scale;
    if (scale < 0) {
        if (digits != "0")
            digits.append(std::size_t(-scale), '0');
        scale = 0;
    }
    digits.append(std::size_t(decimals - scale), '0');
    if (decimals > 0) {
        if (digits.size() <= std::size_t(decimals))
            digits.insert(0, std::size_t(decimals) - digits.size() + 1, '0');
        digits.insert(digits.size() - std::size_t(decimals), 1, '.');
    }
    return negative ? "-" + digits : digits;
}

double ExactDecimal::toDouble() const
{
    // Read back from the decimal text: correctly rounded, whatever the size.
    const std::string text = toString();
    double out = 0;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    (void) ptr;
    if (error == std::errc::result_out_of_range) {
        const bool belowOne = (sign() < 0 ? -*this : *this) < one();
        if (belowOne)
            return 0.0;
        return sign() < 0 ? -std::numeric_limits<double>::infinity()
                          : std::numeric_limits<double>::infinity();
    }
    return out;
}

} // namespace zavo
