// The multipart uploads of ImportService: a client of their own, the session
// token and application headers, text fields, one file part named "File".
#include "core/http_helper.h"
#include "helpers/service_call.h"
#include "services/data_import/import_service.h"

#include <QFutureWatcher>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>

namespace zavo {

namespace {

constexpr const char *kService = "ImportService";

std::optional<std::chrono::milliseconds> g_uploadTimeout;

// A quoted value of a part header: a quote or a line break in a file name
// would end the value and could add headers to the part.
QByteArray quotedHeaderValue(const QString &value)
{
    QByteArray out = value.toUtf8();
    out.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + out + '"';
}

bool isMediaType(const QString &text)
{
    static const QRegularExpression form(QStringLiteral(
        R"(^[!#$%&'*+.^_`|~0-9A-Za-z-]+/[!#$%&'*+.^_`|~0-9A-Za-z-]+)"
        R"((\s*;\s*[!#$%&'*+.^_`|~0-9A-Za-z-]+=("[^"\r\n]*"|[!#$%&'*+.^_`|~0-9A-Za-z-]+))*$)"));
    return form.match(text).hasMatch();
}

QString partFileName(const FileHandle &file)
{
    if (file.isInMemory())
        return file.name();
    const QString &path = file.path();
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')),
                                   path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

using TextFields = QList<QPair<QByteArray, QString>>;

QHttpMultiPart *buildMultipart(const TextFields &fields, const FileHandle &file)
{
    const std::optional<QByteArray> content = file.readAll();
    if (!content)
        throw std::runtime_error("FileSystemException: Cannot open file, path = '"
                                 + file.path().toStdString() + "'");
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
                          "form-data; name=\"File\"; filename="
                              + quotedHeaderValue(partFileName(file)));
    filePart.setRawHeader("Content-Type", contentType.toUtf8());
    filePart.setBody(*content);
    multipart->append(filePart);
    return multipart;
}

// One upload of `file` (after `fields`) to base + `path`, answered as an
// envelope of R; `label` names it in the log line. Cancelling the future
// aborts the transfer.
template<class R>
QFuture<ZavoResponseDTO<R>> upload(const QString &path,
                                   const QString &label,
                                   const TextFields &fields,
                                   const FileHandle &file)
{
    using Envelope = ZavoResponseDTO<R>;
    auto promise = std::make_shared<QPromise<Envelope>>();
    promise->start();
    QFuture<Envelope> future = promise->future();
    const QByteArray method = label.toUtf8();
    const auto failure = [method](const QString &error) {
        logServiceException(kService, method.constData(), error);
        return Envelope::fromMessage(QStringLiteral("ZAVO_INTERNET_001"), error);
    };
    const auto settle = [promise](Envelope envelope) {
        if (promise->future().isFinished())
            return;
        if (!promise->isCanceled())
            promise->addResult(std::move(envelope));
        promise->finish();
    };
    const auto envelopeOf = [failure](const HttpAnswer &answer) {
        if (auto refused = ApiHelpers::checkStatusCode<R>(answer))
            return *refused;
        try {
            return parseResponse<R>(bodyAsUtf8(answer));
        } catch (const std::exception &e) {
            return failure(QString::fromUtf8(e.what()));
        }
    };

    QHttpMultiPart *multipart = nullptr;
    QUrl url;
    try {
        url = serviceUrl(ZavoConfig::instance().apiUrl, path, {});
        multipart = buildMultipart(fields, file);
    } catch (const std::exception &e) {
        settle(failure(QString::fromUtf8(e.what())));
        return future;
    }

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
    QObject::connect(timer, &QTimer::timeout, reply, [settle, envelopeOf, reply] {
        settle(envelopeOf(ApiHelpers::getTimeoutErrorReturn()));
        reply->abort();
    });
    timer->start(g_uploadTimeout.value_or(
        std::chrono::duration_cast<std::chrono::milliseconds>(ImportService::kUploadTimeout)));

    auto *watcher = new QFutureWatcher<Envelope>(reply);
    QObject::connect(watcher, &QFutureWatcherBase::canceled, reply, [reply] { reply->abort(); });
    watcher->setFuture(future);

    QObject::connect(reply,
                     &QNetworkReply::finished,
                     client,
                     [promise, settle, envelopeOf, failure, reply, client, timer] {
                         timer->stop();
                         client->deleteLater();
                         if (promise->future().isFinished() || promise->isCanceled()) {
                             promise->finish();
                             return;
                         }
                         const QVariant status = reply->attribute(
                             QNetworkRequest::HttpStatusCodeAttribute);
                         if (!status.isValid()) {
                             settle(failure(QStringLiteral("SocketException: ")
                                            + reply->errorString()));
                             return;
                         }
                         HttpAnswer answer;
                         answer.statusCode = status.toInt();
                         answer.headers = reply->rawHeaderPairs();
                         answer.body = reply->readAll();
                         settle(envelopeOf(answer));
                     });
    return future;
}

QFuture<ZavoResponseDTO<ImportValidationResult>> sendImportFile(const QString &path,
                                                                const FileHandle &file)
{
    return upload<ImportValidationResult>(QStringLiteral("/DataManagement/") + path,
                                          QStringLiteral("sendImportFile(") + path
                                              + QLatin1Char(')'),
                                          {},
                                          file);
}

QString idText(std::optional<qint64> id)
{
    return QString::number(id.value_or(0));
}

} // namespace

void ImportService::setUploadTimeout(std::optional<std::chrono::milliseconds> timeout)
{
    g_uploadTimeout = timeout;
}

QFuture<ZavoResponseDTO<ImportValidationResult>> ImportService::validateProductsFromFile(
    const FileHandle &file)
{
    return sendImportFile(QStringLiteral("Validate/Products/FromFile"), file);
}

QFuture<ZavoResponseDTO<ImportValidationResult>> ImportService::importProductsFromFile(
    const FileHandle &file)
{
    return sendImportFile(QStringLiteral("Import/Products/FromFile"), file);
}

QFuture<ZavoResponseDTO<ImportValidationResult>> ImportService::validateCustomersFromFile(
    const FileHandle &file)
{
    return sendImportFile(QStringLiteral("Validate/Customers/FromFile"), file);
}

QFuture<ZavoResponseDTO<ImportValidationResult>> ImportService::importCustomersFromFile(
    const FileHandle &file)
{
    return sendImportFile(QStringLiteral("Import/Customers/FromFile"), file);
}

QFuture<ZavoResponseDTO<ImportValidationResult>> ImportService::validateSuppliersFromFile(
    const FileHandle &file)
{
    return sendImportFile(QStringLiteral("Validate/Suppliers/FromFile"), file);
}

QFuture<ZavoResponseDTO<ImportValidationResult>> ImportService::importSuppliersFromFile(
    const FileHandle &file)
{
    return sendImportFile(QStringLiteral("Import/Suppliers/FromFile"), file);
}

QFuture<ZavoResponseDTO<ImportValidationResult>> ImportService::validateTariffsFromFile(
    const FileHandle &file)
{
    return sendImportFile(QStringLiteral("Validate/Tariffs/FromFile"), file);
}

QFuture<ZavoResponseDTO<ImportValidationResult>> ImportService::importTariffsFromFile(
    const FileHandle &file)
{
    return sendImportFile(QStringLiteral("Import/Tariffs/FromFile"), file);
}

QFuture<ZavoResponseDTO<bool>> ImportService::importSaleFile(const FileHandle &file,
                                                             const QString &formatCode,
                                                             std::optional<qint64> customerId,
                                                             std::optional<qint64> supplierId,
                                                             std::optional<qint64> segmentId,
                                                             bool searchBySupplierReference)
{
    return upload<bool>(QStringLiteral("/DataManagement/Import/Sales/FromFile"),
                        QStringLiteral("importSaleFile"),
                        {{"Format", formatCode},
                         {"SupplierId", idText(supplierId)},
                         {"CustomerId", idText(customerId)},
                         {"SegmentId", idText(segmentId)},
                         {"SearchBySupplierReference", queryValue(searchBySupplierReference)}},
                        file);
}

} // namespace zavo
