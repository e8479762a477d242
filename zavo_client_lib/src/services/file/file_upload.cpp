// The multipart upload of one file: its own HTTP client, the session token
// and application headers, the text fields, one file part.
#include "core/http_helper.h"
#include "helpers/service_call.h"
#include "services/file/file_service.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

namespace zavo {

namespace {

constexpr const char *kUploadService = "FileService";
constexpr const char *kUploadMethod = "uploadFile";

std::optional<std::chrono::milliseconds> g_uploadTimeout;

using UploadEnvelope = ZavoResponseDTO<FileInformation>;

UploadEnvelope uploadFailure(const QString &error)
{
    logServiceException(kUploadService, kUploadMethod, error);
    return UploadEnvelope::fromMessage(QStringLiteral("ZAVO_INTERNET_001"), error);
}

// A quoted value of a part header. The name comes from the user's disk: a
// quote or a line break in it would end the value and could add headers of
// its own to the part, so they are escaped as form submissions do.
QByteArray quotedUploadHeaderValue(const QString &value)
{
    QByteArray out = value.toUtf8();
    out.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + out + '"';
}

QHttpPart uploadTextPart(const char *name, const QString &value)
{
    QHttpPart part;
    part.setRawHeader("Content-Disposition",
                      QByteArray("form-data; name=\"") + name + QByteArray("\""));
    part.setBody(value.toUtf8());
    return part;
}

// "type/subtype" with optional parameters, of token characters only.
bool isUploadMediaType(const QString &text)
{
    static const QRegularExpression form(QStringLiteral(
        R"(^[!#$%&'*+.^_`|~0-9A-Za-z-]+/[!#$%&'*+.^_`|~0-9A-Za-z-]+)"
        R"((\s*;\s*[!#$%&'*+.^_`|~0-9A-Za-z-]+=("[^"\r\n]*"|[!#$%&'*+.^_`|~0-9A-Za-z-]+))*$)"));
    return form.match(text).hasMatch();
}

// The file's name as the part carries it: the last segment of its path
// (either separator), or the name of a file held in memory.
QString uploadPartFileName(const FileHandle &file)
{
    if (file.isInMemory())
        return file.name();
    const QString &path = file.path();
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')),
                                   path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QHttpMultiPart *buildUploadMultipart(const FileUploadRequest &request)
{
    const std::optional<QByteArray> content = request.file.readAll();
    if (!content)
        throw std::runtime_error("FileSystemException: Cannot open file, path = '"
                                 + request.file.path().toStdString() + "'");
    const QString contentType = request.file.contentType().value_or(
        QStringLiteral("application/octet-stream"));
    if (!isUploadMediaType(contentType))
        throw std::invalid_argument("FormatException: Invalid media type: \""
                                    + contentType.toStdString() + "\"");

    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    multipart->append(uploadTextPart("EntityType", request.entityType));
    multipart->append(uploadTextPart("EntityId", QString::number(request.entityId)));
    multipart->append(uploadTextPart("IsPhoto", queryValue(request.isPhoto)));
    if (request.fileCategory && !request.fileCategory->isEmpty())
        multipart->append(uploadTextPart("FileCategory", *request.fileCategory));
    if (request.templateType && !request.templateType->isEmpty()) {
        qDebug().noquote() << QStringLiteral("type template: ") + *request.templateType;
        multipart->append(uploadTextPart("TemplateType", *request.templateType));
    }
    QHttpPart filePart;
    filePart.setRawHeader("Content-Disposition",
                          "form-data; name=\"File\"; filename="
                              + quotedUploadHeaderValue(uploadPartFileName(request.file)));
    filePart.setRawHeader("Content-Type", contentType.toUtf8());
    filePart.setBody(*content);
    multipart->append(filePart);
    return multipart;
}

UploadEnvelope uploadEnvelopeOf(const HttpAnswer &answer)
{
    if (auto refused = ApiHelpers::checkStatusCode<FileInformation>(answer))
        return *refused;
    return parseResponse<FileInformation>(bodyAsUtf8(answer));
}

} // namespace

void FileService::setUploadTimeout(std::optional<std::chrono::milliseconds> timeout)
{
    g_uploadTimeout = timeout;
}

QFuture<ZavoResponseDTO<FileInformation>> FileService::uploadFile(const FileUploadRequest &request)
{
    auto promise = std::make_shared<QPromise<UploadEnvelope>>();
    promise->start();
    QFuture<UploadEnvelope> future = promise->future();
    const auto settle = [promise](UploadEnvelope envelope) {
        if (promise->future().isFinished())
            return;
        if (!promise->isCanceled())
            promise->addResult(std::move(envelope));
        promise->finish();
    };

    QHttpMultiPart *multipart = nullptr;
    QUrl url;
    try {
        url = serviceUrl(ZavoConfig::instance().apiUrl, QStringLiteral("/File/Upload"), {});
        multipart = buildUploadMultipart(request);
    } catch (const std::exception &e) {
        settle(uploadFailure(QString::fromUtf8(e.what())));
        return future;
    }

    // A client for this one request, closed once its answer has been read.
    QNetworkAccessManager *client = HttpHelper::createClient().result();
    QNetworkRequest httpRequest(url);
    httpRequest.setRawHeader("ZAVO-Token-Value", ZavoConfig::instance().zavoTokenValue.toUtf8());
    for (const auto &[name, value] : ApiHelpers::zavoHeaders(std::chrono::system_clock::now()))
        httpRequest.setRawHeader(name, value.isNull() ? QByteArray("") : value);
    httpRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = client->post(httpRequest, multipart);
    multipart->setParent(reply);
    reply->setParent(client);

    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [settle, reply] {
        settle(uploadEnvelopeOf(ApiHelpers::getTimeoutErrorReturn()));
        reply->abort();
    });
    timer->start(g_uploadTimeout.value_or(
        std::chrono::duration_cast<std::chrono::milliseconds>(kUploadTimeout)));

    // The caller gives up by cancelling the future: the transfer stops.
    auto *watcher = new QFutureWatcher<UploadEnvelope>(reply);
    QObject::connect(watcher, &QFutureWatcherBase::canceled, reply, [reply] { reply->abort(); });
    watcher->setFuture(future);

    QObject::connect(reply, &QNetworkReply::finished, client, [promise, settle, reply, client, timer] {
        timer->stop();
        client->deleteLater();
        // Timed out or given up by the caller: that was the answer.
        if (promise->future().isFinished() || promise->isCanceled()) {
            promise->finish();
            return;
        }
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid()) {
            settle(uploadFailure(QStringLiteral("SocketException: ") + reply->errorString()));
            return;
        }
        HttpAnswer answer;
        answer.statusCode = status.toInt();
        answer.headers = reply->rawHeaderPairs();
        answer.body = reply->readAll();
        try {
            settle(uploadEnvelopeOf(answer));
        } catch (const std::exception &e) {
            settle(uploadFailure(QString::fromUtf8(e.what())));
        }
    });
    return future;
}

} // namespace zavo
