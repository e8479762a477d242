#include "models/user/password_rules.h"

#include "extensions/zavo_string_extension.h"
#include "translations/zavo_package_localizations.h"

namespace zavo {

QString passwordDigest(const std::optional<QString> &password)
{
    return ZavoStringExtension::hashString(password);
}

std::optional<QString> passwordInputValidator(const std::optional<QString> &password)
{
    if (!password || password->isEmpty())
        return std::nullopt;
    if (ZavoStringExtension::isWhiteSpace(password->front())
        || ZavoStringExtension::isWhiteSpace(password->back())) {
        const auto locale = ZavoPackageLocalizations::currentLocale();
        const bool french = locale && locale->language() == QLocale::French;
        return french
                   ? QStringLiteral("Le mot de passe ne peut pas commencer ni finir par un espace.")
                   : QStringLiteral("The password cannot start or end with a space.");
    }
    return std::nullopt;
}

} // namespace zavo
