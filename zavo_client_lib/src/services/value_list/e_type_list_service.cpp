/*
 * Maps a list kind to its translated title, and a list code back to its kind by a linear search
 * through a fixed table.
 */
#include "services/value_list/e_type_list_service.h"

#include "translations/zavo_package_localizations.h"

namespace zavo {

QString ETypeListService::getTitleFromEnum(ETypeList kind)
{
    return ZavoPackageLocalizations::getTranslation(titleKey(kind));
}

std::optional<ETypeList> ETypeListService::getEnumFromCode(const QString &code)
{
    // A kind added to ETypeList is not found by its code until it is entered here too.
    static constexpr ETypeList kAttributeLists[] = {
        ETypeList::productFishingZone,
        ETypeList::productFishingSubZone,
        ETypeList::productFishingMode,
        ETypeList::productFishingStorageTemp,
        ETypeList::productIgpAop,
        ETypeList::productMeatSlaughterHouse,
        ETypeList::productMeatCuttingWorkshop,
        ETypeList::country,
        ETypeList::productMeatStorageTemp,
        ETypeList::preparationInstruction,
    };
    // The zavo:: prefix is needed because the parameter `code` hides the function of that name.
    for (ETypeList kind : kAttributeLists)
        if (zavo::code(kind) == code)
            return kind;
    return std::nullopt;
}

} // namespace zavo
