#include "log_capture.h"

#include <QMutex>
#include <QMutexLocker>
#include <QtGlobal>

namespace zavo::test {

namespace {

// Qt hands every thread's messages to the handler on that thread: a network
// thread's warning comes while the main thread logs.
QMutex g_mutex;
QStringList g_lines;
QtMessageHandler g_previous = nullptr;

void collect(QtMsgType, const QMessageLogContext &, const QString &message)
{
    const QMutexLocker lock(&g_mutex);
    g_lines.append(message);
}

} // namespace

LogCapture::LogCapture()
{
    {
        const QMutexLocker lock(&g_mutex);
        g_lines.clear();
    }
    g_previous = qInstallMessageHandler(collect);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(g_previous);
}

QStringList LogCapture::lines() const
{
    const QMutexLocker lock(&g_mutex);
    return g_lines;
}

QStringList LogCapture::linesStartingWith(const QString &prefix) const
{
    QStringList matching;
    for (const QString &line : lines())
        if (line.startsWith(prefix))
            matching.append(line);
    return matching;
}

} // namespace zavo::test
