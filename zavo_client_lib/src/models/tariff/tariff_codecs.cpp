/*
 * Connects the tariff records, their create and update bodies and their filters to JSON. Each type
 * gets a field list first and a codec after it, and the codec adds the rules for reading those
 * fields. The two clone methods at the end use the same path in both directions, writing an object
 * to JSON and reading a new one from it. A field list therefore decides both what a request or
 * response carries and what a copy keeps.
 */
#include "models/json/codec.h"
#include "models/tariff/tariff.h"
#include "models/tariff/tariff_base.h"
#include "models/tariff/tariff_conditional_price.h"
#include "models/tariff/tariff_conditional_price_filter.h"
#include "models/tariff/tariff_product.h"
#include "models/tariff/tariff_product_filter.h"

namespace zavo {
// These lists sit in zavo because Boost.Describe looks them up through the namespace of the
// described type. Each name must match a member of the struct, so a renamed member fails to
// compile here, whereas a newly added one is silently left out until it is listed. The filters
// name SearchPaging as their base, which brings in the paging fields beside their own. The
// conditional price bodies differ from the record on purpose of shape: the record has a separate
// identifier field for each kind of target, such as customerId and customerGroupId, while the
// bodies list a single customerApplicationId and productApplicationId.
BOOST_DESCRIBE_STRUCT(TariffBase,
                      (),
                      (id, createDate, createUser, productId, tariff, tariffForecast))
BOOST_DESCRIBE_STRUCT(TariffBaseSet, (), (productId, tariff, tariffForecast))
BOOST_DESCRIBE_STRUCT(TariffProduct,
                      (),
                      (id,
                       createDate,
                       createUser,
                       tariffId,
                       productId,
                       specificType,
                       fixedTariff,
                       specificCoefficient,
                       addedAmount,
                       product))
BOOST_DESCRIBE_STRUCT(
    TariffProductUpdate,
    (),
    (productId, specificType, fixedTariff, specificCoefficient, addedAmount, action))
BOOST_DESCRIBE_STRUCT(TariffProductBulkAdd,
                      (),
                      (specificType, fixedTariff, specificCoefficient, addedAmount))
BOOST_DESCRIBE_STRUCT(TariffProductFamilyAdd, (), (familyId, tariffProduct))
BOOST_DESCRIBE_STRUCT(TariffProductCategoryAdd, (), (categoryId, tariffProduct))
BOOST_DESCRIBE_STRUCT(Tariff,
                      (),
                      (id,
                       createDate,
                       createUser,
                       code,
                       name,
                       actif,
                       type,
                       coefficient,
                       reference,
                       transportValue,
                       brokerageValue,
                       unitId,
                       unitCode,
                       unitName,
                       unitBase,
                       offCatalogMode,
                       productTariffs))
BOOST_DESCRIBE_STRUCT(
    TariffCreate,
    (),
    (code, name, type, coefficient, reference, transportValue, brokerageValue, unitId, offCatalogMode))
BOOST_DESCRIBE_STRUCT(TariffUpdate,
                      (),
                      (tariffId,
                       name,
                       coefficient,
                       reference,
                       transportValue,
                       brokerageValue,
                       unitId,
                       offCatalogMode,
                       productTariffs,
                       addAllProducts,
                       addByCategory,
                       addByFamily))
BOOST_DESCRIBE_STRUCT(TariffProductFilter, (SearchPaging), (search, tariffId))
BOOST_DESCRIBE_STRUCT(TariffConditionalPrice,
                      (),
                      (id,
                       createDate,
                       createUser,
                       code,
                       name,
                       type,
                       priority,
                       customerApplicationType,
                       customerApplicationExcluding,
                       customerId,
                       customerGroupId,
                       customerFamilyId,
                       customerSubFamilyId,
                       customerTariffSegmentId,
                       productApplicationType,
                       productApplicationExcluding,
                       productId,
                       productCategoryId,
                       productFamilyId,
                       productSubFamilyId,
                       productTariffSegmentId,
                       priceType,
                       fixedPrice,
                       coefficient,
                       discountPercent,
                       discountAmount,
                       validFrom,
                       validTo,
                       minQuantity,
                       maxQuantity,
                       customer,
                       customerGroup,
                       customerFamily,
                       customerSubFamily,
                       customerTariffSegment,
                       product,
                       productCategory,
                       productFamily,
                       productSubFamily,
                       productTariffSegment))
BOOST_DESCRIBE_STRUCT(TariffConditionalPriceCreate,
                      (),
                      (code,
                       name,
                       type,
                       priority,
                       customerApplicationType,
                       customerApplicationExcluding,
                       customerApplicationId,
                       productApplicationType,
                       productApplicationExcluding,
                       productApplicationId,
                       priceType,
                       priceValue,
                       validFrom,
                       validTo,
                       minQuantity,
                       maxQuantity))
BOOST_DESCRIBE_STRUCT(TariffConditionalPriceUpdate,
                      (),
                      (conditionalPriceId,
                       name,
                       priority,
                       customerApplicationType,
                       customerApplicationExcluding,
                       customerApplicationId,
                       productApplicationType,
                       productApplicationExcluding,
                       productApplicationId,
                       priceType,
                       priceValue,
                       validFrom,
                       validTo,
                       minQuantity,
                       maxQuantity))
BOOST_DESCRIBE_STRUCT(TariffConditionalPriceFilter,
                      (SearchPaging),
                      (search,
                       customerId,
                       customerGroupId,
                       customerFamilyId,
                       customerSubFamilyId,
                       customerTariffSegmentId,
                       productId,
                       productCategoryId,
                       productFamilyId,
                       productSubFamilyId,
                       productTariffSegmentId))
} // namespace zavo

// Integers are read from any JSON number, cut toward zero.
ZAVO_JSON_CODEC(zavo::TariffBase, all(Truncate))
ZAVO_JSON_CODEC(zavo::TariffBaseSet, all(Truncate))
ZAVO_JSON_CODEC(zavo::TariffProduct, all(Truncate))
ZAVO_JSON_CODEC(zavo::TariffProductUpdate, all(Truncate))
ZAVO_JSON_CODEC(zavo::TariffProductBulkAdd, all(Truncate))
ZAVO_JSON_CODEC(zavo::TariffProductFamilyAdd, all(Truncate))
ZAVO_JSON_CODEC(zavo::TariffProductCategoryAdd, all(Truncate))
ZAVO_JSON_CODEC(zavo::Tariff, all(Truncate), on(Default, &Tariff::name, &Tariff::offCatalogMode))
ZAVO_JSON_CODEC(zavo::TariffCreate, all(Truncate))
ZAVO_JSON_CODEC(zavo::TariffUpdate, all(Truncate))
ZAVO_JSON_FILTER_CODEC(zavo::TariffProductFilter,
                       all(Default | Truncate),
                       on(Required, &TariffProductFilter::tariffId))
ZAVO_JSON_CODEC(zavo::TariffConditionalPrice,
                all(Truncate),
                on(Default, &TariffConditionalPrice::name))
ZAVO_JSON_CODEC(zavo::TariffConditionalPriceCreate, all(Truncate))
ZAVO_JSON_CODEC(zavo::TariffConditionalPriceUpdate, all(Truncate))
ZAVO_JSON_FILTER_CODEC(zavo::TariffConditionalPriceFilter, all(Default | Truncate))

namespace zavo {

namespace {
// Needs a type with both a field list and a codec above. The object is turned into a JSON value
// and a new one is built from it, so the reading rules of the codec apply to a copy just as they
// do to a server response. Whole numbers pass through Truncate unchanged, since there is no
// fraction to cut.
template<class T>
T copyThroughJson(const T &value)
{
    // writeModel runs first and its result lives only until readModel has returned. The explicit T
    // picks the type to build, which cannot be deduced from a JSON value.
    return json::detail::readModel<T>(json::detail::writeModel(value));
}
} // namespace

// The field list covers every member of Tariff, including id, the creation stamps and unitCode.
// Those are the members that props() leaves out, so comparing the props of a tariff and its clone
// would not reveal that one of them had been lost. When adding a member to Tariff, extend the
// field list as well, or clones will hold its initial value instead of the source's.
Tariff Tariff::clone() const
{
    return copyThroughJson(*this);
}
// Copies one line by itself, without the tariff around it. The tariffId is in the field list, so
// the copy still refers to the same tariff, and the nested product is carried along as well.
// Because the id is kept too, a caller that wants a new line has to reset it on the copy.
TariffProduct TariffProduct::clone() const
{
    return copyThroughJson(*this);
}

} // namespace zavo
