#include "models/deposit/deposit_product.h"
#include "models/deposit/deposit_product_filter.h"
#include "models/deposit/deposit_product_link.h"
#include "models/json/codec.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(DepositSupplierReference,
                      (),
                      (id,
                       createDate,
                       createUser,
                       depositProductId,
                       supplierId,
                       supplierReference,
                       supplierCode,
                       supplierName))
BOOST_DESCRIBE_STRUCT(DepositProduct,
                      (),
                      (id,
                       createDate,
                       createUser,
                       code,
                       name,
                       complements,
                       actif,
                       unitPrice,
                       unitId,
                       vatApplianceId,
                       unit,
                       vatAppliance,
                       supplierReferences))
BOOST_DESCRIBE_STRUCT(
    DepositProductLink,
    (),
    (id, createDate, createUser, depositProductId, quantity, unitPriceOverride, depositProduct))
BOOST_DESCRIBE_STRUCT(DepositProductCreate, (), (code, name, unitPrice, unitId, vatApplianceId))
BOOST_DESCRIBE_STRUCT(DepositProductUpdate,
                      (),
                      (depositProductId, name, unitPrice, unitId, vatApplianceId))
BOOST_DESCRIBE_STRUCT(DepositSupplierReferenceCreate,
                      (),
                      (depositProductId, supplierId, supplierReference))
BOOST_DESCRIBE_STRUCT(DepositProductFilter, (SearchPagingWithSortMap), (search))
} // namespace zavo

ZAVO_JSON_CODEC(zavo::DepositSupplierReference, all(Truncate))
ZAVO_JSON_CODEC(zavo::DepositProduct,
                all(Truncate),
                on(Default, &DepositProduct::supplierReferences))
ZAVO_JSON_CODEC(zavo::DepositProductLink, all(Truncate))
ZAVO_JSON_CODEC(zavo::DepositProductCreate, all(Truncate))
ZAVO_JSON_CODEC(zavo::DepositProductUpdate, all(Truncate))
ZAVO_JSON_CODEC(zavo::DepositSupplierReferenceCreate, all(Truncate))
ZAVO_JSON_FILTER_CODEC(zavo::DepositProductFilter, all(Truncate))
