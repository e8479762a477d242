#pragma once

// The hosted application signed in on the demo folder (as the administrator
// unless a suite names another of its users), for tests that host a page of
// their own.
#include "hosted_app_fixture.h"

namespace zavo::testing {

class DemoFolderTest : public HostedAppTest
{
protected:
    DemoFolderTest() = default;
    DemoFolderTest(QString login, QString password)
        : m_login(std::move(login))
        , m_password(std::move(password))
    {}

    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        keepSession(m_login, m_password);
        useDemoFolder();
    }

private:
    QString m_login = QStringLiteral("admin");
    QString m_password = QStringLiteral("admin");
};

} // namespace zavo::testing
