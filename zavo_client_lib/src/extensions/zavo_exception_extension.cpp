/*
 * Gets the message text from exceptions, with or without a leading "Exception: ".
 */
#include "extensions/zavo_exception_extension.h"

namespace zavo {

QString ZavoExceptionExtension::getMessage(const std::exception &exception)
{
    return getMessage(QString::fromUtf8(exception.what()));
}

QString ZavoExceptionExtension::getMessage(const QString &text)
{
    static const QString prefix = QStringLiteral("Exception: ");
    // One prefix is removed, not a series: "Exception: Exception: x" gives "Exception: x".
    return text.startsWith(prefix) ? text.mid(prefix.size()) : text;
}

QString ZavoExceptionExtension::textOf(const std::exception_ptr &error)
{
    try {
        // Rethrowing lets the handlers below sort the held type; the pointer must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace zavo
