#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QSettings;

namespace zavo {

class IniFileStore;

// The per-user preferences store of the operating system: text values under
// text keys (QSettings: the registry on Windows, an INI file elsewhere, kept
// by IniFileStore).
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
    // Accepted into memory at once; written to disk once the events of the
    // moment have run, or by sync().
    void write(const QString &key, const QString &value);
    void remove(const QString &key);
    // Writes pending values to disk now; false when the store cannot be
    // written, a file store then keeping its old file whole.
    bool sync();
    // Writes now the value `change` makes of the one stored under the key as
    // the store holds it at this moment, which another process may have
    // written since this one read it (the file store reads it under its lock);
    // false as for sync(), the file store then keeping the change to make
    // again from what the file holds when a later write takes it. `written`
    // is called once the value is on the disk. A change that makes nothing
    // writes nothing.
    using ValueChange = std::function<std::optional<QString>(const std::optional<QString> &stored)>;
    bool update(const QString &key,
                const ValueChange &change,
                const std::function<void()> &written = {});
    // Tells this store from the ones the process opened before it.
    quint64 opening() const { return m_opening; }

    ~PreferencesStore();

private:
    explicit PreferencesStore(const QString &path);
    void syncSoon();

    // One of the two: the system's store, or a file of its own.
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<IniFileStore> m_file;
    bool m_syncQueued = false;
    quint64 m_opening = 0;
};

} // namespace zavo
