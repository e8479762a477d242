/*
 * Turns tariff enum values into readable names of the form type, dot, enumerator. Each overload
 * hands its type name and a list of enumerator names to one shared template, which picks the name
 * by the numeric value. These names differ from the JSON codes, which live in the EnumCodes tables
 * of the header.
 */
#include "models/tariff/tariff_enums.h"

namespace zavo {

namespace {

// N is deduced from the braced list, so callers pass no size. The value itself is the index and is
// not range-checked: it must lie below N.
template<class E, std::size_t N>
QString enumName(const char *enumName, E value, const char *const (&names)[N])
{
    // For TariffOffCatalogModeEnum::permissive the value is 1, so names[1] gives
    // "TariffOffCatalogModeEnum.permissive".
    return QLatin1String(enumName) + QLatin1Char('.') + QLatin1String(names[std::size_t(value)]);
}

} // namespace

QString toString(TariffTypeEnum value)
{
    return enumName("TariffTypeEnum", value, {"fix", "coefficient"});
}

QString toString(TariffReferenceEnum value)
{
    return enumName("TariffReferenceEnum", value, {"dynamic", "base"});
}

QString toString(TariffOffCatalogModeEnum value)
{
    return enumName("TariffOffCatalogModeEnum", value, {"allowed", "permissive", "strict"});
}

QString toString(TariffConditionalPriceTypeEnum value)
{
    return enumName("TariffConditionalPriceTypeEnum", value, {"base", "additional"});
}

QString toString(TariffConditionalPriceCustomerTypeEnum value)
{
    return enumName("TariffConditionalPriceCustomerTypeEnum",
                    value,
                    {"all",
                     "customer",
                     "customerGroup",
                     "customerFamily",
                     "customerSubFamily",
                     "customerTariffSegment"});
}

QString toString(TariffConditionalPriceProductTypeEnum value)
{
    return enumName("TariffConditionalPriceProductTypeEnum",
                    value,
                    {"all",
                     "product",
                     "productCategory",
                     "productFamily",
                     "productSubFamily",
                     "productTariffSegment"});
}

QString toString(TariffConditionalPricePriceTypeEnum value)
{
    return enumName("TariffConditionalPricePriceTypeEnum",
                    value,
                    {"fix", "coefficient", "discountPercent", "discountAmount"});
}

} // namespace zavo
