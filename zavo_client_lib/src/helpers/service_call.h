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
#include "models/json/decode_budget.h"
#include "models/json/json_fwd.h"
#include "models/zavo_dto/parallel_page_decode.h"
#include "models/zavo_dto/zavo_response_dto_json.h"
#include "translations/zavo_package_localizations.h"

#include <QCoreApplication>
#include <QFuture>
#include <QList>
#include <QPair>
#include <QPromise>
#include <QString>
#include <QUrl>

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace zavo {

using QueryItems = QList<QPair<QString, QString>>;

// Text forms of query values: numbers in decimal, booleans "true"/"false".
inline QString queryValue(const QString &value)
{
    return value;
}
inline QString queryValue(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
template<std::integral I>
requires(!std::same_as<I, bool>) QString queryValue(I value)
{
    return QString::number(value);
}

// JSON text of a request body: a described record, or a JSON value.
QByteArray jsonBody(const nlohmann::ordered_json &value);
template<class T>
QByteArray jsonBody(const T &record)
{
    return jsonBody(json::encodePayload<T>(record));
}

struct ServiceRequest
{
    enum class Verb { Get, Post, Put, Delete };

    Verb verb = Verb::Get;
    QString path;     // e.g. "/Configuration/Get/Sale"
    QueryItems query; // names as the endpoint writes them, values as plain text
    JsonBody body;
    int timeout = ApiHelpers::kDefaultTimeoutSeconds; // not used by DELETE
    bool withToken = true;                            // PUT always sends it
    std::optional<QString> baseUrl;                   // default: ZavoConfig::instance().apiUrl
    // Where set, every failure gives this package text and writes no log line.
    std::optional<QString> fixedFailureTextKey;
    // Characters the query values keep unescaped (a date-time's colons).
    QByteArray queryKeptCharacters;
    // A GET reads; a POST changes data unless its route asks a question
    // (isQuestionRoute) or it is made with postRead.
    ApiHelpers::Effect effect = ApiHelpers::Effect::Reads;

    static ServiceRequest get(QString path, QueryItems query = {});
    static ServiceRequest post(QString path, JsonBody body, QueryItems query = {});
    // A POST whose body only carries a question (a report's filters).
    static ServiceRequest postRead(QString path, JsonBody body, QueryItems query = {});
    static ServiceRequest put(QString path, JsonBody body, QueryItems query = {});
    static ServiceRequest del(QString path, JsonBody body, QueryItems query = {});
};

// Whether a POST route only reads: its last step names a search ("Search",
// "SearchFromName"...) or a read ("GetAll", "GetById", "GetSelected"...).
bool isQuestionRoute(const QString &path);

// base + path + "?" + name=value pairs, each part percent-encoded as a query component.
QUrl serviceUrl(const QString &base,
                const QString &path,
                const QueryItems &query,
                const QByteArray &keptInValues = {});
QFuture<HttpAnswer> sendServiceRequest(const ServiceRequest &request);
// The body as UTF-8, converted from the charset of its Content-Type (UTF-8 when none).
QByteArray bodyAsUtf8(const HttpAnswer &answer);
// "[APP] <service> <method> exception:\n\t<error>"
void logServiceException(const char *service, const char *method, const QString &error);

// What became of a sent request before its body is decoded: an accepted
// answer's body (as UTF-8), a refused status, or a failure text.
struct ServiceOutcome
{
    enum class Kind { Answered, Refused, Failed };

    Kind kind = Kind::Failed;
    int status = 0;                    // Answered, Refused
    QByteArray body;                   // Answered
    std::optional<HttpAnswer> refused; // Refused
    QString error;                     // Failed
};

// Answers above this size are decoded on a worker thread, so that the window
// keeps painting while a large page is read.
inline constexpr qsizetype kOffThreadDecodeBytes = 256 * 1024;
// Pages of records above this size have their records decoded on several
// threads, wherever the page is decoded: a list's page of fourteen products
// is some 150 kB, and read on one thread it took a third of the list's
// opening (about 10 ms), against a few tenths of a millisecond to start the
// threads.
inline constexpr qsizetype kParallelDecodeBytes = 64 * 1024;

// The step that completes a call, and whether the body of its answer could
// not be read.
struct CompletionStep
{
    CompletionStep(std::function<void()> complete = {}, bool bodyUnreadable = false)
        : complete(std::move(complete))
        , bodyUnreadable(bodyUnreadable)
    {}
    std::function<void()> complete;
    bool bodyUnreadable = false;
};

// Turns an outcome into the step that completes the call. It runs on the
// application's thread, or on a worker thread for an answer above
// kOffThreadDecodeBytes: it may only decode. The step it returns runs on the
// application's thread.
using OutcomeDecoder = std::function<CompletionStep(const ServiceOutcome &)>;

// Sends the request and decodes its outcome with `decode`; at once when the
// request cannot even be sent. The calls complete on the application's thread
// in the order their answers arrived, whichever thread decoded them. The part
// of every call that does not depend on the payload type, compiled once.
void runServiceRequest(const ServiceRequest &request, OutcomeDecoder decode);

// How a call ended: answered by the server, or failed (not sent, no answer in
// time, the connection lost, a status the client does not read, an accepted
// answer whose body it cannot read, or a fault of the server, status 500 and
// above, as the synthetic answers for the failures before are).
enum class CallEnd { Answered, Failed };
CallEnd callEndOf(const ServiceOutcome &outcome, bool bodyUnreadable = false);

// Learns each call as it goes: the function it returns, when not empty, runs
// once the call has completed on the application's thread (its caller's
// continuations run), told how it ended. The application holds the keys
// typed meanwhile. Returns the watch it replaces; an empty one removes it.
using ServiceCallWatch = std::function<std::function<void(CallEnd)>()>;
ServiceCallWatch setServiceCallWatch(ServiceCallWatch watch);
// The same for the calls that change data only (a POST that asks no
// question, a PUT, a DELETE).
ServiceCallWatch setChangeCallWatch(ServiceCallWatch watch);

namespace detail {
// The last step of runServiceRequest, for an outcome that arrived: decodes
// it (on a worker thread when large) and completes the call in arrival order.
void decodeInArrivalOrder(const ServiceOutcome &outcome, const OutcomeDecoder &decode);
} // namespace detail

namespace detail {

// The user reads what went wrong and what to do; the error's own text (a
// decoder's, an exception's) goes to the log and the debug message.
template<class R>
ZavoResponseDTO<R> serviceFailure(const char *service,
                                  const char *method,
                                  const std::optional<QString> &fixedTextKey,
                                  bool answered,
                                  const QString &error)
{
    if (fixedTextKey)
        return ZavoResponseDTO<R>::fromMessage(QStringLiteral("ZAVO_INTERNET_001"),
                                               ZavoPackageLocalizations::getTranslation(
                                                   *fixedTextKey));
    logServiceException(service, method, error);
    return ApiHelpers::failureEnvelope<R>(ApiHelpers::serviceFailureError(answered, error));
}

// An answered body read as an envelope, or why it could not be. Made on any
// thread; touches nothing shared.
template<class R>
struct DecodedAnswer
{
    std::optional<ZavoResponseDTO<R>> envelope;
    QString error;
    bool tooLarge = false; // it would have taken more than an answer's budget
};

template<class R>
struct IsPage : std::false_type
{};
template<class M>
struct IsPage<ZavoList<M>> : std::true_type
{
    using Record = M;
};

template<class R, class Decoder>
DecodedAnswer<R> decodeAnswer(const QByteArray &body, const Decoder &decoder)
{
    json::DecodeBudget budget;
    try {
        if constexpr (IsPage<R>::value && std::is_same_v<Decoder, R (*)(const nlohmann::json &)>) {
            if (body.size() > kParallelDecodeBytes && decoder == &json::Payload<R>::read)
                return {parsePageInParallel<typename IsPage<R>::Record>(body), QString()};
        }
        return {parseResponse<R>(body, decoder), QString()};
    } catch (const std::exception &e) {
        return {std::nullopt, QString::fromUtf8(e.what()), budget.exceeded()};
    } catch (...) {
        return {std::nullopt, QStringLiteral("Unknown error")};
    }
}

// The envelope of an outcome whose answer, if any, is decoded already. On
// the application's thread: failures are logged and translated here.
template<class R>
ZavoResponseDTO<R> serviceResult(const char *service,
                                 const char *method,
                                 const std::optional<QString> &fixedTextKey,
                                 const ServiceOutcome &outcome,
                                 DecodedAnswer<R> decoded)
{
    switch (outcome.kind) {
    case ServiceOutcome::Kind::Answered:
        if (decoded.envelope)
            return std::move(*decoded.envelope);
        if (decoded.tooLarge) {
            logServiceException(service, method, decoded.error);
            return ApiHelpers::failureEnvelope<R>(ApiHelpers::answerTooLargeError(decoded.error));
        }
        return serviceFailure<R>(service, method, fixedTextKey, true, decoded.error);
    case ServiceOutcome::Kind::Refused:
        return *ApiHelpers::checkStatusCode<R>(*outcome.refused);
    case ServiceOutcome::Kind::Failed:
        break;
    }
    return serviceFailure<R>(service, method, fixedTextKey, false, outcome.error);
}

} // namespace detail

template<class R, class Decoder = R (*)(const nlohmann::json &)>
QFuture<ZavoResponseDTO<R>> serviceCall(const char *service,
                                        const char *method,
                                        ServiceRequest request,
                                        Decoder decoder = &json::Payload<R>::read)
{
    auto promise = std::make_shared<QPromise<ZavoResponseDTO<R>>>();
    QFuture<ZavoResponseDTO<R>> future = promise->future();
    promise->start();
    runServiceRequest(request,
                      [promise, service, method, fixedTextKey = request.fixedFailureTextKey, decoder](
                          const ServiceOutcome &outcome) -> CompletionStep {
                          // A call its caller gave up on is not decoded.
                          auto decoded = std::make_shared<detail::DecodedAnswer<R>>();
                          if (outcome.kind == ServiceOutcome::Kind::Answered
                              && !promise->isCanceled())
                              *decoded = detail::decodeAnswer<R>(outcome.body, decoder);
                          const bool unreadable = outcome.kind == ServiceOutcome::Kind::Answered
                                                  && !promise->isCanceled() && !decoded->envelope;
                          return {[promise, service, method, fixedTextKey, outcome, decoded] {
                                      if (!promise->isCanceled())
                                          promise->addResult(
                                              detail::serviceResult<R>(service,
                                                                       method,
                                                                       fixedTextKey,
                                                                       outcome,
                                                                       std::move(*decoded)));
                                      promise->finish();
                                  },
                                  unreadable};
                      });
    return future;
}

} // namespace zavo
