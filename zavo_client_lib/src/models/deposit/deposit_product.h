#pragma once

#include "models/unit/unit.h"

#include <QString>

#include <optional>

namespace zavo {

// The VAT regime a deposit item is billed under.
struct DepositVatAppliance
{
    qint64 id = 0;
    QString code;
    std::optional<QString> name;

    bool operator==(const DepositVatAppliance &) const = default;
};

// A returnable deposit item (crate, keg, pallet) with its own price and unit.
struct DepositProduct
{
    qint64 id = 0;
    QString code; // "" when absent or null
    QString name; // "" when absent or null
    double unitPrice = 0;
    std::optional<qint64> unitId;
    std::optional<Unit> unit;
    std::optional<qint64> vatApplianceId;
    std::optional<DepositVatAppliance> vatAppliance;

    bool operator==(const DepositProduct &) const = default;
};

QString toString(const DepositVatAppliance &value);
QString toString(const DepositProduct &value);

} // namespace zavo
