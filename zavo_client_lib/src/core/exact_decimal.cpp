#include "core/exact_decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>

namespace zavo {

namespace {

using Integer = ExactDecimal::Integer;

// Powers of ten are needed on every scale change; the small ones are made once.
constexpr int kCachedPowers = 40;

// The exponent must lie in 0 to 39; it is not tested here. The table is filled on the first call,
// which C++ makes safe between threads.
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

// Past the table it goes on from 10^39 one factor at a time, so 10^42 takes three multiplications.
// The exponent must not be negative.
Integer powerOfTen(int exponent)
{
    if (exponent < kCachedPowers)
        return cachedPowerOfTen(exponent);
    Integer out = cachedPowerOfTen(kCachedPowers - 1);
    for (int i = kCachedPowers - 1; i < exponent; ++i)
        out *= 10;
    return out;
}

// Uses the cached power by reference, sparing the copy that powerOfTen returns.
void multiplyByPowerOfTen(Integer &value, int exponent)
{
    if (exponent < kCachedPowers)
        value *= cachedPowerOfTen(exponent);
    else
        value *= powerOfTen(exponent);
}

// The magnitude and sign of a value that fits one 64-bit limb: prices do, and
// their text, rounding and double are then made without the long arithmetic.
struct Small
{
    std::uint64_t magnitude = 0;
    bool negative = false;
};

// None sends the caller to its long path. The sign is kept apart, so the magnitude can use all the
// bits of the unsigned type.
std::optional<Small> smallOf(const Integer &value)
{
    const auto &backend = value.backend();
    if (backend.size() != 1)
        return std::nullopt;
    return Small{std::uint64_t(*backend.limbs()), backend.sign()};
}

// Holds 10^0 to 10^18, indexed by the exponent. In rounded a remainder is thus below 10^18, and
// twice that still fits 64 bits.
constexpr std::uint64_t kPowersOfTen[] = {1ULL,
                                          10ULL,
                                          100ULL,
                                          1000ULL,
                                          10000ULL,
                                          100000ULL,
                                          1000000ULL,
                                          10000000ULL,
                                          100000000ULL,
                                          1000000000ULL,
                                          10000000000ULL,
                                          100000000000ULL,
                                          1000000000000ULL,
                                          10000000000000ULL,
                                          100000000000000ULL,
                                          1000000000000000ULL,
                                          10000000000000000ULL,
                                          100000000000000000ULL,
                                          1000000000000000000ULL};
constexpr int kSmallPowers = int(std::size(kPowersOfTen));

// Ten to the powers a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kExactDoublePowers = int(std::size(kExactPowersOfTen));
// Up to 2^53 each integer has an exact double; 2^53 + 1 is the first that has none.
constexpr std::uint64_t kExactDoubleIntegers = 1ULL << 53;

std::string decimalDigits(std::uint64_t magnitude)
{
    // The largest 64-bit value has 20 digits, so the buffer is always long enough and the error
    // needs no test.
    char buffer[24];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    (void) error;
    return std::string(buffer, end);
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
    // Each round moves the value up by the digits taken and then adds them: 20 digits go in as 18
    // and then 2. A chunk of 18 digits fits 64 bits, so long arithmetic runs once a chunk instead
    // of once a digit.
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

// Takes an optional sign, digits with an optional point, and an optional exponent. The digits on
// both sides of the point form one integer and the scale records the point: "-12.50e1" gives -1250
// at scale 2 - 1 = 1, which is -125. Spaces are refused.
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
    // ".5" and "5." pass, since one side is enough; "." alone does not.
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
            // Tested at each digit, so a long run of exponent digits is refused before it can
            // overflow.
            if (exponent > kMaxScale)
                refuse(text);
            ++i;
        }
        if (i == expStart)
            refuse(text);
        if (negativeExponent)
            exponent = -exponent;
    }
    // Text left over, as in "1.5x", refuses the whole input.
    if (i != text.size())
        refuse(text);
    const long long scale = (long long) fracDigits.size() - exponent;
    // The exponent alone was bounded above; many places after the point can still push the scale
    // past the limit.
    if (scale > kMaxScale || scale < -kMaxScale)
        refuse(text);

    Integer unscaled;
    // Eighteen digits stay below 10^18 and fit a signed 64-bit integer, so ordinary numbers skip
    // the long arithmetic.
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
    // A value of at most 15 significant digits is the decimal with the fewest
    // places that reads back as it: the places a double's neighbours are
    // apart from it are far finer than that decimal's, so no other decimal
    // as short reads back as the same double. The integer of each scale is
    // tried, and the correctly rounded quotient tells whether it reads back.
    constexpr double kFifteenDigits = 1e15;
    // For 0.1, places 0 gives 0, which does not read back, and places 1 gives 1, where 1 / 10 is
    // 0.1 again: the result is 1 at scale 1. Starting from no places makes the first match the
    // shortest.
    for (int places = 0; places < 16; ++places) {
        const double scaled = std::nearbyint(value * kExactPowersOfTen[places]);
        // More places only make the scaled value larger, so the search ends here and the text
        // below takes over.
        if (!(std::fabs(scaled) < kFifteenDigits))
            break;
        if (scaled / kExactPowersOfTen[places] == value)
            return ExactDecimal(Integer(static_cast<long long>(scaled)), places);
    }
    // Shortest round-trip text, e.g. "0.1", "1e-07", "1.5e+300".
    char buffer[64];
    // Reached by 0.1 + 0.2, for instance: its text "0.30000000000000004" becomes 30000000000000004
    // at scale 17.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc())
        throw ExactDecimalFormatError("number has no text form");
    return parse(std::string_view(buffer, std::size_t(end - buffer)));
}

// The scale asked for must not be below m_scale, since digits are only added here. The callers
// pass the larger of two scales.
Integer ExactDecimal::unscaledAt(int scale) const
{
    if (scale == m_scale)
        return m_unscaled;
    Integer out = m_unscaled;
    multiplyByPowerOfTen(out, scale - m_scale);
    return out;
}

// 1.5 + 0.25 becomes 150 + 25 at scale 2, which is 1.75.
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

// No common scale is needed: 1.5 * 0.25 is 15 * 25 = 375 at scale 1 + 2, which is 0.375.
ExactDecimal operator*(const ExactDecimal &a, const ExactDecimal &b)
{
    return ExactDecimal(a.m_unscaled * b.m_unscaled, a.m_scale + b.m_scale);
}

std::strong_ordering operator<=>(const ExactDecimal &a, const ExactDecimal &b)
{
    // Differing signs settle the order without scaling either side up. Otherwise the values are
    // compared at one scale, so 1.5 and 1.50 are equal.
    if (a.sign() != b.sign())
        return a.sign() <=> b.sign();
    const int scale = std::max(a.m_scale, b.m_scale);
    const int order = a.unscaledAt(scale).compare(b.unscaledAt(scale));
    return order <=> 0;
}

// Gives the exact quotient, or none when the divisor is zero or the decimal would never end, as
// with 1 / 3. For 0.3 / 0.12, 3 / 12 reduces to 1 / 4, k is 2 and the factor is 100 / 4 = 25, so
// the result is 25 at scale 2 + 1 - 2 = 1, which is 2.5.
std::optional<ExactDecimal> ExactDecimal::dividedBy(const ExactDecimal &divisor) const
{
    if (divisor.isZero())
        return std::nullopt;
    // this / divisor = (A / B) * 10^(sb - sa); A / B in lowest terms N / D.
    Integer numerator = m_unscaled;
    Integer denominator = divisor.m_unscaled;
    // The sign moves to the numerator, because the test for a remaining 1 below needs a positive
    // denominator.
    if (denominator.sign() < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // Without lowest terms a factor shared by both sides, such as the 3 in 3 / 12, would make a
    // finite quotient look endless.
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
    // The larger count gives the smallest power of ten that the denominator divides, so the
    // division on the next line leaves no remainder.
    const int k = std::max(twos, fives);
    const Integer factor = powerOfTen(k) / denominator;
    return ExactDecimal(numerator * factor, k + m_scale - divisor.m_scale);
}

ExactDecimal ExactDecimal::truncated() const
{
    if (m_scale <= 0)
        return *this;
    // Integer division drops the fraction towards zero, so -2.7 gives -2.
    return ExactDecimal(m_unscaled / powerOfTen(m_scale), 0);
}

// Multiplies by 10^exponent by moving the scale alone: 1.25 shifted by 2 is 125 at scale 0. A
// negative exponent divides.
ExactDecimal ExactDecimal::shifted(int exponent) const
{
    return ExactDecimal(m_unscaled, m_scale - exponent);
}

// Counts the places left once trailing zeros are gone: 1.500 is 1500 at scale 3 and gives 1. Zero
// and whole numbers give 0.
int ExactDecimal::significantScale() const
{
    if (m_scale <= 0 || m_unscaled.is_zero())
        return 0;
    if (const std::optional<Small> small = smallOf(m_unscaled)) {
        std::uint64_t value = small->magnitude;
        int scale = m_scale;
        while (scale > 0 && value % 10 == 0) {
            value /= 10;
            --scale;
        }
        return scale;
    }
    Integer value = m_unscaled;
    int scale = m_scale;
    while (scale > 0 && value % 10 == 0) {
        value /= 10;
        --scale;
    }
    return scale;
}

// Rounds halves away from zero: 2.345 to two places is 2345 / 10 = 234 remainder 5, which goes up
// to 2.35, and -2.345 gives -2.35. Negative decimals count as 0, and a value with no more places
// than asked for is returned unpadded.
ExactDecimal ExactDecimal::rounded(int decimals) const
{
    decimals = std::max(decimals, 0);
    if (m_scale <= decimals)
        return *this;
    const std::optional<Small> small = smallOf(m_unscaled);
    if (small && m_scale - decimals < kSmallPowers) {
        const std::uint64_t divisor = kPowersOfTen[m_scale - decimals];
        std::uint64_t whole = small->magnitude / divisor;
        // The magnitude is rounded and the sign put back afterwards, which treats both signs
        // alike.
        if ((small->magnitude % divisor) * 2 >= divisor)
            whole += 1;
        Integer out(whole);
        if (small->negative)
            out = -out;
        return ExactDecimal(std::move(out), decimals);
    }
    // The same steps in long arithmetic, for a longer integer or a cut of more than 18 places.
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
    const std::optional<Small> small = smallOf(m_unscaled);
    std::string digits = small ? decimalDigits(small->magnitude)
                               : (negative ? Integer(-m_unscaled) : m_unscaled).str();
    int scale = m_scale;
    // A negative scale is written out as zeros, 15 at scale -2 giving "1500", except that zero
    // stays one digit.
    if (scale < 0) {
        if (digits != "0")
            digits.append(std::size_t(-scale), '0');
        scale = 0;
    }
    // Only zeros after the point are dropped, since the loop ends at scale 0, and one digit is
    // always left.
    while (scale > 0 && digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        --scale;
    }
    if (digits == "0")
        return "0";
    if (scale > 0) {
        // Zeros in front leave a digit before the point: 5 at scale 2 becomes "005" and then
        // "0.05".
        if (digits.size() <= std::size_t(scale))
            digits.insert(0, std::size_t(scale) - digits.size() + 1, '0');
        digits.insert(digits.size() - std::size_t(scale), 1, '.');
    }
    return negative ? "-" + digits : digits;
}

// Writes exactly the places asked for, cutting extra ones instead of rounding as rounded does:
// 2.349 to two places is "2.34". The sign is read after the cut, so -0.001 gives "0.00" with no
// minus.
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
    // The scale is now between 0 and decimals, so the count can't be negative; 5 with two places
    // becomes "500" and then "5.00".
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
    // An integer and a power of ten that are both exact doubles give the
    // correctly rounded value in one operation, as the text read back does.
    const std::optional<Small> small = smallOf(m_unscaled);
    // The limits on the scale also keep the table index within 0 to 22.
    if (small && small->magnitude <= kExactDoubleIntegers && m_scale > -kExactDoublePowers
        && m_scale < kExactDoublePowers) {
        const double magnitude = double(small->magnitude);
        const double value = m_scale >= 0 ? magnitude / kExactPowersOfTen[m_scale]
                                          : magnitude * kExactPowersOfTen[-m_scale];
        return small->negative ? -value : value;
    }
    // Read back from the decimal text: correctly rounded, whatever the size.
    const std::string text = toString();
    double out = 0;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    (void) ptr;
    // from_chars reports too large and too small alike and leaves the output unset, so the
    // magnitude is compared with one: below it the result is 0, otherwise an infinity with the
    // value's sign.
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
