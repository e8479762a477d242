/*
 * Hands the resolved locale to the shared package locale. load() does not consult isSupported(): a
 * German locale is stored too and gets the English texts.
 */
#include "translations/package_localizations_delegate.h"

#include "translations/zavo_package_localizations.h"

namespace zavo {

bool PackageLocalizationsDelegate::isSupported(const QLocale &locale) const
{
    return locale.language() == QLocale::English || locale.language() == QLocale::French;
}

void PackageLocalizationsDelegate::load(const QLocale &locale) const
{
    ZavoPackageLocalizations::setCurrentLocale(locale);
}

} // namespace zavo
