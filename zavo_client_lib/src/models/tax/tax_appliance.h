#pragma once

#include "models/json/zavo_date_time.h"
#include "models/tax/tax_tax.h"

#include <QString>

#include <optional>

namespace zavo {

// A regime of a tax. One shape serves the four kinds: the third-party and
// product regimes a tax lists, and the regime entries of the customer,
// supplier and product tax profiles.
struct TaxAppliance
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString name;        // "" when absent or null
    QString complements; // "" when absent or null
    qint64 taxId = 0;
    bool included = false; // the tax is included in the gross price
    std::optional<TaxTax> tax;

    bool operator==(const TaxAppliance &other) const
    {
        return code == other.code && name == other.name && complements == other.complements
               && taxId == other.taxId && included == other.included;
    }
};

using TaxThirdPartyAppliance = TaxAppliance;
using TaxProductAppliance = TaxAppliance;
using TaxCustomerAppliance = TaxAppliance;
using TaxSupplierAppliance = TaxAppliance;

// The two kinds of regime a tax lists, as the pages pass them around.
inline constexpr const char *kThirdPartyApplianceKind = "THIRD_PARTY";
inline constexpr const char *kProductApplianceKind = "PRODUCT";

// POST ".../New" of either regime kind.
struct TaxApplianceCreate
{
    QString code;
    QString name;
    QString complements;
    qint64 taxId = 0;

    bool operator==(const TaxApplianceCreate &) const = default;
};

// PUT ".../Update" of either regime kind: the code never changes.
struct TaxApplianceUpdate
{
    qint64 applianceId = 0;
    QString name;
    QString complements;

    bool operator==(const TaxApplianceUpdate &) const = default;
};

QString toString(const TaxAppliance &value);
QString toString(const TaxApplianceCreate &value);
QString toString(const TaxApplianceUpdate &value);

} // namespace zavo
