#pragma once

// The one shape of every multipart upload. For service sources only: it
// pulls in the envelope reader (nlohmann/json.hpp).
//
// An upload does not go through the JSON verbs: it sends the session token,
// then the application headers, then its text parts and one file part (named
// "File" unless the upload names it), through an HTTP client of its own that serves that one request. A
// time-out bounds a hung upload; cancelling the returned future aborts the
// transfer. Every failure becomes a "ZAVO_INTERNET_001" envelope with one log
// line; it never throws.
#include "helpers/service_call.h"
#include "models/file/file_handle.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QPair>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace zavo {

// Text parts, in the order they are sent: part name, value.
using MultipartFields = QList<QPair<QByteArray, QString>>;

struct MultipartUpload
{
    QString path; // after the base URL, e.g. "/File/Upload"
    MultipartFields fields;
    FileHandle file;
    std::chrono::milliseconds timeout;
    QByteArray filePartName = "File"; // the form name of the file part
};

namespace detail {

// How the transfer reports back to the typed call. Exactly one of the three
// runs, once: `answered` with the server's answer or the synthetic time-out
// answer, `failed` when the request could not be built or the transport
// failed, `abandoned` when the caller had cancelled `future`.
struct UploadCompletion
{
    QFuture<void> future;
    std::function<void(const HttpAnswer &)> answered;
    std::function<void(const QString &)> failed;
    std::function<void()> abandoned;
};

// The part of every upload that does not depend on the payload type.
void sendMultipart(const MultipartUpload &upload, UploadCompletion completion);

} // namespace detail

// Uploads and decodes the answer as an envelope of R; `service` and `method`
// name the call in the log line.
template<class R>
QFuture<ZavoResponseDTO<R>> multipartUpload(const char *service,
                                            const QString &method,
                                            const MultipartUpload &upload)
{
    using Envelope = ZavoResponseDTO<R>;
    auto promise = std::make_shared<QPromise<Envelope>>();
    promise->start();
    QFuture<Envelope> future = promise->future();
    const QByteArray label = method.toUtf8();
    const auto settle = [promise](Envelope envelope) {
        if (!promise->isCanceled())
            promise->addResult(std::move(envelope));
        promise->finish();
    };
    const auto failure = [service, label](const QString &error) {
        logServiceException(service, label.constData(), error);
        return Envelope::fromMessage(QStringLiteral("ZAVO_INTERNET_001"), error);
    };
    detail::UploadCompletion completion;
    completion.future = QFuture<void>(future);
    completion.answered = [settle, failure](const HttpAnswer &answer) {
        if (auto refused = ApiHelpers::checkStatusCode<R>(answer)) {
            settle(*refused);
            return;
        }
        try {
            settle(parseResponse<R>(bodyAsUtf8(answer)));
        } catch (const std::exception &e) {
            settle(failure(QString::fromUtf8(e.what())));
        }
    };
    completion.failed = [settle, failure](const QString &error) { settle(failure(error)); };
    completion.abandoned = [promise] { promise->finish(); };
    detail::sendMultipart(upload, std::move(completion));
    return future;
}

} // namespace zavo
