#pragma once

// The writes a page's part sends on its own (a file its documents tab
// uploads), counted by the page that holds them: until each is answered, the
// page's ways out wait; a refused one keeps the page, where its refusal is
// told. A record sheet and a document editor each hold one.
#include <QFuture>
#include <QList>
#include <QObject>
#include <QPromise>

#include <functional>
#include <memory>

class QWidget;

namespace zavo {

class TravellingWrites : public QObject
{
    Q_OBJECT
public:
    // Counts the writes sent from inside `page`; owned by it.
    explicit TravellingWrites(QWidget *page);

    // A write sent from `inside`, finished with true once stored: the
    // nearest page above it holding writes waits for it; none, nothing waits.
    static void holdUntilAnswered(QWidget *inside, QFuture<bool> stored);

    bool travelling() const { return m_travelling > 0; }
    // Once every write is answered, `question` when none was refused, else
    // false (the page stays). Each way out taken meanwhile waits apart.
    QFuture<bool> leaveOnceWritten(std::function<QFuture<bool>()> question);

private:
    void hold(QFuture<bool> stored);
    void answered(bool written);

    int m_travelling = 0;
    bool m_refused = false; // by one of the writes last travelling
    QList<std::shared_ptr<QPromise<void>>> m_waiters;
};

} // namespace zavo
