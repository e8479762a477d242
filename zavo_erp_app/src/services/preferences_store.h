#pragma once

#include <QString>

#include <memory>
#include <optional>

class QSettings;

namespace zavo {

// The per-user preferences store of the operating system: text values under
// text keys (QSettings: the registry on Windows, an INI file elsewhere).
class PreferencesStore
{
public:
    // Names the store's file instead of the user's default one (tests, and
    // runs that must not touch the user's own configuration).
    static constexpr const char *kFileVariable = "ZAVO_PREFERENCES_FILE";

    // The process's store, opened on first use and kept for the process.
    static PreferencesStore &instance();
    // Replaces the process's store by one kept in `path` ("" restores the user's).
    static void useFile(const QString &path);

    bool contains(const QString &key) const;
    std::optional<QString> read(const QString &key) const;
    // Accepted into memory at once; written to disk by QSettings later.
    void write(const QString &key, const QString &value);
    void remove(const QString &key);
    // Writes pending values to disk now; false when the store cannot be written.
    bool sync();

    ~PreferencesStore();

private:
    explicit PreferencesStore(const QString &path);
    std::unique_ptr<QSettings> m_settings;
};

} // namespace zavo
