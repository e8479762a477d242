#pragma once

#include <QFuture>
#include <QString>

namespace zavo {

class ZavoPlatformHelper
{
public:
    ZavoPlatformHelper() = delete;
    // "<user name>:<machine identifier>"; fails when the platform gives neither.
    static QFuture<QString> getDeviceIdentifier();
};

} // namespace zavo
