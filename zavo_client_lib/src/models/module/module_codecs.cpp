/*
 * Describes the module records, their parameter rows and the AllModules aggregate to
 * Boost.Describe, and declares the JSON policies and codecs of the same types. The fields shared
 * by all modules are described once on two base records, which get a policy but no codec of their
 * own; the derived records name them as bases. Descriptions stand in the types' own namespace,
 * where Boost.Describe looks for them, and come before the codecs. AllModules holds one optional
 * record per module, and isActive picks the one that belongs to a code and tests it.
 */
#include "models/json/codec.h"
#include "models/module/all_modules.h"

namespace zavo {
// The first parentheses name the described bases, the second the struct's own members, so derived
// parameter records don't list id, createDate and createUser again. AlcoholParameter, for
// instance, has three inherited fields and five of its own, while FishParameter and MeatParameter
// have empty lists because they only inherit. These lists are written by hand: a member added to a
// struct stays unknown to its description until it is added here too. Constants such as kCode and
// kNoDateLimit are left out, since they are not data of a record.
BOOST_DESCRIBE_STRUCT(ModuleParameterRow, (), (id, createDate, createUser))
BOOST_DESCRIBE_STRUCT(FishParameter, (ModuleParameterRow), ())
BOOST_DESCRIBE_STRUCT(MeatParameter, (ModuleParameterRow), ())
BOOST_DESCRIBE_STRUCT(
    AlcoholParameter,
    (ModuleParameterRow),
    (drmStartDate, exciseTaxId, socialSecurityTaxId, taxProfile, baseTariffTaxIncluded))
BOOST_DESCRIBE_STRUCT(CustomsParameter,
                      (ModuleParameterRow),
                      (competentAuthority,
                       carrier,
                       signatoryName,
                       signatoryCompanyName,
                       signatoryPhone,
                       signatoryPlace,
                       exciseNumber,
                       exciseGuarantee))
BOOST_DESCRIBE_STRUCT(SupplyInputParameter,
                      (ModuleParameterRow),
                      (baseMargin, defaultStatusId, orderedStatusId, appUrl))
BOOST_DESCRIBE_STRUCT(QuadraParameter, (ModuleParameterRow), (analyticCenter))
BOOST_DESCRIBE_STRUCT(B2bParameter,
                      (ModuleParameterRow),
                      (themeId,
                       showPrices,
                       allowQuote,
                       defaultTariffId,
                       minDeliveryLeadDays,
                       limitDeliveryDate,
                       orderPenaltyTime,
                       maxDeliveryLeadDays,
                       lineCommentEnabled,
                       historyMonths,
                       sessionTimeoutMinutes,
                       logoFileId,
                       loginVisualFileId,
                       heroFileId,
                       welcomeTitle,
                       welcomeText,
                       contactEmail,
                       contactPhone))

BOOST_DESCRIBE_STRUCT(ModuleRecord, (), (id, createDate, createUser, code, enabled, type))
BOOST_DESCRIBE_STRUCT(FishModule, (ModuleRecord), (parameters))
BOOST_DESCRIBE_STRUCT(AlcoholModule, (ModuleRecord), (parameters))
BOOST_DESCRIBE_STRUCT(CustomsModule, (ModuleRecord), (parameters))
BOOST_DESCRIBE_STRUCT(SupplyInputModule, (ModuleRecord), (parameters))
BOOST_DESCRIBE_STRUCT(MeatModule, (ModuleRecord), (parameters))
BOOST_DESCRIBE_STRUCT(B2bModule, (ModuleRecord), (parameters))
BOOST_DESCRIBE_STRUCT(QuadraModule, (ModuleRecord), (parameters))

BOOST_DESCRIBE_STRUCT(AllModules, (), (fish, alcohol, customs, supplyInput, meat, b2b, quadra))

bool AllModules::isActive(ModuleCode code) const
{
    // Each member is an optional of a different type, so the code is turned into a member by a
    // switch rather than a table or loop. There is no default label, which lets compilers that
    // check enum switches point out a ModuleCode added without a case.
    switch (code) {
    case ModuleCode::fish:
        // Presence is tested before the flag, so an empty optional is never read: fish absent
        // gives false, fish present with enabled false gives false, and only present with enabled
        // true gives true. The template takes any module record and doesn't look at kCode, so
        // pairing a case with another module's member would still compile.
        return isModuleActive(fish);
    case ModuleCode::alcohol:
        return isModuleActive(alcohol);
    case ModuleCode::meat:
        return isModuleActive(meat);
    case ModuleCode::customs:
        return isModuleActive(customs);
    case ModuleCode::supplyInput:
        return isModuleActive(supplyInput);
    case ModuleCode::b2b:
        return isModuleActive(b2b);
    case ModuleCode::quadra:
        return isModuleActive(quadra);
    }
    // Reached only with a value that is no enumerator, such as 7 cast to ModuleCode, whose seven
    // values run from 0 to 6. Such a code counts as inactive.
    return false;
}
} // namespace zavo

// Every whole number of these records may arrive as any JSON number.
ZAVO_JSON_POLICY(zavo::ModuleParameterRow,
                 on(Truncate, &ModuleParameterRow::id, &ModuleParameterRow::createUser))
ZAVO_JSON_CODEC(zavo::FishParameter)
ZAVO_JSON_CODEC(zavo::MeatParameter)
ZAVO_JSON_CODEC(zavo::AlcoholParameter,
                on(Truncate,
                   &AlcoholParameter::exciseTaxId,
                   &AlcoholParameter::socialSecurityTaxId,
                   &AlcoholParameter::taxProfile),
                on(Default, &AlcoholParameter::baseTariffTaxIncluded))
ZAVO_JSON_CODEC(zavo::CustomsParameter)
ZAVO_JSON_CODEC(zavo::SupplyInputParameter,
                on(Default | Truncate,
                   &SupplyInputParameter::defaultStatusId,
                   &SupplyInputParameter::orderedStatusId))
ZAVO_JSON_CODEC(zavo::QuadraParameter)
ZAVO_JSON_CODEC(zavo::B2bParameter,
                on(Truncate,
                   &B2bParameter::themeId,
                   &B2bParameter::defaultTariffId,
                   &B2bParameter::sessionTimeoutMinutes,
                   &B2bParameter::logoFileId,
                   &B2bParameter::loginVisualFileId,
                   &B2bParameter::heroFileId),
                on(Default | Truncate,
                   &B2bParameter::minDeliveryLeadDays,
                   &B2bParameter::maxDeliveryLeadDays,
                   &B2bParameter::historyMonths),
                on(Default,
                   &B2bParameter::showPrices,
                   &B2bParameter::allowQuote,
                   &B2bParameter::limitDeliveryDate,
                   &B2bParameter::lineCommentEnabled))

// "code", "enabled", "type" and "parameters" are required.
ZAVO_JSON_POLICY(zavo::ModuleRecord, on(Truncate, &ModuleRecord::id, &ModuleRecord::createUser))
ZAVO_JSON_CODEC(zavo::FishModule)
ZAVO_JSON_CODEC(zavo::AlcoholModule)
ZAVO_JSON_CODEC(zavo::CustomsModule)
ZAVO_JSON_CODEC(zavo::SupplyInputModule)
ZAVO_JSON_CODEC(zavo::MeatModule)
ZAVO_JSON_CODEC(zavo::B2bModule)
ZAVO_JSON_CODEC(zavo::QuadraModule)

ZAVO_JSON_CODEC(zavo::AllModules)
