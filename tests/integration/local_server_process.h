#pragma once

// Starts the zavo_local_server executable (path in ZAVO_LOCAL_SERVER, set by
// CTest) on a free port, reads the port from its first line, and stops it.

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <csignal>
#include <sys/types.h>

namespace zavo::testing {

class LocalServerProcess {
public:
    ~LocalServerProcess()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }

    static QString executable() { return qEnvironmentVariable("ZAVO_LOCAL_SERVER"); }

    // `arguments` come after "--port 0"; false when it did not start in time.
    bool start(const QStringList &arguments, int timeoutMs = 5000)
    {
        port_ = 0;
        firstLine_.clear();
        QElapsedTimer timer;
        timer.start();
        process_.setProgram(executable());
        process_.setArguments(QStringList{"--port", "0"} + arguments);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start();
        if (!process_.waitForStarted(timeoutMs))
            return false;
        while (!process_.canReadLine()) {
            if (timer.elapsed() > timeoutMs || process_.state() == QProcess::NotRunning)
                return false;
            process_.waitForReadyRead(50);
        }
        firstLine_ = QString::fromUtf8(process_.readLine()).trimmed();
        startupMs_ = timer.elapsed();
        const int colon = firstLine_.lastIndexOf(':');
        port_ = colon < 0 ? 0 : firstLine_.mid(colon + 1).toInt();
        return port_ > 0;
    }

    // Sends the signal and waits; the exit code, or -1 when it had to be killed.
    int stop(int signal = SIGTERM, int timeoutMs = 5000)
    {
        if (process_.state() == QProcess::NotRunning)
            return process_.exitCode();
        ::kill(static_cast<pid_t>(process_.processId()), signal);
        if (!process_.waitForFinished(timeoutMs)) {
            process_.kill();
            process_.waitForFinished(timeoutMs);
            return -1;
        }
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }

    int port() const { return port_; }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    QString firstLine() const { return firstLine_; }
    qint64 startupMs() const { return startupMs_; }
    QString standardError() { return QString::fromUtf8(process_.readAllStandardError()); }

private:
    QProcess process_;
    int port_ = 0;
    QString firstLine_;
    qint64 startupMs_ = 0;
};

} // namespace zavo::testing
