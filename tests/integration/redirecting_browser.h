#pragma once

// A browser that plays the identity provider of a mail-account sign-in: it
// reads the authorization address and sends the browser back to its
// redirect, first with a forged state, then with the right one.
#include "services/preferences_store.h"
#include "system_browser.h"
#include "wait_for.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

namespace zavo::testing {

class RedirectingBrowser : public authentication::SystemBrowser
{
public:
    // One put in the system browser's place, the providers' settings pointed
    // at a free loopback port; none when no port is free. The port is taken
    // below the system's range for outgoing connections: one of those could
    // take a port of that range between the probe and the sign-in's listener.
    static std::shared_ptr<RedirectingBrowser> standIn()
    {
        const quint16 port = freeRedirectPort();
        if (port == 0)
            return nullptr;
        const QString redirect = "http://127.0.0.1:" + QString::number(port);
        for (const char *provider : {"GOOGLE", "MICROSOFT"}) {
            const QString group = QStringLiteral("mailAuthorization/") + provider;
            PreferencesStore::instance().write(group + "/clientId", "123-test.apps.example");
            PreferencesStore::instance().write(group + "/redirectUri", redirect);
        }
        auto browser = std::make_shared<RedirectingBrowser>();
        authentication::SystemBrowser::replace(browser);
        return browser;
    }

    bool open(const QUrl &address) override
    {
        opened = address;
        ++opens;
        const QUrlQuery query(address);
        const QUrl redirect(query.queryItemValue("redirect_uri", QUrl::FullyDecoded));
        const QString state = query.queryItemValue("state", QUrl::FullyDecoded);
        QTimer::singleShot(0, [this, redirect, state] {
            forgedStatus = get(redirect, "/?code=forged-code&state=not-the-state");
            goodStatus = get(redirect,
                             "/?code=" + code + "&state=" + QUrl::toPercentEncoding(state));
        });
        return true;
    }
    static quint16 freeRedirectPort()
    {
        const int first = 20000 + int(QCoreApplication::applicationPid() % 10000);
        for (int step = 0; step < 10000; ++step) {
            const auto port = quint16(20000 + (first - 20000 + step) % 10000);
            QTcpServer probe;
            if (probe.listen(QHostAddress::LocalHost, port))
                return port;
        }
        return 0;
    }
    static QByteArray get(const QUrl &redirect, const QByteArray &target)
    {
        QTcpSocket socket;
        QByteArray answer;
        QObject::connect(&socket, &QTcpSocket::readyRead, [&] { answer += socket.readAll(); });
        socket.connectToHost(redirect.host(), quint16(redirect.port()));
        EXPECT_TRUE(zavo::test::waitUntil([&] {
            return socket.state() == QAbstractSocket::ConnectedState;
        })) << "not so within 5 s";
        socket.write("GET " + target + " HTTP/1.1\r\nHost: " + redirect.authority().toLatin1()
                     + "\r\n\r\n");
        EXPECT_TRUE(zavo::test::waitUntil([&] { return answer.contains("\r\n\r\n"); }))
            << "not so within 5 s";
        return answer.left(answer.indexOf("\r\n"));
    }

    QUrl opened;
    int opens = 0;
    QByteArray code = "4/0AeanS-one-time-code";
    QByteArray forgedStatus, goodStatus;
};

} // namespace zavo::testing
