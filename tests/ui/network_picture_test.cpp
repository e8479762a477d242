// Pictures from a network address: fetched without blocking, raster or
// vector; a failure, a body that is no picture, one too big or too slow gives
// no picture, and the avatar then shows its crossed placeholder. An answer
// for a path the avatar no longer shows is dropped.
#include "components/small/avatar_widget.h"
#include "components/small/image_type.h"
#include "picture_bytes.h"
#include "scripted_server.h"
#include "wait_for.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace zavo;
using namespace std::chrono_literals;
using zavo::test::ScriptedAnswer;
using zavo::test::ScriptedServer;
using zavo::test::pngOf;

std::optional<QImage> fetched(const QString &url, ImageFetchLimits limits = {})
{
    QObject context;
    const auto source = getImageType(url);
    EXPECT_TRUE(source && source->network);
    QFuture<std::optional<QImage>> future = loadImage(*source, &context, limits);
    EXPECT_TRUE(zavo::test::waitFor(future, 5s));
    return future.isFinished() ? future.result() : std::nullopt;
}

TEST(NetworkPicture, ARasterAndAVectorPictureArriveFromTheNetwork)
{
    ScriptedServer server;
    server.enqueue(ScriptedAnswer::raw(200, "image/png", pngOf(QSize(30, 20), Qt::red)));
    const auto png = fetched(server.baseUrl() + "/logo.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->size(), QSize(30, 20));
    EXPECT_EQ(png->pixelColor(3, 3), QColor(Qt::red));

    server.enqueue(ScriptedAnswer::raw(
        200,
        "image/svg+xml",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="12"><rect width="16" height="12" fill="blue"/></svg>)"));
    const auto svg = fetched(server.baseUrl() + "/flag.svg");
    ASSERT_TRUE(svg);
    EXPECT_EQ(svg->size(), QSize(16, 12));
    EXPECT_EQ(server.requests().size(), 2);
}

TEST(NetworkPicture, FailuresGiveNoPicture)
{
    ScriptedServer server;
    const struct
    {
        const char *name;
        ScriptedAnswer answer;
        ImageFetchLimits limits;
    } cases[] = {
        {"not found", ScriptedAnswer::raw(404, "text/plain", "missing"), {}},
        {"not a picture", ScriptedAnswer::raw(200, "text/html", "<html>login</html>"), {}},
        {"too big", ScriptedAnswer::raw(200, "image/png", pngOf(QSize(300, 300), Qt::green)),
         ImageFetchLimits{5000ms, 200}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.enqueue(c.answer);
        EXPECT_FALSE(fetched(server.baseUrl() + "/picture.png", c.limits));
    }
    ScriptedAnswer slow = ScriptedAnswer::raw(200, "image/png", pngOf(QSize(4, 4), Qt::red));
    slow.delay = 3s;
    server.enqueue(slow);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(fetched(server.baseUrl() + "/slow.png", ImageFetchLimits{300ms, 1 << 20}));
    EXPECT_LT(clock.elapsed(), 2500) << "given up on its time";
    const auto nowhere = QStringLiteral("http://127.0.0.1:%1/x.png").arg(ScriptedServer::closedPort());
    EXPECT_FALSE(fetched(nowhere));
}

// A server that never falls silent long enough for a transfer time-out: it
// sends its headers, then one byte every 50 ms for ever.
class DrippingServer : public QObject
{
public:
    DrippingServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = m_server.nextPendingConnection();
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n"
                          "Content-Length: 100000\r\n\r\n");
            auto *drip = new QTimer(socket);
            connect(drip, &QTimer::timeout, socket, [socket] { socket->write("x"); });
            drip->start(50);
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/drip.png").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
};

TEST(NetworkPicture, ADrippingServerIsGivenUpOnTheWholeTime)
{
    DrippingServer server;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(fetched(server.url(), ImageFetchLimits{400ms, 1 << 20}));
    EXPECT_LT(clock.elapsed(), 2000) << "the bytes that keep coming do not extend the time";
}

TEST(NetworkPicture, TheAvatarShowsTheFetchedPictureOrItsPlaceholder)
{
    ScriptedServer server;
    AvatarWidget avatar(QStringLiteral("Marée Port"), QSizeF(48, 48), AvatarShape::roundedRectangle);
    avatar.setShowInitials(false);
    server.enqueue(ScriptedAnswer::raw(200, "image/png", pngOf(QSize(10, 10), Qt::red)));
    avatar.setImagePath(server.baseUrl() + "/a.png");
    EXPECT_TRUE(avatar.isImageLoading()) << "the page goes on meanwhile";
    ASSERT_TRUE(zavo::test::waitUntil([&] { return !avatar.isImageLoading(); }, 5s));
    EXPECT_EQ(avatar.image().size(), QSize(10, 10));

    server.enqueue(ScriptedAnswer::raw(500, "text/plain", "down"));
    avatar.setImagePath(server.baseUrl() + "/b.png");
    ASSERT_TRUE(zavo::test::waitUntil([&] { return !avatar.isImageLoading(); }, 5s));
    EXPECT_TRUE(avatar.image().isNull()) << "the placeholder stands in its place";

    // A slow first picture, then another path: only the second one shows.
    ScriptedAnswer slow = ScriptedAnswer::raw(200, "image/png", pngOf(QSize(7, 7), Qt::red));
    slow.delay = 400ms;
    server.enqueue(slow);
    const qsizetype asked = server.requests().size();
    avatar.setImagePath(server.baseUrl() + "/slow.png");
    ASSERT_TRUE(zavo::test::waitUntil([&] { return server.requests().size() > asked; }, 5s));
    server.enqueue(ScriptedAnswer::raw(200, "image/png", pngOf(QSize(5, 5), Qt::blue)));
    avatar.setImagePath(server.baseUrl() + "/fast.png");
    ASSERT_TRUE(zavo::test::waitUntil([&] { return !avatar.isImageLoading(); }, 5s));
    zavo::test::processEventsFor(700ms);
    EXPECT_EQ(avatar.image().size(), QSize(5, 5));

    // A network picture still on its way, then a local path: nothing waits.
    ScriptedAnswer late = ScriptedAnswer::raw(200, "image/png", pngOf(QSize(9, 9), Qt::red));
    late.delay = 300ms;
    server.enqueue(late);
    avatar.setImagePath(server.baseUrl() + "/late.png");
    EXPECT_TRUE(avatar.isImageLoading());
    avatar.setImagePath(QStringLiteral(":/no/such/picture.png"));
    EXPECT_FALSE(avatar.isImageLoading());
    zavo::test::processEventsFor(600ms);
    EXPECT_TRUE(avatar.image().isNull()) << "the late answer is dropped";
}

} // namespace
