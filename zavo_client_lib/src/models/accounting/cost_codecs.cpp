#include "models/accounting/cost.h"
#include "models/json/codec.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(CostUnit, (), (id, createDate, createUser, code, name, complements, actif))
BOOST_DESCRIBE_STRUCT(CostScope,
                      (),
                      (id,
                       createDate,
                       createUser,
                       costId,
                       scopeType,
                       scopeTo,
                       thirdPartyId,
                       thirdPartyFamilyId,
                       supplier,
                       supplierFamily,
                       customer,
                       customerFamily))
BOOST_DESCRIBE_STRUCT(Cost,
                      (),
                      (id,
                       createDate,
                       createUser,
                       code,
                       name,
                       actif,
                       costType,
                       costScope,
                       costMethod,
                       unitId,
                       value,
                       vatApplianceId,
                       accountingNumberId,
                       waiverThreshold,
                       unit,
                       scopes))
BOOST_DESCRIBE_STRUCT(CostFilter, (SearchPaging), (costType))
BOOST_DESCRIBE_STRUCT(CostKey, (), (costType, costScope, costMethod, costId))
BOOST_DESCRIBE_STRUCT(CostScopeUpdate, (), (scopeId, scopeTo, action))
BOOST_DESCRIBE_STRUCT(CostCreate,
                      (),
                      (code,
                       name,
                       costType,
                       costScope,
                       costMethod,
                       unitId,
                       value,
                       vatApplianceId,
                       accountingNumberId,
                       waiverThreshold,
                       scopes))
BOOST_DESCRIBE_STRUCT(CostUpdate,
                      (),
                      (costType,
                       costScope,
                       costMethod,
                       costId,
                       name,
                       unitId,
                       value,
                       vatApplianceId,
                       accountingNumberId,
                       waiverThreshold,
                       scopes))

bool Cost::operator==(const Cost &other) const
{
    return code == other.code && name == other.name && costType == other.costType
           && costScope == other.costScope && costMethod == other.costMethod
           && unitId == other.unitId && value == other.value
           && vatApplianceId == other.vatApplianceId
           && accountingNumberId == other.accountingNumberId
           && waiverThreshold == other.waiverThreshold && unit == other.unit
           && scopes == other.scopes;
}

CostKey costKeyOf(const Cost &cost)
{
    return CostKey{cost.costType, cost.costScope, cost.costMethod, cost.id};
}
} // namespace zavo

// Whole numbers may come as reals and are cut toward zero.
ZAVO_JSON_CODEC(zavo::CostUnit,
                all(Truncate),
                on(Default, &CostUnit::name, &CostUnit::complements))
ZAVO_JSON_CODEC(zavo::CostScope, all(Truncate))
ZAVO_JSON_CODEC(zavo::Cost, all(Truncate), on(Default, &Cost::actif))
ZAVO_JSON_FILTER_CODEC(zavo::CostFilter, on(key("cost_type"), &CostFilter::costType))
ZAVO_JSON_CODEC(zavo::CostKey, all(Truncate))
ZAVO_JSON_CODEC(zavo::CostScopeUpdate, all(Truncate))
ZAVO_JSON_CODEC(zavo::CostCreate, all(Truncate))
ZAVO_JSON_CODEC(zavo::CostUpdate, all(Truncate))
