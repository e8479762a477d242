// Pictures that come from outside (attachment previews, thumbnails, pictures
// fetched by address, map tiles) are drawn from their own bytes only: an SVG
// that names a file of the machine draws nothing of it, while pictures that
// hold all they draw are drawn as before.
#include "components/files/attachment_preview.h"
#include "components/files/file_thumbnail.h"
#include "components/small/image_type.h"
#include "helpers/outside_picture.h"
#include "peak_memory.h"
#include "picture_bytes.h"
#include "sanitizer_build.h"
#include "scripted_server.h"
#include "services/geo/geo_settings.h"
#include "services/geo/map_tile_loader.h"
#include "wait_for.h"

#include <QBuffer>
#include <QHostAddress>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace zavo::testing {
namespace {

using namespace zavo::test;

std::uint32_t crc32Of(const QByteArray &bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// `bytes` as a gzip file, the form of a compressed SVG.
QByteArray gzipOf(const QByteArray &bytes)
{
    const QByteArray zlib = qCompress(bytes); // length, zlib header, deflate, Adler-32
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    out += zlib.mid(6, zlib.size() - 10);
    for (const std::uint32_t word : {crc32Of(bytes), std::uint32_t(bytes.size())})
        for (int shift = 0; shift < 32; shift += 8)
            out += char((word >> shift) & 0xFF);
    return out;
}

// The picture a preview shows, itself or inside it.
const FittedPicture *fittedPictureIn(QWidget *preview)
{
    if (const auto *itself = dynamic_cast<const FittedPicture *>(preview))
        return itself;
    for (const QWidget *child : preview->findChildren<QWidget *>())
        if (const auto *picture = dynamic_cast<const FittedPicture *>(child))
            return picture;
    return nullptr;
}

// Whether the thumbnail came to show its picture, or to fail, within the wait.
bool settled(const FileThumbnail &thumbnail)
{
    return waitUntil([&] {
        return thumbnail.state() == FileThumbnail::State::shown
               || thumbnail.state() == FileThumbnail::State::failed;
    });
}

// A red picture file of the machine: no outside picture may draw it.
class OutsidePictures : public ::testing::Test
{
protected:
    LocalRedPicture local;
};

TEST_F(OutsidePictures, AreDrawnOnlyWhenTheyHoldAllTheyDraw)
{
    const QByteArray inlineRed = "data:image/png;base64," + pngOf(QSize(8, 8), Qt::red).toBase64();
    const QByteArray nested = "data:image/svg+xml;base64," + local.svgNamingIt().toBase64();
    struct Case
    {
        const char *what;
        QByteArray bytes;
        bool drawn;
    };
    const Case cases[] = {
        {"a PNG", pngOf(QSize(8, 8), Qt::blue), true},
        {"an SVG of shapes", svgOf("<rect width=\"8\" height=\"8\" fill=\"blue\"/>"), true},
        {"an SVG with a link and a use of its own part",
         svgOf("<defs><rect id=\"r\" width=\"8\" height=\"8\" fill=\"blue\"/></defs>"
               "<a xlink:href=\"https://example.invalid/\"><use xlink:href=\"#r\"/></a>"),
         true},
        {"an SVG holding its picture inline", svgOf(imageNaming(inlineRed)), true},
        {"an SVG declaring the public SVG 1.1 type, as drawing programs write it",
         svgOf("<rect width=\"8\" height=\"8\"/>",
               "<?xml version=\"1.0\"?><!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
               "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">"),
         true},
        {"an SVG naming a local picture", local.svgNamingIt(), false},
        {"an SVG naming it through an entity",
         svgOf(imageNaming("&place;"), "<!DOCTYPE svg [<!ENTITY place \"" + local.path() + "\">]>"),
         false},
        {"an SVG inline in an SVG naming it", svgOf(imageNaming(nested)), false},
        {"a compressed SVG naming it", gzipOf(local.svgNamingIt()), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QImage plain;
        ASSERT_TRUE(plain.loadFromData(c.bytes)) << "Qt reads the case itself";
        if (!c.drawn)
            ASSERT_GT(redPixels(plain), 0) << "Qt itself would draw the local picture";
        const std::optional<QImage> decoded = decodedOutsidePicture(c.bytes);
        EXPECT_EQ(decoded.has_value(), c.drawn);
        if (decoded)
            EXPECT_EQ(decoded->size(), QSize(8, 8));
    }
    EXPECT_FALSE(decodedOutsidePicture(QByteArray()));
    EXPECT_FALSE(decodedOutsidePicture("not a picture"));
}

TEST_F(OutsidePictures, AnAttachmentPreviewDrawsNothingOfAFileItNames)
{
    FileInformation file;
    file.filename = QStringLiteral("logo.svg");
    file.contentType = QStringLiteral("image/svg+xml");
    QWidget window;
    QWidget *hostile = buildAttachmentPreview(file, local.svgNamingIt(), false, {}, &window);
    const FittedPicture *picture = fittedPictureIn(hostile);
    EXPECT_EQ(picture ? redPixels(picture->picture().toImage()) : 0, 0);
    auto *message = hostile->findChild<QLabel *>(QStringLiteral("previewMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("Unable to display image."));

    QWidget *own = buildAttachmentPreview(file, svgOf("<rect width=\"8\" height=\"8\"/>"), false, {},
                                          &window);
    EXPECT_NE(fittedPictureIn(own), nullptr) << "a self-contained SVG is shown";
}

TEST_F(OutsidePictures, APictureFetchedByAddressDrawsNothingOfAFileItNames)
{
    ScriptedServer server;
    server.setFallback(ScriptedAnswer::raw(200, "image/svg+xml", local.svgNamingIt()));
    const QString address = server.baseUrl() + QStringLiteral("/bucket/logo.svg");

    FileThumbnail thumbnail(QtFuture::makeReadyFuture(std::optional<QString>(address)), 48);
    ASSERT_TRUE(settled(thumbnail));
    EXPECT_EQ(thumbnail.state(), FileThumbnail::State::failed);
    EXPECT_EQ(redPixels(thumbnail.picture().toImage()), 0);

    QObject context;
    auto loaded = loadImage(*getImageType(address), &context);
    ASSERT_TRUE(waitUntil([&] { return loaded.isFinished(); }));
    EXPECT_FALSE(loaded.result().has_value());
}

// A thumbnail cuts the middle of its picture to its square before scaling
// it: a PNG of a few kilobytes, 4 pixels wide and 170 000 high, scaled whole
// to cover the square took some 400 MB on every paint.
TEST(ThumbnailPictures, AFarTallPictureIsDrawnInLittleMoreThanItsOwnPixels)
{
    ZAVO_SKIP_IN_SANITIZER_BUILD("the client's resident set while a thumbnail is drawn");
    ScriptedServer server;
    const QByteArray tall = pngOf(QSize(4, 170000), Qt::darkGreen);
    ASSERT_LT(tall.size(), 64 * 1024);
    server.setFallback(ScriptedAnswer::raw(200, "image/png", tall));
    const QString address = server.baseUrl() + QStringLiteral("/bucket/tall.png");

    FileThumbnail thumbnail(QtFuture::makeReadyFuture(std::optional<QString>(address)), 48);
    ASSERT_TRUE(settled(thumbnail));
    ASSERT_EQ(thumbnail.state(), FileThumbnail::State::shown);
    QImage drawn;
    const double growth = peakGrowthMiB([&] { drawn = thumbnail.grab().toImage(); });
    EXPECT_LT(growth, 32) << "MiB more at the peak of a paint";
    EXPECT_EQ(drawn.pixel(24, 24), QColor(Qt::darkGreen).rgb()) << "the middle of the picture";
}

// A thumbnail keeps the middle of its picture at most at the size its square
// takes on the densest screen: photos of 12 million pixels, kept whole, held
// 48 MB each for as long as their panel stayed open.
TEST(ThumbnailPictures, AShownPhotoKeepsNoMorePixelsThanItsSquareDraws)
{
    ScriptedServer server;
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    photo.setPixel(2000, 1500, QColor(Qt::red).rgb());
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(photo.save(&buffer, "PNG"));
    server.setFallback(ScriptedAnswer::raw(200, "image/png", png));
    const QString address = server.baseUrl() + QStringLiteral("/bucket/photo.png");

    const auto sizeOf = [](const QPixmap &picture) {
        return std::to_string(picture.width()) + "x" + std::to_string(picture.height());
    };
    struct Case
    {
        int side;
        std::string kept;
    };
    for (const Case &c : {Case{48, "192x192"}, Case{56, "224x224"}}) {
        FileThumbnail thumbnail(QtFuture::makeReadyFuture(std::optional<QString>(address)), c.side);
        ASSERT_TRUE(settled(thumbnail));
        ASSERT_EQ(thumbnail.state(), FileThumbnail::State::shown);
        EXPECT_EQ(sizeOf(thumbnail.picture()), c.kept) << c.side;
        const QImage drawn = thumbnail.grab().toImage();
        EXPECT_EQ(drawn.pixel(c.side / 4, c.side / 4), QColor(Qt::darkGreen).rgb()) << c.side;
    }
    // A picture already within its square is kept as it is, its middle cut out.
    server.setFallback(ScriptedAnswer::raw(200, "image/png", pngOf(QSize(30, 20), Qt::red)));
    FileThumbnail small(QtFuture::makeReadyFuture(std::optional<QString>(address)), 48);
    ASSERT_TRUE(settled(small));
    EXPECT_EQ(sizeOf(small.picture()), "20x20");
}

// Every fetch away from this computer through the proxy on `port`.
class ProxyElsewhere : public QNetworkProxyFactory
{
public:
    explicit ProxyElsewhere(quint16 port)
        : m_port(port)
    {}
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        if (QHostAddress(query.peerHostName()).isLoopback())
            return {QNetworkProxy::NoProxy};
        return {QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_port)};
    }

private:
    quint16 m_port;
};

// A thumbnail's address is a direct address of the server: fetched over https,
// or over http from this computer only, and a redirect is held to the same
// rule. Every fetch of the picture client goes through a recording proxy here,
// so that an address elsewhere is answered (with a red picture) if it is asked.
TEST(ThumbnailAddresses, AreFetchedOverHttpsOrFromThisComputerOnlyRedirectsIncluded)
{
    ScriptedServer proxy;
    proxy.setFallback(ScriptedAnswer::raw(200, "image/png", pngOf(QSize(8, 8), Qt::red)));
    QNetworkAccessManager *client = FileThumbnail::pictureClient();
    const QNetworkProxy kept = client->proxy();
    client->setProxyFactory(new ProxyElsewhere(proxy.port()));
    const auto restore = qScopeGuard([&] { client->setProxy(kept); });
    ScriptedServer storage;
    ScriptedAnswer elsewhere = ScriptedAnswer::raw(302, "text/plain", {});
    elsewhere.headers.append(qMakePair(QByteArray("Location"), QByteArray("http://192.0.2.7/bucket/p.png")));
    storage.enqueueFor(QStringLiteral("/bucket/moved.png"), elsewhere);
    storage.setFallback(ScriptedAnswer::raw(200, "image/png", pngOf(QSize(8, 8), Qt::red)));

    const struct
    {
        QString address;
        bool shown;
    } cases[] = {
        {"http://192.0.2.7/bucket/p.png", false},
        {"http://user:secret@" + storage.baseUrl().mid(7) + "/bucket/p.png", false},
        {storage.baseUrl() + "/bucket/moved.png", false},
        {storage.baseUrl() + "/bucket/p.png", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        FileThumbnail thumbnail(QtFuture::makeReadyFuture(std::optional<QString>(c.address)), 48);
        ASSERT_TRUE(settled(thumbnail));
        EXPECT_EQ(thumbnail.state() == FileThumbnail::State::shown, c.shown);
    }
    QStringList asked;
    for (const RecordedRequest &request : proxy.requests())
        asked << request.path;
    EXPECT_EQ(asked.join(QLatin1Char(' ')).toStdString(), "");
}

TEST_F(OutsidePictures, AMapTileDrawsNothingOfAFileItNames)
{
    ScriptedServer server;
    server.setFallback(ScriptedAnswer::raw(200, "image/svg+xml", local.svgNamingIt()));
    GeoSettings settings;
    settings.tileServer = server.baseUrl() + QStringLiteral("/tiles");
    GeoSettings::setOverride(settings);
    MapTileLoader loader;
    const MapTileKey key{3, 4, 2};
    bool ready = false;
    QObject::connect(&loader, &MapTileLoader::tileReady, [&] { ready = true; });
    EXPECT_TRUE(loader.tile(key).isNull());
    const bool came = waitUntil([&] { return ready; });
    GeoSettings::setOverride(std::nullopt);
    ASSERT_TRUE(came);
    EXPECT_EQ(redPixels(loader.tile(key)), 0);
}

} // namespace
} // namespace zavo::testing
