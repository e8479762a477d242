#pragma once

#include "helpers/api_helpers.h"

#include <QList>
#include <QString>

namespace zavo::test {

// Records the time-out (in unscaled seconds) each request is sent with, by
// path, so that a test checks which call waits how long without racing the
// clock of a busy machine.
class TimeoutRecorder
{
public:
    struct Entry
    {
        QString path;
        int seconds = 0;
    };

    TimeoutRecorder()
    {
        ApiHelpers::setRequestListener(
            [this](const QByteArray &, const QUrl &url, const QByteArray &, int seconds) {
                m_entries.append({url.path(), seconds});
            });
    }
    ~TimeoutRecorder() { ApiHelpers::setRequestListener({}); }
    TimeoutRecorder(const TimeoutRecorder &) = delete;
    TimeoutRecorder &operator=(const TimeoutRecorder &) = delete;

    const QList<Entry> &entries() const { return m_entries; }
    // The time-out of the latest request, or -1 when none was sent.
    int lastSeconds() const { return m_entries.isEmpty() ? -1 : m_entries.last().seconds; }

private:
    QList<Entry> m_entries;
};

} // namespace zavo::test
