#include "pages/settings/common/setting_provider.h"

#include <QPointer>
#include <QTimer>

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

bool SettingProvider::postChangeTest(QObject *view, std::optional<bool> changed)
{
    if (!changed)
        return false;
    QPointer<SettingProvider> self(this);
    QTimer::singleShot(0, view, [self, value = *changed] {
        if (self)
            self->setUnsavedChanges(value);
    });
    return *changed;
}

} // namespace zavo

#include "moc_setting_provider.cpp"
