#include "helpers/multipart_upload.h"

#include "core/http_helper.h"
#include "helpers/answer_limit.h"
#include "helpers/request_limit.h"

#include <QFile>
#include <QFutureWatcher>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>

#include <memory>

namespace zavo::detail {

namespace {

// The status of a request its server will not read for its size.
constexpr int kPayloadTooLarge = 413;

// A quoted value of a part header. The name comes from the user's disk: a
// quote or a line break in it would end the value and could add headers of
// its own to the part, so they are escaped as form submissions do.
QByteArray quotedHeaderValue(const QString &value)
{
    QByteArray out = value.toUtf8();
    out.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + out + '"';
}

// "type/subtype" with optional parameters, of token characters only.
bool isMediaType(const QString &text)
{
    static const QRegularExpression form(QStringLiteral(
        R"(^[!#$%&'*+.^_`|~0-9A-Za-z-]+/[!#$%&'*+.^_`|~0-9A-Za-z-]+)"
        R"((\s*;\s*[!#$%&'*+.^_`|~0-9A-Za-z-]+=("[^"\r\n]*"|[!#$%&'*+.^_`|~0-9A-Za-z-]+))*$)"));
    return form.match(text).hasMatch();
}

// The file's name as the part carries it: the last segment of its path
// (either separator), or the name of a file held in memory.
QString partFileName(const FileHandle &file)
{
    if (file.isInMemory())
        return file.name();
    const QString &path = file.path();
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')),
                                   path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

// A file on disk, opened to be read as it is sent: never held whole in
// memory, as a video picked by mistake would be.
std::unique_ptr<QFile> openedForSending(const FileHandle &file)
{
    auto device = std::make_unique<QFile>(file.path());
    if (!device->open(QIODevice::ReadOnly))
        throw std::runtime_error("FileSystemException: Cannot open file, path = '"
                                 + file.path().toStdString() + "'");
    return device;
}

QHttpMultiPart *buildMultipart(const MultipartFields &fields,
                               const FileHandle &file,
                               const QByteArray &filePartName)
{
    std::unique_ptr<QFile> device = file.isInMemory() ? nullptr : openedForSending(file);
    const QString contentType = file.contentType().value_or(
        QStringLiteral("application/octet-stream"));
    if (!isMediaType(contentType))
        throw std::invalid_argument("FormatException: Invalid media type: \""
                                    + contentType.toStdString() + "\"");
    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto &[name, value] : fields) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=\"" + name + "\"");
        part.setBody(value.toUtf8());
        multipart->append(part);
    }
    QHttpPart filePart;
    filePart.setRawHeader("Content-Disposition",
                          "form-data; name=\"" + filePartName + "\"; filename="
                              + quotedHeaderValue(partFileName(file)));
    filePart.setRawHeader("Content-Type", contentType.toUtf8());
    if (device) {
        device->setParent(multipart);
        filePart.setBodyDevice(device.release());
    } else {
        filePart.setBody(file.readAll().value_or(QByteArray()));
    }
    multipart->append(filePart);
    return multipart;
}

} // namespace

void sendMultipart(const MultipartUpload &upload, UploadCompletion completion)
{
    // Whichever of the answer, the time-out and the transport failure comes
    // first completes the call; the others find it done.
    auto done = std::make_shared<bool>(false);
    auto once = [done](const auto &step) {
        if (*done)
            return;
        *done = true;
        step();
    };

    QHttpMultiPart *multipart = nullptr;
    QUrl url;
    try {
        url = serviceUrl(ZavoConfig::instance().apiUrl, upload.path, {});
        if (const auto limit = requestLimitOf(url); limit && upload.file.size() > *limit) {
            completion.answered(ApiHelpers::getUploadTooLargeErrorReturn(*limit));
            return;
        }
        multipart = buildMultipart(upload.fields, upload.file, upload.filePartName);
    } catch (const std::exception &e) {
        completion.failed(QString::fromUtf8(e.what()));
        return;
    }

    // A client for this one request, closed once its answer has been read.
    QNetworkAccessManager *client = HttpHelper::createClient().result();
    QNetworkRequest request(url);
    request.setRawHeader("ZAVO-Token-Value", ZavoConfig::instance().zavoTokenValue.toUtf8());
    for (const auto &[name, value] : ApiHelpers::zavoHeaders(std::chrono::system_clock::now()))
        request.setRawHeader(name, value.isNull() ? QByteArray("") : value);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = client->post(request, multipart);
    multipart->setParent(reply);
    reply->setParent(client);

    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [once, completion, reply] {
        once([&] { completion.answered(ApiHelpers::getTimeoutErrorReturn()); });
        reply->abort();
    });
    timer->start(upload.timeout);

    const auto body = collectBody(reply);
    // The caller gives up by cancelling the future: the transfer stops.
    auto *watcher = new QFutureWatcher<void>(reply);
    QObject::connect(watcher, &QFutureWatcherBase::canceled, reply, [reply] { reply->abort(); });
    watcher->setFuture(completion.future);

    QObject::connect(reply,
                     &QNetworkReply::finished,
                     client,
                     [once, completion, reply, client, timer, body] {
                         timer->stop();
                         client->deleteLater();
                         once([&] {
                             if (completion.future.isCanceled()) {
                                 completion.abandoned();
                                 return;
                             }
                             if (body->tooLarge) {
                                 completion.answered(ApiHelpers::getTooLargeErrorReturn());
                                 return;
                             }
                             const QVariant status = reply->attribute(
                                 QNetworkRequest::HttpStatusCodeAttribute);
                             if (!status.isValid()) {
                                 completion.failed(QStringLiteral("SocketException: ")
                                                   + reply->errorString());
                                 return;
                             }
                             HttpAnswer answer;
                             answer.statusCode = status.toInt();
                             answer.headers = reply->rawHeaderPairs();
                             noteRequestLimit(reply->url(), answer.headers);
                             answer.body = takeBody(*body, reply);
                             completion.answered(
                                 answer.statusCode == kPayloadTooLarge
                                     ? ApiHelpers::getUploadRefusedAsTooLargeReturn(answer)
                                     : answer);
                         });
                     });
}

} // namespace zavo::detail
