#pragma once

// The hosted application signed in as the administrator on the demo folder,
// for tests that host a page of their own.
#include "hosted_app_fixture.h"

namespace zavo::testing {

class DemoFolderTest : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        keepSession("admin", "admin");
        useDemoFolder();
    }
};

} // namespace zavo::testing
