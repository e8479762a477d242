#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

namespace zavo::authentication {

// Waits on the loopback address of the redirect for the browser's one request
// back from the identity provider. A request is taken only when it names the
// redirect's host and port exactly (its Host header), the redirect's path, and
// the expected `state`; anything else is answered with an error page and
// ignored, so that another page cannot end or steer the sign-in.
class LoopbackRedirectListener : public QObject
{
    Q_OBJECT
public:
    LoopbackRedirectListener(const QUrl &redirectUri,
                             const QString &expectedState,
                             QObject *parent = nullptr);
    ~LoopbackRedirectListener() override;

    // Listens on the redirect's loopback address and port; false when the
    // address is not a loopback http address or the port is taken.
    bool listen();
    bool isListening() const;
    void close();

    // Whether a request target and Host header belong to this redirect.
    bool matchesRedirect(const QString &target, const QString &host) const;

signals:
    // The redirect's query parameters (state included), once.
    void redirected(const QHash<QString, QString> &parameters);

private:
    void onConnection();
    void onReadable(QTcpSocket *socket);
    void answer(QTcpSocket *socket, int status, const QByteArray &page);

    QUrl m_redirectUri;
    QString m_expectedState;
    QTcpServer *m_server = nullptr;
    bool m_done = false;
};

// The query of a request target read as form data ("+" is a space).
QHash<QString, QString> formQueryOf(const QString &target);

} // namespace zavo::authentication
