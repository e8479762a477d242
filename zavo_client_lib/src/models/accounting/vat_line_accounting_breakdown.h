#pragma once

// The accounts an invoice line of one quadruple (third party VAT regime,
// product VAT regime, third party charge, product charge) is posted to, on
// the purchase side ("arrivals") and on the sale side ("sales"). One record
// carries both sides; a side exists when its account is set.
#include "models/json/zavo_date_time.h"
#include "models/tax/vat_rate.h"
#include "models/tax/vat_third_party_appliance.h"
#include "models/value_list/value_item.h"

#include <QString>

#include <optional>

namespace zavo {

struct VatLineAccountingBreakdown
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 thirdPartyApplianceId = 0;
    qint64 productApplianceId = 0;
    std::optional<qint64> thirdPartyAccountingChargeId;
    std::optional<qint64> productAccountingChargeId;
    std::optional<qint64> arrivalsAccountingId;
    std::optional<qint64> salesAccountingId;
    std::optional<qint64> arrivalsDiscountAccountingId;
    std::optional<qint64> salesDiscountAccountingId;
    // Filled by the server in its answers; never sent.
    std::optional<VatThirdPartyAppliance> thirdPartyAppliance;
    std::optional<VatProductAppliance> productAppliance;
    std::optional<ValueItem> thirdPartyAccountingCharge;
    std::optional<ValueItem> productAccountingCharge;
    std::optional<ValueItem> arrivalsAccounting;
    std::optional<ValueItem> salesAccounting;
    std::optional<ValueItem> arrivalsDiscountAccounting;
    std::optional<ValueItem> salesDiscountAccounting;

    // The quadruple and the four accounts; ids of the record, audit members
    // and nested records do not count.
    bool operator==(const VatLineAccountingBreakdown &other) const
    {
        return thirdPartyApplianceId == other.thirdPartyApplianceId
               && productApplianceId == other.productApplianceId
               && thirdPartyAccountingChargeId == other.thirdPartyAccountingChargeId
               && productAccountingChargeId == other.productAccountingChargeId
               && arrivalsAccountingId == other.arrivalsAccountingId
               && salesAccountingId == other.salesAccountingId
               && arrivalsDiscountAccountingId == other.arrivalsDiscountAccountingId
               && salesDiscountAccountingId == other.salesDiscountAccountingId;
    }
};

// POST "/Accounting/VatLineAccountingBreakdown/New".
struct VatLineAccountingBreakdownCreate
{
    qint64 thirdPartyApplianceId = 0;
    qint64 productApplianceId = 0;
    std::optional<qint64> thirdPartyAccountingChargeId;
    std::optional<qint64> productAccountingChargeId;
    std::optional<qint64> arrivalsAccountingId;
    std::optional<qint64> salesAccountingId;
    std::optional<qint64> arrivalsDiscountAccountingId;
    std::optional<qint64> salesDiscountAccountingId;

    static VatLineAccountingBreakdownCreate create() { return {}; }
    bool operator==(const VatLineAccountingBreakdownCreate &) const = default;
};

// PUT "/Accounting/VatLineAccountingBreakdown/Update": the complete new
// accounts of both sides (a null account clears its side); the quadruple
// never changes.
struct VatLineAccountingBreakdownUpdate
{
    qint64 vatLineAccountingBreakdownId = 0;
    std::optional<qint64> arrivalsAccountingId;
    std::optional<qint64> salesAccountingId;
    std::optional<qint64> arrivalsDiscountAccountingId;
    std::optional<qint64> salesDiscountAccountingId;

    static VatLineAccountingBreakdownUpdate create() { return {}; }
    bool operator==(const VatLineAccountingBreakdownUpdate &) const = default;
};

// The side names of the breakdown list: "sales", and anything else for the
// purchase side.
inline constexpr const char *kBreakdownSalesSide = "sales";
inline constexpr const char *kBreakdownArrivalsSide = "arrivals";

// The update that removes `side` from the record, keeping the other side's
// accounts; none when the other side has no account, so that nothing would
// remain and the record is to be deleted.
std::optional<VatLineAccountingBreakdownUpdate> buildVatLineBreakdownSideRemoval(
    const VatLineAccountingBreakdown &breakdown, const QString &side);

QString toString(const VatLineAccountingBreakdown &value);
QString toString(const VatLineAccountingBreakdownCreate &value);
QString toString(const VatLineAccountingBreakdownUpdate &value);

} // namespace zavo
