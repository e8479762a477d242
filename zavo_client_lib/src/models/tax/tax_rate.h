#pragma once

#include "models/json/zavo_date_time.h"
#include "models/tax/tax_appliance.h"
#include "models/tax/tax_unit.h"

#include <optional>

namespace zavo {

// The rate of a tax for one third-party regime, one product regime and one
// unit, valid from its start date.
struct TaxRate
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 thirdPartyApplianceId = 0;
    qint64 productApplianceId = 0;
    qint64 unitId = 0;
    double value = 0; // in the unit `unitId`
    ZavoDateTime startDate;
    std::optional<qint64> arrivalsAccountingId; // purchase accounting account
    std::optional<qint64> salesAccountingId;
    std::optional<qint64> vatApplianceId; // VAT regime applied to the tax
    std::optional<TaxThirdPartyAppliance> thirdPartyAppliance;
    std::optional<TaxProductAppliance> productAppliance;
    std::optional<TaxUnit> unit;

    bool operator==(const TaxRate &other) const
    {
        return thirdPartyApplianceId == other.thirdPartyApplianceId
               && productApplianceId == other.productApplianceId && unitId == other.unitId
               && value == other.value && startDate == other.startDate
               && arrivalsAccountingId == other.arrivalsAccountingId
               && salesAccountingId == other.salesAccountingId
               && vatApplianceId == other.vatApplianceId;
    }
};

// POST "/Tax/Rate/New".
struct TaxRateCreate
{
    qint64 thirdPartyApplianceId = 0;
    qint64 productApplianceId = 0;
    qint64 unitId = 0;
    double value = 0;
    ZavoDateTime startDate;
    std::optional<qint64> arrivalsAccountingId;
    std::optional<qint64> salesAccountingId;
    std::optional<qint64> vatApplianceId;

    // Starts now, local time.
    static TaxRateCreate create();
    bool operator==(const TaxRateCreate &) const = default;
};

// PUT "/Tax/Rate/Update": a rate's regimes and start date never change.
struct TaxRateUpdate
{
    qint64 taxRateId = 0;
    qint64 unitId = 0;
    double value = 0;
    std::optional<qint64> arrivalsAccountingId;
    std::optional<qint64> salesAccountingId;
    std::optional<qint64> vatApplianceId;

    static TaxRateUpdate create() { return {}; }
    bool operator==(const TaxRateUpdate &) const = default;
};

QString toString(const TaxRate &value);
QString toString(const TaxRateCreate &value);
QString toString(const TaxRateUpdate &value);

} // namespace zavo
