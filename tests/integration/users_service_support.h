#pragma once

#include "integration_fixture.h"
#include "models/user/password_rules.h"
#include "services/login/login_service.h"

namespace zavo::testing {

// Each suite gets a fresh server; a test signs in as the user it acts for.
class UsersServerTest : public LocalServerTest
{
protected:
    static std::optional<LoginToken> openSession(const QString &login, const QString &password)
    {
        const auto answer = awaited(LoginService::openSession(m_server->baseUrl(), login, password));
        EXPECT_FALSE(answer.error)
            << login.toStdString() << ": " << answer.getErrorMessage().toStdString();
        return answer.response;
    }
};

} // namespace zavo::testing
