#pragma once

// Collects every Qt debug/warning line while alive (qInstallMessageHandler).
#include <QString>
#include <QStringList>

namespace zavo::test {

class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    const QStringList &lines() const;
    QStringList linesStartingWith(const QString &prefix) const;
};

} // namespace zavo::test
