#pragma once

// Named channels to native code of the host program: a method name and one
// argument go out, one reply comes back. The host registers a handler per
// channel it serves; a call on a channel nobody serves fails with
// MissingHandlerError, as a call the native side rejects fails with
// PlatformCallError.
#include <QFuture>
#include <QString>
#include <QVariant>

#include <functional>
#include <stdexcept>

namespace zavo {

class PlatformCallError : public std::runtime_error
{
public:
    PlatformCallError(QString code, QString message)
        : std::runtime_error(message.toStdString())
        , m_code(std::move(code))
        , m_message(std::move(message))
    {}
    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }

private:
    QString m_code;
    QString m_message;
};

class MissingHandlerError : public std::runtime_error
{
public:
    MissingHandlerError(const QString &method, const QString &channel)
        : std::runtime_error(QStringLiteral("No implementation found for method %1 on channel %2")
                                 .arg(method, channel)
                                 .toStdString())
    {}
};

class MethodChannel
{
public:
    // Answers the reply, or fails (a PlatformCallError for a rejected call).
    using Handler
        = std::function<QFuture<QVariant>(const QString &method, const QVariant &argument)>;

    explicit MethodChannel(QString name)
        : m_name(std::move(name))
    {}

    const QString &name() const { return m_name; }
    QFuture<QVariant> invokeMethod(const QString &method, const QVariant &argument = {}) const;

    // The host's side; an empty handler unregisters the channel.
    static void setHandler(const QString &channel, Handler handler);

private:
    QString m_name;
};

} // namespace zavo
