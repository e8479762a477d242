/*
 * Stores one flag and emits changed() after the update, so listeners already read the new value.
 */
#include "pages/settings/setting_provider.h"

namespace zavo {

SettingProvider::SettingProvider(QObject *parent)
    : QObject(parent)
{}

void SettingProvider::setUnsavedChanges(bool value)
{
    if (m_unsaved == value)
        return;
    m_unsaved = value;
    emit changed();
}

} // namespace zavo

#include "moc_setting_provider.cpp"
