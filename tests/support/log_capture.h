#pragma once

// Collects every Qt debug/warning line while alive (qInstallMessageHandler),
// whatever thread logs it.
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

    // Copies: other threads may be logging meanwhile.
    QStringList lines() const;
    QStringList linesStartingWith(const QString &prefix) const;
};

} // namespace zavo::test
