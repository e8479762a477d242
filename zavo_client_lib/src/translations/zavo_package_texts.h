#pragma once

#include <zavo_shared/stat_texts.h>

#include <span>

namespace zavo {

// One row of the client package's text table: the key and its two wordings (UTF-8).
using PackageText = shared::TextRow;

// Every package text, in table order.
std::span<const PackageText> packageTexts();

} // namespace zavo
