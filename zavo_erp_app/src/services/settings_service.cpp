#include "services/settings_service.h"

#include "common/config_cipher.h"
#include "l10n/tx.h"
#include "services/app_config.h"
#include "services/preferences_store.h"

namespace zavo {

QString SettingsService::retrieveFailureText()
{
    return tx("Unable to retrieve configuration.", "Impossible de récupérer la configuration.");
}

QString SettingsService::saveFailureText()
{
    return tx("Unable to save configuration.", "Impossible de sauvegarder la configuration.");
}

QString SettingsService::keyFor(const QString &environment)
{
    return QStringLiteral("zavo_config_") + environment + QStringLiteral(".zav");
}

ConfigRead SettingsService::getAppConfig(const QString &environment)
{
    const std::optional<QString> stored = PreferencesStore::instance().read(keyFor(environment));
    if (!stored)
        return {std::nullopt, retrieveFailureText()};
    const std::optional<QString> text = decryptData(*stored);
    if (!text)
        return {std::nullopt, retrieveFailureText()};
    std::optional<AppConfigFile> file = AppConfigFile::fromJsonText(*text);
    if (!file)
        return {std::nullopt, retrieveFailureText()};
    return {std::move(file), QString()};
}

std::optional<QString> SettingsService::saveAppConfig(const std::optional<AppConfigFile> &configFile,
                                                      const std::optional<QString> &forEnvironment)
{
    const QString key = keyFor(forEnvironment.value_or(AppConfig::environment()));
    const AppConfigFile file = configFile.value_or(AppConfig::toFile());
    const std::optional<QString> value = encryptData(file.toJsonText());
    if (!value)
        return saveFailureText();
    PreferencesStore &store = PreferencesStore::instance();
    store.write(key, *value);
    if (!store.sync())
        return saveFailureText();
    return std::nullopt;
}

std::optional<QString> SettingsService::initConfig(const QString &environment, bool forceErase)
{
    if (!forceErase && PreferencesStore::instance().contains(keyFor(environment)))
        return std::nullopt;
    return saveAppConfig(std::nullopt, environment);
}

std::optional<QString> SettingsService::backupStoredValue(const QString &environment)
{
    PreferencesStore &store = PreferencesStore::instance();
    const QString key = keyFor(environment);
    const std::optional<QString> stored = store.read(key);
    if (!stored)
        return std::nullopt;
    const QString backup = key + QStringLiteral(".bak");
    store.write(backup, *stored);
    return backup;
}

} // namespace zavo
