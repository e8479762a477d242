/*
 * Defines the tariff enums and ties each one to its code texts. An enumerator appears in three
 * places: its declaration here, the EnumCodes table further down, and the name list behind
 * toString in tariff_enums.cpp. The tables pair value and text explicitly, while the name lists
 * rely on position alone, so a new or moved enumerator has to be carried through all three.
 */
#pragma once

// Code lists of tariffs and conditional prices. Records store the code texts;
// drop-downs offer the values in the order of these tables.
#include "models/json/enum_codes.h"

#include <QString>

namespace zavo {

// No enumerator in these enums has an explicit value, so they count from 0 in declaration order,
// and toString uses that number as an index. Swapping two enumerators here without swapping their
// names there would silently print the wrong name.
enum class TariffTypeEnum { fix, coefficient };
// Scoped enums let names such as base, fix and all recur in several types without clashing.
enum class TariffReferenceEnum { dynamic, base };
enum class TariffOffCatalogModeEnum { allowed, permissive, strict };
enum class TariffConditionalPriceTypeEnum { base, additional };
enum class TariffConditionalPriceCustomerTypeEnum {
    all,
    customer,
    customerGroup,
    customerFamily,
    customerSubFamily,
    customerTariffSegment
};
enum class TariffConditionalPriceProductTypeEnum {
    all,
    product,
    productCategory,
    productFamily,
    productSubFamily,
    productTariffSegment
};
enum class TariffConditionalPricePriceTypeEnum {
    fix,
    coefficient,
    discountPercent,
    discountAmount
};

// "TariffTypeEnum.fix"
QString toString(TariffTypeEnum value);
// The text carries the enumerator's name, not its code: TariffReferenceEnum::base gives
// "TariffReferenceEnum.base", while its table holds "BASE".
QString toString(TariffReferenceEnum value);
QString toString(TariffOffCatalogModeEnum value);
QString toString(TariffConditionalPriceTypeEnum value);
QString toString(TariffConditionalPriceCustomerTypeEnum value);
QString toString(TariffConditionalPriceProductTypeEnum value);
QString toString(TariffConditionalPricePriceTypeEnum value);

} // namespace zavo

namespace zavo::json {

// Each specialization must be declared before any code that would instantiate EnumCodes for that
// enum. A static constexpr member is implicitly inline, so the table can sit in a header included
// by many sources.
template<>
struct EnumCodes<TariffTypeEnum>
{
    static constexpr EnumCode<TariffTypeEnum> table[] = {{TariffTypeEnum::fix, "FIX"},
                                                         {TariffTypeEnum::coefficient, "COEF"}};
};

template<>
struct EnumCodes<TariffReferenceEnum>
{
    static constexpr EnumCode<TariffReferenceEnum> table[]
        = {{TariffReferenceEnum::dynamic, "DYNAMIC"}, {TariffReferenceEnum::base, "BASE"}};
};

template<>
struct EnumCodes<TariffOffCatalogModeEnum>
{
    static constexpr EnumCode<TariffOffCatalogModeEnum> table[]
        = {{TariffOffCatalogModeEnum::allowed, "ALLOWED"},
           {TariffOffCatalogModeEnum::permissive, "PERMISSIVE"},
           {TariffOffCatalogModeEnum::strict, "STRICT"}};
};

template<>
struct EnumCodes<TariffConditionalPriceTypeEnum>
{
    static constexpr EnumCode<TariffConditionalPriceTypeEnum> table[]
        = {{TariffConditionalPriceTypeEnum::base, "BASE"},
           {TariffConditionalPriceTypeEnum::additional, "ADDITIONAL"}};
};

template<>
struct EnumCodes<TariffConditionalPriceCustomerTypeEnum>
{
    using E = TariffConditionalPriceCustomerTypeEnum;
    static constexpr EnumCode<E> table[] = {{E::all, "ALL"},
                                            {E::customer, "CUSTOMER"},
                                            {E::customerGroup, "CUSTOMER_GROUP"},
                                            {E::customerFamily, "CUSTOMER_FAMILY"},
                                            {E::customerSubFamily, "CUSTOMER_SUB_FAMILY"},
                                            {E::customerTariffSegment, "CUSTOMER_TARIFF_SEGMENT"}};
};

template<>
struct EnumCodes<TariffConditionalPriceProductTypeEnum>
{
    using E = TariffConditionalPriceProductTypeEnum;
    static constexpr EnumCode<E> table[] = {{E::all, "ALL"},
                                            {E::product, "PRODUCT"},
                                            {E::productCategory, "PRODUCT_CATEGORY"},
                                            {E::productFamily, "PRODUCT_FAMILY"},
                                            {E::productSubFamily, "PRODUCT_SUB_FAMILY"},
                                            {E::productTariffSegment, "PRODUCT_TARIFF_SEGMENT"}};
};

// The coefficient code here is "COEFFICIENT", whereas TariffTypeEnum uses "COEF"; the texts of the
// two enums are not interchangeable even though both also have "FIX".
template<>
struct EnumCodes<TariffConditionalPricePriceTypeEnum>
{
    using E = TariffConditionalPricePriceTypeEnum;
    static constexpr EnumCode<E> table[] = {{E::fix, "FIX"},
                                            {E::coefficient, "COEFFICIENT"},
                                            {E::discountPercent, "DISCOUNT_PERCENT"},
                                            {E::discountAmount, "DISCOUNT_AMOUNT"}};
};

} // namespace zavo::json
