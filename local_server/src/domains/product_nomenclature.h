#pragma once

// The EU nomenclature node a product names: its code and its path of labels.
#include "envelope.h"

#include <functional>

namespace zavo::server {

struct ServerState;

// The folder's nomenclature tree, read whole (a product names one of its nodes).
json readNomenclatureTree(ServerState &state);
// Sets the product's "euNomenclatureCode" and "euNomenclatureLabel" from the
// node it names in `tree` (read only when the product names one).
void fillNomenclature(json &product, const std::function<const json &()> &tree);

} // namespace zavo::server
