#pragma once

// The only road to the ERP server: every JSON request with its headers,
// time-out and synthetic failure answers, the status screen, and the
// dispatcher of the envelopes that pages receive.
#include "core/zavo_config.h"
#include "helpers/http_answer.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QWidget;

namespace zavo {

class ApiHelpers
{
public:
    ApiHelpers() = delete;

    static constexpr int kDefaultTimeoutSeconds = 15;
    // How long an idle connection is kept for the next request while its
    // server tells no idle time of its own ("Keep-Alive: timeout=N", kept a
    // margin under). Many servers close theirs after 5 idle seconds; one
    // closing as a write goes out would fail the write, which is never sent
    // twice.
    static constexpr int kIdleConnectionSeconds = 3;

    // The user-interface reactions the dispatcher starts, installed by init
    // from the layer that owns the widgets. The context is the page that
    // asked; this layer only hands it on.
    using SessionExpiredCallback = std::function<QFuture<void>(QWidget *context)>;
    using ErrorCallback
        = std::function<void(QWidget *context, const ZavoError &error, const ZavoError &cause)>;
    using MaintenanceAction = std::function<QFuture<void>(QWidget *context)>;

    // Stores the reactions, installs `config`, and has the HTTP client made
    // at its first use. A reaction left empty is skipped.
    static QFuture<void> init(const ZavoConfig &config,
                              SessionExpiredCallback onSessionExpired,
                              ErrorCallback onErrorDialog,
                              ErrorCallback onErrorNotification,
                              MaintenanceAction onMaintenance = nullptr);

    // What a request does on the server. A read whose connection closed
    // before any answer is sent once more, on a new connection; a change may
    // already have been applied, and is never sent twice.
    enum class Effect { Reads, Changes };

    static QFuture<HttpAnswer> get(const QUrl &uri,
                                   int timeout = kDefaultTimeoutSeconds,
                                   bool withToken = true);
    // A POST changes data unless it is a question asked in a body (a search).
    static QFuture<HttpAnswer> post(const QUrl &uri,
                                    const JsonBody &body,
                                    int timeout = kDefaultTimeoutSeconds,
                                    bool withToken = true,
                                    Effect effect = Effect::Changes);
    // PUT always carries the session token.
    static QFuture<HttpAnswer> put(const QUrl &uri,
                                   const JsonBody &body,
                                   int timeout = kDefaultTimeoutSeconds);
    // DELETE may carry a body; its time-out is always the default.
    static QFuture<HttpAnswer> del(const QUrl &uri, const JsonBody &body, bool withToken = true);

    // The application headers, in their fixed order, read from the current
    // configuration and one clock reading.
    static QFuture<HttpHeaderList> getZavoHeaders();
    static HttpHeaderList zavoHeaders(std::chrono::system_clock::time_point instant);

    // Nothing for an accepted status (200, 201, 400, 401, 404, 409, 429, 500,
    // 503: the body is an envelope); otherwise a "ZAVO_INTERNET_001" envelope
    // saying so in the user's language, the status and body in its debug text.
    static bool isAcceptedStatus(int statusCode);
    template<class T>
    static std::optional<ZavoResponseDTO<T>> checkStatusCode(const HttpAnswer &answer)
    {
        if (isAcceptedStatus(answer.statusCode))
            return std::nullopt;
        return failureEnvelope<T>(unexpectedStatusError(answer));
    }

    // The error a service call gives when its answer could not be decoded
    // (`answered`) or its request not even sent; `detail` is the technical
    // account, kept as the debug message.
    static ZavoError serviceFailureError(bool answered, const QString &detail);
    // The error of an answer that would take more than its budget once read.
    static ZavoError answerTooLargeError(const QString &detail);
    template<class T>
    static ZavoResponseDTO<T> failureEnvelope(const ZavoError &record)
    {
        ZavoResponseDTO<T> envelope;
        envelope.error = ZavoResponseError{record, record, record.errorDebugMessage};
        return envelope;
    }

    // Decides what the user sees of an envelope and gives the page its
    // payload, or nothing when a dialog or notification was shown. Never
    // waits for what it opens; the future is finished on return.
    template<class T>
    static QFuture<std::optional<T>> readResponse(const ZavoResponseDTO<T> &envelope,
                                                  QWidget *context = nullptr,
                                                  bool showError = false,
                                                  bool showNotificationError = false)
    {
        const bool shown = dispatch(envelope.error, context, showError, showNotificationError);
        return QtFuture::makeReadyFuture(shown ? std::optional<T>() : envelope.response);
    }

    // What an answer to a look-up (a record by its code, a search) says: the
    // record, that there is none (no error, or the server's "…NOT_FOUND"), or
    // nothing at all because the read failed (the server, the connection, an
    // answer that is not the one expected, a right refused, the session).
    enum class ReadOutcome { read, absent, failed };
    template<class T>
    static ReadOutcome readOutcome(const ZavoResponseDTO<T> &envelope)
    {
        if (envelope.response)
            return ReadOutcome::read;
        if (!envelope.error || isNotFound(*envelope.error))
            return ReadOutcome::absent;
        return ReadOutcome::failed;
    }
    static bool isNotFound(const ZavoResponseError &error);

    // Synthetic status-500 answers for a transport failure, a time-out and
    // an answer larger than the client takes (maxAnswerBytes()).
    static HttpAnswer getError(const std::exception &exception);
    static HttpAnswer getTimeoutErrorReturn();
    static HttpAnswer getTooLargeErrorReturn();
    // A file beyond the largest request the server reads, refused unsent.
    static HttpAnswer getUploadTooLargeErrorReturn(qint64 limitBytes);
    // An upload the server refused as too large (HTTP 413), as the file
    // beyond its limit is told: a smaller file is the way on, not a retry.
    static HttpAnswer getUploadRefusedAsTooLargeReturn(const HttpAnswer &refusal);
    // A request sent on to another address, which is not followed (`endless`:
    // from one address to another without end).
    static HttpAnswer getRedirectErrorReturn(bool endless);

    // The process's HTTP client, made at the first call after init (a screen
    // that sends nothing never starts the network stack); null before init.
    static QNetworkAccessManager *client();

    // Tests shorten every time-out by this factor (1 in the program).
    static void setTimeoutScale(double scale);
    // Tests learn each request as it goes (its body, and the time-out in
    // unscaled seconds it is sent with), to check what was sent and which
    // call waits how long without racing real time. Returns the listener it
    // replaces; an empty one removes it.
    using RequestListener = std::function<
        void(const QByteArray &verb, const QUrl &uri, const QByteArray &body, int seconds)>;
    static RequestListener setRequestListener(RequestListener listener);
    // Installs the HTTP client (tests may call it directly); with
    // `makeOnFirstUse`, client() makes one when none is installed.
    static void setClient(QNetworkAccessManager *client, bool makeOnFirstUse = false);

    // Runs the stored session-expired callback (the maintenance limit uses it).
    static void sessionExpired(QWidget *context);

    // Replaces the maintenance reaction init installed (tests use it).
    static void setMaintenanceAction(MaintenanceAction action);

private:
    static ZavoError unexpectedStatusError(const HttpAnswer &answer);
    // True when a dialog or a notification was shown.
    static bool dispatch(const std::optional<ZavoResponseError> &error,
                         QWidget *context,
                         bool showError,
                         bool showNotificationError);
    static QFuture<HttpAnswer> send(const QByteArray &verb,
                                    const QUrl &uri,
                                    const JsonBody &body,
                                    int timeoutSeconds,
                                    bool withToken,
                                    Effect effect);
};

} // namespace zavo
