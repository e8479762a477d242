#include "access_check.h"

#include <zavo_shared/access_key.h>

#include <charconv>

namespace zavo::server {

std::optional<std::uint64_t> codePointSum(const std::string &utf8)
{
    std::uint64_t sum = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::uint32_t codePoint = 0;
        int extra = 0;
        if (lead < 0x80) {
            codePoint = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            codePoint = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            codePoint = lead & 0x0F;
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            codePoint = lead & 0x07;
            extra = 3;
        } else {
            return std::nullopt;
        }
        if (i + static_cast<std::size_t>(extra) >= utf8.size() && extra > 0)
            return std::nullopt;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        i += static_cast<std::size_t>(extra) + 1;
        // Beyond the basic plane a code point is two UTF-16 units; the first counts.
        sum += codePoint > 0xFFFF ? 0xD800 + ((codePoint - 0x10000) >> 10) : codePoint;
    }
    return sum;
}

std::uint64_t byteSum(const std::string &text)
{
    std::uint64_t sum = 0;
    for (const char c : text)
        sum += static_cast<unsigned char>(c);
    return sum;
}

std::optional<std::string> accessKeyProblem(const HttpRequest &request, std::uint64_t modulus)
{
    // An empty header does not survive the trip, so a missing code or folder
    // is an empty one (the key is then "0").
    static const std::string empty;
    const std::string *codeHeader = request.header("ZAVO-Application-Code");
    const std::string *folderHeader = request.header("ZAVO-Customer-Access-Id");
    const std::string *code = codeHeader ? codeHeader : &empty;
    const std::string *folder = folderHeader ? folderHeader : &empty;
    const std::string *ticksText = request.header("ZAVO-Request-Time-Ticks");
    const std::string *key = request.header("ZAVO-Zavo-Access-Key");
    if (!ticksText || !key)
        return "missing ZAVO-Request-Time-Ticks or ZAVO-Zavo-Access-Key";

    std::uint64_t ticks = 0;
    const char *end = ticksText->data() + ticksText->size();
    auto [ptr, ec] = std::from_chars(ticksText->data(), end, ticks);
    if (ticksText->empty() || ec != std::errc() || ptr != end)
        return "ZAVO-Request-Time-Ticks is not a number";

    // The client may count a folder identifier held byte by byte or by
    // character; both give the same sum for plain ASCII.
    if (*key == zavo::shared::accessKey(byteSum(*code), byteSum(*folder), ticks, modulus))
        return std::nullopt;
    const auto codeSum = codePointSum(*code);
    const auto folderSum = codePointSum(*folder);
    if (codeSum && folderSum
        && *key == zavo::shared::accessKey(*codeSum, *folderSum, ticks, modulus))
        return std::nullopt;
    return "ZAVO-Zavo-Access-Key does not match";
}

} // namespace zavo::server
