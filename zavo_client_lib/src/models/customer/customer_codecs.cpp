#include "models/customer/crm_configuration.h"
#include "models/customer/customer.h"
#include "models/json/codec.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(CRMConfiguration, (),
                      (id, createDate, createUser, displayTaxDetails, displayTariffDetails, limitDeliveryDate,
                       canChangePrice, canLineQuantityBeZero, canSetIsFreeInLine))
BOOST_DESCRIBE_STRUCT(CRMConfigurationUpdate, (),
                      (displayTaxDetails, displayTariffDetails, limitDeliveryDate, canChangePrice,
                       canLineQuantityBeZero, canSetIsFreeInLine))
BOOST_DESCRIBE_STRUCT(Customer, (), (code))
} // namespace zavo

ZAVO_JSON_CODEC(zavo::CRMConfiguration, on(Truncate, &CRMConfiguration::id, &CRMConfiguration::createUser))
ZAVO_JSON_CODEC(zavo::CRMConfigurationUpdate)
ZAVO_JSON_CODEC(zavo::Customer, all(Default))
