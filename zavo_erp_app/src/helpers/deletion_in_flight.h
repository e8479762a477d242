#pragma once

// A deletion asked, then sent, from a page or a dialog's content. While it
// travels a second one is neither asked nor sent, a way out of the dialog
// holding the page waits for its answer, and the page's own close waits too
// (whenAnswered), so that a refusal is told before the page goes. A route
// page's deletion also holds the shell's ways out (guardWaysOut).
#include "components/record_sheet/page_back_guard.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "router/router.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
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
            m_leaving = false;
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

    // The page's own way out (Escape): `leave` runs now when nothing travels,
    // else once the deletion is answered, pressed again meanwhile or not.
    void leaveWhenAnswered(QObject *context, std::function<void()> leave)
    {
        if (m_travelling && m_leaving)
            return;
        m_leaving = m_travelling;
        whenAnswered(context, std::move(leave));
    }

    // Escape on a route page: it closes once the deletion is answered.
    void popWhenAnswered(QWidget *page)
    {
        leaveWhenAnswered(page, [page] {
            if (Router *router = Router::of(page))
                router->pop();
        });
    }

    // `message` asked under `title`, then on yes the deletion `send` starts;
    // neither asked nor sent while one travels.
    void confirmThenSend(QWidget *page,
                         const QString &message,
                         const QString &title,
                         std::function<QFuture<void>()> send)
    {
        if (m_travelling)
            return;
        QPointer<QWidget> alive(page);
        DialogHelper::confirm(page, message, title)
            .then(page, [this, alive, send = std::move(send)](std::optional<bool> answer) {
                if (alive && answer == true)
                    this->send(alive, send);
            });
    }

    // The back arrow, another section, signing out and closing the window
    // leave the route page `page` (which owns this) once the deletion under
    // way is answered.
    void guardWaysOut(QWidget *page)
    {
        new PageBackGuard(page, [this, page] {
            auto left = std::make_shared<QPromise<bool>>();
            left->start();
            whenAnswered(page, [left] {
                left->addResult(true);
                left->finish();
            });
            return left->future();
        });
    }

private:
    bool m_travelling = false;
    bool m_leaving = false; // the page's own way out waits
    // Each waiter kept apart: a future runs one continuation only.
    QList<std::pair<QPointer<QObject>, std::function<void()>>> m_waiters;
};

} // namespace zavo
