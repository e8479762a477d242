/*
 * Keeps the unsaved-changes flag and a count of the saves still under way. Change tests reach the
 * flag through a zero timer, and whenAnswered callbacks wait until the count is back to zero, then
 * are posted the same way so that they run after those tests.
 */
#include "pages/settings/common/setting_provider.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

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
    // Returned at once, while the flag itself may still hold its old value until the timer fires.
    return *changed;
}

void SettingProvider::holdUntilAnswered(QFuture<void> applied)
{
    if (applied.isFinished())
        return;
    ++m_travelling;
    const auto answered = [this] { saveAnswered(); };
    // A cancelled save counts as answered too; otherwise the count would stay up and the waiters
    // would never run.
    applied.then(this, answered).onCanceled(this, answered);
}

void SettingProvider::whenAnswered(QObject *context, std::function<void()> then)
{
    if (m_travelling == 0) {
        then();
        return;
    }
    m_waiters.append({QPointer<QObject>(context), std::move(then)});
}

void SettingProvider::holdOnPageOf(const QWidget *inside, QFuture<void> applied)
{
    // Climbs from `inside` itself and stops at the first widget that has a provider as a direct
    // child.
    for (const QWidget *up = inside; up; up = up->parentWidget())
        if (auto *provider = up->findChild<SettingProvider *>(QString(),
                                                              Qt::FindDirectChildrenOnly)) {
            provider->holdUntilAnswered(std::move(applied));
            return;
        }
}

void SettingProvider::saveAnswered()
{
    // With two saves held, the first answer leaves 1 and returns; the second releases the waiters.
    if (--m_travelling > 0)
        return;
    // The view's change test after the answer posts the flag a turn later.
    for (auto &[context, then] : std::exchange(m_waiters, {}))
        if (context)
            QTimer::singleShot(0, context, std::move(then));
}

} // namespace zavo

#include "moc_setting_provider.cpp"
