#include "services/preferences_store.h"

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
} // namespace

PreferencesStore::PreferencesStore(const QString &path)
    : m_settings(path.isEmpty() ? std::make_unique<QSettings>(QSettings::NativeFormat,
                                                              QSettings::UserScope,
                                                              QStringLiteral("Zavo"),
                                                              QStringLiteral("ZavoERP"))
                                : std::make_unique<QSettings>(path, QSettings::IniFormat))
{}

PreferencesStore::~PreferencesStore() = default;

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
    return m_settings->contains(key);
}

std::optional<QString> PreferencesStore::read(const QString &key) const
{
    const QVariant value = m_settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

void PreferencesStore::write(const QString &key, const QString &value)
{
    m_settings->setValue(key, value);
}

void PreferencesStore::remove(const QString &key)
{
    m_settings->remove(key);
}

bool PreferencesStore::sync()
{
    m_settings->sync();
    // The status keeps the first error for good; whether the store can be
    // written now says whether this write could have gone through.
    return m_settings->isWritable();
}

} // namespace zavo
