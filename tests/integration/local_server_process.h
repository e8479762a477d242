#pragma once

// Starts the zavo_local_server executable (path in ZAVO_LOCAL_SERVER, set by
// CTest) on a free port, reads the port from its first line, and stops it.
// The server ends with the process that started it, however that ends: a
// test killed midway leaves no server behind.
//
// A server that crashes, exits with an error or reports a sanitizer finding or
// an assertion fails the test that ends it, quoting its error output: a test
// that reads the server's end itself (`stop()`) judges the exit code alone.
// So does a request whose handler failed unexpectedly (the server answers it
// 500 and goes on), unless the test said it provokes that failure.

#include "sanitizer_build.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <sys/types.h>
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <utility>

namespace zavo::testing {

class LocalServerProcess
{
public:
    // Asked to stop rather than killed, so the server removes its working
    // database; killed only when it does not stop in time. A failure it shows
    // fails the running test.
    ~LocalServerProcess()
    {
        const QString failure = end();
        if (!failure.isEmpty())
            ADD_FAILURE() << failure.toStdString();
    }

    explicit LocalServerProcess(QString program = executable())
        : m_program(std::move(program))
    {}

    static QString executable() { return qEnvironmentVariable("ZAVO_LOCAL_SERVER"); }

    // `arguments` come after "--port 0"; false when it did not start in time.
    // A first start makes the demo folder, which may take up to 10 s on one busy core.
    bool start(const QStringList &arguments, int timeoutMs = 15000 * zavo::test::kSlowdown)
    {
        m_port = 0;
        m_firstLine.clear();
        QElapsedTimer timer;
        timer.start();
        m_process.setProgram(m_program);
        m_process.setArguments(QStringList{"--port", "0"} + arguments);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        endWithThisProcess();
        m_process.start();
        // A start that fails is the caller's to judge, with the error output.
        m_endJudged = true;
        if (!m_process.waitForStarted(timeoutMs))
            return false;
        while (!m_process.canReadLine()) {
            if (timer.elapsed() > timeoutMs || m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(50);
        }
        m_endJudged = false;
        m_firstLine = QString::fromUtf8(m_process.readLine()).trimmed();
        m_startupMs = timer.elapsed();
        m_startupCpuMs = cpuMsSoFar();
        const int colon = m_firstLine.lastIndexOf(':');
        m_port = colon < 0 ? 0 : m_firstLine.mid(colon + 1).toInt();
        return m_port > 0;
    }

    // Sends the signal and waits; the exit code, or -1 when it had to be killed
    // or died by a signal. The caller judges that code.
    int stop(int signal = SIGTERM, int timeoutMs = 5000)
    {
        m_endJudged = true;
        return stopAndWait(signal, timeoutMs);
    }

    // Stops the server unless it has ended; what shows that it failed, or an
    // empty text when it ended sound.
    QString end()
    {
        const bool judged = m_endJudged;
        stopAndWait(SIGTERM, kStopMs);
        m_endJudged = true;
        QString failure = reportedFailure();
        if (failure.isEmpty() && !judged)
            failure = m_killed ? QStringLiteral("did not stop within %1 ms of SIGTERM").arg(kStopMs)
                               : exitFailure();
        return toldOnce(failure) + unexpectedHandlerFailures();
    }

    // What shows, while the server runs or once it has ended by itself, that
    // it failed; empty while it is sound.
    QString failureSoFar()
    {
        const bool ended = !running();
        QString failure = reportedFailure();
        if (failure.isEmpty() && !m_endJudged && ended)
            failure = exitFailure();
        return toldOnce(failure) + unexpectedHandlerFailures();
    }

    // A test that makes a handler fail on purpose names the request, as the
    // server writes it ("POST /Sale/Update"); each failure of it is then no
    // fault until `forgetExpectedHandlerFailures()`.
    void expectHandlerFailure(const QString &request) { m_expectedHandlerFailures << request; }
    void forgetExpectedHandlerFailures() { m_expectedHandlerFailures.clear(); }

    // Whether the server still runs, once what it has written and its end are read.
    bool running()
    {
        m_process.waitForFinished(0);
        return m_process.state() != QProcess::NotRunning;
    }

    int port() const { return m_port; }
    qint64 processId() const { return m_process.processId(); }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    QString firstLine() const { return m_firstLine; }
    qint64 startupMs() const { return m_startupMs; }
    // What the server itself spent on the processor until its first line; -1 when unknown.
    qint64 startupCpuMs() const { return m_startupCpuMs; }
    // All the server has written to its error output so far.
    QString standardError()
    {
        m_errorOutput += m_process.readAllStandardError();
        return QString::fromUtf8(m_errorOutput);
    }

private:
    // Leak reports come at the server's exit, which the sanitizer's leak check slows.
    static constexpr int kStopMs = 5000 * zavo::test::kSlowdown;

    int stopAndWait(int signal, int timeoutMs)
    {
        if (m_process.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(m_process.processId()), signal);
            if (!m_process.waitForFinished(timeoutMs)) {
                m_process.kill();
                m_process.waitForFinished(timeoutMs);
                m_killed = true;
                return -1;
            }
        }
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

    // A sanitizer's report or a failed assertion in the error output.
    QString reportedFailure()
    {
        static const QRegularExpression report(
            QStringLiteral(R"(Sanitizer|runtime error:|Assertion .* failed|ASSERT(:| failure)|)"
                           R"(terminate called|terminating due to|stack smashing)"));
        const QString errors = standardError();
        const QRegularExpressionMatch found = report.match(errors);
        if (!found.hasMatch())
            return QString();
        const qsizetype lineStart = errors.lastIndexOf('\n', found.capturedStart()) + 1;
        const qsizetype lineEnd = errors.indexOf('\n', found.capturedEnd());
        return QStringLiteral("reported \"%1\"").arg(errors.mid(lineStart, lineEnd - lineStart));
    }

    // The handlers' failures written since the last look that no test
    // expected, each told once with the request and its error.
    QString unexpectedHandlerFailures()
    {
        static const QRegularExpression
            failed(QStringLiteral(R"(^zavo_local_server: ([A-Z]+ \S+) failed: .*$)"),
                   QRegularExpression::MultilineOption);
        const QString errors = standardError();
        const qsizetype readUpTo = errors.lastIndexOf('\n') + 1;
        QStringList unexpected;
        for (const QRegularExpressionMatch &line :
             failed.globalMatch(errors.left(readUpTo), m_handlerFailuresReadUpTo)) {
            if (!m_expectedHandlerFailures.contains(line.captured(1)))
                unexpected << line.captured(0);
        }
        m_handlerFailuresReadUpTo = std::max(m_handlerFailuresReadUpTo, readUpTo);
        if (unexpected.isEmpty())
            return QString();
        return QStringLiteral("the local server (%1) answered 500 where a handler failed:\n%2")
            .arg(m_process.arguments().join(' '), unexpected.join('\n'));
    }

    // Qt keeps the signal's number as the exit code of a process a signal ended.
    QString exitFailure() const
    {
        if (m_process.state() != QProcess::NotRunning)
            return QString();
        if (m_process.exitStatus() == QProcess::CrashExit)
            return QStringLiteral("died by signal %1").arg(m_process.exitCode());
        if (m_process.exitCode() != 0)
            return QStringLiteral("exited with code %1").arg(m_process.exitCode());
        return QString();
    }

    // The failure with the server's arguments and its error output's last part,
    // the first time one is seen: the tests after it are not failed for it again.
    QString toldOnce(const QString &failure)
    {
        if (failure.isEmpty() || m_failureTold)
            return QString();
        m_failureTold = true;
        constexpr qsizetype kQuotedChars = 12000;
        const QString errors = standardError();
        return QStringLiteral("the local server (%1) %2; its error output%3:\n%4")
            .arg(m_process.arguments().join(' '),
                 failure,
                 errors.size() > kQuotedChars ? QStringLiteral(", its end") : QString(),
                 errors.right(kQuotedChars));
    }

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

    QString m_program;
    QProcess m_process;
    QByteArray m_errorOutput;
    // The caller read the end (a failed start, stop()): its exit is not judged here.
    bool m_endJudged = false;
    bool m_killed = false;
    bool m_failureTold = false;
    QStringList m_expectedHandlerFailures;
    qsizetype m_handlerFailuresReadUpTo = 0;
    int m_port = 0;
    QString m_firstLine;
    qint64 m_startupMs = 0;
    qint64 m_startupCpuMs = -1;
};

} // namespace zavo::testing
