/*
 * Builds a device identifier from the user name and Qt's machine identifier, and hands it back in
 * a future that is already finished, with either a value or an exception.
 */
#include "core/zavo_platform_helper.h"

#include <QPromise>
#include <QSysInfo>

#include <stdexcept>

namespace zavo {

namespace {

QString userName()
{
    for (const char *variable : {"USERNAME", "USER", "LOGNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    return {};
}

} // namespace

QFuture<QString> ZavoPlatformHelper::getDeviceIdentifier()
{
    QPromise<QString> promise;
    promise.start();
    const QString user = userName();
    const QString machine = QString::fromLatin1(QSysInfo::machineUniqueId());
    // One part is enough: with no user name the result is ":" followed by the machine identifier.
    if (user.isEmpty() && machine.isEmpty())
        promise.setException(std::make_exception_ptr(
            std::runtime_error("Device information is not available on this platform")));
    else
        promise.addResult(user + u':' + machine);
    promise.finish();
    return promise.future();
}

} // namespace zavo
