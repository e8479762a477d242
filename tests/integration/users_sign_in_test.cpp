/*
 * Follows a session's token from sign-in to its end, using the sign-in service, the user service
 * and the shared ZavoConfig instance. Signing in writes the token to that configuration, and later
 * requests are sent with whatever token it holds. The tests use this to act as an older or another
 * session: they put a token back by hand and look at how the server answers. A refused sign-in, or
 * a sign-out, has to leave the configured token empty.
 */
#include "services/user/user_service.h"
#include "users_service_support.h"

namespace zavo::testing {
namespace {

class SignInAgainstServerTest : public UsersServerTest
{};

TEST_F(SignInAgainstServerTest, SignInKeepsTheTokenWhichLaterRequestsCarryUntilSignOutEndsIt)
{
    // Plants an old token, so the comparison after signing in shows that it was replaced and not
    // merely that some token was present.
    ZavoConfig::setInstance(
        ZavoConfig::instance().copyWith(std::nullopt, std::nullopt, QString("stale")));
    const auto session = openSession("admin", "admin");
    ASSERT_TRUE(session);
    EXPECT_EQ(ZavoConfig::instance().zavoTokenValue, session->token);
    EXPECT_EQ(session->token.size(), 64);
    ASSERT_TRUE(session->user.profile);
    EXPECT_TRUE(session->user.isAdmin());
    EXPECT_EQ(session->user.profile->rights.size(), 10);
    EXPECT_TRUE(session->user.password.isEmpty());
    // The printable form of the session must not contain the token itself.
    EXPECT_FALSE(toString(*session).contains(session->token));

    const auto own = awaited(UserService::getUser("admin"));
    ASSERT_FALSE(own.error) << own.getErrorMessage().toStdString();
    EXPECT_EQ(own.response->id, session->user.id);

    const auto closed = awaited(LoginService::closeSession());
    EXPECT_EQ(closed.response, true);
    EXPECT_TRUE(ZavoConfig::instance().zavoTokenValue.isEmpty());

    // Signing out emptied the configured token, so the old one is put back. The refusal then comes
    // from the server having ended the session, not from a request without a token.
    ZavoConfig::setInstance(
        ZavoConfig::instance().copyWith(std::nullopt, std::nullopt, session->token));
    const auto refused = awaited(UserService::getUser("admin"));
    EXPECT_EQ(causeCode(refused), "TOKEN_INVALID");
    EXPECT_FALSE(refused.response);
}

TEST_F(SignInAgainstServerTest, RefusedSignInsKeepNoTokenAndTheSignedInUserBringsHisPreferences)
{
    // Wrong, empty and space-prefixed passwords, an unknown login and a login in other case all
    // get the same code. The answer thus doesn't tell whether a login exists, and neither trimming
    // nor case folding lets a near match in.
    for (const auto &[login, password] :
         std::vector<std::pair<QString, QString>>{{"admin", "wrong"},
                                                  {"admin", ""},
                                                  {"admin", " admin"},
                                                  {"nobody", "admin"},
                                                  {"Admin", "admin"}}) {
        const auto answer = awaited(LoginService::openSession(m_server->baseUrl(), login, password));
        EXPECT_EQ(causeCode(answer), "LOGIN_FAILED")
            << login.toStdString() << "/" << password.toStdString();
        EXPECT_FALSE(answer.response);
        EXPECT_TRUE(ZavoConfig::instance().zavoTokenValue.isEmpty());
    }

    const auto claire = openSession("claire", "claire");
    ASSERT_TRUE(claire);
    EXPECT_FALSE(claire->user.isAdmin());
    EXPECT_FALSE(claire->user.profile->administrativMode);
    // The preferences come with the sign-in answer itself, so no further request is needed to read
    // them.
    const UserPreferences preferences = UserPreferences::fromText(claire->user.preferences);
    EXPECT_EQ(preferences.themeMode, "dark");
    EXPECT_EQ(preferences.applicationLanguage, "en-GB");
}

TEST_F(SignInAgainstServerTest, TheSessionListMarksTheCurrentSessionAndEndingAnotherRefusesItsToken)
{
    // The second sign-in does not replace the first session. Its token is the configured one from
    // here on, which makes it the current session in the list below.
    const auto first = openSession("operator", "operator");
    const auto current = openSession("operator", "operator");
    ASSERT_TRUE(first && current);

    UserTokenFilter filter;
    filter.page = 1;
    filter.take = 20;
    filter.userId = current->user.id;
    const auto sessions = awaited(UserService::getTokens(filter));
    ASSERT_FALSE(sessions.error) << sessions.getErrorMessage().toStdString();
    // The count of 2 relies on no other test of this suite signing in as operator, since the suite
    // shares a server.
    ASSERT_EQ(sessions.response->totalListCount, 2);
    std::optional<qint64> otherId;
    int marked = 0;
    for (const auto &session : sessions.response->dataList) {
        EXPECT_EQ(session.deviceIdentifier, ZavoConfig::instance().deviceIdentifier);
        EXPECT_EQ(session.applicationCode, "ZAVO_ERP");
        EXPECT_LE(session.firstConnectionDate, session.expirationDate);
        // Only the session that asks gets its real token back, so a match marks the current one.
        // The row left over is the other session, whose id is kept for the deletion.
        if (session.token == current->token)
            ++marked;
        else
            otherId = session.id;
        EXPECT_NE(session.token, first->token) << "another session's token is never sent";
    }
    EXPECT_EQ(marked, 1);
    ASSERT_TRUE(otherId);

    // No session can have been created from 2199 on, so the date filter must empty the list.
    filter.createDateFrom = ZavoDateTime::local(2199, 1, 1);
    EXPECT_EQ(awaited(UserService::getTokens(filter)).response->totalListCount, 0);

    // The 2199 date is still set, so a server that merely filtered would answer with an empty
    // list. Asking for another user's sessions has to be refused instead.
    filter.userId = 1;
    EXPECT_EQ(causeCode(awaited(UserService::getTokens(filter))), "ACCESS_DENIED");

    EXPECT_EQ(awaited(UserService::deleteToken(*otherId)).response, true);
    ZavoConfig::setInstance(
        ZavoConfig::instance().copyWith(std::nullopt, std::nullopt, first->token));
    EXPECT_EQ(causeCode(awaited(UserService::getUser("operator"))), "TOKEN_INVALID");
    // Ending one session must not touch the other of the same user. The last call also needs this
    // valid token, or it would fail with TOKEN_INVALID before reaching NOT_FOUND.
    ZavoConfig::setInstance(
        ZavoConfig::instance().copyWith(std::nullopt, std::nullopt, current->token));
    EXPECT_FALSE(awaited(UserService::getUser("operator")).error);
    EXPECT_EQ(causeCode(awaited(UserService::deleteToken(*otherId))), "NOT_FOUND");
}

} // namespace
} // namespace zavo::testing
