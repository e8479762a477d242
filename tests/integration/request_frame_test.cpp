#include "integration_fixture.h"

namespace zavo::testing {
namespace {

class RequestFrameTest : public LocalServerTest
{};

TEST_F(RequestFrameTest, SignInThenAuthenticatedReadsPassTheServerChecks)
{
    ASSERT_TRUE(signIn());
    const HttpAnswer rows = finished(ApiHelpers::get(url("/Configuration/Get/Input/Type")));
    ASSERT_EQ(rows.statusCode, 200) << rows.body.toStdString();
    EXPECT_EQ(envelope(rows)["response"].size(), 4u);

    ZavoConfig::setInstance(
        ZavoConfig::instance().copyWith(std::nullopt, std::nullopt, QString("forged")));
    const HttpAnswer refused = finished(ApiHelpers::get(url("/Configuration/Get/Input/Type")));
    EXPECT_EQ(refused.statusCode, 401);
    EXPECT_EQ(cause(refused), "TOKEN_INVALID");
}

TEST_F(RequestFrameTest, TheClientsAccessKeyIsAcceptedForEveryKindOfFolderIdentifier)
{
    ASSERT_TRUE(signIn());
    const QString folders[] = {
        "DEMO",
        "",
        QString::fromLatin1("Soci\xc3\xa9t\xc3\xa9"), // held byte by byte, as folders are
        QString::fromUtf8("Soci\xc3\xa9t\xc3\xa9"),
    };
    // The key is checked before the session; a session belongs to the folder it
    // signed in to, so under another folder's name only the session is refused.
    for (const QString &folder : folders) {
        ZavoConfig::setInstance(ZavoConfig::instance().copyWith(std::nullopt, folder));
        const HttpAnswer answer = finished(ApiHelpers::get(url("/_Maintenance/IsInMaintenance")));
        if (folder == u"DEMO") {
            EXPECT_EQ(answer.statusCode, 200) << answer.body.toStdString();
        } else {
            EXPECT_NE(cause(answer), "ACCESS_KEY_INVALID")
                << folder.toStdString() << ": " << answer.body.toStdString();
            EXPECT_EQ(cause(answer), "TOKEN_INVALID")
                << folder.toStdString() << ": " << answer.body.toStdString();
        }
    }
}

TEST_F(RequestFrameTest, SignOutEndsTheSessionOfItsTokenOnly)
{
    ASSERT_TRUE(signIn());
    const HttpAnswer anonymous = finished(ApiHelpers::del(url("/LogOut"), std::nullopt, false));
    ASSERT_EQ(anonymous.statusCode, 200);
    EXPECT_EQ(finished(ApiHelpers::get(url("/_Maintenance/IsInMaintenance"))).statusCode, 200);

    const HttpAnswer out = finished(ApiHelpers::del(url("/LogOut"), std::nullopt, true));
    ASSERT_EQ(out.statusCode, 200);
    EXPECT_EQ(envelope(out)["response"], true);
    const HttpAnswer after = finished(ApiHelpers::get(url("/_Maintenance/IsInMaintenance")));
    EXPECT_EQ(cause(after), "TOKEN_INVALID");
}

TEST_F(RequestFrameTest, WrongPasswordGivesAnErrorEnvelopeWithoutToken)
{
    EXPECT_FALSE(signIn("admin", "not the password"));
    const QByteArray body = "{\"login\":\"admin\",\"encryptedPassword\":\"" + digest("x")
                            + "\",\"application\":\"ZAVO_ERP\"}";
    const HttpAnswer answer = finished(
        ApiHelpers::post(url("/Login"), body, ApiHelpers::kDefaultTimeoutSeconds, false));
    EXPECT_EQ(answer.statusCode, 401);
    EXPECT_TRUE(envelope(answer)["response"].is_null());
    EXPECT_EQ(cause(answer), "LOGIN_FAILED");
}

} // namespace
} // namespace zavo::testing
