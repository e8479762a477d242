#pragma once

// A test fixture with the request frame initialised against a scripted
// server: spies for the three user-interface callbacks, English texts,
// and a configuration pointing at the server.
#include "helpers/api_helpers.h"
#include "scripted_server.h"
#include "wait_for.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace zavo::test {

struct CallbackSpy
{
    struct ErrorCall
    {
        QWidget *context;
        ZavoError error;
        ZavoError cause;
    };
    QList<QWidget *> sessionExpired;
    QList<ErrorCall> dialogs;
    QList<ErrorCall> notifications;
};

class ApiTestFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // ZavoConfig with the server's base URL, a token and the folder "DEMO".
    static ZavoConfig testConfig(const QString &apiUrl);

    template<class T>
    T finished(QFuture<T> future, std::chrono::milliseconds deadline = std::chrono::seconds(5))
    {
        EXPECT_TRUE(waitFor(future, deadline));
        return future.isFinished() ? future.result() : T{};
    }

    // One answer a service must take as a failure: what the server answers, the call
    // (true once it failed as it must), and whether the service logs the operation.
    struct FailureCase
    {
        const char *operation;
        int status;
        QByteArray body;
        std::function<QFuture<bool>()> call;
        bool logged;
    };
    // Each case fails as it must, with one "[APP] <service> <operation> exception:" line
    // when logged and none otherwise.
    void expectFailures(const char *service, const std::vector<FailureCase> &cases);

    ScriptedServer server;
    CallbackSpy spy;
};

} // namespace zavo::test
