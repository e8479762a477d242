#include "models/json/codec.h"
#include "models/tax/vat_rate.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(VatProductAppliance, (), (id, code, name))
BOOST_DESCRIBE_STRUCT(VatRate,
                      (),
                      (id,
                       code,
                       name,
                       thirdPartyApplianceId,
                       productApplianceId,
                       rate,
                       startDate,
                       arrivalsAccounting,
                       salesAccounting,
                       productAppliance))
BOOST_DESCRIBE_STRUCT(VatRateFilter,
                      (SearchPaging),
                      (thirdPartyApplianceId, productApplianceId))
} // namespace zavo

ZAVO_JSON_CODEC(zavo::VatProductAppliance,
                all(Truncate),
                on(Default, &VatProductAppliance::code, &VatProductAppliance::name))
ZAVO_JSON_CODEC(zavo::VatRate,
                all(Truncate),
                on(Default,
                   &VatRate::code,
                   &VatRate::name,
                   &VatRate::thirdPartyApplianceId,
                   &VatRate::productApplianceId,
                   &VatRate::rate))
ZAVO_JSON_FILTER_CODEC(zavo::VatRateFilter,
                       all(Truncate),
                       on(key("third_party_appliance_id"), &VatRateFilter::thirdPartyApplianceId),
                       on(key("product_appliance_id"), &VatRateFilter::productApplianceId))
