#include "helpers/service_call.h"

#include <QDebug>
#include <QMetaObject>
#include <QStringDecoder>
#include <QThreadPool>

#include <deque>

namespace zavo {

ServiceRequest ServiceRequest::get(QString path, QueryItems query)
{
    ServiceRequest request;
    request.verb = Verb::Get;
    request.path = std::move(path);
    request.query = std::move(query);
    return request;
}

ServiceRequest ServiceRequest::post(QString path, JsonBody body, QueryItems query)
{
    ServiceRequest request = postRead(std::move(path), std::move(body), std::move(query));
    if (!isQuestionRoute(request.path))
        request.effect = ApiHelpers::Effect::Changes;
    return request;
}

ServiceRequest ServiceRequest::postRead(QString path, JsonBody body, QueryItems query)
{
    ServiceRequest request = get(std::move(path), std::move(query));
    request.verb = Verb::Post;
    request.body = std::move(body);
    return request;
}

ServiceRequest ServiceRequest::put(QString path, JsonBody body, QueryItems query)
{
    ServiceRequest request = postRead(std::move(path), std::move(body), std::move(query));
    request.verb = Verb::Put;
    request.effect = ApiHelpers::Effect::Changes;
    return request;
}

ServiceRequest ServiceRequest::del(QString path, JsonBody body, QueryItems query)
{
    ServiceRequest request = put(std::move(path), std::move(body), std::move(query));
    request.verb = Verb::Delete;
    return request;
}

bool isQuestionRoute(const QString &path)
{
    const QStringView last = QStringView(path).mid(path.lastIndexOf(u'/') + 1);
    return last.startsWith(u"Search") || last.startsWith(u"Get");
}

QByteArray jsonBody(const nlohmann::ordered_json &value)
{
    return QByteArray::fromStdString(value.dump());
}

QUrl serviceUrl(const QString &base,
                const QString &path,
                const QueryItems &query,
                const QByteArray &keptInValues)
{
    QByteArray text = (base + path).toUtf8();
    for (qsizetype i = 0; i < query.size(); ++i) {
        text += i == 0 ? '?' : '&';
        // Everything but unreserved characters is escaped, so "&", "#", "+",
        // "=" and blanks stay inside their value.
        text += QUrl::toPercentEncoding(query[i].first) + '='
                + QUrl::toPercentEncoding(query[i].second, keptInValues);
    }
    const QUrl url = QUrl::fromEncoded(text, QUrl::TolerantMode);
    if (!url.isValid())
        throw std::invalid_argument("Invalid URI: " + text.toStdString());
    return url;
}

QFuture<HttpAnswer> sendServiceRequest(const ServiceRequest &request)
{
    const QUrl url = serviceUrl(request.baseUrl.value_or(ZavoConfig::instance().apiUrl),
                                request.path,
                                request.query,
                                request.queryKeptCharacters);
    switch (request.verb) {
    case ServiceRequest::Verb::Get:
        return ApiHelpers::get(url, request.timeout, request.withToken);
    case ServiceRequest::Verb::Post:
        return ApiHelpers::post(url, request.body, request.timeout, request.withToken, request.effect);
    case ServiceRequest::Verb::Put:
        return ApiHelpers::put(url, request.body, request.timeout);
    case ServiceRequest::Verb::Delete:
        return ApiHelpers::del(url, request.body, request.withToken);
    }
    throw std::logic_error("unknown verb");
}

namespace {

// Calls whose answers arrived, in arrival order; each completes once it and
// every call before it are decoded. Application thread only.
struct PendingCompletion
{
    std::function<void()> complete;
    bool decoded = false;
};
// Left alive at exit on purpose: a call still unanswered then holds promises
// and continuations whose Qt objects are already gone, and destroying them
// after the application would touch freed memory.
std::deque<std::shared_ptr<PendingCompletion>> &g_completions
    = *new std::deque<std::shared_ptr<PendingCompletion>>;

ServiceCallWatch g_callWatch;
ServiceCallWatch g_changeWatch;

// The decoder whose completing step also tells the watch the call has completed.
OutcomeDecoder watched(const ServiceCallWatch &watch, OutcomeDecoder decode)
{
    std::function<void(CallEnd)> completed = watch ? watch() : std::function<void(CallEnd)>();
    if (!completed)
        return decode;
    return [decode = std::move(decode), completed](const ServiceOutcome &outcome) {
        CompletionStep step = decode(outcome);
        const CallEnd end = callEndOf(outcome, step.bodyUnreadable);
        return CompletionStep([complete = std::move(step.complete), completed, end] {
            complete();
            completed(end);
        }, step.bodyUnreadable);
    };
}

void completeDecodedCalls()
{
    // Taken off the queue before it completes: should its continuations spin
    // an event loop (tests do), the calls behind it still complete in order.
    while (!g_completions.empty() && g_completions.front()->decoded) {
        const std::shared_ptr<PendingCompletion> next = std::move(g_completions.front());
        g_completions.pop_front();
        next->complete();
    }
}

} // namespace

void detail::decodeInArrivalOrder(const ServiceOutcome &outcome, const OutcomeDecoder &decode)
{
    auto pending = std::make_shared<PendingCompletion>();
    g_completions.push_back(pending);
    if (outcome.kind != ServiceOutcome::Kind::Answered
        || outcome.body.size() <= kOffThreadDecodeBytes) {
        pending->complete = decode(outcome).complete;
        pending->decoded = true;
        completeDecodedCalls();
        return;
    }
    QThreadPool::globalInstance()->start([pending, decode, outcome] {
        std::function<void()> complete = decode(outcome).complete;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [pending, complete = std::move(complete)] {
                pending->complete = complete;
                pending->decoded = true;
                completeDecodedCalls();
            },
            Qt::QueuedConnection);
    });
}

CallEnd callEndOf(const ServiceOutcome &outcome, bool bodyUnreadable)
{
    if (outcome.kind == ServiceOutcome::Kind::Answered && outcome.status < 500 && !bodyUnreadable)
        return CallEnd::Answered;
    return CallEnd::Failed;
}

ServiceCallWatch setServiceCallWatch(ServiceCallWatch watch)
{
    return std::exchange(g_callWatch, std::move(watch));
}

ServiceCallWatch setChangeCallWatch(ServiceCallWatch watch)
{
    return std::exchange(g_changeWatch, std::move(watch));
}

void runServiceRequest(const ServiceRequest &request, OutcomeDecoder decode)
{
    decode = watched(g_callWatch, std::move(decode));
    if (request.effect == ApiHelpers::Effect::Changes)
        decode = watched(g_changeWatch, std::move(decode));
    const auto failed = [](const QString &error) {
        ServiceOutcome outcome;
        outcome.kind = ServiceOutcome::Kind::Failed;
        outcome.error = error;
        return outcome;
    };
    QFuture<HttpAnswer> sent;
    try {
        sent = sendServiceRequest(request);
    } catch (const std::exception &e) {
        return decode(failed(QString::fromUtf8(e.what()))).complete();
    } catch (...) {
        return decode(failed(QStringLiteral("Unknown error"))).complete();
    }
    sent.then(QCoreApplication::instance(),
              [decode = std::move(decode), failed](QFuture<HttpAnswer> finished) {
                  ServiceOutcome outcome;
                  try {
                      const HttpAnswer answer = finished.result();
                      outcome.status = answer.statusCode;
                      if (!ApiHelpers::isAcceptedStatus(answer.statusCode)) {
                          outcome.kind = ServiceOutcome::Kind::Refused;
                          outcome.refused = answer;
                      } else {
                          outcome.kind = ServiceOutcome::Kind::Answered;
                          outcome.body = bodyAsUtf8(answer);
                      }
                  } catch (const std::exception &e) {
                      outcome = failed(QString::fromUtf8(e.what()));
                  } catch (...) {
                      outcome = failed(QStringLiteral("Unknown error"));
                  }
                  detail::decodeInArrivalOrder(outcome, decode);
              });
}

QByteArray bodyAsUtf8(const HttpAnswer &answer)
{
    const QByteArray contentType = answer.header("Content-Type").value_or(QByteArray());
    QByteArray charset;
    for (const QByteArray &part : contentType.split(';')) {
        const QByteArray item = part.trimmed();
        if (item.toLower().startsWith("charset="))
            charset = item.mid(8).trimmed();
    }
    if (charset.startsWith('"') && charset.endsWith('"') && charset.size() >= 2)
        charset = charset.mid(1, charset.size() - 2);
    const QByteArray lower = charset.toLower();
    if (lower.isEmpty() || lower == "utf-8" || lower == "utf8")
        return answer.body;
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid())
        throw json::DecodeError("Unsupported charset: " + charset.toStdString());
    const QString text = decoder.decode(answer.body);
    return text.toUtf8();
}

void logServiceException(const char *service, const char *method, const QString &error)
{
    qDebug().noquote() << QStringLiteral("[APP] %1 %2 exception:\n\t%3")
                              .arg(QLatin1String(service), QLatin1String(method), error);
}

} // namespace zavo
