#pragma once

#include <span>

namespace zavo {

// One row of the client package's text table: the key and its two wordings (UTF-8).
struct PackageText
{
    const char *key;
    const char *en;
    const char *fr;
};

// Every package text, in table order.
std::span<const PackageText> packageTexts();

} // namespace zavo
