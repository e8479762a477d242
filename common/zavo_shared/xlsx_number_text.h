#pragma once

// The number cells of a worksheet's XML written in their shortest form.
// libxlsxwriter writes every number with sixteen significant digits, so a
// cent rounded to 74.4 is stored as "74.40000000000001": the same double,
// but a remainder to every program that reads the text. Shared by the
// server's report workbooks and the client's dashboard workbooks.
#include <charconv>
#include <string>
#include <string_view>

namespace zavo::shared::xlsx {

// `sheetXml` with the value of every number cell (a "<c>" without a type,
// its "<v>" right after it) written as the shortest text that reads back as
// the same double; every other byte unchanged.
inline std::string shortestNumberCells(std::string_view sheetXml)
{
    std::string out;
    out.reserve(sheetXml.size());
    std::size_t at = 0;
    while (true) {
        const std::size_t cell = sheetXml.find("<c ", at);
        if (cell == std::string_view::npos)
            break;
        const std::size_t tagEnd = sheetXml.find('>', cell);
        if (tagEnd == std::string_view::npos)
            break;
        const std::string_view tag = sheetXml.substr(cell, tagEnd - cell);
        const std::size_t valueStart = tagEnd + 1;
        constexpr std::string_view open = "<v>", close = "</v>";
        const bool number = tag.back() != '/' && tag.find(" t=\"") == std::string_view::npos
                            && sheetXml.substr(valueStart, open.size()) == open;
        if (!number) {
            out.append(sheetXml.substr(at, valueStart - at));
            at = valueStart;
            continue;
        }
        const std::size_t textStart = valueStart + open.size();
        const std::size_t textEnd = sheetXml.find(close, textStart);
        if (textEnd == std::string_view::npos)
            break;
        out.append(sheetXml.substr(at, textStart - at));
        const std::string_view text = sheetXml.substr(textStart, textEnd - textStart);
        double value = 0;
        const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
        char shortest[32];
        const auto written = std::to_chars(shortest, shortest + sizeof shortest, value);
        if (!text.empty() && parsed.ec == std::errc() && parsed.ptr == text.data() + text.size()
            && written.ec == std::errc())
            out.append(shortest, written.ptr);
        else
            out.append(text);
        at = textEnd;
    }
    out.append(sheetXml.substr(at));
    return out;
}

} // namespace zavo::shared::xlsx
