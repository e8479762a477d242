#pragma once

// A dated VAT rate for one pair of VAT regimes (the counterparty's and the
// product's), with the VAT accounts it posts to.
#include "models/common/search_paging.h"
#include "models/json/zavo_date_time.h"
#include "models/tax/vat_third_party_appliance.h"
#include "models/value_list/value_item.h"

#include <QString>

#include <optional>

namespace zavo {

// A product VAT regime ("VAT_PRODUCT_APPLIANCE").
struct VatProductAppliance
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString name; // "" when absent or null

    bool operator==(const VatProductAppliance &other) const
    {
        return code == other.code && name == other.name;
    }
};

struct VatRate
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 thirdPartyApplianceId = 0;
    qint64 productApplianceId = 0;
    double rate = 0; // percent
    ZavoDateTime startDate;
    std::optional<qint64> arrivalsAccountingId; // purchase VAT account
    std::optional<qint64> salesAccountingId;
    std::optional<VatThirdPartyAppliance> thirdPartyAppliance;
    std::optional<VatProductAppliance> productAppliance;
    // The accounts again as value-list items, read independently of the ids.
    std::optional<ValueItem> arrivalsAccounting;
    std::optional<ValueItem> salesAccounting;

    // The business members only: ids, audit members and nested records do not count.
    bool operator==(const VatRate &other) const
    {
        return thirdPartyApplianceId == other.thirdPartyApplianceId
               && productApplianceId == other.productApplianceId && rate == other.rate
               && startDate == other.startDate && arrivalsAccountingId == other.arrivalsAccountingId
               && salesAccountingId == other.salesAccountingId;
    }
};

// POST "/Vat/Rate/New".
struct VatRateCreate
{
    qint64 thirdPartyApplianceId = 0;
    qint64 productApplianceId = 0;
    double rate = 0;
    ZavoDateTime startDate; // local time, sent without a zone
    std::optional<qint64> arrivalsAccountingId;
    std::optional<qint64> salesAccountingId;

    // Starts now, in local time.
    static VatRateCreate create();
    bool operator==(const VatRateCreate &) const = default;
};

// PUT "/Vat/Rate/Update": the regimes and the start date are fixed at creation.
struct VatRateUpdate
{
    qint64 vatRateId = 0;
    double rate = 0;
    std::optional<qint64> arrivalsAccountingId;
    std::optional<qint64> salesAccountingId;

    static VatRateUpdate create() { return {}; }
    bool operator==(const VatRateUpdate &) const = default;
};

// POST "/Vat/Rate/Search".
struct VatRateFilter : SearchPaging
{
    std::optional<qint64> thirdPartyApplianceId; // null: every regime
    std::optional<qint64> productApplianceId;

    bool operator==(const VatRateFilter &) const = default;
};

// The sort of the VAT page: both regime codes, descending.
inline constexpr const char *kVatRateSortThirdParty = "third_party_appliance_code";
inline constexpr const char *kVatRateSortProduct = "product_appliance_code";

QString toString(const VatProductAppliance &value);
QString toString(const VatRate &value);
QString toString(const VatRateCreate &value);
QString toString(const VatRateUpdate &value);
QString toString(const VatRateFilter &value);

} // namespace zavo
