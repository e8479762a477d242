/*
 * Turns the query of a request target into a map of decoded names and values. The raw text is cut
 * at "&" and "=" first and each piece is decoded afterwards, so an encoded separator such as "%26"
 * stays inside its value.
 */
#include "query_string.h"

namespace zavo::server {

namespace {

// Returns -1 for a character that is not a hex digit, which percentDecoded tests before combining
// two digits.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string_view queryPart(std::string_view target)
{
    const auto mark = target.find('?');
    if (mark == std::string_view::npos)
        return {};
    std::string_view query = target.substr(mark + 1);
    // Without a "#", find gives npos and substr keeps the whole rest.
    return query.substr(0, query.find('#'));
}

} // namespace

std::string percentDecoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
            continue;
        }
        // Both digits must lie inside the text, so a final "%4" is copied as written. For "%41", 4
        // * 16 + 1 = 65 gives "A", and i skips the two digits.
        if (c == '%' && i + 2 < text.size()) {
            const int high = hexDigit(text[i + 1]);
            const int low = hexDigit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QueryMap parseQueryString(std::string_view target)
{
    QueryMap query;
    std::string_view rest = queryPart(target);
    while (!rest.empty()) {
        const auto end = rest.find('&');
        const std::string_view pair = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (pair.empty())
            continue;
        // Without "=", npos makes the whole pair the name.
        const auto equals = pair.find('=');
        const std::string_view name = pair.substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? std::string_view()
                                                                        : pair.substr(equals + 1);
        query.emplace(percentDecoded(name), percentDecoded(value));
    }
    return query;
}

} // namespace zavo::server
