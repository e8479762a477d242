#pragma once

#include "oauth2_provider.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QString>

#include <memory>
#include <optional>

class QTimer;

namespace zavo::authentication {

class LoopbackRedirectListener;

// What a sign-in yields for the ERP server, which exchanges the code.
struct AuthorizationCode
{
    QString code;
    QString codeVerifier;
    QString redirectUri;
};

// The result of one sign-in: the code, or the failure's message.
struct AuthorizationOutcome
{
    std::optional<AuthorizationCode> authorization;
    QString error;
};

// One authorization-code sign-in with PKCE: opens the provider's sign-in page
// in the system browser and waits for its redirect on the loopback address.
// One object serves one sign-in.
class OAuth2Client : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kUnableToAuthenticate = "Unable to authenticate.";
    static constexpr int kDefaultTimeoutMs = 5 * 60 * 1000;

    explicit OAuth2Client(OAuth2ProviderConfig config, QObject *parent = nullptr);
    ~OAuth2Client() override;

    // Starts the sign-in; the future finishes with the code or the failure.
    QFuture<AuthorizationOutcome> getAuthorizationCode();
    // Ends a sign-in under way as not authenticated.
    void cancel();
    // How long the browser has to come back (tests shorten it).
    void setTimeoutMs(int milliseconds) { m_timeoutMs = milliseconds; }

private:
    void onRedirected(const QHash<QString, QString> &parameters);
    void finish(AuthorizationOutcome outcome);

    OAuth2ProviderConfig m_config;
    QString m_verifier;
    std::shared_ptr<QPromise<AuthorizationOutcome>> m_promise;
    LoopbackRedirectListener *m_listener = nullptr;
    QTimer *m_timeout = nullptr;
    int m_timeoutMs = kDefaultTimeoutMs;
};

// The diagnostic log of this package: every line starts "[ZAVO_AUTHENTICATION]".
void logAuthentication(const QString &component, const QString &message);

} // namespace zavo::authentication
