/*
 * Runs one sign-in from getAuthorizationCode() to a finished future. A set m_promise means a
 * sign-in is under way, and each way it can end, whether redirect, timeout, cancel, failed start
 * or destruction, goes through finish(). That empties m_promise first, so whichever ending comes
 * first decides the outcome and later ones do nothing.
 */
#include "oauth2_client.h"

#include "loopback_redirect_listener.h"
#include "pkce.h"
#include "system_browser.h"

#include <QDebug>
#include <QTimer>

namespace zavo::authentication {

namespace {
AuthorizationOutcome failed(const QString &message)
{
    return {std::nullopt, message};
}
} // namespace

void logAuthentication(const QString &component, const QString &message)
{
    qDebug().noquote() << QStringLiteral("[ZAVO_AUTHENTICATION] [%1] - %2").arg(component, message);
}

OAuth2Client::OAuth2Client(OAuth2ProviderConfig config, QObject *parent)
    : QObject(parent)
    , m_config(std::move(config))
{}

OAuth2Client::~OAuth2Client()
{
    // Gives a waiting caller a real result. The listener and timer are children, deleted only
    // after this body, so finish() can still use them.
    if (m_promise)
        finish(failed(QString::fromLatin1(kUnableToAuthenticate)));
}

QFuture<AuthorizationOutcome> OAuth2Client::getAuthorizationCode()
{
    auto promise = std::make_shared<QPromise<AuthorizationOutcome>>();
    promise->start();
    QFuture<AuthorizationOutcome> future = promise->future();
    // A second call gets its own promise, finished at once, and leaves the running sign-in
    // untouched.
    if (m_promise) {
        promise->addResult(failed(QStringLiteral("A sign-in is already under way.")));
        promise->finish();
        return future;
    }
    // Stored before the checks below, because finish() delivers their failures through it.
    m_promise = promise;
    if (m_config.clientId.trimmed().isEmpty()) {
        finish(failed(QStringLiteral("Required \"clientId\" parameter not set")));
        return future;
    }
    QString state;
    try {
        m_verifier = Pkce::generateCodeVerifier();
        state = Pkce::generateState();
    } catch (const std::exception &error) {
        finish(failed(QString::fromUtf8(error.what())));
        return future;
    }
    // The port must be open before the browser is, or a quick redirect would find nobody
    // listening.
    m_listener = new LoopbackRedirectListener(m_config.redirectUri, state, this);
    if (!m_listener->listen()) {
        finish(failed(QStringLiteral("The sign-in cannot wait for the browser on %1.")
                          .arg(m_config.redirectUri.toString())));
        return future;
    }
    connect(m_listener, &LoopbackRedirectListener::redirected, this, &OAuth2Client::onRedirected);
    m_timeout = new QTimer(this);
    m_timeout->setSingleShot(true);
    connect(m_timeout, &QTimer::timeout, this, [this] {
        finish(failed(QString::fromLatin1(kUnableToAuthenticate)));
    });
    m_timeout->start(m_timeoutMs);
    // Only the challenge travels in the address; the verifier stays here until onRedirected()
    // hands it over with the code.
    const QUrl address = authorizationUrl(m_config, Pkce::codeChallenge(m_verifier), state);
    logAuthentication(QStringLiteral("OAuth2Client"),
                      QStringLiteral("opening the system browser for ") + m_config.provider);
    if (!SystemBrowser::current()->open(address))
        finish(failed(QStringLiteral("The system browser could not be opened.")));
    return future;
}

void OAuth2Client::cancel()
{
    if (m_promise)
        finish(failed(QString::fromLatin1(kUnableToAuthenticate)));
}

void OAuth2Client::onRedirected(const QHash<QString, QString> &parameters)
{
    // The query carries the code: only the address itself is logged.
    logAuthentication(QStringLiteral("OAuth2Client"),
                      QStringLiteral("result : ") + m_config.redirectUri.toString());
    // The listener has already checked the state. A provider that refuses the sign-in redirects
    // without a code, which ends up here as a failure.
    const QString code = parameters.value(QStringLiteral("code"));
    if (code.isEmpty()) {
        finish(failed(QString::fromLatin1(kUnableToAuthenticate)));
        return;
    }
    // The redirect address is the same text authorizationUrl() sent, as the code exchange requires
    // the two to be identical.
    finish({AuthorizationCode{code, m_verifier, m_config.redirectUri.toString()}, QString()});
}

void OAuth2Client::finish(AuthorizationOutcome outcome)
{
    if (!m_promise)
        return;
    // Both are still null when the sign-in fails before they are created.
    if (m_timeout)
        m_timeout->stop();
    if (m_listener)
        m_listener->close();
    // Emptied before the result is delivered: finishing the promise can run continuations, and a
    // cancel() from one of them then finds nothing to end. The outcome already holds its own copy
    // of the verifier.
    auto promise = std::move(m_promise);
    m_promise.reset();
    m_verifier.clear();
    promise->addResult(std::move(outcome));
    promise->finish();
}

} // namespace zavo::authentication

#include "moc_oauth2_client.cpp"
