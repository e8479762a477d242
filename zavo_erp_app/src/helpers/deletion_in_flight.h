#pragma once

// A deletion asked, then sent, from a page or a dialog's content. While it
// travels a second one is neither asked nor sent, a way out of the dialog
// holding the page waits for its answer, and the page's own close waits too
// (whenAnswered), so that a refusal is told before the page goes.
#include "helpers/typed_data_guard.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

namespace zavo {

class DeletionInFlight
{
public:
    bool travels() const { return m_travelling; }

    // Sends the deletion `send` starts (finished once its answer is applied),
    // unless one travels. `page` owns this. The future given back finishes
    // with it, for a holder of the page's own (a settings page's leave).
    QFuture<void> send(QWidget *page, const std::function<QFuture<void>()> &send)
    {
        if (m_travelling)
            return QtFuture::makeReadyFuture();
        m_travelling = true;
        auto held = std::make_shared<QPromise<void>>();
        held->start();
        auto told = std::make_shared<QPromise<void>>();
        told->start();
        TypedDataGuard::holdUntilAnswered(page, held->future());
        const auto answered = [this, held, told] {
            m_travelling = false;
            held->finish();
            told->finish();
            for (auto &[context, then] : std::exchange(m_waiters, {}))
                if (context)
                    then();
        };
        send().then(page, answered).onCanceled(page, answered);
        return told->future();
    }

    // Runs `then` now when nothing travels, else once the deletion is
    // answered, while `context` lives.
    void whenAnswered(QObject *context, std::function<void()> then)
    {
        if (m_travelling)
            m_waiters.append({QPointer<QObject>(context), std::move(then)});
        else
            then();
    }

private:
    bool m_travelling = false;
    // Each waiter kept apart: a future runs one continuation only.
    QList<std::pair<QPointer<QObject>, std::function<void()>>> m_waiters;
};

} // namespace zavo
