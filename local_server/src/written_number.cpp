/*
 * Reads a number by rewriting it in one plain form, digits with a point and an optional exponent,
 * and parsing that. Outer spaces, the sign and the exponent are taken off first, so that only the
 * mantissa is searched for marks. Which mark is decimal is settled next, since the grouping check
 * covers just the part before it.
 */
#include "written_number.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace zavo::server {

namespace {

// The spaces that may keep groups of digits apart: the ordinary one, the
// no-break space and the narrow and thin ones of typeset French.
std::size_t groupSpaceAt(std::string_view text, std::size_t i)
{
    // Gives the width in bytes of the space starting at `i`, or 0 when there is none. `i` must lie
    // inside the text.
    if (text[i] == ' ')
        return 1;
    for (const std::string_view space : {"\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"})
        if (text.substr(i, space.size()) == space)
            return space.size();
    return 0;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view withoutOuterSpaces(std::string_view text)
{
    while (!text.empty() && (groupSpaceAt(text, 0) || text.front() == '\t'))
        text.remove_prefix(groupSpaceAt(text, 0) ? groupSpaceAt(text, 0) : 1);
    // Spaces differ in width, so each width is tried from the end; a match counts only if the
    // space found there fills exactly those bytes.
    for (;;) {
        std::size_t cut = 0;
        for (const std::size_t width : {std::size_t(1), std::size_t(2), std::size_t(3)})
            if (text.size() >= width && groupSpaceAt(text, text.size() - width) == width)
                cut = width;
        if (!cut && !text.empty() && text.back() == '\t')
            cut = 1;
        if (!cut)
            return text;
        text.remove_suffix(cut);
    }
}

// The mantissa with every space between digits written as 's'; empty when a
// space stands anywhere else.
std::string marked(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t width = groupSpaceAt(text, i)) {
            // A space needs a digit on both sides: "- 5" fails once its sign is off, as does "1
            // 234" with two spaces.
            if (out.empty() || !isDigit(out.back()) || i + width >= text.size()
                || !isDigit(text[i + width]))
                return {};
            out += 's';
            i += width;
            continue;
        }
        out += text[i++];
    }
    return out;
}

// "1s234.567" split by the grouping marks: a first group of one to three
// digits, then groups of three.
bool wellGrouped(const std::string &whole, char groupMark)
{
    std::size_t start = 0;
    bool first = true;
    for (;;) {
        std::size_t end = start;
        while (end < whole.size() && isDigit(whole[end]))
            ++end;
        const std::size_t length = end - start;
        // "12 345" passes with groups of 2 and 3 digits; "1234 567" fails on its first group and
        // "1 23" on its last. A mark at the end leaves an empty group, which fails too.
        if (first ? (length < 1 || length > 3) : length != 3)
            return false;
        if (end == whole.size())
            return true;
        if (whole[end] != groupMark && whole[end] != 's')
            return false;
        first = false;
        start = end + 1;
    }
}

} // namespace

std::optional<double> writtenNumber(std::string_view text)
{
    text = withoutOuterSpaces(text);
    std::string sign;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        if (text.front() == '-')
            sign = "-";
        // A plus is dropped because from_chars accepts only a minus. A second sign stays in the
        // text and is refused as a non-digit.
        text.remove_prefix(1);
    }
    std::string_view exponent;
    if (const auto e = text.find_first_of("eE"); e != std::string_view::npos) {
        exponent = text.substr(e);
        text = text.substr(0, e);
    }
    const std::string mantissa = marked(text);
    if (mantissa.empty())
        return std::nullopt;
    const auto lastDot = mantissa.rfind('.');
    const auto lastComma = mantissa.rfind(',');
    char decimalMark = 0;
    char groupMark = 0;
    if (lastDot != std::string::npos && lastComma != std::string::npos) {
        // In "1.234,56" the comma comes last, so it is decimal and the dot groups.
        decimalMark = lastDot > lastComma ? '.' : ',';
        groupMark = lastDot > lastComma ? ',' : '.';
    } else if (lastDot != std::string::npos || lastComma != std::string::npos) {
        const char mark = lastDot != std::string::npos ? '.' : ',';
        // A single mark is decimal even before three digits: "1,234" is 1.234, while "1,234,567"
        // is 1234567.
        const bool once = mantissa.find(mark) == mantissa.rfind(mark);
        (once ? decimalMark : groupMark) = mark;
    }
    const auto decimalAt = decimalMark ? mantissa.rfind(decimalMark) : std::string::npos;
    const std::string whole = mantissa.substr(0, decimalAt);
    const std::string fraction = decimalAt == std::string::npos ? "" : mantissa.substr(decimalAt + 1);
    const bool grouped = whole.find_first_not_of("0123456789") != std::string::npos;
    // Grouping and an exponent exclude each other: "1 234e5" is refused, "1.5e3" gives 1500.
    if (grouped && (!exponent.empty() || !wellGrouped(whole, groupMark)))
        return std::nullopt;
    // The fraction takes no grouping, so "1,234 567" is refused. Either side of the mark may be
    // empty, but not both: ",5" is 0.5 and "5," is 5, while "," is nothing.
    if (fraction.find_first_not_of("0123456789") != std::string::npos
        || (whole.empty() && fraction.empty()))
        return std::nullopt;
    std::string digits;
    for (const char c : whole)
        if (isDigit(c))
            digits += c;
    // "-1 234,5" becomes "-1234.5" here. The point is right in any locale, as from_chars ignores
    // the locale.
    const std::string canonical = sign + (digits.empty() ? "0" : digits) + "."
                                  + (fraction.empty() ? "0" : fraction) + std::string(exponent);
    double value = 0;
    const auto [end, error] = std::from_chars(canonical.data(),
                                              canonical.data() + canonical.size(),
                                              value);
    // The whole text must be consumed, which refuses an unfinished exponent such as "1e"; "1e400"
    // is refused as out of range.
    if (error != std::errc() || end != canonical.data() + canonical.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace zavo::server
