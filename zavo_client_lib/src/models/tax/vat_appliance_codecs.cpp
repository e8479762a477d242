/*
 * Lists the members of the VAT regime records and of their create and update bodies for
 * Boost.Describe, then attaches a JSON codec to each type. VatProductAppliance is declared in
 * vat_rate.h, hence that include.
 */
#include "models/json/codec.h"
#include "models/tax/vat_appliance.h"
#include "models/tax/vat_rate.h"
#include "models/tax/vat_third_party_appliance.h"

namespace zavo {
// Boost.Describe needs these in the types' own namespace; a member added to a struct stays
// invisible to description-based code until listed here.
BOOST_DESCRIBE_STRUCT(VatThirdPartyAppliance,
                      (),
                      (id, createDate, createUser, code, name, vatSelfLiquidation))
BOOST_DESCRIBE_STRUCT(VatThirdPartyApplianceCreate, (), (code, name, vatSelfLiquidation))
BOOST_DESCRIBE_STRUCT(VatThirdPartyApplianceUpdate, (), (applianceId, name, vatSelfLiquidation))
BOOST_DESCRIBE_STRUCT(VatProductAppliance, (), (id, createDate, createUser, code, name))
BOOST_DESCRIBE_STRUCT(VatProductApplianceCreate, (), (code, name))
BOOST_DESCRIBE_STRUCT(VatProductApplianceUpdate, (), (applianceId, name))
} // namespace zavo

// The rule on name refines the all(...) rule for that member.
ZAVO_JSON_CODEC(zavo::VatThirdPartyAppliance,
                all(Truncate),
                on(Default, &VatThirdPartyAppliance::name))
ZAVO_JSON_CODEC(zavo::VatThirdPartyApplianceCreate, all(Default))
ZAVO_JSON_CODEC(zavo::VatThirdPartyApplianceUpdate, all(Default))
ZAVO_JSON_CODEC(zavo::VatProductAppliance, all(Truncate), on(Default, &VatProductAppliance::name))
ZAVO_JSON_CODEC(zavo::VatProductApplianceCreate, all(Default))
ZAVO_JSON_CODEC(zavo::VatProductApplianceUpdate, all(Default))
