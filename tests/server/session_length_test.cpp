#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

ServerOptions folderLengthOptions()
{
    ServerOptions options = memoryOptions();
    options.tokenTtlSeconds.reset(); // the folder's setting decides
    return options;
}

// A new session lasts the folder's "user.token.timeout" minutes unless the
// server was started with a length of its own.
class SessionLengthTest : public EngineTest
{
protected:
    SessionLengthTest()
        : EngineTest({}, folderLengthOptions())
    {}
    void SetUp() override { token = signIn("admin", "admin"); }

    void setTimeout(const json &minutes)
    {
        ASSERT_EQ(send("PUT", "/Configuration/Update/Bulk", {{"user.token.timeout", minutes}}).status,
                  200);
    }
    void setClockOffset(long long seconds)
    {
        send("POST", "/_Test/Clock", {{"offsetSeconds", seconds}});
    }
    bool alive(const std::string &session)
    {
        return send("GET", "/_Maintenance/IsInMaintenance", nullptr, {}, session).status == 200;
    }
};

TEST_F(SessionLengthTest, ANewSessionLastsTheConfiguredMinutesWithoutUse)
{
    setTimeout("45");
    const std::string early = signIn("operator", "operator");
    const std::string late = signIn("claire", "claire");
    setClockOffset(44 * 60);
    EXPECT_TRUE(alive(early)) << "44 minutes: within the 45";
    setClockOffset(45 * 60 + 1);
    EXPECT_FALSE(alive(late)) << "unused for more than 45 minutes";
    setClockOffset(44 * 60 + 45 * 60 + 1);
    EXPECT_FALSE(alive(early)) << "its use at 44 minutes moved the expiry 45 minutes on";
}

TEST_F(SessionLengthTest, AnUnusableSettingLeavesTheDefaultLength)
{
    for (const json &value : {json("0"), json(""), json("abc"), json("-5"), json(nullptr)}) {
        SCOPED_TRACE(value.dump());
        setClockOffset(0);
        token = signIn("admin", "admin");
        setTimeout(value);
        const std::string used = signIn("operator", "operator");
        const std::string unused = signIn("claire", "claire");
        setClockOffset(8 * 3600 - 60);
        EXPECT_TRUE(alive(used));
        setClockOffset(8 * 3600 + 1);
        EXPECT_FALSE(alive(unused));
    }
}

class SessionLengthOverrideTest : public EngineTest
{
protected:
    void SetUp() override { token = signIn("admin", "admin"); }
};

TEST_F(SessionLengthOverrideTest, TheServersOwnLengthOverridesTheSetting)
{
    ASSERT_EQ(send("PUT", "/Configuration/Update/Bulk", {{"user.token.timeout", "45"}}).status, 200);
    const std::string session = signIn("operator", "operator");
    send("POST", "/_Test/Clock", {{"offsetSeconds", 50 * 60}});
    EXPECT_EQ(send("GET", "/_Maintenance/IsInMaintenance", nullptr, {}, session).status, 200)
        << "the fixture's hour, not the folder's 45 minutes";
}

} // namespace
} // namespace zavo::server::testing
