#pragma once

// A scripted HTTP(S) server on 127.0.0.1 for client tests. It runs in the
// test thread's event loop: answers are taken from a queue in order, each
// with its status, headers, raw body and an optional delay (a delay longer
// than the client's time-out plays a hung server). Every request is recorded.
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace zavo::test {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// A body written as the client takes it, `chunkBytes` at a time (a chunk
// every `interval` when one is given), never more than four chunks waiting
// unsent: `total` bytes in all, endless when negative, with their length in
// the head or in the chunked coding.
struct StreamedBody
{
    qint64 total = -1;
    bool chunked = false;
    qint64 chunkBytes = 64 * 1024;
    std::chrono::milliseconds interval{0};
    // The connection closed once that many bytes of the body went out, short
    // of the `total` the head told.
    qint64 cutAfter = -1;
};

struct ScriptedAnswer
{
    int status = 200;
    HeaderList headers = {{"Content-Type", "application/json; charset=utf-8"}};
    QByteArray body = "{}";
    std::chrono::milliseconds delay{0};
    // After the delay the connection is closed without an answer.
    bool dropConnection = false;
    // Sent instead of `body`.
    std::optional<StreamedBody> stream;
    // Instead of the answer, a head that never ends: a header line's byte
    // every such interval.
    std::optional<std::chrono::milliseconds> endlessHeadEvery;

    static ScriptedAnswer json(int status,
                               const QByteArray &body,
                               std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    static ScriptedAnswer raw(int status, const QByteArray &contentType, const QByteArray &body);
    // The connection closed without an answer.
    static ScriptedAnswer dropped();
};

struct RecordedRequest
{
    QByteArray method;
    QString path;        // decoded path, without the query
    QByteArray rawQuery; // the query exactly as it arrived (percent-encoded)
    HeaderList headers;  // in arrival order, names as sent
    QByteArray body;

    bool hasHeader(const QByteArray &name) const;
    // The value of the first header with that name (case-insensitive), if any.
    std::optional<QByteArray> header(const QByteArray &name) const;
    // Query items decoded; a value holding "&" or "=" stays one value.
    QList<QPair<QString, QString>> queryItems() const;
    std::optional<QString> queryValue(const QString &name) const;
};

class ScriptedServer : public QObject
{
    Q_OBJECT
public:
    enum class Mode { Plain, Tls };

    explicit ScriptedServer(Mode mode = Mode::Plain, QObject *parent = nullptr);
    ~ScriptedServer() override;

    quint16 port() const;
    // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>".
    QString baseUrl() const;

    void enqueue(const ScriptedAnswer &answer);
    void enqueueJson(int status,
                     const QByteArray &body,
                     std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    // Answers kept for requests to one path (decoded, without the query),
    // taken before the shared queue: requests sent together arrive in any order.
    void enqueueFor(const QString &path, const ScriptedAnswer &answer);
    void enqueueJsonFor(const QString &path, int status, const QByteArray &body);
    // Answer used once the queue is empty: 500 with an empty body.
    void setFallback(const ScriptedAnswer &answer);
    // Answers keep their connection open, as servers with keep-alive do, and
    // that connection is closed, unanswered, by the next request on it: the
    // server's idle limit ran out just as the request was sent.
    void keepConnectionsAliveUntilReused();
    // The same for a connection reused `idleLimit` or more after its last
    // answer; one reused sooner is answered.
    void keepConnectionsAliveFor(std::chrono::milliseconds idleLimit);
    // The same, the limit told in each answer ("Keep-Alive: timeout=N").
    void keepConnectionsAliveForTheTimeTold(std::chrono::seconds idleLimit);

    // Connections the clients opened so far.
    int connectionsAccepted() const { return m_connectionsAccepted; }
    // Requests that met a connection closed on reuse (not in requests()).
    int closedOnReuse() const { return m_closedOnReuse; }
    // Connections the clients closed (the server closed none of them).
    int closedByClients() const { return m_closedByClients; }

    const QList<RecordedRequest> &requests() const { return m_requests; }
    int answersSent() const { return m_answersSent; }

    // What went out of the streamed bodies so far (written to the socket),
    // and whether the client closed the connection of the last one.
    qint64 streamedBytes() const { return m_streamedBytes; }
    bool streamClosedByClient() const { return m_streamClosed; }

    // A loopback port on which nothing listens (bound, then released).
    static quint16 closedPort();

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QString &path);
    void startStream(QTcpSocket *socket, const ScriptedAnswer &scripted);
    void startEndlessHead(QTcpSocket *socket, std::chrono::milliseconds interval);
    void streamMore(QTcpSocket *socket, const StreamedBody &stream);
    bool idledPastTheLimit(const QTcpSocket &socket) const;

    Mode m_mode;
    QTcpServer *m_server = nullptr;
    QList<ScriptedAnswer> m_queue;
    QList<QPair<QString, ScriptedAnswer>> m_pathQueue;
    ScriptedAnswer m_fallback;
    QList<RecordedRequest> m_requests;
    int m_answersSent = 0;
    int m_connectionsAccepted = 0;
    std::optional<std::chrono::milliseconds> m_idleLimit;
    std::optional<std::chrono::seconds> m_toldIdleLimit;
    QElapsedTimer m_clock;
    int m_closedOnReuse = 0;
    int m_closedByClients = 0;
    qint64 m_streamedBytes = 0;
    bool m_streamClosed = false;
};

} // namespace zavo::test
