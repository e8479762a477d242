#pragma once

#include "models/deposit/deposit_product.h"
#include "models/json/zavo_date_time.h"

#include <optional>
#include <tuple>

namespace zavo {

// A returnable deposit (crate, keg, pallet) attached to a product.
struct DepositProductLink
{
    qint64 id = 0; // 0 for a link made on the client and not stored yet
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 depositProductId = 0;
    double quantity = 0;                     // deposit items per product unit
    std::optional<double> unitPriceOverride; // none: the deposit product's own price
    std::optional<DepositProduct> depositProduct;

    auto props() const { return std::tie(depositProductId, quantity, unitPriceOverride); }
    bool operator==(const DepositProductLink &other) const;
};

QString toString(const DepositProductLink &value);

} // namespace zavo
