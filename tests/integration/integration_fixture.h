#pragma once

// The real client frame against the real local server on a memory database.

#include "core/client_clock.h"
#include "core/http_helper.h"
#include "core/zavo_config.h"
#include "helpers/api_helpers.h"
#include "local_server_process.h"
#include "models/zavo_dto/zavo_response_dto.h"
#include "translations/zavo_package_localizations.h"
#include "wait_for.h"

#include <QCryptographicHash>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace zavo::testing {

using json = nlohmann::json;

class LocalServerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { startServer(); }
    static void TearDownTestSuite()
    {
        m_server.reset();
        ClientClock::reset();
    }

    // The suite's server on a demo folder; `extra` arguments follow the usual ones.
    static void startServer(const QStringList &extra = {})
    {
        m_server = std::make_unique<LocalServerProcess>();
        m_started = m_server->start(QStringList{"--db", ":memory:", "--test-admin"} + demoFolder()
                                    + extra);
    }

    // The demo with its dates as the files hold them, whatever day the suite
    // runs: the figures the tests read stay the same.
    static QStringList demoFolder()
    {
        return {"--seed", "demo", "--demo-day", demoDay().date().toString(Qt::ISODate)};
    }

    // The client and a server started here both at `moment`, the demo made
    // on its day; both clocks go on from there.
    static void startServerAt(const QDateTime &moment)
    {
        ClientClock::setNow(moment);
        startServer({"--now", moment.toUTC().toString(Qt::ISODateWithMs)});
    }

    // A day after the demo's last dated documents, in their month: for suites
    // that read the demo's figures of "this month" or "this year".
    static QDateTime demoDay() { return QDateTime(QDate(2026, 12, 23), QTime(10, 0)); }

    // Moves the client's and the running server's clocks to `moment`.
    static void setClocks(const QDateTime &moment)
    {
        ClientClock::setNow(moment);
        const qint64 offset = moment.toSecsSinceEpoch() - QDateTime::currentSecsSinceEpoch();
        admin("/_Test/Clock", "{\"offsetSeconds\": " + QByteArray::number(offset) + "}");
    }

    void SetUp() override
    {
        if (LocalServerProcess::executable().isEmpty())
            GTEST_SKIP() << "ZAVO_LOCAL_SERVER is not set";
        ASSERT_TRUE(m_started) << m_server->standardError().toStdString();
        static QNetworkAccessManager *client = HttpHelper::createClient().result();
        ApiHelpers::setClient(client);
        ApiHelpers::setTimeoutScale(1.0);
        ZavoPackageLocalizations::setCurrentLocale(
            QLocale(QLocale::English, QLocale::UnitedKingdom));
        ZavoConfig config;
        config.apiUrl = m_server->baseUrl();
        config.applicationCode = "ZAVO_ERP";
        config.zavoApplicationVersion = "1.0.0";
        config.zavoId = "DEMO";
        config.deviceIdentifier = "integration:" + QString::number(::getpid());
        ZavoConfig::setInstance(config);
        admin("/_Test/Maintenance", R"({"enabled": false})");
        deleteFaults();
    }
    // A server that crashed or reported a fault during the test fails it;
    // the suite's end judges how it stops.
    void TearDown() override { expectSoundServer(); }
    static void expectSoundServer()
    {
        if (!m_server)
            return;
        if (const QString failure = m_server->failureSoFar(); !failure.isEmpty())
            ADD_FAILURE() << failure.toStdString();
        m_server->forgetExpectedHandlerFailures();
    }

    static QUrl url(const QString &path) { return QUrl(m_server->baseUrl() + path); }

    static HttpAnswer finished(QFuture<HttpAnswer> future)
    {
        EXPECT_TRUE(zavo::test::waitFor(future, std::chrono::seconds(10)));
        return future.isFinished() ? future.result() : HttpAnswer{};
    }

    static json envelope(const HttpAnswer &answer)
    {
        return json::parse(answer.body.toStdString(), nullptr, false);
    }
    static std::string cause(const HttpAnswer &answer)
    {
        const json parsed = envelope(answer);
        return parsed.is_object() && parsed["error"].is_object()
                   ? parsed["error"]["errorCause"]["errorCode"].get<std::string>()
                   : std::string();
    }

    static QByteArray digest(const QString &password)
    {
        return QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256).toHex();
    }

    // Signs in through the request frame and keeps the token in the configuration.
    static bool signIn(const QString &login = "admin", const QString &password = "admin")
    {
        const QByteArray body = "{\"login\":\"" + login.toUtf8() + "\",\"encryptedPassword\":\""
                                + digest(password) + "\",\"application\":\"ZAVO_ERP\"}";
        const HttpAnswer answer = finished(
            ApiHelpers::post(url("/Login"), body, ApiHelpers::kDefaultTimeoutSeconds, false));
        const json parsed = envelope(answer);
        if (answer.statusCode != 200 || !parsed["response"].is_object())
            return false;
        ZavoConfig::setInstance(
            ZavoConfig::instance().copyWith(std::nullopt,
                                            std::nullopt,
                                            QString::fromStdString(
                                                parsed["response"]["token"].get<std::string>())));
        return true;
    }

    static void admin(const QString &path, const QByteArray &body)
    {
        const HttpAnswer answer = finished(
            ApiHelpers::post(url(path), body, ApiHelpers::kDefaultTimeoutSeconds, false));
        ASSERT_EQ(answer.statusCode, 200) << answer.body.toStdString();
    }
    // The next call to `path` is answered without an error with `response`
    // (false, or null for a record): the server did not make the change.
    static void answerUnmadeOnce(const char *path, const char *response = "false")
    {
        admin("/_Test/Fault", QByteArray(R"({"path": ")") + path
                                  + R"(", "status": 200, "count": 1, "body": "{\"response\":)"
                                  + response + R"(}"})");
    }
    // The next call to `path` is answered without an error with `response`,
    // the JSON of a record (another one than the page sent, say).
    static void answerOnceWith(const char *path, const nlohmann::json &response)
    {
        const nlohmann::json fault = {{"path", path},
                                      {"status", 200},
                                      {"count", 1},
                                      {"body", nlohmann::json{{"response", response}}.dump()}};
        admin("/_Test/Fault", QByteArray::fromStdString(fault.dump()));
    }
    // The ways a write can fail that a page must tell and survive: answered
    // without an error but without what was asked (null), refused with
    // kTestRefusal, a server error, a connection closed without an answer.
    enum class WriteFailure { unmade, refused, serverError, cutOff };
    static constexpr const char *kTestRefusal = "Refusé par le serveur pour cet essai.";
    static QString failureName(WriteFailure failure)
    {
        static const char *const names[] = {"unmade", "refused", "500", "closed"};
        return QString::fromLatin1(names[int(failure)]);
    }
    // The next write to `route` fails as `failure` says (a closed connection
    // until the faults are lifted).
    static void failNextWrite(const char *route, WriteFailure failure)
    {
        const QString path = QString::fromLatin1(route);
        if (failure == WriteFailure::unmade)
            answerUnmadeOnce(route, "null");
        else if (failure == WriteFailure::cutOff)
            admin("/_Test/Fault",
                  QStringLiteral(R"({"path": "%1", "closeConnection": true})").arg(path).toUtf8());
        else if (failure == WriteFailure::serverError)
            admin("/_Test/Fault",
                  QStringLiteral(R"({"path": "%1", "status": 500, "count": 1})").arg(path).toUtf8());
        else
            admin("/_Test/Fault", refusedWrite(path));
    }
    static QByteArray refusedWrite(const QString &path)
    {
        return refusal(path, 400, "TEST_REFUSAL", 1);
    }
    // A fault answering `status` with an error envelope of `code` and kTestRefusal.
    static QByteArray refusal(const QString &path, int status, const char *code, int count)
    {
        const QString error
            = QStringLiteral(
                  R"({\"errorCode\":\"%1\",\"errorMessage\":\"%2\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"})")
                  .arg(QString::fromLatin1(code), QString::fromUtf8(kTestRefusal));
        return QStringLiteral(
                   R"({"path": "%1", "status": %3, "count": %4, "body": "{\"response\":null,\"information\":null,\"error\":{\"error\":%2,\"errorCause\":%2,\"errorDebugMessage\":\"\"}}"})")
            .arg(path, error)
            .arg(status)
            .arg(count)
            .toUtf8();
    }
    // The ways a read can fail that a screen must tell instead of showing it
    // as a loaded result: a server error, a connection closed without an
    // answer, a body that is not the JSON expected, a right the user lacks.
    enum class ReadFailure { serverError, cutOff, notJson, refused };
    static QList<ReadFailure> readFailures()
    {
        return {ReadFailure::serverError, ReadFailure::cutOff, ReadFailure::notJson, ReadFailure::refused};
    }
    static QString failureName(ReadFailure failure)
    {
        static const char *const names[] = {"500", "closed", "not JSON", "right refused"};
        return QString::fromLatin1(names[int(failure)]);
    }
    // Every read of `route` fails as `failure` says until the faults are lifted
    // (a read whose connection closed is sent once more).
    static void failReads(const char *route, ReadFailure failure)
    {
        const QString path = QString::fromLatin1(route);
        if (failure == ReadFailure::refused) {
            admin("/_Test/Fault", refusal(path, 401, "ACCESS_DENIED", 1000000));
            return;
        }
        static const char *const rests[] = {R"("status": 500)",
                                            R"("closeConnection": true)",
                                            R"("status": 200, "body": "<html>Proxy error</html>")"};
        admin("/_Test/Fault",
              QStringLiteral(R"({"path": "%1", %2})")
                  .arg(path, QString::fromLatin1(rests[int(failure)]))
                  .toUtf8());
    }
    static void deleteFaults()
    {
        const HttpAnswer answer = finished(
            ApiHelpers::del(url("/_Test/Fault"), std::nullopt, false));
        ASSERT_EQ(answer.statusCode, 200) << answer.body.toStdString();
    }

    static inline std::unique_ptr<LocalServerProcess> m_server;
    static inline bool m_started = false;
};

// The answer of a client service call, or an empty envelope after a time-out.
template<class T>
ZavoResponseDTO<T> awaited(QFuture<ZavoResponseDTO<T>> future)
{
    EXPECT_TRUE(zavo::test::waitFor(future, std::chrono::seconds(10)));
    return future.isFinished() ? future.result() : ZavoResponseDTO<T>{};
}

template<class T>
QString causeCode(const ZavoResponseDTO<T> &envelope)
{
    return envelope.error && envelope.error->errorCause ? envelope.error->errorCause->errorCode
                                                        : QString();
}

// Every test starts signed in as the demo administrator.
class SignedInServerTest : public LocalServerTest
{
protected:
    void SetUp() override
    {
        LocalServerTest::SetUp();
        if (!IsSkipped()) {
            ASSERT_TRUE(signIn());
        }
    }
};

} // namespace zavo::testing
