// Mail-account sign-in in the system browser: the authorization address, the
// PKCE values, and the loopback listener that takes only the provider's
// redirect with the expected state.
#include "log_capture.h"
#include "loopback_redirect_listener.h"
#include "oauth2_client.h"
#include "oauth2_provider.h"
#include "pkce.h"
#include "system_browser.h"
#include "wait_for.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace zavo::authentication {
namespace {

using zavo::test::waitFor;
using zavo::test::waitUntil;

// Port 0 asks the system to choose a free port. The probe closes when it goes out of scope, which
// leaves the number for the listener under test.
quint16 freeLoopbackPort()
{
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    return probe.serverPort();
}

// Sends one raw HTTP request to the loopback listener and returns the status
// line of its answer ("" when none came).
QByteArray sendRequest(quint16 port, const QByteArray &target, const QByteArray &host)
{
    QTcpSocket socket;
    QByteArray answer;
    // An answer may arrive in several pieces, so they are joined as they come.
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { answer += socket.readAll(); });
    socket.connectToHost(QHostAddress::LocalHost, port);
    // Returning an empty line when the connection fails makes the caller's comparison fail, since
    // it matches no status line.
    if (!waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; },
                   std::chrono::seconds(3)))
        return {};
    // The Host value is the caller's, so a test can send a wrong one. An empty host still sends
    // the header, with nothing after the colon.
    socket.write("GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\nUser-Agent: test\r\n\r\n");
    EXPECT_TRUE(waitUntil([&] { return answer.contains("\r\n\r\n"); }, std::chrono::seconds(3)))
        << "not so within 3 s";
    return answer.left(answer.indexOf("\r\n"));
}

// Splits the still encoded query by hand, so the pairs keep their order and repeated names stay
// visible.
QList<QPair<QString, QString>> queryItemsOf(const QUrl &address)
{
    QList<QPair<QString, QString>> items;
    for (const QString &pair : address.query(QUrl::FullyEncoded).split('&')) {
        const auto equals = pair.indexOf('=');
        // The plus signs must become spaces before percent decoding: "a+b%2Bc" gives "a b+c". In
        // the other order the decoded plus would turn into a space too.
        QByteArray value = pair.mid(equals + 1).toLatin1().replace('+', ' ');
        items.append({pair.left(equals), QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
    }
    return items;
}

QStringList namesOf(const QList<QPair<QString, QString>> &items)
{
    QStringList names;
    for (const auto &item : items)
        names << item.first;
    return names;
}

// Records what the sign-in asks the browser to open, and can play the
// provider's redirect back to the loopback address.
class FakeBrowser : public SystemBrowser
{
public:
    bool open(const QUrl &address) override
    {
        // The address is recorded even when opens is false, so a refused opening still counts in
        // opened.
        opened.append(address);
        return opens;
    }
    // Reads the newest address, so the browser must have been asked to open at least one. A name
    // that is absent gives an empty string.
    QString parameter(const QString &name) const
    {
        for (const auto &[key, value] : queryItemsOf(opened.last()))
            if (key == name)
                return value;
        return {};
    }
    QList<QUrl> opened;
    bool opens = true;
};

class MailAuthorizationTest : public ::testing::Test
{
protected:
    // Puts the fake in place before each test, so a sign-in reaches it instead of a real browser.
    // TearDown passes null, so the fake is not left in place for later tests.
    void SetUp() override { SystemBrowser::replace(browser); }
    void TearDown() override { SystemBrowser::replace(nullptr); }

    // Builds the provider's configuration with a lookup that answers only the client id and the
    // redirect address. Other keys get an empty optional, so what the provider uses for them does
    // not come from the test.
    OAuth2ProviderConfig config(const char *provider)
    {
        auto found = OAuth2Providers::configFor(QString::fromLatin1(provider),
                                                [this](const QString &, const QString &key) {
                                                    if (key == "clientId")
                                                        return std::optional<QString>("client-42");
                                                    if (key == "redirectUri")
                                                        return std::optional<QString>(redirect);
                                                    return std::optional<QString>();
                                                });
        EXPECT_TRUE(found);
        return *found;
    }

    std::shared_ptr<FakeBrowser> browser = std::make_shared<FakeBrowser>();
    // Members are initialised in the order they are declared, so port must stay above redirect,
    // which is built from it. Each test gets a new fixture and with it a newly chosen port.
    quint16 port = freeLoopbackPort();
    QString redirect = QStringLiteral("http://127.0.0.1:%1").arg(port);
};

TEST_F(MailAuthorizationTest, VerifierChallengeAndStateAreFreshUrlSafeSecrets)
{
    const QRegularExpression urlSafe(QStringLiteral("^[A-Za-z0-9_-]+$"));
    QSet<QString> verifiers, states;
    for (int i = 0; i < 20; ++i) {
        const QString verifier = Pkce::generateCodeVerifier();
        EXPECT_EQ(verifier.size(), 64);
        EXPECT_TRUE(urlSafe.match(verifier).hasMatch()) << verifier.toStdString();
        const QString challenge = Pkce::codeChallenge(verifier);
        // SHA-256 gives 32 bytes, that is 256 bits. At 6 bits a character this takes 43 characters
        // once the "=" padding is left off.
        EXPECT_EQ(challenge.size(), 43);
        EXPECT_TRUE(urlSafe.match(challenge).hasMatch());
        const QString state = Pkce::generateState();
        EXPECT_GE(state.size(), 43);
        verifiers.insert(verifier);
        states.insert(state);
    }
    // The sets drop duplicates, so a size of 20 means that no value came up twice in twenty
    // rounds.
    EXPECT_EQ(verifiers.size(), 20);
    EXPECT_EQ(states.size(), 20);
    // SHA-256 of "abc" is ba7816bf...f20015ad; here in URL-safe Base64 without "=".
    EXPECT_EQ(Pkce::codeChallenge("abc"), "ungWv48Bz-pBQUDeXa4iI7ADYaOWF3qctBD_YfIAFa0");
}

TEST_F(MailAuthorizationTest, AuthorizationAddressesCarryThePkceParametersInOrder)
{
    struct Case
    {
        const char *provider;
        const char *host;
        const char *path;
        // The names in the order they must appear in the address. The providers differ:
        // access_type comes first for one, prompt comes last for the other.
        QStringList names;
        QString scope;
    } cases[] = {
        {"GOOGLE",
         "accounts.google.com",
         "/o/oauth2/v2/auth",
         {"access_type",
          "response_type",
          "client_id",
          "redirect_uri",
          "code_challenge",
          "code_challenge_method",
          "scope",
          "state"},
         "https://www.googleapis.com/auth/gmail.send "
         "https://www.googleapis.com/auth/userinfo.email"},
        {"MICROSOFT",
         "login.microsoftonline.com",
         "/common/oauth2/v2.0/authorize",
         {"response_type",
          "client_id",
          "redirect_uri",
          "code_challenge",
          "code_challenge_method",
          "scope",
          "state",
          "prompt"},
         "Mail.Send offline_access User.Read"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.provider);
        const QUrl address = authorizationUrl(config(c.provider), "challenge-value", "state-value");
        EXPECT_EQ(address.scheme(), "https");
        EXPECT_EQ(address.host(), c.host);
        EXPECT_EQ(address.path(), c.path);
        const auto items = queryItemsOf(address);
        // Comparing lists checks the order and finds a missing, extra or repeated name. The hash
        // filled below would hide the order and the repeats.
        EXPECT_EQ(namesOf(items), c.names);
        QHash<QString, QString> values;
        for (const auto &[name, value] : items)
            values.insert(name, value);
        EXPECT_EQ(values["response_type"], "code");
        EXPECT_EQ(values["client_id"], "client-42");
        EXPECT_EQ(values["redirect_uri"], redirect);
        EXPECT_EQ(values["code_challenge_method"], "S256");
        EXPECT_EQ(values["scope"], c.scope);
        EXPECT_EQ(values["state"], "state-value");
        // Looks at the raw query, because queryItemsOf has already turned each plus into a space.
        // The second half lets the GOOGLE row pass, whose scope is different.
        EXPECT_TRUE(address.query(QUrl::FullyEncoded).contains("scope=Mail.Send+offline_access")
                    || QString(c.provider) == "GOOGLE")
            << "spaces are written as +";
    }
    // An unknown provider gives no configuration at all. The next two calls pass no lookup, so
    // they show the built-in defaults.
    EXPECT_FALSE(OAuth2Providers::configFor("YAHOO"));
    EXPECT_EQ(OAuth2Providers::configFor("GOOGLE")->redirectUri.toString(), "http://127.0.0.1:9004");
    EXPECT_EQ(OAuth2Providers::configFor("GOOGLE")->clientId, "") << "no built-in client";
}

TEST_F(MailAuthorizationTest, QueryParametersAreMergedAndEncoded)
{
    const QUrl merged = addQueryParameters(QUrl("https://idp.example/auth?a=1&prompt=none"),
                                           {{"prompt", "select_account"}, {"x", "a b&c=d"}});
    // The existing prompt is replaced in its place and x is added at the end. In the new value the
    // space becomes "+", "&" becomes %26 and "=" becomes %3D, so the value cannot be taken for
    // further parameters.
    EXPECT_EQ(merged.query(QUrl::FullyEncoded), "a=1&prompt=select_account&x=a+b%26c%3Dd");
}

TEST_F(MailAuthorizationTest, OnlyTheExactRedirectWithItsStateIsTaken)
{
    LoopbackRedirectListener listener(QUrl(redirect), "expected-state");
    ASSERT_TRUE(listener.listen());
    QList<QHash<QString, QString>> taken;
    QObject::connect(&listener,
                     &LoopbackRedirectListener::redirected,
                     [&](const QHash<QString, QString> &parameters) { taken.append(parameters); });
    const QByteArray host = "127.0.0.1:" + QByteArray::number(port);
    // Each request departs from the accepted one in a single point, so each check has to refuse on
    // its own. "expected-stat" lacks only the last letter and would pass a comparison by prefix.
    // "localhost" reaches the same machine, but the Host text must be the redirect's own.
    struct Refused
    {
        const char *name;
        QByteArray target;
        QByteArray host;
    } refused[] = {
        {"no state", "/?code=c1", host},
        {"other state", "/?code=c1&state=other-state", host},
        {"state prefix", "/?code=c1&state=expected-stat", host},
        {"other path", "/callback?code=c1&state=expected-state", host},
        {"other host name",
         "/?code=c1&state=expected-state",
         "localhost:" + QByteArray::number(port)},
        {"other port", "/?code=c1&state=expected-state", "127.0.0.1:1"},
        {"no host", "/?code=c1&state=expected-state", ""},
    };
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(sendRequest(port, r.target, r.host), "HTTP/1.1 400 Bad Request");
    }
    // A refused request must not emit the signal, whatever parameters it carried.
    EXPECT_TRUE(taken.isEmpty());
    EXPECT_TRUE(listener.isListening()) << "a wrong request does not end the sign-in";

    // The code has an encoded slash and plus, the scope a plain plus. They must come out as
    // "4/0Ab+c" and "a b", which fails if the plus is handled after decoding.
    EXPECT_EQ(sendRequest(port, "/?code=4%2F0Ab%2Bc&state=expected-state&scope=a+b", host),
              "HTTP/1.1 200 OK");
    // Leaves the test unless there is one entry, so taken[0] below exists.
    ASSERT_EQ(taken.size(), 1);
    EXPECT_EQ(taken[0]["code"], "4/0Ab+c");
    EXPECT_EQ(taken[0]["scope"], "a b");
    EXPECT_FALSE(listener.isListening()) << "one redirect, then the port is closed";
}

TEST_F(MailAuthorizationTest, ListenerAcceptsOnlyLoopbackHttpAddresses)
{
    // Each address breaks one condition: the first is not plain http, the second is not loopback,
    // the third names no port.
    for (const char *address :
         {"https://127.0.0.1:9004", "http://192.0.2.1:9004", "http://127.0.0.1"}) {
        SCOPED_TRACE(address);
        LoopbackRedirectListener listener{QUrl(address), "s"};
        EXPECT_FALSE(listener.listen());
    }
}

TEST_F(MailAuthorizationTest, SignInOpensTheBrowserAndReturnsTheRedirectedCodeWithItsVerifier)
{
    // Created before the client, so that whatever the client logs from its start is captured.
    zavo::test::LogCapture log;
    OAuth2Client client(config("MICROSOFT"));
    const auto future = client.getAuthorizationCode();
    // Checked straight after the call, with no wait: getAuthorizationCode must have opened the
    // browser before it returns its future.
    ASSERT_EQ(browser->opened.size(), 1);
    // The state is new for each sign-in, so the redirect has to repeat the one found in the opened
    // address.
    const QString state = browser->parameter("state");
    const QByteArray host = "127.0.0.1:" + QByteArray::number(port);
    EXPECT_EQ(sendRequest(port, "/?code=secret-code-1&state=" + state.toLatin1(), host),
              "HTTP/1.1 200 OK");
    ASSERT_TRUE(waitFor(future));
    const AuthorizationOutcome outcome = future.result();
    ASSERT_TRUE(outcome.authorization) << outcome.error.toStdString();
    EXPECT_EQ(outcome.authorization->code, "secret-code-1");
    EXPECT_EQ(outcome.authorization->redirectUri, redirect);
    // The verifier itself is not compared with anything sent; hashing it again must give the
    // challenge that was in the address.
    EXPECT_EQ(Pkce::codeChallenge(outcome.authorization->codeVerifier),
              browser->parameter("code_challenge"))
        << "the verifier belongs to the challenge the provider saw";
    // Neither the code nor the state may reach the log, yet the result line checked below must
    // still be written once.
    EXPECT_EQ(log.lines().filter("secret-code-1").size(), 0);
    EXPECT_EQ(log.lines().filter(state).size(), 0);
    EXPECT_EQ(log.linesStartingWith("[ZAVO_AUTHENTICATION] [OAuth2Client] - result : ").size(), 1);
}

TEST_F(MailAuthorizationTest, FailedSignInsEndWithTheirMessage)
{
    const QByteArray host = "127.0.0.1:" + QByteArray::number(port);
    struct Case
    {
        const char *name;
        bool clientId;
        bool browserOpens;
        int timeoutMs;
        // Runs after the sign-in has started, in place of what the user would do. An empty action
        // leaves the outcome to the settings or to the timeout.
        std::function<void(OAuth2Client &)> act;
        QString message;
    } cases[] = {
        {"no client id",
         false,
         true,
         5000,
         [](OAuth2Client &) {},
         "Required \"clientId\" parameter not set"},
        {"refused consent",
         true,
         true,
         5000,
         [&](OAuth2Client &) {
             // The refusal carries the right state, so it is judged by its error parameter and not
             // dropped as a foreign request. The state is read when the action runs, after this
             // case's address was opened.
             sendRequest(port,
                         "/?error=access_denied&state=" + browser->parameter("state").toLatin1(),
                         host);
         },
         "Unable to authenticate."},
        {"cancelled",
         true,
         true,
         5000,
         [](OAuth2Client &client) { client.cancel(); },
         "Unable to authenticate."},
        {"browser never comes back", true, true, 50, [](OAuth2Client &) {}, "Unable to authenticate."},
        {"no browser",
         true,
         false,
         5000,
         [](OAuth2Client &) {},
         "The system browser could not be opened."},
    };
    // The cases share one redirect address, so a client that kept the port after its sign-in ended
    // would disturb the case after it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        browser->opens = c.browserOpens;
        OAuth2ProviderConfig settings = config("GOOGLE");
        // Clears the id in a copy of the settings, so the other cases keep theirs.
        if (!c.clientId)
            settings.clientId.clear();
        OAuth2Client client(settings);
        client.setTimeoutMs(c.timeoutMs);
        const auto future = client.getAuthorizationCode();
        c.act(client);
        // The 50 ms case ends by its own timeout; the others must end by their cause, long before
        // their 5000 ms.
        ASSERT_TRUE(waitFor(future));
        EXPECT_FALSE(future.result().authorization);
        EXPECT_EQ(future.result().error, c.message);
    }
    // Five cases less the one without a client id. The "no browser" case counts, because the fake
    // records the address before it reports failure.
    EXPECT_EQ(browser->opened.size(), 4) << "no browser without a client id";
}

} // namespace
} // namespace zavo::authentication
