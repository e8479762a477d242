// What a session leaves behind once the user has signed out: the
// administrator signs in on the form, opens every page of the route table and
// signs out, twice, in the started application against the local server.
// The pictures and the shaped texts the pages kept for their next paint go
// with the session (the sign-in page shapes its own again), and whatever the
// first session made for the life of the process (lazy caches, the shell's
// first parts), the second makes nothing more that lasts: the QObjects alive
// after the second sign-out are those alive after the first, class by class.
// No icon the pages show files its painted copies in QPixmapCache under a
// name: Qt 6.4 keeps every such name for the life of the process, even past
// QPixmapCache::clear(), and the pages draw their icons anew each session.
#include "helpers/api_helpers.h"
#include "helpers/connection_pools.h"
#include "hosted_app_fixture.h"
#include "live_objects.h"
#include "session_cycle_walk.h"
#include "styles/cached_text.h"
#include "styles/picture_icon.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QElapsedTimer>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <cstdio>

namespace zavo::testing {
namespace {

class SessionTeardownTest : public HostedAppTest
{};

// A session opens this many new connections at most: the reads asked
// together beyond the connections the server kept, and one for the
// sign-out's write while no connection of the shared pool is known fresh.
// Quiet, a session opens 3 to 6; with the suites running beside it, answers
// overlap more and a burst of the six Qt opens to one server comes twice (7
// and 9 were seen). Twice that burst leaves the margin; a client that stops
// reusing its connections opens about 300.
constexpr qint64 kConnectionsPerSession = 12;
// The client lets its pool go a second before the idle time the server
// tells (5 s), so that no write meets a connection the server is closing:
// the next read opens a new one, and the reads asked with it (a page's value
// lists, in one turn of the event loop) one each, up to the six Qt opens to
// one server. A loaded machine pauses so more often; each pause is allowed
// what its burst may open.
constexpr qint64 kPoolIdleMs = 4000;
constexpr qint64 kBurstMs = 100;
constexpr int kConnectionsPerServer = 6;

// True when painting `icon` puts a copy in QPixmapCache: a picture that fills
// the cache to its limit is pushed out by whatever comes in after it.
bool paintingFilesACopy(const QIcon &icon, const QSize &size)
{
    const QString sentinelName = QStringLiteral("SessionTeardownTest:sentinel");
    const int limitKb = QPixmapCache::cacheLimit();
    QPixmapCache::clear();
    QPixmapCache::setCacheLimit(64);
    QPixmap sentinel(128, 128); // 64 kB
    sentinel.fill(Qt::white);
    QPixmapCache::insert(sentinelName, sentinel);
    QPixmap canvas(size);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    icon.paint(&painter, QRect(QPoint(0, 0), size));
    painter.end();
    const bool filed = !QPixmapCache::find(sentinelName, &sentinel);
    QPixmapCache::remove(sentinelName);
    QPixmapCache::setCacheLimit(limitKb);
    return filed;
}

// The icons the window shows (its buttons', its actions' and those of the
// rows in view of its lists), each painted once at its size: those that put
// a copy in QPixmapCache, by where they are, and how many were painted.
struct IconsFiling
{
    QStringList filing;
    int painted = 0;
};

IconsFiling iconsFilingCopies(QWidget *window)
{
    IconsFiling seen;
    const auto check = [&seen](const QIcon &icon, const QSize &size, const QObject *where) {
        if (icon.isNull())
            return;
        ++seen.painted;
        if (paintingFilesACopy(icon, size))
            seen.filing << QString::fromLatin1(where->metaObject()->className()) + QLatin1Char(' ')
                               + where->objectName();
    };
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        check(button->icon(), button->iconSize(), button);
    for (QAction *action : window->findChildren<QAction *>())
        check(action->icon(), QSize(16, 16), action);
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        const QAbstractItemModel *model = view->model();
        if (!model || !view->isVisible())
            continue;
        for (int row = 0; row < std::min(model->rowCount(), 30); ++row)
            for (int column = 0; column < model->columnCount(); ++column) {
                const QVariant decoration = model->index(row, column).data(Qt::DecorationRole);
                if (decoration.canConvert<QIcon>())
                    check(decoration.value<QIcon>(),
                          view->iconSize().isValid() ? view->iconSize() : QSize(16, 16),
                          view);
            }
    }
    return seen;
}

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
    std::vector<int> pictureIconsAfterSignOut;
    std::vector<qint64> connections;
    for (int session = 1; session <= 2; ++session) {
        SCOPED_TRACE("session " + std::to_string(session));
        const qint64 connectionsBefore = connection_pools::connectionsOpened();
        qint64 idlePauses = 0;
        QElapsedTimer sinceLastRequest;
        QElapsedTimer sincePause;
        int burstAfterPause = 0;
        const auto previousListener = ApiHelpers::setRequestListener(
            [&](const QByteArray &, const QUrl &, const QByteArray &, int) {
                if (sinceLastRequest.isValid() && sinceLastRequest.elapsed() >= kPoolIdleMs) {
                    ++idlePauses;
                    burstAfterPause = 1;
                    sincePause.start();
                } else if (burstAfterPause > 0 && burstAfterPause < kConnectionsPerServer
                           && sincePause.elapsed() < kBurstMs) {
                    ++idlePauses;
                    ++burstAfterPause;
                }
                sinceLastRequest.start();
            });
        ASSERT_TRUE(walk.signIn(QStringLiteral("admin"), QStringLiteral("admin")));
        EXPECT_GT(walk.visitEveryPage(), 60);
        const IconsFiling icons = iconsFilingCopies(window.get());
        EXPECT_GT(icons.painted, 3);
        EXPECT_TRUE(icons.filing.isEmpty())
            << icons.filing.size() << " of the " << icons.painted
            << " icons shown put their copies in QPixmapCache: "
            << icons.filing.join(QStringLiteral(", ")).toStdString();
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
        pictureIconsAfterSignOut.push_back(pictureIconCounts().iconsAlive);
        ApiHelpers::setRequestListener(previousListener);
        connections.push_back(connection_pools::connectionsOpened() - connectionsBefore - idlePauses);
    }
    // Each connection is a handshake with the server (TLS for a real one).
    std::printf("[ connections ] opened by the sessions beyond their pauses: %lld, %lld\n",
                static_cast<long long>(connections[0]),
                static_cast<long long>(connections[1]));
    EXPECT_EQ(connection_pools::idleKeepMs(QUrl(m_server->baseUrl())), kPoolIdleMs);
    EXPECT_LE(connections[1], kConnectionsPerSession)
        << "connections the sessions opened beyond their pauses: " << connections[0] << ", "
        << connections[1];
    EXPECT_LE(pictureIconsAfterSignOut[1], pictureIconsAfterSignOut[0])
        << "picture icons alive after the first sign-out: " << pictureIconsAfterSignOut[0]
        << ", after the second: " << pictureIconsAfterSignOut[1];
    const QStringList grown = LiveObjects::grown(afterSignOut[0], afterSignOut[1]);
    EXPECT_TRUE(grown.isEmpty()) << "the second session left beyond the first: "
                                 << grown.join(QStringLiteral(", ")).toStdString();
}

} // namespace
} // namespace zavo::testing
