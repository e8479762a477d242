// Synthetic answers and envelopes for failures the client detects itself.
#include "extensions/zavo_exception_extension.h"
#include "helpers/api_helpers.h"
#include "models/zavo_dto/zavo_response_dto_json.h"
#include "translations/zavo_package_localizations.h"

namespace zavo {

namespace {

HttpAnswer syntheticAnswer(const QString &code, const QString &textKey)
{
    const auto envelope
        = ZavoResponseDTO<bool>::fromMessage(code,
                                             ZavoPackageLocalizations::getTranslation(textKey),
                                             QString(""));
    HttpAnswer answer;
    answer.statusCode = 500;
    answer.body = QByteArray::fromStdString(responseToJson(envelope).dump());
    return answer;
}

} // namespace

HttpAnswer ApiHelpers::getError(const std::exception &exception)
{
    // TLS failures are told apart by the kind the message names.
    const bool tls = ZavoExceptionExtension::getMessage(exception).startsWith(
        u"HandshakeException");
    return syntheticAnswer(QStringLiteral("ZAVO_INTERNET_001"),
                           tls ? QStringLiteral("error_certificate")
                               : QStringLiteral("error_contact_server"));
}

HttpAnswer ApiHelpers::getTimeoutErrorReturn()
{
    return syntheticAnswer(QStringLiteral("ZAVO_TIMEOUT_001"), QStringLiteral("error_timeout"));
}

HttpAnswer ApiHelpers::getTooLargeErrorReturn()
{
    return syntheticAnswer(QStringLiteral("ZAVO_INTERNET_001"),
                           QStringLiteral("error_answer_too_large"));
}

bool ApiHelpers::isAcceptedStatus(int statusCode)
{
    switch (statusCode) {
    case 200:
    case 201:
    case 400:
    case 401:
    case 404:
    case 409:
    case 429:
    case 500:
    case 503:
        return true;
    default:
        return false;
    }
}

QString ApiHelpers::unexpectedStatusMessage(const HttpAnswer &answer)
{
    return ZavoPackageLocalizations::getTranslation(QStringLiteral("error_generic")) + u'\n'
           + QString::fromUtf8(answer.body);
}

} // namespace zavo
