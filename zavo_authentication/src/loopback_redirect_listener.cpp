/*
 * Serves plain HTTP on a loopback port until one request passes every check, then hands its query
 * parameters out through redirected(). listen() binds the port, onConnection() takes over each
 * socket, and onReadable() gathers bytes until the headers are complete, checks host, path and
 * state, and replies through answer(). A refused request leaves the server listening, so the real
 * redirect can still arrive. The first accepted one sets m_done, which makes any request still in
 * progress on another socket end in 410.
 */
#include "loopback_redirect_listener.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <nettle/memops.h>

namespace zavo::authentication {

namespace {

// A browser's request line and headers fit well within this.
constexpr qsizetype kMaxRequestBytes = 16 * 1024;
// Counted from the moment a connection is taken, not from its last byte.
constexpr int kConnectionTimeoutMs = 10000;

// The sizes are compared first because memeql_sec reads the same number of bytes from both
// buffers; its running time does not reveal where they differ. An empty expected value matches
// nothing, so a request without a state cannot pass against an unset one.
bool sameSecret(const QString &given, const QString &expected)
{
    const QByteArray a = given.toUtf8();
    const QByteArray b = expected.toUtf8();
    return a.size() == b.size() && !b.isEmpty()
           && memeql_sec(a.constData(), b.constData(), size_t(b.size())) != 0;
}

QString formDecoded(QByteArray text)
{
    // Must come before percent-decoding, or an escaped plus would turn into a space too: "a+b%2Bc"
    // becomes "a b+c".
    text.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}

QString hostHeaderOf(const QList<QByteArray> &lines)
{
    for (const QByteArray &line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare("host", Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(line.mid(colon + 1).trimmed());
    }
    return {};
}

const QByteArray kDonePage
    = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Zavo ERP</title>"
      "</head><body><p>Authentication complete. You may close this window "
      "and return to Zavo ERP.</p></body></html>";
const QByteArray kRefusedPage
    = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Zavo ERP</title>"
      "</head><body><p>This request is not part of a sign-in.</p></body></html>";

} // namespace

QHash<QString, QString> formQueryOf(const QString &target)
{
    QHash<QString, QString> parameters;
    const qsizetype mark = target.indexOf(QLatin1Char('?'));
    if (mark < 0)
        return parameters;
    QString query = target.mid(mark + 1);
    query = query.left(query.indexOf(QLatin1Char('#')) < 0 ? query.size()
                                                           : query.indexOf(QLatin1Char('#')));
    // Pairs are split before they are decoded, so an escaped "&" or "=" stays inside its value.
    // The first of several equal names wins: "a=1&a=2" gives "1". A name without "=" gets a null
    // string.
    for (const QString &pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        const QString name = formDecoded(pair.left(equals < 0 ? pair.size() : equals).toUtf8());
        const QString value = equals < 0 ? QString() : formDecoded(pair.mid(equals + 1).toUtf8());
        if (!parameters.contains(name))
            parameters.insert(name, value);
    }
    return parameters;
}

LoopbackRedirectListener::LoopbackRedirectListener(const QUrl &redirectUri,
                                                   const QString &expectedState,
                                                   QObject *parent)
    : QObject(parent)
    , m_redirectUri(redirectUri)
    , m_expectedState(expectedState)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &LoopbackRedirectListener::onConnection);
}

LoopbackRedirectListener::~LoopbackRedirectListener() = default;

bool LoopbackRedirectListener::listen()
{
    // QHostAddress parses numeric addresses only and looks up no names, so a redirect to
    // "localhost" is refused here. QUrl::port() is -1 when the address names no port, which is
    // refused as well.
    const QHostAddress host(m_redirectUri.host());
    if (m_redirectUri.scheme() != QLatin1String("http") || !host.isLoopback()
        || m_redirectUri.port() <= 0)
        return false;
    return m_server->listen(host, static_cast<quint16>(m_redirectUri.port()));
}

bool LoopbackRedirectListener::isListening() const
{
    return m_server->isListening();
}

void LoopbackRedirectListener::close()
{
    m_server->close();
}

bool LoopbackRedirectListener::matchesRedirect(const QString &target, const QString &host) const
{
    const QString expectedHost = m_redirectUri.host() + QLatin1Char(':')
                                 + QString::number(m_redirectUri.port());
    if (host != expectedHost)
        return false;
    const QString expectedPath = m_redirectUri.path().isEmpty() ? QStringLiteral("/")
                                                                : m_redirectUri.path();
    const qsizetype mark = target.indexOf(QLatin1Char('?'));
    const QString path = mark < 0 ? target : target.left(mark);
    return path == expectedPath;
}

void LoopbackRedirectListener::onConnection()
{
    // One newConnection signal may stand for several waiting sockets, so the queue is drained
    // until it returns null.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // The browser's connection outlives the listener, which closes once
        // it has the redirect: the answer page must still reach the browser.
        socket->setParent(nullptr);
        // With its parent gone, nothing else frees the socket; every way of ending it has to lead
        // to disconnected.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        // Gives up on a client that connects and never completes a request. The socket is the
        // timer's context, so the call is dropped if the socket is already deleted.
        QTimer::singleShot(kConnectionTimeoutMs, socket, [socket] { socket->abort(); });
    }
}

void LoopbackRedirectListener::onReadable(QTcpSocket *socket)
{
    // Checked before reading, so an oversized request is never copied. With 16000 bytes kept and
    // 500 more waiting, 16500 exceeds 16384 and the connection is dropped without an answer.
    if (socket->bytesAvailable() + socket->property("received").toLongLong() > kMaxRequestBytes) {
        socket->abort();
        return;
    }
    // TCP may deliver the request in pieces. What has arrived so far is kept on the socket itself,
    // so parallel connections do not mix, and parsing starts only once the blank line after the
    // headers is there.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    socket->setProperty("received", request.size());
    const qsizetype end = request.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> lines = request.left(end).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3 || requestLine[0] != "GET") {
        answer(socket, 400, kRefusedPage);
        return;
    }
    const QString target = QString::fromLatin1(requestLine[1]);
    const QHash<QString, QString> parameters = formQueryOf(target);
    // The state is compared even for the right host and path, because any local page can guess
    // those two but not the state.
    if (m_done || !matchesRedirect(target, hostHeaderOf(lines))
        || !sameSecret(parameters.value(QStringLiteral("state")), m_expectedState)) {
        answer(socket, m_done ? 410 : 400, kRefusedPage);
        return;
    }
    // Set before anything else, since closing the server stops new connections but not those
    // already accepted. The page is written before the signal is emitted, so the browser's answer
    // does not depend on what the receivers do.
    m_done = true;
    answer(socket, 200, kDonePage);
    m_server->close();
    emit redirected(parameters);
}

void LoopbackRedirectListener::answer(QTcpSocket *socket, int status, const QByteArray &page)
{
    const QByteArray reason = status == 200 ? "OK" : status == 410 ? "Gone" : "Bad Request";
    socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason
                  + "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store"
                    "\r\nConnection: close\r\nContent-Length: "
                  + QByteArray::number(page.size()) + "\r\n\r\n" + page);
    socket->flush();
    // Closes only after the pending bytes are written, whereas abort() would discard them and the
    // page could be lost.
    socket->disconnectFromHost();
}

} // namespace zavo::authentication

#include "moc_loopback_redirect_listener.cpp"
