/*
 * Runs save jobs one at a time per key, while different keys may run side by side. enqueue starts
 * a job when its key is idle; finishJob answers the caller's future and calls startNext, which
 * takes the next entry or frees the key.
 */
#include "pages/document_editor/fast_grid/fast_grid_save_queue.h"

#include <QPromise>

namespace zavo {

FastGridSaveQueue::FastGridSaveQueue(QObject *parent)
    : QObject(parent)
{}

FastGridSaveQueue::~FastGridSaveQueue()
{
    clear();
}

QFuture<bool> FastGridSaveQueue::enqueue(const void *key, Job job)
{
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    QFuture<bool> answer = promise->future();
    m_waiting[key].push_back(Entry{std::move(job), promise});
    if (!m_running.contains(key))
        startNext(key);
    return answer;
}

int FastGridSaveQueue::waiting(const void *key) const
{
    const auto found = m_waiting.constFind(key);
    return found == m_waiting.constEnd() ? 0 : int(found->size());
}

void FastGridSaveQueue::clear()
{
    // The map is emptied first, so code reacting to an answer does not alter the queues being
    // walked.
    const auto queues = std::exchange(m_waiting, {});
    for (const auto &queue : queues)
        for (const Entry &entry : queue) {
            entry.promise->addResult(false);
            entry.promise->finish();
        }
}

void FastGridSaveQueue::startNext(const void *key)
{
    auto found = m_waiting.find(key);
    if (found == m_waiting.end() || found->empty()) {
        if (found != m_waiting.end())
            m_waiting.erase(found);
        // With two rows saving, the first to finish emits nothing; the second emits
        // busyChanged(false).
        const bool wasBusy = isBusy();
        m_running.remove(key);
        if (wasBusy && !isBusy())
            emit busyChanged(false);
        return;
    }
    // Taken out before the job runs, as the job may enqueue for the same key.
    Entry entry = std::move(found->front());
    found->pop_front();
    const bool wasBusy = isBusy();
    m_running.insert(key, true);
    if (!wasBusy)
        emit busyChanged(true);
    QFuture<bool> run = entry.job ? entry.job() : QtFuture::makeReadyFuture(false);
    auto promise = entry.promise;
    // A cancelled job counts as false, so the jobs behind it still run.
    run.then(this, [this, key, promise](bool answer) { finishJob(key, promise, answer); })
        .onCanceled(this, [this, key, promise] { finishJob(key, promise, false); });
}

void FastGridSaveQueue::finishJob(const void *key,
                                  const std::shared_ptr<QPromise<bool>> &promise,
                                  bool answer)
{
    promise->addResult(answer);
    promise->finish();
    startNext(key);
}

} // namespace zavo

#include "moc_fast_grid_save_queue.cpp"
