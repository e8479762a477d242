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
    // The text of a caught exception as it stands; "Unknown error" for a
    // thrown value that is no std::exception.
    static QString textOf(const std::exception_ptr &error);
};

} // namespace zavo
