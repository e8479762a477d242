// What a session leaves behind once the user has signed out: the
// administrator signs in on the form, opens every page of the route table and
// signs out, twice, in the started application against the local server.
// The pictures and the shaped texts the pages kept for their next paint go
// with the session (the sign-in page shapes its own again), and whatever the
// first session made for the life of the process (lazy caches, the shell's
// first parts), the second makes nothing more that lasts: the QObjects alive
// after the second sign-out are those alive after the first, class by class.
#include "hosted_app_fixture.h"
#include "live_objects.h"
#include "session_cycle_walk.h"
#include "styles/cached_text.h"

#include <QPixmap>
#include <QPixmapCache>

namespace zavo::testing {
namespace {

class SessionTeardownTest : public HostedAppTest
{};

TEST_F(SessionTeardownTest, ASessionKeepsNeitherItsPicturesNorItsTextsNorItsObjects)
{
    LiveObjects census;
    AppConfigFile file;
    file.folders = {Folder{m_server->baseUrl(), true, "DEMO", AppConfig::byteForm("Démo")}};
    SettingsService::saveAppConfig(file, AppConfig::kProduction);
    startWindow();
    ASSERT_FALSE(HasFatalFailure());
    SessionCycleWalk walk(window.get(), static_cast<RootView *>(root));
    ASSERT_TRUE(walk.waitForSignInForm());
    SessionCycleWalk::settleFor(300);
    const std::size_t signInPageTexts = cachedTextCount();

    const QString pagePicture = QStringLiteral("SessionTeardownTest:page picture");
    std::vector<LiveObjects::Counts> afterSignOut;
    for (int session = 1; session <= 2; ++session) {
        SCOPED_TRACE("session " + std::to_string(session));
        ASSERT_TRUE(walk.signIn(QStringLiteral("admin"), QStringLiteral("admin")));
        EXPECT_GT(walk.visitEveryPage(), 60);
        QPixmap painted(16, 16);
        painted.fill(Qt::gray);
        ASSERT_TRUE(QPixmapCache::insert(pagePicture, painted));
        const std::size_t signedInTexts = cachedTextCount();
        ASSERT_TRUE(walk.signOut());

        QPixmap kept;
        EXPECT_FALSE(QPixmapCache::find(pagePicture, &kept))
            << "a page's picture outlived the session";
        EXPECT_LE(cachedTextCount(), signInPageTexts + 20)
            << "shaped texts kept: " << cachedTextCount() << " after the sign-out, "
            << signedInTexts << " signed in, " << signInPageTexts << " on the first sign-in page";
        afterSignOut.push_back(census.byClass());
    }
    const QStringList grown = LiveObjects::grown(afterSignOut[0], afterSignOut[1]);
    EXPECT_TRUE(grown.isEmpty()) << "the second session left beyond the first: "
                                 << grown.join(QStringLiteral(", ")).toStdString();
}

} // namespace
} // namespace zavo::testing
