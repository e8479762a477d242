#include "services/settings_service.h"

#include "common/config_cipher.h"
#include "l10n/tx.h"
#include "services/app_config.h"
#include "services/preferences_store.h"

#include <QMap>

namespace zavo {

namespace {

// The document of each key as this process last read or handed it to the
// store it has open now: what the process changed since is what a save
// brings into the document another client may have written meanwhile.
struct KnownDocuments
{
    quint64 storeOpening = 0;
    QMap<QString, AppConfigFile> byKey;
};

QMap<QString, AppConfigFile> &knownDocuments()
{
    static KnownDocuments known;
    const quint64 opening = PreferencesStore::instance().opening();
    if (known.storeOpening != opening)
        known = KnownDocuments{opening, {}};
    return known.byKey;
}

std::optional<AppConfigFile> decodeStored(const QString &stored)
{
    const std::optional<QString> text = decryptData(stored);
    if (!text)
        return std::nullopt;
    return AppConfigFile::fromJsonText(*text);
}

// Ours, with what another client wrote meanwhile kept beside our edits.
AppConfigFile documentToWrite(const QString &key,
                              const AppConfigFile &ours,
                              const std::optional<QString> &stored)
{
    const auto base = knownDocuments().constFind(key);
    if (!stored || base == knownDocuments().cend())
        return ours;
    const std::optional<AppConfigFile> theirs = decodeStored(*stored);
    return theirs ? mergeEdits(*base, ours, *theirs) : ours;
}

} // namespace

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
    std::optional<AppConfigFile> file = decodeStored(*stored);
    if (!file)
        return {std::nullopt, retrieveFailureText()};
    knownDocuments().insert(keyFor(environment), *file);
    return {std::move(file), QString()};
}

std::optional<QString> SettingsService::saveAppConfig(const std::optional<AppConfigFile> &configFile,
                                                      const std::optional<QString> &forEnvironment)
{
    const QString key = keyFor(forEnvironment.value_or(AppConfig::environment()));
    const AppConfigFile file = configFile.value_or(AppConfig::toFile());
    const bool written
        = PreferencesStore::instance().update(key, [&](const std::optional<QString> &stored) {
              return encryptData(documentToWrite(key, file, stored).toJsonText());
          });
    if (!written)
        return saveFailureText();
    knownDocuments().insert(key, file);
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
