#pragma once

#include "integration_fixture.h"

#include "models/user/password_rules.h"
#include "services/login/login_service.h"

namespace zavo::testing {

template <class T>
ZavoResponseDTO<T> awaited(QFuture<ZavoResponseDTO<T>> future)
{
    EXPECT_TRUE(zavo::test::waitFor(future, std::chrono::seconds(10)));
    return future.isFinished() ? future.result() : ZavoResponseDTO<T>{};
}

template <class T>
QString causeCode(const ZavoResponseDTO<T> &envelope)
{
    return envelope.error && envelope.error->errorCause ? envelope.error->errorCause->errorCode : QString();
}

// Each suite gets a fresh server; a test signs in as the user it acts for.
class UsersServerTest : public LocalServerTest {
protected:
    static std::optional<LoginToken> openSession(const QString &login, const QString &password)
    {
        const auto answer = awaited(LoginService::openSession(server_->baseUrl(), login, password));
        EXPECT_FALSE(answer.error) << login.toStdString() << ": " << answer.getErrorMessage().toStdString();
        return answer.response;
    }
};

} // namespace zavo::testing
