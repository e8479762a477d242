#pragma once

// A text for a workbook's cell that spreadsheet programs read back as
// written. They read "_xHHHH_" as an escaped character ("_x000D_" a carriage
// return), and libxlsxwriter leaves such a run in a text as it is: its
// underscore is escaped itself ("_x005F_"), so "_x0041_" stays "_x0041_"
// rather than reading "A". Shared by the server's and the client's workbooks.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace zavo::shared::xlsx {

// The UTF-8 forms of U+FFFE and U+FFFF.
inline constexpr std::string_view kNotXmlFffe = "\xEF\xBF\xBE";
inline constexpr std::string_view kNotXmlFfff = "\xEF\xBF\xBF";

inline std::string literalText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The writer takes a C string: a NUL would end the text there.
        if (text[i] == '\0') {
            out += ' ';
            continue;
        }
        // U+FFFE and U+FFFF are no characters of XML: written as they are,
        // they leave a part no reader opens. Their escaped form reads back
        // as the character.
        if (const std::string_view run = text.substr(i, 3);
            run == kNotXmlFffe || run == kNotXmlFfff) {
            out += run == kNotXmlFffe ? "_xFFFE_" : "_xFFFF_";
            i += 2;
            continue;
        }
        bool escapeForm = text.substr(i, 2) == "_x" && i + 7 <= text.size() && text[i + 6] == '_';
        for (std::size_t h = i + 2; escapeForm && h < i + 6; ++h)
            escapeForm = std::isxdigit(static_cast<unsigned char>(text[h])) != 0;
        out += escapeForm ? std::string_view("_x005F_") : text.substr(i, 1);
    }
    return out;
}

// A character a sheet's name may not hold: one of []:*?/\ that spreadsheet
// programs refuse, or a control character (a line break pasted into a
// customer's name) or U+FFFE and U+FFFF, which the workbook's XML carries as
// a fault or not at all.
inline bool isForbiddenInSheetName(char32_t c)
{
    return c < 0x20 || c == 0x7F || c == 0xFFFE || c == 0xFFFF
           || std::u32string_view(U"[]:*?/\\").find(c) != std::u32string_view::npos;
}

// The width, in characters, of a column whose widest shown text holds
// `characters`: with a margin, never narrower than a sheet's default nor
// wider than a long name needs. A column left at the default shows a date
// or a figure wider than it as "########".
inline double columnWidth(double characters)
{
    return std::clamp(characters + 2.0, 8.0, 60.0);
}

// The characters a cell's text shows at its widest: its longest line, each
// character of the UTF-8 text counted once.
inline std::size_t shownCharacters(std::string_view utf8)
{
    std::size_t longest = 0, line = 0;
    for (const char c : utf8) {
        if (c == '\n')
            line = 0;
        else
            line += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        longest = std::max(longest, line);
    }
    return longest;
}

} // namespace zavo::shared::xlsx
