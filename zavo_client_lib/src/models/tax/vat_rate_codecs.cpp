/*
 * Describes the VAT rate record, its write bodies and its search filter to Boost.Describe, gives
 * them JSON codecs, and builds the creation body that starts now.
 */
#include "models/json/codec.h"
#include "models/tax/vat_rate.h"

namespace zavo {
// Member lists must follow the structs. VatRateFilter also names SearchPaging as its base, which
// is how the inherited members are reached.
BOOST_DESCRIBE_STRUCT(VatRate,
                      (),
                      (id,
                       createDate,
                       createUser,
                       thirdPartyApplianceId,
                       productApplianceId,
                       rate,
                       startDate,
                       arrivalsAccountingId,
                       salesAccountingId,
                       thirdPartyAppliance,
                       productAppliance,
                       arrivalsAccounting,
                       salesAccounting))
BOOST_DESCRIBE_STRUCT(VatRateCreate,
                      (),
                      (thirdPartyApplianceId,
                       productApplianceId,
                       rate,
                       startDate,
                       arrivalsAccountingId,
                       salesAccountingId))
BOOST_DESCRIBE_STRUCT(VatRateUpdate, (), (vatRateId, rate, arrivalsAccountingId, salesAccountingId))
BOOST_DESCRIBE_STRUCT(VatRateFilter, (SearchPaging), (thirdPartyApplianceId, productApplianceId))

VatRateCreate VatRateCreate::create()
{
    // The other members keep their initializers: ids and rate 0, accounts null, so the caller
    // still has to fill them in.
    VatRateCreate body;
    body.startDate = ZavoDateTime::currentLocal();
    return body;
}
} // namespace zavo

// The filter's own criteria get explicit snake_case keys; the bodies above have no key rule for
// their members of the same names.
ZAVO_JSON_CODEC(zavo::VatRate, all(Truncate))
ZAVO_JSON_CODEC(zavo::VatRateCreate, all(Default))
ZAVO_JSON_CODEC(zavo::VatRateUpdate, all(Default))
ZAVO_JSON_FILTER_CODEC(zavo::VatRateFilter,
                       all(Truncate),
                       on(key("third_party_appliance_id"), &VatRateFilter::thirdPartyApplianceId),
                       on(key("product_appliance_id"), &VatRateFilter::productApplianceId))
