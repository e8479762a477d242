#pragma once

// The one shape of every REST operation. For service sources only: it pulls
// in the envelope reader (nlohmann/json.hpp).
//
//   QFuture<ZavoResponseDTO<Configuration>> ConfigurationService::getConfigurationByKey(const QString &key)
//   {
//       return serviceCall<Configuration>("ConfigurationService", "getConfigurationByKey",
//                                         ServiceRequest::get("/Configuration/GetByKey", {{"key", key}}));
//   }
//
// The call builds the URL (every query value percent-encoded), sends, screens
// the status, decodes the body into the envelope and turns every failure into
// a "ZAVO_INTERNET_001" envelope with one log line. It never throws.
#include "helpers/api_helpers.h"
#include "models/json/json_fwd.h"
#include "models/zavo_dto/zavo_response_dto_json.h"
#include "translations/zavo_package_localizations.h"

#include <QCoreApplication>
#include <QFuture>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <concepts>
#include <optional>

namespace zavo {

using QueryItems = QList<QPair<QString, QString>>;

// Text forms of query values: numbers in decimal, booleans "true"/"false".
inline QString queryValue(const QString &value) { return value; }
inline QString queryValue(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
template <std::integral I>
    requires(!std::same_as<I, bool>)
QString queryValue(I value)
{
    return QString::number(value);
}

// JSON text of a request body: a described record, or a JSON value.
template <class T> QByteArray jsonBody(const T &record)
{
    return QByteArray::fromStdString(json::encodePayload<T>(record).dump());
}
inline QByteArray jsonBody(const nlohmann::ordered_json &value)
{
    return QByteArray::fromStdString(value.dump());
}

struct ServiceRequest
{
    enum class Verb { Get, Post, Put, Delete };

    Verb verb = Verb::Get;
    QString path;      // e.g. "/Configuration/Get/Sale"
    QueryItems query;  // names as the endpoint writes them, values as plain text
    JsonBody body;
    int timeout = ApiHelpers::kDefaultTimeoutSeconds; // not used by DELETE
    bool withToken = true;                            // PUT always sends it
    std::optional<QString> baseUrl;                   // default: ZavoConfig::instance().apiUrl
    // Where set, every failure gives this package text and writes no log line.
    std::optional<QString> fixedFailureTextKey;

    static ServiceRequest get(QString path, QueryItems query = {});
    static ServiceRequest post(QString path, JsonBody body, QueryItems query = {});
    static ServiceRequest put(QString path, JsonBody body, QueryItems query = {});
    static ServiceRequest del(QString path, JsonBody body, QueryItems query = {});
};

// base + path + "?" + name=value pairs, each part percent-encoded as a query component.
QUrl serviceUrl(const QString &base, const QString &path, const QueryItems &query);
QFuture<HttpAnswer> sendServiceRequest(const ServiceRequest &request);
// The body as UTF-8, converted from the charset of its Content-Type (UTF-8 when none).
QByteArray bodyAsUtf8(const HttpAnswer &answer);
// "[APP] <service> <method> exception:\n\t<error>"
void logServiceException(const char *service, const char *method, const QString &error);

namespace detail {

template <class R>
ZavoResponseDTO<R> serviceFailure(const char *service, const char *method,
                                  const std::optional<QString> &fixedTextKey, const QString &error)
{
    if (fixedTextKey)
        return ZavoResponseDTO<R>::fromMessage(QStringLiteral("ZAVO_INTERNET_001"),
                                               ZavoPackageLocalizations::getTranslation(*fixedTextKey));
    logServiceException(service, method, error);
    return ZavoResponseDTO<R>::fromMessage(QStringLiteral("ZAVO_INTERNET_001"), error);
}

} // namespace detail

template <class R, class Decoder = R (*)(const nlohmann::json &)>
QFuture<ZavoResponseDTO<R>> serviceCall(const char *service, const char *method, ServiceRequest request,
                                        Decoder decoder = &json::Payload<R>::read)
{
    const std::optional<QString> fixedTextKey = request.fixedFailureTextKey;
    auto failure = [service, method, fixedTextKey](const QString &error) {
        return detail::serviceFailure<R>(service, method, fixedTextKey, error);
    };
    QFuture<HttpAnswer> sent;
    try {
        sent = sendServiceRequest(request);
    } catch (const std::exception &e) {
        return QtFuture::makeReadyFuture(failure(QString::fromUtf8(e.what())));
    } catch (...) {
        return QtFuture::makeReadyFuture(failure(QStringLiteral("Unknown error")));
    }
    return sent.then(QCoreApplication::instance(),
                     [failure, decoder](QFuture<HttpAnswer> done) -> ZavoResponseDTO<R> {
                         try {
                             const HttpAnswer answer = done.result();
                             if (std::optional<ZavoResponseDTO<R>> screened =
                                     ApiHelpers::checkStatusCode<R>(answer))
                                 return *screened;
                             return parseResponse<R>(bodyAsUtf8(answer), decoder);
                         } catch (const std::exception &e) {
                             return failure(QString::fromUtf8(e.what()));
                         } catch (...) {
                             return failure(QStringLiteral("Unknown error"));
                         }
                     });
}

} // namespace zavo
