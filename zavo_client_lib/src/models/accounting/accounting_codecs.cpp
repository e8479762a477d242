#include "models/accounting/fee_waiver_warning.h"
#include "models/accounting/tax_extended_accounting_breakdown.h"
#include "models/accounting/tax_extended_accounting_breakdown_filter.h"
#include "models/accounting/vat_line_accounting_breakdown.h"
#include "models/accounting/vat_line_accounting_breakdown_filter.h"
#include "models/json/codec.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(FeeWaiverWarning, (), (name, billedAmount, waiverThreshold))
BOOST_DESCRIBE_STRUCT(VatLineAccountingBreakdown,
                      (),
                      (id,
                       createDate,
                       createUser,
                       thirdPartyApplianceId,
                       productApplianceId,
                       thirdPartyAccountingChargeId,
                       productAccountingChargeId,
                       arrivalsAccountingId,
                       salesAccountingId,
                       arrivalsDiscountAccountingId,
                       salesDiscountAccountingId,
                       thirdPartyAppliance,
                       productAppliance,
                       thirdPartyAccountingCharge,
                       productAccountingCharge,
                       arrivalsAccounting,
                       salesAccounting,
                       arrivalsDiscountAccounting,
                       salesDiscountAccounting))
BOOST_DESCRIBE_STRUCT(VatLineAccountingBreakdownCreate,
                      (),
                      (thirdPartyApplianceId,
                       productApplianceId,
                       thirdPartyAccountingChargeId,
                       productAccountingChargeId,
                       arrivalsAccountingId,
                       salesAccountingId,
                       arrivalsDiscountAccountingId,
                       salesDiscountAccountingId))
BOOST_DESCRIBE_STRUCT(VatLineAccountingBreakdownUpdate,
                      (),
                      (vatLineAccountingBreakdownId,
                       arrivalsAccountingId,
                       salesAccountingId,
                       arrivalsDiscountAccountingId,
                       salesDiscountAccountingId))
BOOST_DESCRIBE_STRUCT(VatLineAccountingBreakdownFilter,
                      (),
                      (page, take, sortBy, createDateFrom, createDateTo))
BOOST_DESCRIBE_STRUCT(TaxExtendedAccountingBreakdown,
                      (),
                      (id,
                       createDate,
                       createUser,
                       taxEntryId,
                       thirdPartyAccountingChargeId,
                       productAccountingChargeId,
                       arrivalsAccountingId,
                       salesAccountingId,
                       taxEntry,
                       thirdPartyAccountingCharge,
                       productAccountingCharge,
                       arrivalsAccounting,
                       salesAccounting))
BOOST_DESCRIBE_STRUCT(TaxExtendedAccountingBreakdownCreate,
                      (),
                      (taxEntryId,
                       thirdPartyAccountingChargeId,
                       productAccountingChargeId,
                       arrivalsAccountingId,
                       salesAccountingId))
BOOST_DESCRIBE_STRUCT(TaxExtendedAccountingBreakdownUpdate,
                      (),
                      (taxExtendedAccountingBreakdownId, arrivalsAccountingId, salesAccountingId))
BOOST_DESCRIBE_STRUCT(TaxExtendedAccountingBreakdownFilter, (), (page, take, sortBy, taxEntryId))

std::optional<VatLineAccountingBreakdownUpdate> buildVatLineBreakdownSideRemoval(
    const VatLineAccountingBreakdown &breakdown, const QString &side)
{
    const bool keepArrivals = side == QLatin1String(kBreakdownSalesSide);
    const auto &keptAccount = keepArrivals ? breakdown.arrivalsAccountingId
                                           : breakdown.salesAccountingId;
    if (!keptAccount)
        return std::nullopt;
    VatLineAccountingBreakdownUpdate update = VatLineAccountingBreakdownUpdate::create();
    update.vatLineAccountingBreakdownId = breakdown.id;
    if (keepArrivals) {
        update.arrivalsAccountingId = breakdown.arrivalsAccountingId;
        update.arrivalsDiscountAccountingId = breakdown.arrivalsDiscountAccountingId;
    } else {
        update.salesAccountingId = breakdown.salesAccountingId;
        update.salesDiscountAccountingId = breakdown.salesDiscountAccountingId;
    }
    return update;
}

} // namespace zavo

ZAVO_JSON_CODEC(zavo::FeeWaiverWarning)
// Whole numbers may come as reals and are cut toward zero.
ZAVO_JSON_CODEC(zavo::VatLineAccountingBreakdown, all(Truncate))
ZAVO_JSON_CODEC(zavo::VatLineAccountingBreakdownCreate)
ZAVO_JSON_CODEC(zavo::VatLineAccountingBreakdownUpdate)
ZAVO_JSON_FILTER_CODEC(zavo::VatLineAccountingBreakdownFilter,
                       all(Truncate),
                       on(Default | key("_Page"), &VatLineAccountingBreakdownFilter::page),
                       on(Default | key("_Take"), &VatLineAccountingBreakdownFilter::take),
                       on(key("_SortBy"), &VatLineAccountingBreakdownFilter::sortBy),
                       on(key("_create_date_from"), &VatLineAccountingBreakdownFilter::createDateFrom),
                       on(key("_create_date_to"), &VatLineAccountingBreakdownFilter::createDateTo))
ZAVO_JSON_CODEC(zavo::TaxExtendedAccountingBreakdown, all(Truncate))
ZAVO_JSON_CODEC(zavo::TaxExtendedAccountingBreakdownCreate)
ZAVO_JSON_CODEC(zavo::TaxExtendedAccountingBreakdownUpdate)
ZAVO_JSON_FILTER_CODEC(zavo::TaxExtendedAccountingBreakdownFilter,
                       all(Truncate),
                       on(Default | key("_Page"), &TaxExtendedAccountingBreakdownFilter::page),
                       on(Default | key("_Take"), &TaxExtendedAccountingBreakdownFilter::take),
                       on(key("_SortBy"), &TaxExtendedAccountingBreakdownFilter::sortBy))
