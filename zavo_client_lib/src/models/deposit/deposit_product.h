#pragma once

#include "models/unit/unit.h"

#include <QString>

#include <optional>

namespace zavo {

// A returnable deposit item (crate, keg, pallet) with its own price and unit.
struct DepositProduct
{
    qint64 id = 0;
    QString code; // "" when absent or null
    QString name; // "" when absent or null
    double unitPrice = 0;
    std::optional<qint64> unitId;
    std::optional<Unit> unit;

    bool operator==(const DepositProduct &) const = default;
};

QString toString(const DepositProduct &value);

} // namespace zavo
