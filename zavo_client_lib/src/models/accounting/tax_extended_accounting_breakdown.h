#pragma once

// The accounts a dated tax-rate entry posts to for one pair of accounting
// charges (third party, product), on the purchase and on the sale side.
#include "models/json/zavo_date_time.h"
#include "models/tax/tax_rate.h"
#include "models/value_list/value_item.h"

#include <optional>

namespace zavo {

struct TaxExtendedAccountingBreakdown
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 taxEntryId = 0; // the TaxRate
    std::optional<qint64> thirdPartyAccountingChargeId;
    std::optional<qint64> productAccountingChargeId;
    std::optional<qint64> arrivalsAccountingId;
    std::optional<qint64> salesAccountingId;
    // Filled by the server in its answers; never sent.
    std::optional<TaxRate> taxEntry;
    std::optional<ValueItem> thirdPartyAccountingCharge;
    std::optional<ValueItem> productAccountingCharge;
    std::optional<ValueItem> arrivalsAccounting;
    std::optional<ValueItem> salesAccounting;

    bool operator==(const TaxExtendedAccountingBreakdown &other) const
    {
        return taxEntryId == other.taxEntryId
               && thirdPartyAccountingChargeId == other.thirdPartyAccountingChargeId
               && productAccountingChargeId == other.productAccountingChargeId
               && arrivalsAccountingId == other.arrivalsAccountingId
               && salesAccountingId == other.salesAccountingId;
    }
};

// POST "/Accounting/TaxExtendedAccountingBreakdown/New".
struct TaxExtendedAccountingBreakdownCreate
{
    qint64 taxEntryId = 0;
    std::optional<qint64> thirdPartyAccountingChargeId;
    std::optional<qint64> productAccountingChargeId;
    std::optional<qint64> arrivalsAccountingId;
    std::optional<qint64> salesAccountingId;

    static TaxExtendedAccountingBreakdownCreate create() { return {}; }
    bool operator==(const TaxExtendedAccountingBreakdownCreate &) const = default;
};

// PUT "/Accounting/TaxExtendedAccountingBreakdown/Update": the entry and the
// pair of charges never change.
struct TaxExtendedAccountingBreakdownUpdate
{
    qint64 taxExtendedAccountingBreakdownId = 0;
    std::optional<qint64> arrivalsAccountingId;
    std::optional<qint64> salesAccountingId;

    static TaxExtendedAccountingBreakdownUpdate create() { return {}; }
    bool operator==(const TaxExtendedAccountingBreakdownUpdate &) const = default;
};

QString toString(const TaxExtendedAccountingBreakdown &value);
QString toString(const TaxExtendedAccountingBreakdownCreate &value);
QString toString(const TaxExtendedAccountingBreakdownUpdate &value);

} // namespace zavo
