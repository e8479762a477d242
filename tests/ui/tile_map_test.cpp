// The kit's tile map: the Web-Mercator arithmetic, the marker on its point,
// and the tiles it asks the configured tile server for, which carry no key
// or secret in their address.
#include "components/zavo_tile_map.h"
#include "scripted_server.h"
#include "services/geo/geo_settings.h"
#include "services/geo/map_tile_loader.h"
#include "wait_for.h"

#include <QApplication>
#include <QBuffer>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QImage>

#include <gtest/gtest.h>

namespace zavo::testing {
namespace {

using zavo::test::ScriptedAnswer;
using zavo::test::ScriptedServer;
using zavo::test::waitUntil;

TEST(TileMapProjection, WorldPixelsFollowWebMercator)
{
    struct Case
    {
        GeoPoint point;
        int zoom;
        QPointF pixel;
    };
    const Case cases[] = {
        {{0, 0}, 0, {128, 128}},
        {{0, -180}, 1, {0, 256}},
        {{85.05112878, 180}, 2, {1024, 0}},
        // Rouen at zoom 15: tile 16484 / 11191, as the tile servers number it
        {{49.4431, 1.0993}, 15, {16484 * 256 + 15.55, 11191 * 256 + 129.03}},
    };
    for (const Case &c : cases) {
        const QPointF pixel = ZavoTileMap::project(c.point, c.zoom);
        EXPECT_NEAR(pixel.x(), c.pixel.x(), 1.0) << c.zoom;
        EXPECT_NEAR(pixel.y(), c.pixel.y(), 1.0) << c.zoom;
        const GeoPoint back = ZavoTileMap::unproject(pixel, c.zoom);
        EXPECT_NEAR(back.latitude, c.point.latitude, 1e-6);
        EXPECT_NEAR(back.longitude, c.point.longitude, 1e-6);
    }
}

TEST(TileMapWidget, AsksTheTileServerForTheTilesAroundTheMarker)
{
    ScriptedServer server;
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    QByteArray png;
    QBuffer buffer(&png);
    image.save(&buffer, "PNG");
    server.setFallback(ScriptedAnswer::raw(200, "image/png", png));
    GeoSettings settings;
    settings.tileServer = server.baseUrl() + QStringLiteral("/tiles");
    settings.userAgent = QStringLiteral("Zavo ERP");
    // The service's credentials never go over plain HTTP.
    settings.tileClientId = QStringLiteral("client-id");
    settings.tileClientSecret = QStringLiteral("client-secret");
    GeoSettings::setOverride(settings);

    ZavoTileMap map;
    map.resize(300, 200);
    const GeoPoint rouen{49.4431, 1.0993};
    map.setCenter(rouen, 15);
    map.setMarker(rouen);
    EXPECT_EQ(map.widgetPosition(rouen), QPointF(150, 100));
    map.show();
    map.grab(); // one paint asks for the tiles in view
    // 300 x 200 around a point 16 pixels into its tile: that tile and the one west of it.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() >= 2; })) << server.requests().size();
    zavo::test::processEventsFor(std::chrono::milliseconds(100));
    EXPECT_EQ(server.requests().size(), 2);
    bool sawCentre = false;
    for (const auto &request : server.requests()) {
        EXPECT_TRUE(request.path.startsWith(QStringLiteral("/tiles/15/"))) << request.path.toStdString();
        EXPECT_TRUE(request.rawQuery.isEmpty()) << request.rawQuery.toStdString();
        EXPECT_FALSE(request.hasHeader("X-Client-Id") || request.hasHeader("X-Client-Secret"));
        sawCentre = sawCentre || request.path == QStringLiteral("/tiles/15/16484/11191.png");
        EXPECT_TRUE(request.path.endsWith(QStringLiteral("/11191.png"))) << request.path.toStdString();
    }
    EXPECT_TRUE(sawCentre);
    // Each tile is asked once, however often the map repaints.
    const int sent = map.loader()->requestsSent();
    map.repaint();
    zavo::test::processEventsFor(std::chrono::milliseconds(100));
    map.repaint();
    EXPECT_EQ(map.loader()->requestsSent(), sent);
    GeoSettings::setOverride(std::nullopt);
}

void sendNativeGesture(ZavoTileMap &map, Qt::NativeGestureType type, double value, QPointF at)
{
    QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at,
                              map.mapToGlobal(at), value, QPointF());
    QApplication::sendEvent(&map, &event);
}

void expectNear(QPointF actual, QPointF expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1.0) << "x";
    EXPECT_NEAR(actual.y(), expected.y(), 1.0) << "y";
}

TEST(TileMapWidget, ZoomsAboutThePointerAndTurnsAboutItsCentre)
{
    ZavoTileMap map;
    map.resize(300, 200);
    const GeoPoint rouen{49.4431, 1.0993};
    map.setCenter(rouen, 15);
    const QPointF pointer(200, 150);
    const GeoPoint underPointer =
        ZavoTileMap::unproject(ZavoTileMap::project(rouen, 15) + QPointF(50, 50), 15);

    QTest::mouseDClick(&map, Qt::LeftButton, Qt::NoModifier, pointer.toPoint());
    EXPECT_EQ(map.zoom(), 16) << "a double click zooms in one level";
    expectNear(map.widgetPosition(underPointer), pointer);

    // A pinch zooms by whole levels, once its spread has doubled.
    sendNativeGesture(map, Qt::BeginNativeGesture, 0, pointer);
    sendNativeGesture(map, Qt::ZoomNativeGesture, 0.5, pointer);
    EXPECT_EQ(map.zoom(), 16);
    sendNativeGesture(map, Qt::ZoomNativeGesture, 0.5, pointer);
    EXPECT_EQ(map.zoom(), 17);
    expectNear(map.widgetPosition(underPointer), pointer);
    sendNativeGesture(map, Qt::EndNativeGesture, 0, pointer);

    // Turned a quarter clockwise, what lay east of the centre lies below it,
    // and a drag still carries the place under the pointer along.
    map.setCenter(rouen, 15);
    const GeoPoint east = ZavoTileMap::unproject(ZavoTileMap::project(rouen, 15) + QPointF(50, 0), 15);
    sendNativeGesture(map, Qt::RotateNativeGesture, 90, QPointF(150, 100));
    EXPECT_DOUBLE_EQ(map.rotation(), 90);
    expectNear(map.widgetPosition(rouen), QPointF(150, 100));
    expectNear(map.widgetPosition(east), QPointF(150, 150));
    QTest::mousePress(&map, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
    QTest::mouseMove(&map, QPoint(180, 100));
    QTest::mouseRelease(&map, Qt::LeftButton, Qt::NoModifier, QPoint(180, 100));
    expectNear(map.widgetPosition(rouen), QPointF(180, 100));
    sendNativeGesture(map, Qt::RotateNativeGesture, -450, QPointF(150, 100));
    EXPECT_DOUBLE_EQ(map.rotation(), 0) << "kept within a turn";
}

} // namespace
} // namespace zavo::testing
