#include "services/preferences_store.h"

#include "services/ini_file_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace zavo {

namespace {

std::unique_ptr<PreferencesStore> &storeSlot()
{
    static std::unique_ptr<PreferencesStore> store;
    return store;
}

QString g_path = qEnvironmentVariable(PreferencesStore::kFileVariable);

// Keys hold "." and "_"; QSettings treats "/" as a group separator, which no
// key of ours contains.

// Whether the store is a file of its own rather than the registry or the
// system's preferences.
bool keptInAFile(const QSettings &settings)
{
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    return settings.format() == QSettings::IniFormat;
#else
    Q_UNUSED(settings);
    return true;
#endif
}

// The store holds the device cookies that give a sign-in its device's
// standing, and its cipher's default key is in the program: the file is for
// its user alone. QSettings writes through a file that takes the permissions
// of the one it replaces, so the file is made (or narrowed) before any value
// is written.
void keepForItsUserAlone(const QString &path)
{
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    QFile file(path);
    if (file.exists()) {
        file.setPermissions(ownerOnly);
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly);
}

} // namespace

PreferencesStore::PreferencesStore(const QString &path)
{
    static quint64 openings = 0;
    m_opening = ++openings;
    QString file = path;
    if (file.isEmpty()) {
        m_settings = std::make_unique<QSettings>(QSettings::NativeFormat,
                                                 QSettings::UserScope,
                                                 QStringLiteral("Zavo"),
                                                 QStringLiteral("ZavoERP"));
        if (!keptInAFile(*m_settings))
            return;
        file = m_settings->fileName();
        m_settings.reset();
    }
    keepForItsUserAlone(file);
    m_file = std::make_unique<IniFileStore>(file);
}

PreferencesStore::~PreferencesStore()
{
    if (m_file)
        m_file->sync();
}

PreferencesStore &PreferencesStore::instance()
{
    auto &slot = storeSlot();
    if (!slot)
        slot.reset(new PreferencesStore(g_path));
    return *slot;
}

void PreferencesStore::useFile(const QString &path)
{
    if (auto &slot = storeSlot())
        slot->sync();
    g_path = path;
    storeSlot().reset();
}

bool PreferencesStore::contains(const QString &key) const
{
    return m_file ? m_file->contains(key) : m_settings->contains(key);
}

std::optional<QString> PreferencesStore::read(const QString &key) const
{
    if (m_file)
        return m_file->read(key);
    const QVariant value = m_settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

void PreferencesStore::write(const QString &key, const QString &value)
{
    if (!m_file) {
        m_settings->setValue(key, value);
        return;
    }
    m_file->write(key, value);
    syncSoon();
}

void PreferencesStore::remove(const QString &key)
{
    if (!m_file) {
        m_settings->remove(key);
        return;
    }
    m_file->remove(key);
    syncSoon();
}

bool PreferencesStore::sync()
{
    if (m_file)
        return m_file->sync();
    m_settings->sync();
    // The status keeps the first error for good; whether the store can be
    // written now says whether this write could have gone through.
    return m_settings->isWritable();
}

bool PreferencesStore::update(const QString &key,
                              const ValueChange &change,
                              const std::function<void()> &written)
{
    if (m_file)
        return m_file->update(key, change, written);
    m_settings->sync();
    const QVariant stored = m_settings->value(key);
    const std::optional<QString> made = change(stored.isValid() ? std::optional(stored.toString())
                                                                : std::nullopt);
    if (!made)
        return false;
    m_settings->setValue(key, *made);
    if (!sync())
        return false;
    if (written)
        written();
    return true;
}

// As QSettings does for the system's store: what is written without a sync
// reaches the disk once the events of the moment have run. The store of that
// moment takes it; one that replaced this store has nothing of it pending.
void PreferencesStore::syncSoon()
{
    if (m_syncQueued || !QCoreApplication::instance())
        return;
    m_syncQueued = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            auto &slot = storeSlot();
            if (!slot || !slot->m_file)
                return;
            slot->m_syncQueued = false;
            slot->m_file->sync();
        },
        Qt::QueuedConnection);
}

} // namespace zavo
