#pragma once

// A read asked on the next turn of the event loop, once the widget asking it
// has been placed and drawn. It is pending from the moment it is queued until
// its step has run; by then the step has either started its read (and the
// owner's own flag says loading until the answer) or found nothing to read.
// The owner's isLoading() is its own flag or pending(), so that no turn lies
// between "not loading" and a read that hides or replaces what it shows.
#include <QObject>
#include <QTimer>

#include <functional>

namespace zavo {

class QueuedRead
{
public:
    // Runs `step` on the next turn, unless `context` is gone by then; the
    // QueuedRead is a member of `context` (or outlives it).
    void queue(QObject *context, std::function<void()> step)
    {
        ++m_pending;
        QTimer::singleShot(0, context, [this, step = std::move(step)] {
            --m_pending;
            step();
        });
    }

    bool pending() const { return m_pending > 0; }

private:
    int m_pending = 0;
};

} // namespace zavo
