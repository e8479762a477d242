#include "models/json/codec.h"
#include "models/tax/vat_third_party_appliance.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(VatThirdPartyAppliance,
                      (),
                      (id, createDate, createUser, code, name, vatSelfLiquidation))
} // namespace zavo

ZAVO_JSON_CODEC(zavo::VatThirdPartyAppliance,
                all(Truncate),
                on(Default, &VatThirdPartyAppliance::name))
