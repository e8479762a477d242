/*
 * Passes method calls to the handler registered under the channel's name, in one process-wide
 * table. A missing handler or one that throws yields a failed future, so callers handle errors in
 * one place.
 */
#include "printing/method_channel.h"

#include <QHash>
#include <QPromise>

namespace zavo {

namespace {
QHash<QString, MethodChannel::Handler> &channelHandlers()
{
    static QHash<QString, MethodChannel::Handler> handlers;
    return handlers;
}

QFuture<QVariant> failedCall(std::exception_ptr error)
{
    QPromise<QVariant> promise;
    promise.start();
    promise.setException(error);
    promise.finish();
    return promise.future();
}
} // namespace

QFuture<QVariant> MethodChannel::invokeMethod(const QString &method, const QVariant &argument) const
{
    const auto found = channelHandlers().constFind(m_name);
    if (found == channelHandlers().cend() || !*found)
        return failedCall(std::make_exception_ptr(MissingHandlerError(method, m_name)));
    try {
        // Only exceptions thrown during the call are caught here; later failures travel in the
        // handler's own future.
        return (*found)(method, argument);
    } catch (...) {
        return failedCall(std::current_exception());
    }
}

void MethodChannel::setHandler(const QString &channel, Handler handler)
{
    // An empty handler unregisters the channel.
    if (handler)
        channelHandlers().insert(channel, std::move(handler));
    else
        channelHandlers().remove(channel);
}

} // namespace zavo
