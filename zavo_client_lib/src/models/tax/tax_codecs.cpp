#include "models/json/codec.h"
#include "models/tax/tax_profile.h"
#include "models/tax/tax_tax.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(TaxTax, (), (id, code, name, taxType))
BOOST_DESCRIBE_STRUCT(TaxCustomerProfile,
                      (),
                      (id, createDate, createUser, code, name, actif, included, appliances))
BOOST_DESCRIBE_STRUCT(TaxSupplierAppliance,
                      (),
                      (id, createDate, createUser, code, name, complements, taxId, included, tax))
BOOST_DESCRIBE_STRUCT(TaxSupplierProfile,
                      (),
                      (id, createDate, createUser, code, name, actif, included, appliances))
} // namespace zavo

ZAVO_JSON_CODEC(zavo::TaxTax, on(Truncate, &TaxTax::id), on(Default, &TaxTax::name))
ZAVO_JSON_CODEC(zavo::TaxCustomerProfile,
                on(Truncate, &TaxCustomerProfile::id, &TaxCustomerProfile::createUser),
                on(Default, &TaxCustomerProfile::name, &TaxCustomerProfile::included))
ZAVO_JSON_CODEC(zavo::TaxSupplierAppliance,
                on(Truncate,
                   &TaxSupplierAppliance::id,
                   &TaxSupplierAppliance::createUser,
                   &TaxSupplierAppliance::taxId),
                on(Default,
                   &TaxSupplierAppliance::name,
                   &TaxSupplierAppliance::complements,
                   &TaxSupplierAppliance::included))
ZAVO_JSON_CODEC(zavo::TaxSupplierProfile,
                on(Truncate, &TaxSupplierProfile::id, &TaxSupplierProfile::createUser),
                on(Default, &TaxSupplierProfile::name, &TaxSupplierProfile::included))
