#include "pages/settings/common/setting_provider.h"

#include <QPointer>
#include <QTimer>

#include <memory>
#include <utility>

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

void SettingProvider::holdUntilAnswered(QFuture<void> applied)
{
    m_pendingSave = std::move(applied);
}

void SettingProvider::whenAnswered(QObject *context, std::function<void()> then)
{
    if (m_pendingSave.isFinished()) {
        then();
        return;
    }
    auto pending = std::make_shared<std::function<void()>>(std::move(then));
    QPointer<QObject> alive(context);
    // The view's change test after the answer posts the flag a turn later.
    const auto run = [pending, alive] {
        if (!*pending || !alive)
            return;
        QTimer::singleShot(0, alive, std::exchange(*pending, {}));
    };
    m_pendingSave.then(context, run).onCanceled(context, run);
}

} // namespace zavo

#include "moc_setting_provider.cpp"
