#pragma once

// The saves of a fast-entry grid's rows, one after another per row. A commit
// asked while an earlier save of the same row waits for its reply is queued
// and runs once that reply is in, on what the row holds then: after a
// creation the row's line has its id, so the second save is an update (or
// nothing, when the row is clean again) and never a second line.
//
// The key is the row's identity (its line editor); a job checks itself that
// its row is still there when it starts.
#include <QFuture>
#include <QHash>
#include <QObject>

#include <deque>
#include <functional>
#include <memory>

template<class T>
class QPromise;

namespace zavo {

class FastGridSaveQueue : public QObject
{
    Q_OBJECT
public:
    // A save: answers whether the row was committed.
    using Job = std::function<QFuture<bool>()>;

    explicit FastGridSaveQueue(QObject *parent = nullptr);
    ~FastGridSaveQueue() override;

    // Runs the job now, or after the jobs already queued for the key. The
    // future gives the job's answer; false when the queue is cleared first.
    QFuture<bool> enqueue(const void *key, Job job);

    // A job of any row (or of this row) is running.
    bool isBusy() const { return !m_running.isEmpty(); }
    bool isBusy(const void *key) const { return m_running.contains(key); }
    // Jobs of the key waiting behind the running one.
    int waiting(const void *key) const;
    // Drops the waiting jobs (their futures answer false); running ones finish.
    void clear();

signals:
    void busyChanged(bool busy);

private:
    struct Entry
    {
        Job job;
        std::shared_ptr<QPromise<bool>> promise;
    };
    void startNext(const void *key);
    void finishJob(const void *key, const std::shared_ptr<QPromise<bool>> &promise, bool answer);

    QHash<const void *, std::deque<Entry>> m_waiting;
    QHash<const void *, bool> m_running;
};

} // namespace zavo
