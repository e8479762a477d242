#include "services/ini_file_store.h"

#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

#include <utility>

namespace zavo {

namespace {

using Values = QMap<QString, QString>;

// How long a write waits for another program writing the file.
constexpr int kLockWaitMs = 2000;

Values readThroughSettings(const QString &path)
{
    const QSettings settings(path, QSettings::IniFormat);
    Values values;
    for (const QString &key : settings.allKeys())
        values.insert(key, settings.value(key).toString());
    return values;
}

// True only when every byte reached the disk: a flush that fails is what
// tells a disk that cut the file short.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// The values of an INI text, read by QSettings from a file of a name it has
// never seen. QSettings keeps what it last read or wrote of a file by the
// file's name, size and time, and takes that for the file's content when they
// match: the text is read back from its own name, or a file just written,
// cut short, would be read as the values it was meant to hold.
std::optional<Values> parseIni(const QByteArray &text)
{
    const QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("read.ini"));
    if (!scratch.isValid() || !writeFile(path, text))
        return std::nullopt;
    return readThroughSettings(path);
}

std::optional<Values> readIniFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return Values();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseIni(file.readAll());
}

template<typename Map>
void removeKey(Map &values, const QString &key)
{
    const QString below = key + QLatin1Char('/');
    for (auto it = values.begin(); it != values.end();)
        it = it.key() == key || it.key().startsWith(below) ? values.erase(it) : std::next(it);
}

std::optional<QString> valueOf(const Values &values, const QString &key)
{
    const auto found = values.constFind(key);
    return found == values.cend() ? std::nullopt : std::optional<QString>(*found);
}

// The values in the INI text QSettings writes, so that it reads them back as
// they are. QSettings says it wrote its file even when the disk cut it short:
// the text counts only once read back whole.
std::optional<QByteArray> iniText(const Values &values)
{
    if (values.isEmpty())
        return QByteArray();
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return std::nullopt;
    const QString path = scratch.filePath(QStringLiteral("written.ini"));
    {
        QSettings out(path, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            out.setValue(it.key(), it.value());
        out.sync();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.readAll();
    if (parseIni(text) != values)
        return std::nullopt;
    return text;
}

// Replaces the file only by one written whole. QSaveFile's commit() also
// takes a file the disk cut short for written: the flush before it is what
// says whether every byte went out, and without a commit the old file stays.
bool replaceWhole(const QString &path, const QByteArray &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(text) != text.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

IniFileStore::IniFileStore(QString path)
    : m_path(std::move(path))
{
    // With no room for the copy it is read through, the file is read where it
    // is.
    const std::optional<Values> values = readIniFile(m_path);
    m_values = values ? *values : readThroughSettings(m_path);
}

std::optional<QString> IniFileStore::read(const QString &key) const
{
    return valueOf(m_values, key);
}

void IniFileStore::write(const QString &key, const QString &value)
{
    m_values.insert(key, value);
    m_changes.insert(key, value);
    m_updates.remove(key);
}

void IniFileStore::remove(const QString &key)
{
    removeKey(m_values, key);
    removeKey(m_updates, key);
    const QString below = key + QLatin1Char('/');
    for (auto it = m_changes.begin(); it != m_changes.end();)
        it = it.key().startsWith(below) ? m_changes.erase(it) : std::next(it);
    m_changes.insert(key, std::nullopt);
}

bool IniFileStore::sync()
{
    if (!hasPendingChanges())
        return true;
    return writeUnderLock([](Values &) { return true; });
}

bool IniFileStore::update(const QString &key,
                          const ValueChange &change,
                          const std::function<void()> &written)
{
    m_updates.remove(key);
    std::optional<QString> made;
    const bool stored = writeUnderLock([&](Values &values) {
        made = change(valueOf(values, key));
        if (made)
            values.insert(key, *made);
        return made.has_value();
    });
    if (stored) {
        if (written)
            written();
        return true;
    }
    // What this process reads meanwhile; the file gets the change made again
    // from what it holds then.
    if (!made)
        made = change(read(key));
    if (made) {
        m_values.insert(key, *made);
        m_updates.insert(key, PendingUpdate{change, written});
    }
    return false;
}

bool IniFileStore::writeUnderLock(const std::function<bool(Values &values)> &amend)
{
    // Another client of the same user, as QSettings in any program, reads
    // and replaces the file under this lock: between this reading and this
    // writing it writes nothing this writing would drop.
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs))
        return false;
    std::optional<Values> onDisk = readIniFile(m_path);
    if (!onDisk)
        return false;
    Values merged = std::move(*onDisk);
    for (auto it = m_changes.cbegin(); it != m_changes.cend(); ++it) {
        if (it.value())
            merged.insert(it.key(), *it.value());
        else
            removeKey(merged, it.key());
    }
    for (auto it = m_updates.cbegin(); it != m_updates.cend(); ++it)
        if (const std::optional<QString> made = it->change(valueOf(merged, it.key())))
            merged.insert(it.key(), *made);
    if (!amend(merged))
        return false;
    const std::optional<QByteArray> text = iniText(merged);
    if (!text || !replaceWhole(m_path, *text))
        return false;
    m_values = std::move(merged);
    m_changes.clear();
    for (const PendingUpdate &update : std::exchange(m_updates, {}))
        if (update.written)
            update.written();
    return true;
}

} // namespace zavo
