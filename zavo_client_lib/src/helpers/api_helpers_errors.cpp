// Synthetic answers and envelopes for failures the client detects itself.
#include "extensions/zavo_exception_extension.h"
#include "helpers/api_helpers.h"
#include "models/zavo_dto/zavo_response_dto_json.h"
#include "translations/zavo_package_localizations.h"

namespace zavo {

namespace {

// Builds the error records for failures found on the client's side, with texts looked up in the
// package's translations. failure assembles a record, and syntheticAnswer wraps it as JSON in an
// HttpAnswer, so that callers decode it like an envelope from the server. The functions returning
// a bare ZavoError serve callers that fill an envelope directly, as checkStatusCode does through
// failureEnvelope.
QString text(const char *key)
{
    return ZavoPackageLocalizations::getTranslation(QString::fromLatin1(key));
}

// What the user reads of a failure: what happened, then what to do; the
// technical account stays in the debug message.
ZavoError failure(const QString &code, const char *what, const char *todo, const QString &debug = {})
{
    return ZavoError{code, text(what), text(todo), debug};
}

HttpAnswer syntheticAnswer(const ZavoError &record)
{
    // The payload type does not matter here, as no response is set.
    ZavoResponseDTO<bool> envelope;
    // The record is also the cause, so dispatch finds its code there and displayedRecords keeps
    // its texts instead of the generic ones.
    envelope.error = ZavoResponseError{record, record, record.errorDebugMessage};
    HttpAnswer answer;
    // Must be a status isAcceptedStatus takes, or checkStatusCode would replace this envelope with
    // one for an unexpected status.
    answer.statusCode = 500;
    answer.body = QByteArray::fromStdString(responseToJson(envelope).dump());
    return answer;
}

// As much of an answer's body as a log reader needs.
QString bodyExcerpt(const QByteArray &body)
{
    constexpr qsizetype kMost = 2000;
    // The cut counts bytes, before decoding: a body of 2001 bytes loses its last one and gains the
    // ellipsis, one of 2000 stays whole.
    const QString text = QString::fromUtf8(body.left(kMost));
    return body.size() > kMost ? text + QStringLiteral("…") : text;
}

} // namespace

// Depends on the "HandshakeException: " prefix that transportError writes for a failed TLS
// handshake; both kinds share one code and differ in their texts.
HttpAnswer ApiHelpers::getError(const std::exception &exception)
{
    // TLS failures are told apart by the kind the message names.
    const bool tls = ZavoExceptionExtension::getMessage(exception).startsWith(
        u"HandshakeException");
    const QString code = QStringLiteral("ZAVO_INTERNET_001");
    return syntheticAnswer(tls ? failure(code, "error_certificate", "error_todo_certificate")
                               : failure(code, "error_contact_server", "error_todo_contact_server"));
}

HttpAnswer ApiHelpers::getTimeoutErrorReturn()
{
    return syntheticAnswer(
        failure(QStringLiteral("ZAVO_TIMEOUT_001"), "error_timeout", "error_todo_timeout"));
}

HttpAnswer ApiHelpers::getTooLargeErrorReturn()
{
    return syntheticAnswer(answerTooLargeError({}));
}

ZavoError ApiHelpers::answerTooLargeError(const QString &detail)
{
    return failure(QStringLiteral("ZAVO_INTERNET_001"),
                   "error_answer_too_large",
                   "error_todo_too_large",
                   detail);
}

HttpAnswer ApiHelpers::getUploadTooLargeErrorReturn(qint64 limitBytes)
{
    return syntheticAnswer(
        failure(QStringLiteral("REQUEST_TOO_LARGE"),
                "error_upload_too_large",
                "error_todo_upload_too_large",
                QStringLiteral("the server reads at most %1 bytes").arg(limitBytes)));
}

HttpAnswer ApiHelpers::getUploadRefusedAsTooLargeReturn(const HttpAnswer &refusal)
{
    // The excerpt is inserted last, so a "%1" inside the body is not taken for a placeholder.
    return syntheticAnswer(failure(QStringLiteral("REQUEST_TOO_LARGE"),
                                   "error_upload_too_large",
                                   "error_todo_upload_too_large",
                                   QStringLiteral("HTTP %1: %2")
                                       .arg(refusal.statusCode)
                                       .arg(bodyExcerpt(refusal.body))));
}

HttpAnswer ApiHelpers::getRedirectErrorReturn(bool endless)
{
    return syntheticAnswer(failure(QStringLiteral("ZAVO_INTERNET_001"),
                                   endless ? "error_redirect_loop" : "error_redirected",
                                   "error_todo_server_address"));
}

bool ApiHelpers::isAcceptedStatus(int statusCode)
{
    // 413 is not listed: unless turned into the upload refusal above, it is reported as an
    // unexpected answer.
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

ZavoError ApiHelpers::unexpectedStatusError(const HttpAnswer &answer)
{
    // send leaves redirects of verbs other than GET unfollowed, so a POST answered with 307 is
    // told as redirected, while a 502 is an unexpected answer.
    const bool redirect = answer.statusCode >= 300 && answer.statusCode < 400;
    return failure(QStringLiteral("ZAVO_INTERNET_001"),
                   redirect ? "error_redirected" : "error_unexpected_answer",
                   redirect ? "error_todo_server_address" : "error_todo_try_again",
                   QStringLiteral("HTTP %1: %2").arg(answer.statusCode).arg(bodyExcerpt(answer.body)));
}

ZavoError ApiHelpers::serviceFailureError(bool answered, const QString &detail)
{
    return failure(QStringLiteral("ZAVO_INTERNET_001"),
                   answered ? "error_unreadable_answer" : "error_request_not_sent",
                   "error_todo_try_again",
                   detail);
}

} // namespace zavo
