/*
 * Reads HTTP requests from loopback connections and replies from a script, all in the event loop
 * of the owning thread. Bytes gather on the socket until takeRequest can cut a whole request from
 * them. The request is recorded and its answer chosen at once, then sent now or after a delay as a
 * plain reply, a stream, an endless head or a bare close. State of one connection lives in
 * properties of its socket, queues and counters in the server. Setting an idle limit switches
 * plain replies from closing the connection to keeping it open, so it is set before the first
 * request.
 */
#include "scripted_server.h"

#include "self_signed_certificate.h"

#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace zavo::test {

namespace {

// Kept as dynamic properties of the socket, so this state ends with the connection and needs no
// map to clean up.
const char *kBufferProperty = "zavoTestBuffer";
const char *kAnsweredAtProperty = "zavoTestAnsweredAtMs";
const char *kClosedByServerProperty = "zavoTestClosedByServer";

// A close of the server's own, which the count of those the clients made leaves out.
void closeFromServer(QTcpSocket *socket, bool abort)
{
    // Marked before the close: abort() can emit disconnected at once, and the handler from
    // onNewConnection reads the mark then. abort() also throws away unsent bytes, while
    // disconnectFromHost() lets them go out first.
    socket->setProperty(kClosedByServerProperty, true);
    if (abort)
        socket->abort();
    else
        socket->disconnectFromHost();
}

// What a socket still holds unsent, the encrypted bytes of a TLS one included.
qint64 unsentBytes(const QTcpSocket *socket)
{
    // For a TLS socket this counts only the plain bytes not yet encrypted, so the encrypted ones
    // still waiting are added.
    qint64 unsent = socket->bytesToWrite();
    if (const auto *tls = qobject_cast<const QSslSocket *>(socket))
        unsent += tls->encryptedBytesToWrite();
    return unsent;
}

// A streamed body waits, as a server's does, while the client has not taken
// what was written: a slow client does not make this process hold the rest.
bool roomForMore(const QTcpSocket *socket, const StreamedBody &stream)
{
    // With the default chunk of 65536 bytes, writing pauses once 262144 bytes wait unsent.
    return unsentBytes(socket) < 4 * stream.chunkBytes;
}

// A status not listed still gets a phrase, so the status line keeps its three parts.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 409:
        return "Conflict";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Parses one complete request from the front of buffer, or returns nothing
// while more bytes are needed.
std::optional<RecordedRequest> takeRequest(QByteArray &buffer)
{
    // The buffer stays untouched until a whole request is there, so the caller can append more
    // bytes and simply try again.
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return std::nullopt;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    RecordedRequest request;
    // value() gives an empty array for a missing part, so a malformed request line leaves fields
    // empty instead of reading out of range.
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    const QByteArray target = requestLine.value(1);
    // The query is split off before decoding, so an encoded "%3F" stays in the path: "/a%20b?x=1"
    // gives the path "/a b" and the raw query "x=1".
    const qsizetype question = target.indexOf('?');
    request.path = QUrl::fromPercentEncoding(question < 0 ? target : target.left(question));
    request.rawQuery = question < 0 ? QByteArray() : target.mid(question + 1);
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
        const qsizetype colon = line.indexOf(':');
        // Skips lines with no colon or with no name before it.
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon);
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("content-length", Qt::CaseInsensitive) == 0)
            contentLength = value.toLongLong();
    }
    // The 4 is the blank line's "\r\n\r\n". With the head ending at 60 and a Content-Length of 5,
    // the request takes 69 bytes; without that header the body counts as empty.
    const qsizetype total = headerEnd + 4 + contentLength;
    if (buffer.size() < total)
        return std::nullopt;
    request.body = buffer.mid(headerEnd + 4, contentLength);
    // Only this request leaves the buffer; the start of a following one stays for the next call.
    buffer.remove(0, total);
    return request;
}

} // namespace

ScriptedAnswer ScriptedAnswer::json(int status,
                                    const QByteArray &body,
                                    std::chrono::milliseconds delay)
{
    // The headers keep their default, the JSON content type.
    ScriptedAnswer answer;
    answer.status = status;
    answer.body = body;
    answer.delay = delay;
    return answer;
}

ScriptedAnswer ScriptedAnswer::raw(int status, const QByteArray &contentType, const QByteArray &body)
{
    ScriptedAnswer answer;
    answer.status = status;
    // An empty content type means no Content-Type header at all, not the JSON default.
    answer.headers = contentType.isEmpty() ? HeaderList{}
                                           : HeaderList{{"Content-Type", contentType}};
    answer.body = body;
    return answer;
}

ScriptedAnswer ScriptedAnswer::dropped()
{
    ScriptedAnswer answer;
    answer.dropConnection = true;
    return answer;
}

bool RecordedRequest::hasHeader(const QByteArray &name) const
{
    return header(name).has_value();
}

std::optional<QByteArray> RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return std::nullopt;
}

QList<QPair<QString, QString>> RecordedRequest::queryItems() const
{
    QList<QPair<QString, QString>> items;
    if (rawQuery.isEmpty())
        return items;
    // Split first and decoded after, and only at the first "=": "q=a=b%26c&r" gives q with "a=b&c"
    // and r with an empty value.
    for (const QByteArray &pair : rawQuery.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray name = equals < 0 ? pair : pair.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        // A "+" is a literal plus here: the client encodes blanks as %20.
        items.append({QUrl::fromPercentEncoding(name), QUrl::fromPercentEncoding(value)});
    }
    return items;
}

std::optional<QString> RecordedRequest::queryValue(const QString &name) const
{
    for (const auto &[key, value] : queryItems())
        if (key == name)
            return value;
    return std::nullopt;
}

ScriptedServer::ScriptedServer(Mode mode, QObject *parent)
    : QObject(parent)
    , m_mode(mode)
{
    m_fallback = ScriptedAnswer::raw(500, {}, {});
    if (mode == Mode::Tls) {
        auto *server = new QSslServer(this);
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        const SelfSignedCertificate &certificate = SelfSignedCertificate::shared();
        configuration.setLocalCertificate(certificate.certificate);
        configuration.setPrivateKey(certificate.key);
        // The server asks the client for no certificate; how the client checks this one is left to
        // the client.
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        server->setSslConfiguration(configuration);
        m_server = server;
    } else {
        m_server = new QTcpServer(this);
    }
    // A TLS connection is pending only once its handshake is done.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &ScriptedServer::onNewConnection);
    // Port 0 lets the system pick a free port, which port() reads back, so servers running side by
    // side do not collide.
    m_server->listen(QHostAddress::LocalHost, 0);
}

ScriptedServer::~ScriptedServer() = default;

quint16 ScriptedServer::port() const
{
    return m_server->serverPort();
}

QString ScriptedServer::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(m_mode == Mode::Tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(port());
}

void ScriptedServer::enqueue(const ScriptedAnswer &answer)
{
    m_queue.append(answer);
}

void ScriptedServer::enqueueJson(int status, const QByteArray &body, std::chrono::milliseconds delay)
{
    enqueue(ScriptedAnswer::json(status, body, delay));
}

void ScriptedServer::enqueueFor(const QString &path, const ScriptedAnswer &answer)
{
    m_pathQueue.append({path, answer});
}

void ScriptedServer::enqueueJsonFor(const QString &path, int status, const QByteArray &body)
{
    enqueueFor(path, ScriptedAnswer::json(status, body));
}

void ScriptedServer::setFallback(const ScriptedAnswer &answer)
{
    m_fallback = answer;
}

void ScriptedServer::keepConnectionsAliveUntilReused()
{
    // With a limit of zero the comparison in idledPastTheLimit holds even 0 ms after an answer, so
    // every reuse is refused.
    keepConnectionsAliveFor(std::chrono::milliseconds(0));
}

void ScriptedServer::keepConnectionsAliveFor(std::chrono::milliseconds idleLimit)
{
    m_idleLimit = idleLimit;
    // Answers are stamped from this clock, so it must run before the first one is sent.
    m_clock.start();
}

void ScriptedServer::keepConnectionsAliveForTheTimeTold(std::chrono::seconds idleLimit)
{
    keepConnectionsAliveFor(idleLimit);
    // Kept apart in seconds, the unit of the Keep-Alive header: a limit of 2 s is enforced as 2000
    // ms and told as "timeout=2".
    m_toldIdleLimit = idleLimit;
}

bool ScriptedServer::idledPastTheLimit(const QTcpSocket &socket) const
{
    // A connection not yet answered has no stamp, so its first request always passes. With a limit
    // of 500 ms and an answer at 1200, a request at 1699 is answered and one at 1700 is refused.
    const QVariant answeredAt = socket.property(kAnsweredAtProperty);
    return m_idleLimit && answeredAt.isValid()
           && m_clock.elapsed() - answeredAt.toLongLong() >= m_idleLimit->count();
}

quint16 ScriptedServer::closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void ScriptedServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        ++m_connectionsAccepted;
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // deleteLater only schedules the deletion, so the socket's mark can still be read here.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            if (!socket->property(kClosedByServerProperty).toBool())
                ++m_closedByClients;
        });
        // Bytes that came in before readyRead was connected announce themselves no more, so they
        // are read now.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void ScriptedServer::onReadyRead(QTcpSocket *socket)
{
    QByteArray buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
    // One read may bring several requests or only part of one; what is left over is stored for the
    // next read.
    while (std::optional<RecordedRequest> request = takeRequest(buffer)) {
        // Checked before the request is recorded and before an answer is chosen, so a refused
        // request uses up nothing from the script and the client's retry gets that answer.
        if (idledPastTheLimit(*socket)) {
            ++m_closedOnReuse;
            closeFromServer(socket, true);
            return;
        }
        m_requests.append(*request);
        answer(socket, request->path);
    }
    socket->setProperty(kBufferProperty, buffer);
}

void ScriptedServer::answer(QTcpSocket *socket, const QString &path)
{
    // The first answer kept for this path wins, then the head of the shared queue, then the
    // fallback. The choice falls when the request arrives, so a delay does not change which
    // request gets which answer.
    const auto kept = std::find_if(m_pathQueue.begin(), m_pathQueue.end(),
                                   [&path](const auto &entry) { return entry.first == path; });
    ScriptedAnswer scripted = m_fallback;
    if (kept != m_pathQueue.end()) {
        scripted = kept->second;
        m_pathQueue.erase(kept);
    } else if (!m_queue.isEmpty()) {
        scripted = m_queue.takeFirst();
    }
    // The client may give up during the delay and its socket be deleted, which the guard then
    // shows as null. The state check covers a socket that is closing but still exists.
    QPointer<QTcpSocket> guard(socket);
    auto send = [this, guard, scripted] {
        if (!guard || guard->state() != QAbstractSocket::ConnectedState)
            return;
        // These cases are tried in order, so a drop wins over a stream and a stream over an
        // endless head. Drops and endless heads do not count as answers sent; startStream counts
        // its own.
        if (scripted.dropConnection) {
            closeFromServer(guard, true);
            return;
        }
        if (scripted.stream) {
            startStream(guard, scripted);
            return;
        }
        if (scripted.endlessHeadEvery) {
            startEndlessHead(guard, *scripted.endlessHeadEvery);
            return;
        }
        QByteArray head = "HTTP/1.1 " + QByteArray::number(scripted.status) + ' '
                          + reasonPhrase(scripted.status) + "\r\n";
        for (const auto &[name, value] : scripted.headers)
            head += name + ": " + value + "\r\n";
        // Always told, since on a connection kept open the client has no other sign of where the
        // body ends.
        head += "Content-Length: " + QByteArray::number(scripted.body.size()) + "\r\n";
        if (m_toldIdleLimit)
            head += "Keep-Alive: timeout=" + QByteArray::number(qint64(m_toldIdleLimit->count()))
                    + ", max=100\r\n";
        head += m_idleLimit ? "\r\n" : "Connection: close\r\n\r\n";
        guard->write(head + scripted.body);
        guard->flush();
        // The idle time runs from the sending of the answer, not from the arrival of its request.
        if (m_idleLimit)
            guard->setProperty(kAnsweredAtProperty, m_clock.elapsed());
        else
            closeFromServer(guard, false);
        ++m_answersSent;
    };
    if (scripted.delay.count() > 0)
        QTimer::singleShot(scripted.delay, socket, send);
    else
        send();
}

void ScriptedServer::startStream(QTcpSocket *socket, const ScriptedAnswer &scripted)
{
    // Copied, because the handlers below outlive the scripted answer. The caller has checked that
    // a stream is set.
    const StreamedBody stream = *scripted.stream;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(scripted.status) + ' '
                      + reasonPhrase(scripted.status) + "\r\n";
    for (const auto &[name, value] : scripted.headers)
        head += name + ": " + value + "\r\n";
    head += stream.chunked ? QByteArray("Transfer-Encoding: chunked\r\n")
                           : "Content-Length: " + QByteArray::number(stream.total) + "\r\n";
    socket->write(head + "Connection: close\r\n\r\n");
    // These two describe the latest stream only; starting another resets them.
    m_streamedBytes = 0;
    m_streamClosed = false;
    connect(socket, &QAbstractSocket::disconnected, this, [this] { m_streamClosed = true; });
    ++m_answersSent;
    if (stream.interval.count() > 0) {
        // As a child of the socket the timer stops with the connection. The first chunk comes
        // after one interval, and a tick that finds too much unsent is skipped.
        auto *timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [this, socket, stream] {
            if (roomForMore(socket, stream))
                streamMore(socket, stream);
        });
        timer->start(stream.interval);
        return;
    }
    // As fast as the client reads: more whenever what was written went out.
    connect(socket, &QAbstractSocket::bytesWritten, socket, [this, socket, stream] {
        if (roomForMore(socket, stream))
            streamMore(socket, stream);
    });
    // From here the body feeds itself: bytes going out call for the next chunk until streamMore
    // closes the connection.
    streamMore(socket, stream);
}

void ScriptedServer::startEndlessHead(QTcpSocket *socket, std::chrono::milliseconds interval)
{
    // No line end ever follows, so the head stays incomplete while bytes keep arriving. A client
    // time-out that restarts with each byte does not fire if it is longer than the interval.
    socket->write("HTTP/1.1 200 OK\r\nX-Padding: ");
    auto *timer = new QTimer(socket);
    connect(timer, &QTimer::timeout, socket, [socket] {
        if (socket->state() == QAbstractSocket::ConnectedState)
            socket->write("x");
    });
    timer->start(interval);
}

void ScriptedServer::streamMore(QTcpSocket *socket, const StreamedBody &stream)
{
    if (socket->state() != QAbstractSocket::ConnectedState)
        return;
    const qint64 written = socket->property("zavoTestStreamed").toLongLong();
    // A cut replaces the total as the place to stop. With a total of 100000 and chunks of 65536,
    // the second chunk holds 34464 bytes; cut after 70000, it holds 4464.
    const qint64 end = stream.cutAfter >= 0 ? stream.cutAfter : stream.total;
    const qint64 left = end < 0 ? stream.chunkBytes : end - written;
    if (left <= 0)
        return;
    const QByteArray chunk(std::min(left, stream.chunkBytes), 'x');
    // The chunked coding gives each size in hexadecimal, 65536 as "10000". The counts below take
    // in the body's bytes alone, without this framing.
    socket->write(stream.chunked ? QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n"
                                 : chunk);
    socket->setProperty("zavoTestStreamed", written + chunk.size());
    m_streamedBytes = written + chunk.size();
    if (end >= 0 && m_streamedBytes >= end) {
        // The closing zero chunk is left out after a cut, so the client can tell that the body is
        // incomplete.
        if (stream.chunked && stream.cutAfter < 0)
            socket->write("0\r\n\r\n");
        closeFromServer(socket, false);
    }
}

} // namespace zavo::test
