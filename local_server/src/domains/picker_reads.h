#pragma once

// Records that the pages of other kinds pick: a sale picks its customer, its
// products and their lots, an arrival its supplier. Their look-ups and lists
// answer the profiles that read those kinds too; what is the kind's alone
// (its dashboard, exports, history) needs its own right.
#include "domain.h"

#include <string>
#include <vector>

namespace zavo::server {

// The same read route, readable with `kind`'s right ("customer", "supplier",
// "product", "tariff", "stock") or the right of a kind whose pages pick it.
Route pickerRead(Route route, const std::string &kind);

// The rights that read records of `kind`: its own, then those of the kinds
// whose pages pick them.
std::vector<std::string> readersOf(const std::string &kind);

} // namespace zavo::server
