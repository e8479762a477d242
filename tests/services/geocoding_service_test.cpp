// The geocoder client and the locator behind the delivery map, against a
// scripted server: the request's form and headers, what an answer gives,
// the setting that keeps geocoding off, the time-out, and the pause that
// folds a burst of address edits into one lookup.
#include "helpers/answer_limit.h"
#include "scripted_server.h"
#include "services/geo/delivery_point_locator.h"
#include "services/geo/geo_request.h"
#include "services/geo/geo_settings.h"
#include "services/geo/geocoding_service.h"
#include "wait_for.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QUrl>

#include <gtest/gtest.h>

namespace zavo::testing {
namespace {

using zavo::test::ScriptedAnswer;
using zavo::test::ScriptedServer;
using zavo::test::StreamedBody;
using zavo::test::waitFor;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

// A usable answer with its coordinates as texts. Tests that expect no point use it too, so the
// refusal cannot be due to the body.
const QByteArray kRouen = R"([{"lat":"49.4431","lon":"1.0993","display_name":"Rouen"}])";

// The settings override is static and holds for the whole process: each test starts with geocoding
// on and pointed at its own server, and the override is lifted afterwards.
class GeocodingTest : public ::testing::Test
{
protected:
    void SetUp() override { GeoSettings::setOverride(settings(true)); }
    void TearDown() override { GeoSettings::setOverride(std::nullopt); }

    // Sends both services to the scripted server under different paths, so that a recorded request
    // tells which of them was meant. The default time-out is ample for a local answer; tests about
    // hanging pass their own.
    GeoSettings settings(bool enabled, int timeoutMs = 2000) const
    {
        GeoSettings geo;
        geo.geocodingEnabled = enabled;
        geo.geocodingServer = server.baseUrl() + QStringLiteral("/geo");
        geo.tileServer = server.baseUrl() + QStringLiteral("/tiles");
        geo.userAgent = QStringLiteral("Zavo ERP test");
        geo.timeoutMs = timeoutMs;
        return geo;
    }

    // Runs one lookup to its end. An empty result stands for every kind of failure, so the tests
    // look at the server's requests when they need to know whether anything was sent.
    std::optional<GeoPoint> search(const QStringList &parts)
    {
        auto future = GeocodingService::search(parts);
        EXPECT_TRUE(waitFor(future));
        return future.result();
    }

    ScriptedServer server;
};

TEST_F(GeocodingTest, AnswersGiveThePointOfTheFirstPlaceOrNone)
{
    struct Case
    {
        int status;
        QByteArray body;
        std::optional<GeoPoint> point;
    };
    // The status and the body go straight to the parser, with no network between. Coordinates may
    // be texts or numbers, and the first place counts even when others follow. A latitude of 91 is
    // refused because the range ends at 90, and an error status outweighs a body that could be
    // read.
    const Case cases[] = {
        {200, kRouen, GeoPoint{49.4431, 1.0993}},
        {200, R"([{"lat":48.5,"lon":-2.25},{"lat":"1","lon":"1"}])", GeoPoint{48.5, -2.25}},
        {200, "[]", std::nullopt},
        {200, R"({"lat":"49","lon":"1"})", std::nullopt},           // not an array
        {200, R"([{"lat":"north","lon":"1"}])", std::nullopt},      // not a number
        {200, R"([{"lat":"91","lon":"1"}])", std::nullopt},         // off the globe
        {200, R"([{"lon":"1"}])", std::nullopt},
        {200, "<html>busy</html>", std::nullopt},
        {404, kRouen, std::nullopt},
        {500, kRouen, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GeocodingService::readReply(c.status, c.body), c.point) << c.body.toStdString();
}

TEST_F(GeocodingTest, TheSearchSendsTheAddressAsOneEncodedQueryWithOnlyTheUserAgent)
{
    server.enqueueJson(200, kRouen);
    // The empty second part must leave no gap: five parts go in and four come out, joined by a
    // comma and a space.
    const auto point = search({QStringLiteral("5 rue du Gros-Horloge & fils"),
                               QString(),
                               QStringLiteral("76000"),
                               QStringLiteral("Rouen"),
                               QStringLiteral("France")});
    ASSERT_EQ(point, (GeoPoint{49.4431, 1.0993}));
    ASSERT_EQ(server.requests().size(), 1);
    const auto &request = server.requests().first();
    EXPECT_EQ(request.path, QStringLiteral("/geo/search"));
    // The "&" of the street stays inside the query text.
    EXPECT_EQ(request.queryValue(QStringLiteral("q")),
              QStringLiteral("5 rue du Gros-Horloge & fils, 76000, Rouen, France"));
    EXPECT_EQ(request.queryValue(QStringLiteral("format")), QStringLiteral("json"));
    EXPECT_EQ(request.queryValue(QStringLiteral("limit")), QStringLiteral("1"));
    // Had the "&" of the street gone out unencoded, it would have split the text and added a
    // fourth item.
    EXPECT_EQ(request.queryItems().size(), 3);
    EXPECT_EQ(request.header("User-Agent"), QByteArray("Zavo ERP test"));
    // The geocoder is a service apart from the application's own server, so none of the
    // application's headers, the token among them, may reach it.
    for (const auto &[name, value] : request.headers)
        EXPECT_FALSE(name.toLower().startsWith("zavo-")) << name.toStdString();
}

TEST_F(GeocodingTest, NothingIsSentWhenGeocodingIsOffOrTheAddressIsEmpty)
{
    // Any request would be answered with a point, so an empty result below can only mean that the
    // lookup stopped before sending.
    server.setFallback(ScriptedAnswer::json(200, kRouen));
    // A part made of spaces counts as empty, and an address with nothing but empty parts is not
    // looked up.
    EXPECT_EQ(search({QString(), QStringLiteral("  "), QString()}), std::nullopt);
    GeoSettings::setOverride(settings(false));
    EXPECT_EQ(search({QStringLiteral("Rouen")}), std::nullopt);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(GeocodingTest, AHungOrUnreachableServiceGivesNoPointWithinTheTimeOut)
{
    // The limit is 200 ms against an answer held back for three seconds; the two seconds of
    // waiting lie between them, so the late answer cannot be what ends the lookup.
    GeoSettings::setOverride(settings(true, 200));
    server.enqueueJson(200, kRouen, 3s);
    auto future = GeocodingService::search({QStringLiteral("Rouen")});
    ASSERT_TRUE(waitFor(future, 2s));
    EXPECT_EQ(future.result(), std::nullopt);

    GeoSettings closed = settings(true, 1000);
    // Nothing listens on this port, so the connection itself fails. That has to end as quietly as
    // a time-out, with no point and no exception.
    closed.geocodingServer = QStringLiteral("http://127.0.0.1:%1").arg(ScriptedServer::closedPort());
    GeoSettings::setOverride(closed);
    EXPECT_EQ(search({QStringLiteral("Rouen")}), std::nullopt);
}

TEST_F(GeocodingTest, TheSettingsComeFromTheEnvironmentWithoutAnySecretInTheTileAddress)
{
    // Set but empty: the variable has to hold one of the accepted words to switch geocoding on,
    // its mere presence is not enough.
    qputenv(GeoSettings::kGeocodingEnabledVariable, "");
    // Ends in two slashes to show that they are trimmed: the tile address below has exactly one
    // between "osm" and the first number.
    qputenv(GeoSettings::kTileServerVariable, "http://tiles.example/osm//");
    const GeoSettings fromEnvironment = GeoSettings::fromEnvironment();
    // The settings were copied when they were read, so the variables can go before the checks;
    // left in place they would reach later tests in the same process.
    qunsetenv(GeoSettings::kGeocodingEnabledVariable);
    qunsetenv(GeoSettings::kTileServerVariable);
    EXPECT_FALSE(fromEnvironment.geocodingEnabled);
    EXPECT_EQ(fromEnvironment.geocodingServer, QString::fromLatin1(GeoSettings::kDefaultGeocodingServer));
    EXPECT_EQ(fromEnvironment.tileUrl(15, 16483, 11232),
              QStringLiteral("http://tiles.example/osm/15/16483/11232.png"));
    // The tile service's credentials have no built-in value.
    EXPECT_TRUE(fromEnvironment.tileClientId.isEmpty());
    EXPECT_TRUE(fromEnvironment.tileClientSecret.isEmpty());
    qputenv(GeoSettings::kTileClientIdVariable, "id-43");
    // The spaces around the value are trimmed on reading, as may be needed for a value pasted into
    // a configuration.
    qputenv(GeoSettings::kTileClientSecretVariable, " secret-43 ");
    const GeoSettings withCredentials = GeoSettings::fromEnvironment();
    qunsetenv(GeoSettings::kTileClientIdVariable);
    qunsetenv(GeoSettings::kTileClientSecretVariable);
    EXPECT_EQ(withCredentials.tileClientSecret, QStringLiteral("secret-43"));
    // Addresses tend to end up in logs and caches, so the credentials must stay out of them even
    // when they are set.
    EXPECT_FALSE(withCredentials.tileUrl(1, 0, 0).contains(QStringLiteral("secret")));
    for (const char *on : {"1", "true", "ON"}) {
        qputenv(GeoSettings::kGeocodingEnabledVariable, on);
        EXPECT_TRUE(GeoSettings::fromEnvironment().geocodingEnabled) << on;
    }
    qunsetenv(GeoSettings::kGeocodingEnabledVariable);
}

TEST_F(GeocodingTest, TileCredentialsGoAsHeadersOnlyOverHttpsAndOnlyWhenBothAreSet)
{
    struct Case
    {
        const char *url;
        const char *id;
        const char *secret;
        bool sent;
    };
    // The scheme decides together with the two values: over plain HTTP the headers would be
    // readable on the way, and half a pair is of no use. The upper-case scheme counts as HTTPS
    // because QUrl turns schemes into lower case.
    for (const Case &c : {Case{"https://tiles.example/1/0/0.png", "id", "secret", true},
                          Case{"HTTPS://tiles.example/1/0/0.png", "id", "secret", true},
                          Case{"http://tiles.example/1/0/0.png", "id", "secret", false},
                          Case{"https://tiles.example/1/0/0.png", "id", "", false},
                          Case{"https://tiles.example/1/0/0.png", "", "secret", false}}) {
        GeoSettings geo;
        geo.tileClientId = QString::fromLatin1(c.id);
        geo.tileClientSecret = QString::fromLatin1(c.secret);
        const auto headers = geo.tileCredentialHeaders(QUrl(QString::fromLatin1(c.url)));
        // Stops the test on a wrong count, since the checks below index into the list.
        ASSERT_EQ(headers.size(), c.sent ? 2 : 0) << c.url << " " << c.id << " " << c.secret;
        if (c.sent) {
            EXPECT_EQ(headers[0], std::make_pair(QByteArray("X-Client-Id"), QByteArray("id")));
            EXPECT_EQ(headers[1], std::make_pair(QByteArray("X-Client-Secret"), QByteArray("secret")));
        }
    }
}

// A tile or a search answer past the answer limit, announced or sent without
// a length, is given up as it comes and read as no answer.
TEST_F(GeocodingTest, AnAnswerBeyondTheAnswerLimitIsGivenUpAsItComes)
{
    constexpr qint64 kLimit = 256 * 1024;
    // 192 times the limit, far more than the connection can hold in its buffers, so a client that
    // stops reading leaves a good part of it unsent.
    constexpr qint64 kSent = 48 * 1024 * 1024;
    setMaxAnswerBytes(kLimit);
    // The limit holds for the whole process. The guard puts it back even when a failed assertion
    // leaves the test early.
    const auto restore = qScopeGuard([] { setMaxAnswerBytes(0); });
    // An announced length can be refused from the headers alone; a chunked answer has none, so its
    // bytes have to be counted as they arrive.
    for (const bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "with its length");
        ScriptedServer tiles;
        ScriptedAnswer huge;
        huge.stream = StreamedBody{kSent, chunked};
        tiles.enqueue(huge);
        // The request may take 30 seconds but the test waits only 20, so a time-out cannot pass
        // for the limit at work.
        auto future = GeoRequest::get(QUrl(tiles.baseUrl() + QStringLiteral("/tiles/1/0/0.png")),
                                      settings(true, 30000));
        ASSERT_TRUE(waitFor(future, 20s));
        // Status 0 means that no answer was had. The part already received is dropped too, so a
        // caller cannot take a cut tile for a whole one.
        EXPECT_EQ(future.result().status, 0);
        EXPECT_EQ(future.result().body.size(), 0);
        // Seen from the server's side: the client has to close the connection, not just ignore
        // what still comes in.
        EXPECT_TRUE(waitUntil([&] { return tiles.streamClosedByClient(); }));
        EXPECT_LT(tiles.streamedBytes(), kSent);
    }
}

// A tile service that sends its tiles on to another host never hands that
// host its credentials: a request carrying them follows a redirect only on
// its own server; one without them follows it to the other host.
TEST_F(GeocodingTest, TheTileCredentialsFollowARedirectOnlyOnTheirOwnServer)
{
    const QList<std::pair<QByteArray, QByteArray>> credentials{{"X-Client-Id", "id"},
                                                               {"X-Client-Secret", "secret"}};
    struct Case
    {
        const char *name;
        bool toOtherHost;
        QList<std::pair<QByteArray, QByteArray>> headers;
        int status;           // 0: refused, no answer
        qsizetype otherAsked; // requests the other host got
    };
    for (const Case &c : {Case{"credentials, same server", false, credentials, 200, 0},
                          Case{"credentials, other host", true, credentials, 0, 0},
                          Case{"no credentials, other host", true, {}, 200, 1}}) {
        SCOPED_TRACE(c.name);
        ScriptedServer tiles;
        ScriptedServer elsewhere;
        // Both servers would serve the tile, so a redirect that is followed succeeds wherever it
        // leads, and status 0 can only come from the client's refusal. The loop variable hides the
        // fixture's server, which this test uses for its settings alone.
        for (ScriptedServer *server : {&tiles, &elsewhere})
            server->setFallback(ScriptedAnswer::raw(200, "image/png", "png"));
        ScriptedAnswer moved = ScriptedAnswer::raw(302, "text/plain", "moved");
        const QString target = (c.toOtherHost ? elsewhere : tiles).baseUrl() + "/cdn/1/0/0.png";
        moved.headers.append({"Location", target.toUtf8()});
        // The first request gets this redirect. A second one to the same server finds the queue
        // empty and gets the image.
        tiles.enqueue(moved);

        auto reply = GeoRequest::get(QUrl(tiles.baseUrl() + "/tiles/1/0/0.png"),
                                     settings(true),
                                     c.headers);
        ASSERT_TRUE(waitFor(reply));
        // A request sent to the other host by mistake may arrive after the reply has ended, so it
        // is given time before the count.
        zavo::test::processEventsFor(100ms);
        EXPECT_EQ(reply.result().status, c.status);
        EXPECT_EQ(elsewhere.requests().size(), c.otherAsked);
        if (!c.toOtherHost) {
            // The redirected address and the tile behind it. The second request must carry the
            // credentials again, or the server would turn it away.
            ASSERT_EQ(tiles.requests().size(), 2);
            EXPECT_EQ(tiles.requests()[1].header("X-Client-Secret"), QByteArray("secret"));
        }
    }
}

TEST_F(GeocodingTest, ABurstOfAddressEditsIsLookedUpOnceAndAChangedCityOnceMore)
{
    server.setFallback(ScriptedAnswer::json(200, kRouen));
    DeliveryPointLocator locator;
    // Short enough for a quick test, yet longer than the three calls below take together, as they
    // follow each other without returning to the event loop.
    locator.setDebounceMs(80);
    QSignalSpy located(&locator, &DeliveryPointLocator::located);
    const QStringList before{QStringLiteral("5 rue du Gros-Horloge"),
                             QStringLiteral("76000"),
                             QStringLiteral("Rouen")};
    locator.locate(before.mid(0, 1)); // address 1 committed
    locator.locate(before.mid(0, 2)); // then the zip code
    locator.locate(before);           // then the city
    ASSERT_TRUE(waitUntil([&] { return located.count() == 1; }));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].queryValue(QStringLiteral("q")),
              QStringLiteral("5 rue du Gros-Horloge, 76000, Rouen"));
    EXPECT_EQ(locator.point(), (GeoPoint{49.4431, 1.0993}));

    // Leaving a field without a change sends nothing.
    locator.locate(before);
    // More than twice the pause of 80 ms, so a lookup that had been started by mistake would have
    // reached the server by now.
    zavo::test::processEventsFor(200ms);
    EXPECT_EQ(server.requests().size(), 1);

    // A changed city: exactly one more lookup.
    QStringList after = before;
    after[2] = QStringLiteral("Le Havre");
    locator.locate(after);
    ASSERT_TRUE(waitUntil([&] { return located.count() == 2; }));
    // The same wait after the second result, this time to catch a lookup too many.
    zavo::test::processEventsFor(200ms);
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[1].queryValue(QStringLiteral("q")),
              QStringLiteral("5 rue du Gros-Horloge, 76000, Le Havre"));
}

TEST_F(GeocodingTest, OnlyTheLatestLookupSetsThePoint)
{
    DeliveryPointLocator locator;
    QSignalSpy located(&locator, &DeliveryPointLocator::located);
    server.enqueueJson(200, kRouen, 400ms);                            // slow, older
    server.enqueueJson(200, R"([{"lat":"45.7578","lon":"4.8320"}])"); // fast, newer
    // Skips the pause, so both lookups are really sent and overlap; the debounced call would have
    // folded them into one. The server hands out its answers in the order they were queued, so the
    // older lookup gets the slow one.
    locator.locateNow({QStringLiteral("Rouen")});
    locator.locateNow({QStringLiteral("Lyon")});
    ASSERT_TRUE(waitUntil([&] { return !locator.isPending(); }));
    // The overtaken lookup announces nothing, so a listener sees the newer place without a detour
    // over the older one.
    ASSERT_EQ(located.count(), 1);
    EXPECT_EQ(locator.point(), (GeoPoint{45.7578, 4.8320}));

    // An address that is no longer found clears the point.
    server.enqueueJson(200, "[]");
    locator.locateNow({QStringLiteral("Nowhere")});
    // Losing the point is announced like finding one; otherwise a map would go on showing the
    // place of the previous address.
    ASSERT_TRUE(waitUntil([&] { return located.count() == 2; }));
    EXPECT_EQ(locator.point(), std::nullopt);
}

} // namespace
} // namespace zavo::testing
