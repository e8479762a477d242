#include "core/zavo_config.h"

#include "translations/zavo_package_localizations.h"

namespace zavo {

namespace {

ZavoConfig &current()
{
    static ZavoConfig config;
    return config;
}

} // namespace

const ZavoConfig &ZavoConfig::instance()
{
    return current();
}

void ZavoConfig::setInstance(const ZavoConfig &config)
{
    current() = config;
}

ZavoConfig ZavoConfig::copyWith(const std::optional<QString> &apiUrl,
                                const std::optional<QString> &zavoId,
                                const std::optional<QString> &token) const
{
    ZavoConfig copy = *this;
    if (apiUrl)
        copy.apiUrl = *apiUrl;
    if (zavoId)
        copy.zavoId = *zavoId;
    if (token)
        copy.zavoTokenValue = *token;
    return copy;
}

QString ZavoConfig::getCultureName()
{
    const std::optional<QLocale> locale = ZavoPackageLocalizations::currentLocale();
    if (!locale)
        return QStringLiteral("fr-FR");
    const QString language = QLocale::languageToCode(locale->language());
    if (locale->territory() == QLocale::AnyTerritory)
        return language;
    return language + u'-' + QLocale::territoryToCode(locale->territory());
}

} // namespace zavo
