// Sign-in, sign-out and the password digest rule.
#include "api_test_fixture.h"
#include "log_capture.h"
#include "models/user/password_rules.h"
#include "refusers_fixtures.h"
#include "services/login/device_cookies.h"
#include "services/login/login_service.h"
#include "services/user/user_service.h"
#include "translations/zavo_package_localizations.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::users;

namespace {

// The sign-in bodies below contain this lowercase hex text, and the digest test ties it to
// passwordDigest.
const QString kPasswordDigest
    = "5e8d4429dcf0d91fefd5339ec971b1781d339b12122d5eebe1fdfa6b2e1a61e7"; // "password"

class LoginServiceTest : public ApiTestFixture
{
public:
    // Public because runRequestCases calls it from outside the class to wait for each case.
    bool finishedFuture(QFuture<bool> f) { return finished(f); }
};

// Sign-in must go out without the token of the current session, while sign-out must carry it.
TEST_F(LoginServiceTest, RequestsMatchTheirTable)
{
    // The answer has to hold a complete user, because sign-in decodes it and hasPayload fails if
    // that goes wrong.
    const QByteArray signedIn = envelope(R"({"token": "new-token", "user": )" + kUser + "}");
    runRequestCases(*this,
                    server,
                    {
                        {"sign-in, never with the old token",
                         [] { return hasPayload(LoginService::signIn("mdupont", kPasswordDigest)); },
                         signedIn,
                         "POST",
                         "/Login",
                         "",
                         R"({"login":"mdupont","encryptedPassword":")" + kPasswordDigest.toUtf8()
                             + R"(","application":"ZAVO_ERP","deviceCookie":null})",
                         std::nullopt},
                        {"sign-in with a blank password still asks",
                         [] {
                             // The digest of a blank password is an empty text. The request is
                             // sent all the same with an empty encryptedPassword, so accepting or
                             // refusing it is left to the server.
                             return hasPayload(
                                 LoginService::signIn("mdupont", passwordDigest("   ")));
                         },
                         signedIn,
                         "POST",
                         "/Login",
                         "",
                         R"({"login":"mdupont","encryptedPassword":"","application":"ZAVO_ERP","deviceCookie":null})",
                         std::nullopt},
                        // The session's own token names the session the server ends.
                        {"sign-out carries the session token",
                         [] { return hasPayload(LoginService::logOut()); },
                         envelope("true"),
                         "DELETE",
                         "/LogOut",
                         "",
                         "",
                         QByteArray("token-1")},
                    });
    // Relies on sign-out being the last case in the table. A case added after it would make these
    // header checks look at the wrong request.
    const RecordedRequest &logOut = server.requests().last();
    EXPECT_EQ(logOut.header("ZAVO-Device-Identifier"), QByteArray("tester:machine"));
    EXPECT_EQ(logOut.header("ZAVO-Customer-Access-Id"), QByteArray("DEMO"));
}

// Reads through the token, the user, the profile and its rights, then takes an answer that holds
// nothing.
TEST_F(LoginServiceTest, SignInAnswerDecodes)
{
    server.enqueueJson(200, envelope(R"({"token": "new-token", "user": )" + kUser + "}"));
    const auto answer = finished(LoginService::signIn("mdupont", kPasswordDigest));
    ASSERT_TRUE(answer.response.has_value());
    EXPECT_EQ(answer.response->token, "new-token");
    EXPECT_EQ(answer.response->user.username, "mdupont");
    // The profile is optional in a user, so its presence is checked before it is dereferenced.
    ASSERT_TRUE(answer.response->user.profile.has_value());
    EXPECT_EQ(answer.response->user.profile->rights.size(), 1);

    // The error key is missing altogether. The result has neither payload nor error, so a caller
    // cannot take the absence of an error for a successful sign-in.
    server.enqueueJson(200, R"({"response": null})");
    const auto empty = finished(LoginService::signIn("mdupont", kPasswordDigest));
    EXPECT_FALSE(empty.response.has_value());
    EXPECT_FALSE(empty.error.has_value());
}

// Feeds answers with a wrong shape to sign-in and sign-out. Each must give the same error code and
// one log line, without the token that some of these answers contain.
TEST_F(LoginServiceTest, MalformedAnswersBecomeOneEnvelopeAndOneLineWithoutSecrets)
{
    struct Case
    {
        const char *name;
        std::function<QFuture<bool>()> call; // finished with "failed as ZAVO_INTERNET_001"
        QByteArray body;
        const char *logPrefix;
    };
    // Reduces the result to a bool, because sign-in and sign-out return different types and have
    // to fit the same call field.
    auto failedSignIn = [] {
        return LoginService::signIn("mdupont", kPasswordDigest)
            .then([](const ZavoResponseDTO<LoginToken> &e) {
                return !e.response && e.error
                       && e.error->errorCause->errorCode == "ZAVO_INTERNET_001";
            });
    };
    auto failedLogOut = [] {
        return LoginService::logOut().then([](const ZavoResponseDTO<bool> &e) {
            return !e.response && e.error && e.error->errorCause->errorCode == "ZAVO_INTERNET_001";
        });
    };
    // Several bodies hold a token starting with tok-secret next to the faulty part, so an error
    // message that quotes the answer would be caught by the log check.
    const Case cases[] = {
        {"token missing",
         failedSignIn,
         envelope("{\"user\": " + kUser + "}"),
         "[APP] LoginService signIn exception:\n\t"},
        {"user null",
         failedSignIn,
         envelope(R"({"token": "tok-secret-9", "user": null})"),
         "[APP] LoginService signIn exception:\n\t"},
        {"user not an object",
         failedSignIn,
         envelope(R"({"token": "tok-secret-9", "user": "mdupont"})"),
         "[APP] LoginService signIn exception:\n\t"},
        {"token not text",
         failedSignIn,
         envelope("{\"token\": 5, \"user\": " + kUser + "}"),
         "[APP] LoginService signIn exception:\n\t"},
        {"sign-out payload not a boolean",
         failedLogOut,
         envelope(R"("tok-secret-9")"),
         "[APP] LoginService logOut exception:\n\t"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case keeps the count of one line from including the lines of
        // earlier cases.
        LogCapture log;
        server.enqueueJson(200, c.body);
        EXPECT_TRUE(finished(c.call()));
        const QStringList lines = log.linesStartingWith("[APP] ");
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.first().startsWith(c.logPrefix)) << lines.first().toStdString();
        // Searches the whole captured text, not just the service's own line.
        EXPECT_FALSE(log.lines().join('\n').contains("tok-secret"))
            << log.lines().join('\n').toStdString();
    }
}

// Follows the token held in the shared configuration through a successful sign-in, a later request
// and a refused sign-in.
TEST_F(LoginServiceTest, OpenSessionKeepsOnlyASuccessfulToken)
{
    server.enqueueJson(200, envelope(R"({"token": "new-token", "user": )" + kUser + "}"));
    // openSession takes the password as typed and hashes it itself, whereas signIn expects the
    // digest. The body checked below shows that password has become kPasswordDigest.
    const auto answer = finished(LoginService::openSession(server.baseUrl(), "mdupont", "password"));
    ASSERT_TRUE(answer.response.has_value());
    EXPECT_EQ(server.requests().last().body,
              R"({"login":"mdupont","encryptedPassword":")" + kPasswordDigest.toUtf8()
                  + R"(","application":"ZAVO_ERP","deviceCookie":null})");
    EXPECT_FALSE(server.requests().last().hasHeader("ZAVO-Token-Value"));
    // The token is kept in the global configuration, not just returned to the caller.
    EXPECT_EQ(ZavoConfig::instance().zavoTokenValue, "new-token");

    // A request from another service shows that the stored token is what later calls send.
    server.enqueueJson(200, envelope(kUser));
    EXPECT_TRUE(finished(hasPayload(UserService::getUser("mdupont"))));
    EXPECT_EQ(server.requests().last().header("ZAVO-Token-Value"), QByteArray("new-token"));

    // A refused sign-in leaves no token behind, not even the previous session's.
    server.enqueueJson(200, R"({"response": null, "error": {"error": {"errorCode": "LOGIN_FAILED",
        "errorMessage": "Wrong password", "errorDescription": "", "errorDebugMessage": ""},
        "errorCause": {"errorCode": "LOGIN_FAILED", "errorMessage": "Wrong password",
        "errorDescription": "", "errorDebugMessage": ""}, "errorDebugMessage": ""}})");
    const auto refused = finished(LoginService::openSession(server.baseUrl(), "mdupont", "wrong"));
    EXPECT_FALSE(refused.response.has_value());
    EXPECT_TRUE(refused.error.has_value());
    // The token was new-token before the refusal. Leaving it in place would let later requests run
    // under the earlier session although the new sign-in failed.
    EXPECT_EQ(ZavoConfig::instance().zavoTokenValue, "");
}

// The device cookie a sign-in gave goes with the next sign-ins of that login
// to that server and folder, and with no other: it is what tells the server
// this device signed in there before.
TEST_F(LoginServiceTest, TheDeviceCookieASignInGaveGoesWithTheNextOnesThereOnly)
{
    // DeviceCookies is reached through static calls and not through an object of this test, so the
    // same call stands at the start and at the end.
    DeviceCookies::keepIn({}, {});
    // With an empty argument the deviceCookie key is left out of the answer, which is different
    // from sending an empty cookie.
    const auto answered = [](const QByteArray &cookie) {
        return envelope(R"({"token": "new-token", "user": )" + kUser
                        + (cookie.isEmpty() ? QByteArray()
                                            : R"(, "deviceCookie": ")" + cookie + R"(")")
                        + "}");
    };
    // Signs in under the current configuration and returns the cookie found in the request. Its
    // own answer gives no cookie, so asking does not change what is kept. A JSON null reads as
    // none, while a missing key would give an empty text and fail the comparison.
    const auto sentCookie = [&](const QString &login) {
        server.enqueueJson(200, answered(""));
        EXPECT_TRUE(finished(hasPayload(LoginService::signIn(login, kPasswordDigest))));
        const QJsonObject body = QJsonDocument::fromJson(server.requests().last().body).object();
        return body.value("deviceCookie").isNull() ? QString("none")
                                                   : body.value("deviceCookie").toString();
    };
    server.enqueueJson(200, answered("cookie-of-this-pc"));
    const auto first = finished(LoginService::signIn("mdupont", kPasswordDigest));
    ASSERT_TRUE(first.response);
    EXPECT_EQ(first.response->deviceCookie, "cookie-of-this-pc");
    EXPECT_FALSE(toString(*first.response).contains("cookie-of")) << "never in a text form";

    // Asked twice on purpose: the first answer carries no cookie, so the second request shows that
    // such an answer does not erase the kept one.
    EXPECT_EQ(sentCookie("mdupont"), "cookie-of-this-pc");
    EXPECT_EQ(sentCookie("mdupont"), "cookie-of-this-pc") << "an answer without one keeps it";
    EXPECT_EQ(sentCookie("claire"), "none") << "another login";
    // Held by value, so it stays as it was while the global configuration is replaced, and can be
    // put back afterwards.
    const ZavoConfig here = ZavoConfig::instance();
    // Changes the folder and keeps the address, so the request still reaches the scripted server.
    ZavoConfig::setInstance(here.copyWith(std::nullopt, QStringLiteral("OTHER")));
    EXPECT_EQ(sentCookie("mdupont"), "none") << "another folder";
    // The scripted server does not answer at this address, so the kept cookies are looked up
    // directly here and no sign-in is made.
    ZavoConfig::setInstance(here.copyWith(QStringLiteral("http://127.0.0.2:1")));
    EXPECT_EQ(DeviceCookies::of(here.apiUrl, here.zavoId, "mdupont"), "cookie-of-this-pc");
    EXPECT_EQ(DeviceCookies::of("http://127.0.0.2:1", here.zavoId, "mdupont"), std::nullopt)
        << "another server";
    // Must come before the sign-ins that follow, which need the scripted server's address and the
    // first folder.
    ZavoConfig::setInstance(here);

    // A refused sign-in leaves the cookie as it was.
    server.enqueueJson(401, R"({"response": null, "error": {"error": {"errorCode": "LOGIN_FAILED",
        "errorMessage": "Wrong password", "errorDescription": "", "errorDebugMessage": ""},
        "errorCause": {"errorCode": "LOGIN_FAILED", "errorMessage": "Wrong password",
        "errorDescription": "", "errorDebugMessage": ""}, "errorDebugMessage": ""}})");
    // The result is ignored because what matters is the cookie sent by the next sign-in.
    finished(LoginService::signIn("mdupont", kPasswordDigest));
    EXPECT_EQ(sentCookie("mdupont"), "cookie-of-this-pc");
    DeviceCookies::keepIn({}, {});
}

// The server fails with status 500 and an empty body, yet the local session must still end.
TEST_F(LoginServiceTest, CloseSessionSendsTheTokenThenClearsItWhateverTheAnswer)
{
    server.enqueueJson(500, "");
    const auto answer = finished(LoginService::closeSession());
    EXPECT_TRUE(answer.error.has_value());
    // The token has to be sent before it is cleared, because it tells the server which session to
    // end. Clearing it first would send the request without it.
    EXPECT_EQ(server.requests().last().header("ZAVO-Token-Value"), QByteArray("token-1"));
    EXPECT_EQ(ZavoConfig::instance().zavoTokenValue, "");
}

// Tokens, cookies and digests must stay out of the text forms, since such texts can end up in a
// log.
TEST(LoginRecords, TextFormsLeaveSecretsOut)
{
    const LoginToken token{"tok-secret-1", User{}, "cookie-secret-2"};
    EXPECT_FALSE(toString(token).contains("tok-secret"));
    EXPECT_FALSE(toString(token).contains("cookie-secret"));
    // Checks what the text does contain, so an empty text could not pass the two checks above.
    EXPECT_TRUE(toString(token).startsWith("LoginToken(user: User("));
    const LoginRequest request{"mdupont", kPasswordDigest, "ZAVO_ERP", "cookie-secret"};
    // Compares the whole text, so a field added to it later, secret or not, makes this fail.
    EXPECT_EQ(toString(request), "LoginRequest(login: mdupont, application: ZAVO_ERP)");
}

// Sign-in and the administration of users must share this rule, or a stored digest would not match
// the one sent at sign-in.
TEST(PasswordRules, OneDigestForSignInAndAdministration)
{
    EXPECT_EQ(passwordDigest("password"), kPasswordDigest);
    // Absent and blank passwords give an empty text, not the digest of an empty string, so no
    // password stays distinguishable from a real one.
    EXPECT_EQ(passwordDigest(std::nullopt), "");
    EXPECT_EQ(passwordDigest(" \t"), "");
    // Nothing is trimmed: the digest of what is typed at sign-in is the one stored.
    EXPECT_NE(passwordDigest("password "), kPasswordDigest);
    // The accented letter fixes the encoding: the digest is taken over the UTF-8 bytes and written
    // as lowercase hex. Another encoding would give a different digest for the same password.
    EXPECT_EQ(passwordDigest(QString::fromUtf8("mot de passe é")),
              QString(QCryptographicHash::hash(QString::fromUtf8("mot de passe é").toUtf8(),
                                               QCryptographicHash::Sha256)
                          .toHex()));
}

// Digests are made without trimming, so an unnoticed space at either end would become part of the
// password. The validator refuses it at input time.
TEST(PasswordRules, AdministratorInputRefusesSurroundingWhiteSpace)
{
    // The locale is global and decides the text of the message, so it is set before the messages
    // are compared and put back to English at the end.
    ZavoPackageLocalizations::setCurrentLocale(QLocale(QLocale::English));
    // Absent and empty inputs pass, but two spaces do not. Inner spaces are allowed. The tab, the
    // no-break space U+00A0 and the ideographic space U+3000 count as white space too.
    const std::pair<std::optional<QString>, bool> cases[] = {
        {std::nullopt, true},
        {QString(""), true},
        {QString("secret"), true},
        {QString("two words"), true},
        {QString(" secret"), false},
        {QString("secret "), false},
        {QString("secret\t"), false},
        {QString(QChar(0x00A0)) + "secret", false},
        {QString("secret") + QChar(0x3000), false},
        {QString("  "), false},
    };
    for (const auto &[text, valid] : cases) {
        SCOPED_TRACE(text.value_or("<null>").toStdString());
        // The validator returns nothing for a valid input and a message otherwise, hence the
        // negation.
        EXPECT_EQ(!passwordInputValidator(text).has_value(), valid);
    }
    EXPECT_EQ(passwordInputValidator(" x"),
              QString("The password cannot start or end with a space."));
    // The same input must now give the French message, so the text is looked up at each call and
    // not kept from the first one.
    ZavoPackageLocalizations::setCurrentLocale(QLocale(QLocale::French));
    EXPECT_EQ(passwordInputValidator(" x"),
              QString("Le mot de passe ne peut pas commencer ni finir par un espace."));
    ZavoPackageLocalizations::setCurrentLocale(QLocale(QLocale::English));
}

} // namespace
