/*
 * Counts the writes in flight and parks each way out on a promise that the last answer finishes,
 * so one refusal in a batch turns every waiting way out into false.
 */
#include "components/record_sheet/travelling_writes.h"

#include "components/record_sheet/leave_question.h"

#include <QPointer>
#include <QWidget>

#include <utility>

namespace zavo {

TravellingWrites::TravellingWrites(QWidget *page)
    : QObject(page)
{}

void TravellingWrites::holdUntilAnswered(QWidget *inside, QFuture<bool> stored)
{
    for (QWidget *up = inside; up; up = up->parentWidget()) {
        if (auto *writes = up->findChild<TravellingWrites *>(QString(),
                                                             Qt::FindDirectChildrenOnly)) {
            writes->hold(std::move(stored));
            return;
        }
    }
}

void TravellingWrites::hold(QFuture<bool> stored)
{
    // The first write of a batch clears the previous batch's refusal; one that joins others still
    // in flight keeps theirs.
    if (m_travelling++ == 0)
        m_refused = false;
    // A cancelled write counts as stored, so it does not keep the page.
    stored.then(this, [this](bool written) { answered(written); }).onCanceled(this, [this] {
        answered(true);
    });
}

void TravellingWrites::answered(bool written)
{
    m_refused = m_refused || !written;
    if (--m_travelling > 0)
        return;
    // The list is emptied first, so a waiter added while these finish joins a new list, not the
    // one being walked.
    for (const auto &waiter : std::exchange(m_waiters, {}))
        waiter->finish();
}

// Call it while travelling() is true: only an answer still to come finishes the waiter.
QFuture<bool> TravellingWrites::leaveOnceWritten(std::function<QFuture<bool>()> question)
{
    auto written = std::make_shared<QPromise<void>>();
    written->start();
    m_waiters.append(written);
    QPointer<TravellingWrites> self(this);
    return askOnceSettled(this, written->future(), [self, question = std::move(question)] {
        return self && !self->m_refused ? question() : QtFuture::makeReadyFuture(false);
    });
}

} // namespace zavo
