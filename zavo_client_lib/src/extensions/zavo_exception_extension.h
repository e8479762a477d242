#pragma once

#include <QString>

#include <exception>

namespace zavo {

class ZavoExceptionExtension
{
public:
    ZavoExceptionExtension() = delete;
    // The exception's text less a leading "Exception: ".
    static QString getMessage(const std::exception &exception);
    static QString getMessage(const QString &text);
};

} // namespace zavo
