#pragma once

#include <QMap>
#include <QString>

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
    bool hasPendingChanges() const { return !m_changes.isEmpty(); }
    // Writes the changes made since the last write into the file as it is
    // now (another process may have written its own keys meanwhile), under
    // the lock QSettings takes. False when the file could not be written
    // whole, or another program kept it locked: the old file stays as it
    // was and the changes stay pending for the next write.
    bool sync();

private:
    QString m_path;
    QMap<QString, QString> m_values;
    // Since the last write, by key: the value written, or nothing once removed.
    QMap<QString, std::optional<QString>> m_changes;
};

} // namespace zavo
