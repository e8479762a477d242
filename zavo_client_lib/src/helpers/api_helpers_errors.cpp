// Synthetic answers for failures the client detects itself.
#include "helpers/api_helpers.h"

#include "extensions/zavo_exception_extension.h"
#include "translations/zavo_package_localizations.h"

#include <nlohmann/json.hpp>

namespace zavo {

namespace {

// TEMPORARY until the envelope lands.
QByteArray envelopeBody(const QString &code, const QString &message)
{
    nlohmann::ordered_json error = {{"errorCode", code.toStdString()},
                                    {"errorMessage", message.toStdString()},
                                    {"errorDescription", ""},
                                    {"errorDebugMessage", ""}};
    nlohmann::ordered_json envelope = {
        {"response", nullptr},
        {"information", nullptr},
        {"error", {{"error", error}, {"errorCause", error}, {"errorDebugMessage", ""}}}};
    return QByteArray::fromStdString(envelope.dump());
}

HttpAnswer syntheticAnswer(const QString &code, const QString &textKey)
{
    HttpAnswer answer;
    answer.statusCode = 500;
    answer.body = envelopeBody(code, ZavoPackageLocalizations::getTranslation(textKey));
    return answer;
}

} // namespace

HttpAnswer ApiHelpers::getError(const std::exception &exception)
{
    const bool tls = ZavoExceptionExtension::getMessage(exception).startsWith(u"HandshakeException");
    return syntheticAnswer(QStringLiteral("ZAVO_INTERNET_001"),
                           tls ? QStringLiteral("error_certificate")
                               : QStringLiteral("error_contact_server"));
}

HttpAnswer ApiHelpers::getTimeoutErrorReturn()
{
    return syntheticAnswer(QStringLiteral("ZAVO_TIMEOUT_001"), QStringLiteral("error_timeout"));
}

} // namespace zavo
