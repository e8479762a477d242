#pragma once

// A list's request map and the search body of its entity, both ways: the
// first map a list starts from is its filter's JSON form (every key, unset
// ones null), and each load turns the map back into the filter, keys the
// filter does not declare dropped.
#include "models/customer/customer_filter.h"
#include "models/product/product_bodies.h"
#include "models/supplier/supplier_filter.h"

#include <QVariantMap>

#include <optional>

namespace zavo {

QVariantMap filterMapOf(const ProductFilter &filter);
QVariantMap filterMapOf(const CustomerFilter &filter);
QVariantMap filterMapOf(const SupplierFilter &filter);

// None when a key holds a value of the wrong kind (it is logged).
std::optional<ProductFilter> productFilterOf(const QVariantMap &map);
std::optional<CustomerFilter> customerFilterOf(const QVariantMap &map);
std::optional<SupplierFilter> supplierFilterOf(const QVariantMap &map);

} // namespace zavo
