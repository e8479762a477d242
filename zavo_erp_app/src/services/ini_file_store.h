#pragma once

#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace zavo {

// Text values kept in an INI file of their own, as QSettings reads it. Given
// the file, QSettings would write it itself, and on a full disk it leaves a
// cut file in place of the whole one and reports no error: the values are held
// here and the file is replaced only by one written whole.
class IniFileStore
{
public:
    explicit IniFileStore(QString path);

    bool contains(const QString &key) const { return m_values.contains(key); }
    std::optional<QString> read(const QString &key) const;
    void write(const QString &key, const QString &value);
    // Removes the key and every key under it, as QSettings does.
    void remove(const QString &key);
    bool hasPendingChanges() const { return !m_changes.isEmpty() || !m_updates.isEmpty(); }
    // Writes the changes made since the last write into the file as it is
    // now (another process may have written its own keys meanwhile), under
    // the lock QSettings takes. False when the file could not be written
    // whole, or another program kept it locked: the old file stays as it
    // was and the changes stay pending for the next write.
    bool sync();
    // The value for the key made from the one the file holds now, read and
    // written under the lock with the pending changes: what another process
    // wrote under the key since this one read it is not written over unseen.
    // False as for sync(): the change stays pending then, in place of an
    // earlier one for the key, and is made again from the file's value by
    // the write that takes it; `written` is called once it is on the disk.
    // A change that makes nothing leaves the key as it is and writes nothing.
    using ValueChange = std::function<std::optional<QString>(const std::optional<QString> &stored)>;
    bool update(const QString &key,
                const ValueChange &change,
                const std::function<void()> &written = {});

private:
    // Writes the pending changes, and what `amend` makes of the file's values
    // then, into the file as it is now.
    bool writeUnderLock(const std::function<bool(QMap<QString, QString> &values)> &amend);

    QString m_path;
    QMap<QString, QString> m_values;
    // Since the last write, by key: the value written, or nothing once removed.
    QMap<QString, std::optional<QString>> m_changes;
    struct PendingUpdate
    {
        ValueChange change;
        std::function<void()> written;
    };
    // The updates no write has taken yet, made after the changes above.
    QMap<QString, PendingUpdate> m_updates;
};

} // namespace zavo
