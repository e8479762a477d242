#pragma once

// Reads, writes and creates the enciphered local configuration of each
// environment in the per-user preferences store, under
// "zavo_config_" + environment + ".zav".
#include "models/app_config_file.h"

#include <QString>

#include <optional>

namespace zavo {

// A document read back, or the user-facing reason it could not be.
struct ConfigRead
{
    std::optional<AppConfigFile> file;
    QString error;
};

class SettingsService
{
public:
    SettingsService() = delete;

    static QString keyFor(const QString &environment);

    // The document stored for the environment; on any failure (none stored,
    // bad Base64, wrong key, not a JSON object, a field of the wrong type)
    // "Unable to retrieve configuration.".
    static ConfigRead getAppConfig(const QString &environment);

    // Stores `configFile`, or the current session state, under the key of
    // `forEnvironment`, or of the current environment. The error text when
    // nothing could be written.
    static std::optional<QString> saveAppConfig(
        const std::optional<AppConfigFile> &configFile = std::nullopt,
        const std::optional<QString> &forEnvironment = std::nullopt);

    // Writes the current session state when nothing is stored yet for the
    // environment, or always with forceErase.
    static std::optional<QString> initConfig(const QString &environment, bool forceErase = false);

    // Keeps the stored value of the environment under "<key>.bak" before it is
    // overwritten; the backup key, or nothing when no value was stored.
    static std::optional<QString> backupStoredValue(const QString &environment);

    static QString retrieveFailureText();
    static QString saveFailureText();
};

} // namespace zavo
