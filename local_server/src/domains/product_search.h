#pragma once

// The product list's search ("/Product/Search"): value-list chips by code,
// the supplier, tariff and previously-ordered restrictions, and the sorts on
// names of nested records ("category_name", "default_supplier_code").
#include "domain.h"

#include <functional>

namespace zavo::server {

// One page of products for the search body, each row written by `reply`.
json searchProducts(ServerState &state,
                    const json &body,
                    const std::function<json(const json &stored)> &reply);

} // namespace zavo::server
