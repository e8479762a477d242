#pragma once

// What the product sheet shows of the records a product keeps as sent (its
// suppliers and deposit items), and the form it gives a newly chosen one.
#include "models/deposit/deposit_product.h"
#include "models/json/raw_json.h"

#include <QString>

#include <optional>

namespace zavo {

struct Supplier;

struct SupplierDisplay
{
    QString code;
    QString companyName;
};
SupplierDisplay supplierDisplay(const std::optional<RawJson> &supplier);
// The display record of a chosen supplier (id, code and company name).
RawJson supplierRecord(const Supplier &supplier);

struct DepositDisplay
{
    QString code;
    QString name;
    std::optional<double> unitPrice;
    QString unitName;
};
DepositDisplay depositDisplay(const std::optional<DepositProduct> &depositProduct);

} // namespace zavo
