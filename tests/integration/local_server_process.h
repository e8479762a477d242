#pragma once

// Starts the zavo_local_server executable (path in ZAVO_LOCAL_SERVER, set by
// CTest) on a free port, reads the port from its first line, and stops it.
// The server ends with the process that started it, however that ends: a
// test killed midway leaves no server behind.

#include "sanitizer_build.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/types.h>
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

#include <csignal>
#include <unistd.h>

namespace zavo::testing {

class LocalServerProcess
{
public:
    // Asked to stop rather than killed, so the server removes its working
    // database; killed only when it does not stop in time.
    ~LocalServerProcess() { stop(SIGTERM, 3000); }

    static QString executable() { return qEnvironmentVariable("ZAVO_LOCAL_SERVER"); }

    // `arguments` come after "--port 0"; false when it did not start in time.
    // A first start makes the demo folder, which may take up to 10 s on one busy core.
    bool start(const QStringList &arguments, int timeoutMs = 15000 * zavo::test::kSlowdown)
    {
        m_port = 0;
        m_firstLine.clear();
        QElapsedTimer timer;
        timer.start();
        m_process.setProgram(executable());
        m_process.setArguments(QStringList{"--port", "0"} + arguments);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        endWithThisProcess();
        m_process.start();
        if (!m_process.waitForStarted(timeoutMs))
            return false;
        while (!m_process.canReadLine()) {
            if (timer.elapsed() > timeoutMs || m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(50);
        }
        m_firstLine = QString::fromUtf8(m_process.readLine()).trimmed();
        m_startupMs = timer.elapsed();
        m_startupCpuMs = cpuMsSoFar();
        const int colon = m_firstLine.lastIndexOf(':');
        m_port = colon < 0 ? 0 : m_firstLine.mid(colon + 1).toInt();
        return m_port > 0;
    }

    // Sends the signal and waits; the exit code, or -1 when it had to be killed.
    int stop(int signal = SIGTERM, int timeoutMs = 5000)
    {
        if (m_process.state() == QProcess::NotRunning)
            return m_process.exitCode();
        ::kill(static_cast<pid_t>(m_process.processId()), signal);
        if (!m_process.waitForFinished(timeoutMs)) {
            m_process.kill();
            m_process.waitForFinished(timeoutMs);
            return -1;
        }
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

    int port() const { return m_port; }
    qint64 processId() const { return m_process.processId(); }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    QString firstLine() const { return m_firstLine; }
    qint64 startupMs() const { return m_startupMs; }
    // What the server itself spent on the processor until its first line; -1 when unknown.
    qint64 startupCpuMs() const { return m_startupCpuMs; }
    QString standardError() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    // In the child, before the server's program runs: the system sends it
    // SIGTERM when the thread that started it ends (tests start servers on
    // their main thread, which ends with the process), and a server whose
    // parent is already gone does not start.
    void endWithThisProcess()
    {
#ifdef Q_OS_LINUX
        const pid_t parent = ::getpid();
        m_process.setChildProcessModifier([parent] {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent)
                ::_exit(127);
        });
#endif
    }

    // User and system time from /proc/<pid>/stat (fields 14 and 15, after the command's ")").
    qint64 cpuMsSoFar() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(m_process.processId()));
        if (!stat.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13)
            return -1;
        const qint64 ticks = fields.at(11).toLongLong() + fields.at(12).toLongLong();
        return ticks * 1000 / ::sysconf(_SC_CLK_TCK);
    }

    QProcess m_process;
    int m_port = 0;
    QString m_firstLine;
    qint64 m_startupMs = 0;
    qint64 m_startupCpuMs = -1;
};

} // namespace zavo::testing
