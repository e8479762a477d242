/*
 * Gives the tax models their JSON mapping and implements the small helpers around TaxTypeEnum and
 * TaxRateCreate. The mapping has two layers: the describe macros list the members of each type,
 * and the codec macros at the end add the reading rules and any differing key names. The
 * descriptions stand inside the namespace of their types and ahead of the codecs that build on
 * them. The enum helpers take their codes from the EnumCodes table in tax_enums.h.
 */
#include "models/json/codec.h"
#include "models/tax/tax_appliance.h"
#include "models/tax/tax_enums.h"
#include "models/tax/tax_profile.h"
#include "models/tax/tax_rate.h"
#include "models/tax/tax_rate_filter.h"
#include "models/tax/tax_tax.h"
#include "models/tax/tax_unit.h"

namespace zavo {
// A description is a hand-kept list, so a field added to a struct stays unknown to reflection
// until it is named here too. The first parentheses hold the base classes: the three profile kinds
// name TaxProfileBase there and list no members of their own, since all their data is inherited.
BOOST_DESCRIBE_STRUCT(TaxTax, (), (id, createDate, createUser, code, name, actif, taxType))
BOOST_DESCRIBE_STRUCT(TaxTaxCreate, (), (code, name, taxType))
BOOST_DESCRIBE_STRUCT(TaxTaxUpdate, (), (taxId, name, taxType))
BOOST_DESCRIBE_STRUCT(TaxUnit, (), (id, createDate, createUser, code, name, complements, actif))
BOOST_DESCRIBE_STRUCT(TaxAppliance,
                      (),
                      (id, createDate, createUser, code, name, complements, taxId, included, tax))
BOOST_DESCRIBE_STRUCT(TaxApplianceCreate, (), (code, name, complements, taxId))
BOOST_DESCRIBE_STRUCT(TaxApplianceUpdate, (), (applianceId, name, complements))
BOOST_DESCRIBE_STRUCT(TaxRate,
                      (),
                      (id,
                       createDate,
                       createUser,
                       thirdPartyApplianceId,
                       productApplianceId,
                       unitId,
                       value,
                       startDate,
                       arrivalsAccountingId,
                       salesAccountingId,
                       vatApplianceId,
                       thirdPartyAppliance,
                       productAppliance,
                       unit))
BOOST_DESCRIBE_STRUCT(TaxRateCreate,
                      (),
                      (thirdPartyApplianceId,
                       productApplianceId,
                       unitId,
                       value,
                       startDate,
                       arrivalsAccountingId,
                       salesAccountingId,
                       vatApplianceId))
BOOST_DESCRIBE_STRUCT(
    TaxRateUpdate,
    (),
    (taxRateId, unitId, value, arrivalsAccountingId, salesAccountingId, vatApplianceId))
BOOST_DESCRIBE_STRUCT(TaxRateFilter,
                      (),
                      (page, take, sortBy, taxId, thirdPartyApplianceId, productApplianceId))
BOOST_DESCRIBE_STRUCT(TaxProfileBase,
                      (),
                      (id, createDate, createUser, code, name, actif, included, appliances))
BOOST_DESCRIBE_STRUCT(TaxCustomerProfile, (TaxProfileBase), ())
BOOST_DESCRIBE_STRUCT(TaxSupplierProfile, (TaxProfileBase), ())
BOOST_DESCRIBE_STRUCT(TaxProductProfile, (TaxProfileBase), ())
BOOST_DESCRIBE_STRUCT(TaxProfileCreate, (), (code, name, included))
BOOST_DESCRIBE_STRUCT(TaxProfileApplianceUpdate, (), (applianceId, action, included))
BOOST_DESCRIBE_STRUCT(TaxProfileUpdate, (), (taxProfileId, name, included, appliances))

TaxRateCreate TaxRateCreate::create()
{
    // Only the start date is filled in. The ids and the value keep their initial 0 and the
    // optional accounts and VAT regime stay empty, so the caller must set the regimes and the unit
    // before sending.
    TaxRateCreate body;
    body.startDate = ZavoDateTime::currentLocal();
    return body;
}

QList<TaxTypeEnum> taxTypeValues()
{
    // This list is written by hand and follows the enum's declaration order; a new kind must be
    // added here as well or it will not be offered.
    return {TaxTypeEnum::standard, TaxTypeEnum::fiscal, TaxTypeEnum::customs};
}

QString taxTypeCode(TaxTypeEnum value)
{
    // The text comes from the EnumCodes table, for example "FISCAL" for TaxTypeEnum::fiscal.
    return json::enumText(value);
}

TaxTypeEnum taxTypeOf(const QString &code)
{
    // The result is dereferenced without a check, so this relies on enumFromCode yielding a value
    // for an unknown code too. The `fallback` member declared in EnumCodes<TaxTypeEnum> names
    // standard for that case and must stay in place.
    return *json::enumFromCode<TaxTypeEnum>(code.toStdString());
}

QString toString(TaxTypeEnum value)
{
    // There is no default label, which lets compilers warn when a new enumerator is not handled.
    switch (value) {
    case TaxTypeEnum::standard:
        break;
    case TaxTypeEnum::fiscal:
        return QStringLiteral("TaxTypeEnum.fiscal");
    case TaxTypeEnum::customs:
        return QStringLiteral("TaxTypeEnum.customs");
    }
    // Reached by standard through its break, and also by a value outside the three enumerators.
    return QStringLiteral("TaxTypeEnum.standard");
}

} // namespace zavo

// Records: whole numbers may come as reals and are cut toward zero; a name or
// complement left out reads as "", an `included` left out as false.
ZAVO_JSON_CODEC(zavo::TaxTax, all(Truncate), on(Default, &TaxTax::name))
ZAVO_JSON_CODEC(zavo::TaxTaxCreate)
ZAVO_JSON_CODEC(zavo::TaxTaxUpdate)
ZAVO_JSON_CODEC(zavo::TaxUnit, all(Truncate), on(Default, &TaxUnit::name, &TaxUnit::complements))
ZAVO_JSON_CODEC(zavo::TaxAppliance,
                all(Truncate),
                on(Default, &TaxAppliance::name, &TaxAppliance::complements, &TaxAppliance::included))
ZAVO_JSON_CODEC(zavo::TaxApplianceCreate)
ZAVO_JSON_CODEC(zavo::TaxApplianceUpdate)
ZAVO_JSON_CODEC(zavo::TaxRate, all(Truncate))
ZAVO_JSON_CODEC(zavo::TaxRateCreate)
ZAVO_JSON_CODEC(zavo::TaxRateUpdate)
ZAVO_JSON_FILTER_CODEC(zavo::TaxRateFilter,
                       all(Truncate),
                       on(Default | key("_Page"), &TaxRateFilter::page),
                       on(Default | key("_Take"), &TaxRateFilter::take),
                       on(key("_SortBy"), &TaxRateFilter::sortBy),
                       on(key("tax_id"), &TaxRateFilter::taxId),
                       on(key("third_party_appliance_id"), &TaxRateFilter::thirdPartyApplianceId),
                       on(key("product_appliance_id"), &TaxRateFilter::productApplianceId))
ZAVO_JSON_POLICY(zavo::TaxProfileBase,
                 all(Truncate),
                 on(Default, &TaxProfileBase::name, &TaxProfileBase::included))
ZAVO_JSON_CODEC(zavo::TaxCustomerProfile)
ZAVO_JSON_CODEC(zavo::TaxSupplierProfile)
ZAVO_JSON_CODEC(zavo::TaxProductProfile)
ZAVO_JSON_CODEC(zavo::TaxProfileCreate)
ZAVO_JSON_CODEC(zavo::TaxProfileApplianceUpdate)
ZAVO_JSON_CODEC(zavo::TaxProfileUpdate)
