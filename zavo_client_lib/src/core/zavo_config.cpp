/*
 * Holds the process-wide configuration in one function-local static that reads and replacements
 * share. Replacing it compares the old value with the new one and emits the notifier's signals
 * after the new value is in place, so a directly called slot that reads the configuration sees the
 * new one.
 */
#include "core/zavo_config.h"

#include "core/zavo_config_notifier.h"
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
    // A copy, not a reference: the assignment below would otherwise overwrite the values compared
    // after it.
    const ZavoConfig previous = current();
    current() = config;

    auto &notifier = ZavoConfigNotifier::instance();
    // Filling an empty field is no move; going from a set value to empty is one.
    const bool folderMoved = (!previous.zavoId.isEmpty() && previous.zavoId != config.zavoId)
                             || (!previous.apiUrl.isEmpty() && previous.apiUrl != config.apiUrl);
    if (folderMoved)
        emit notifier.folderChanged();
    if (!previous.zavoTokenValue.isEmpty() && config.zavoTokenValue.isEmpty())
        emit notifier.sessionEnded();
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
