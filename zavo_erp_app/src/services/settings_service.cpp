#include "services/settings_service.h"

#include "common/config_cipher.h"
#include "l10n/tx.h"
#include "services/app_config.h"
#include "services/preferences_store.h"

#include <QMap>

#include <memory>

namespace zavo {

namespace {

using Documents = QMap<QString, AppConfigFile>;

// The document of each key as this process last read or handed it to the
// store it has open now: what the process changed since is what a save
// brings into the document another client may have written meanwhile. A
// save still pending keeps the map it was made for and records its document
// there once written, were that only as the process ends.
struct KnownDocuments
{
    quint64 storeOpening = 0;
    std::shared_ptr<Documents> byKey;
};

std::shared_ptr<Documents> knownDocuments()
{
    static KnownDocuments known;
    const quint64 opening = PreferencesStore::instance().opening();
    if (!known.byKey || known.storeOpening != opening)
        known = KnownDocuments{opening, std::make_shared<Documents>()};
    return known.byKey;
}

std::optional<AppConfigFile> knownDocument(const Documents &known, const QString &key)
{
    const auto found = known.constFind(key);
    return found == known.cend() ? std::nullopt : std::optional(*found);
}

std::optional<AppConfigFile> decodeStored(const QString &stored)
{
    const std::optional<QString> text = decryptData(stored);
    if (!text)
        return std::nullopt;
    return AppConfigFile::fromJsonText(*text);
}

// Ours, with what another client wrote meanwhile kept beside our edits.
AppConfigFile documentToWrite(const std::optional<AppConfigFile> &base,
                              const AppConfigFile &ours,
                              const std::optional<QString> &stored)
{
    if (!stored || !base)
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
    knownDocuments()->insert(keyFor(environment), *file);
    return {std::move(file), QString()};
}

std::optional<QString> SettingsService::saveAppConfig(const std::optional<AppConfigFile> &configFile,
                                                      const std::optional<QString> &forEnvironment)
{
    const QString key = keyFor(forEnvironment.value_or(AppConfig::environment()));
    const AppConfigFile file = configFile.value_or(AppConfig::toFile());
    const std::shared_ptr<Documents> known = knownDocuments();
    // A save the store cannot take now is made again, from what the file
    // holds then, by the write that takes it.
    const auto merged = [base = knownDocument(*known, key),
                         file](const std::optional<QString> &stored) {
        return encryptData(documentToWrite(base, file, stored).toJsonText());
    };
    const auto written = [known, key, file] { known->insert(key, file); };
    if (!PreferencesStore::instance().update(key, merged, written))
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
