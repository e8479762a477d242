#pragma once

// A file name made from a record's text (a dashboard's title, a code) kept
// within what file systems hold in one name: 255 bytes on Linux and the Mac,
// 255 UTF-16 units on Windows, never more than the UTF-8 bytes of the same
// name. An accented letter takes two of those bytes. Shared by the server's
// printed files and the client's save dialog.
#include <cstddef>
#include <string>

namespace zavo::shared {

inline constexpr std::size_t kLongestFileName = 255;
// Longer, the part after the last dot is read as a part of the name.
inline constexpr std::size_t kLongestExtension = 16;

// `name` (UTF-8) whole when it fits; else its stem loses its last whole
// characters until the stem and the extension fit together.
inline std::string fileNameWithinLimit(const std::string &name)
{
    if (name.size() <= kLongestFileName)
        return name;
    const std::size_t dot = name.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && dot > 0
                              && name.size() - dot <= kLongestExtension + 1;
    const std::string extension = hasExtension ? name.substr(dot) : std::string();
    std::size_t stemLength = kLongestFileName - extension.size();
    // Back to the first byte of a character, never into its continuation.
    while (stemLength > 0 && (static_cast<unsigned char>(name[stemLength]) & 0xC0) == 0x80)
        --stemLength;
    return name.substr(0, stemLength) + extension;
}

} // namespace zavo::shared
