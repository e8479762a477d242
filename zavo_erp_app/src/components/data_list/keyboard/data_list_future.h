#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <utility>

namespace zavo {

// Runs `done(value)` on the UI thread once `future` has finished; a cancelled
// or failed future gives false. Nothing runs when `context` is gone by then.
// Unlike QFuture::then, `done` also runs on cancellation, so flags such as
// "a move is being persisted" can never stay set.
template<typename Done>
void whenFinished(QFuture<bool> future, QObject *context, Done done)
{
    auto *watcher = new QFutureWatcher<bool>(context);
    QObject::connect(watcher,
                     &QFutureWatcherBase::finished,
                     context,
                     [watcher, done = std::move(done)]() mutable {
                         bool value = false;
                         if (!watcher->isCanceled()) {
                             try {
                                 value = watcher->future().resultCount() > 0 && watcher->result();
                             } catch (...) {
                                 value = false;
                             }
                         }
                         watcher->deleteLater();
                         done(value);
                     });
    watcher->setFuture(future);
}

} // namespace zavo
