#pragma once

// A dated VAT rate for one pair of VAT regimes (the counterparty's and the
// product's), with the VAT accounts it posts to.
#include "models/common/search_paging.h"
#include "models/json/zavo_date_time.h"
#include "models/value_list/value_item.h"

#include <QString>

#include <optional>

namespace zavo {

// A product VAT regime ("VAT_PRODUCT_APPLIANCE").
struct VatProductAppliance
{
    qint64 id = 0;
    QString code; // "" when absent or null
    QString name; // "" when absent or null

    bool operator==(const VatProductAppliance &) const = default;
};

struct VatRate
{
    qint64 id = 0;
    QString code;
    QString name;
    qint64 thirdPartyApplianceId = 0;
    qint64 productApplianceId = 0;
    double rate = 0; // percent
    std::optional<ZavoDateTime> startDate;
    std::optional<ValueItem> arrivalsAccounting; // purchase VAT account
    std::optional<ValueItem> salesAccounting;
    std::optional<VatProductAppliance> productAppliance;

    bool operator==(const VatRate &) const = default;
};

// POST "/Vat/Rate/Search".
struct VatRateFilter : SearchPaging
{
    std::optional<qint64> thirdPartyApplianceId; // null: every regime
    std::optional<qint64> productApplianceId;

    bool operator==(const VatRateFilter &) const = default;
};

QString toString(const VatProductAppliance &value);
QString toString(const VatRate &value);
QString toString(const VatRateFilter &value);

} // namespace zavo
