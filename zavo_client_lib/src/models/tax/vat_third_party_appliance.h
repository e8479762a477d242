#pragma once

#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>

namespace zavo {

// The VAT regime of a customer or supplier.
struct VatThirdPartyAppliance
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString name;                    // "" when absent or null
    bool vatSelfLiquidation = false; // reverse charge

    bool operator==(const VatThirdPartyAppliance &) const = default;
};

QString toString(const VatThirdPartyAppliance &value);

} // namespace zavo
