// The map services' stand-ins: the demo delivery addresses are found from
// the table, without a session or access key, in the geocoding service's own
// answer form; tiles are real PNG images and only inside the zoom's grid.
#include "server_fixture.h"

#include <cstring>

namespace zavo::server::testing {
namespace {

class GeoStandInTest : public EngineTest
{
protected:
    // A bare request, as the map's clients send it: no ERP header at all.
    HttpResponse get(const std::string &path, QueryMap query = {})
    {
        HttpRequest request;
        request.method = "GET";
        request.path = path;
        request.query = std::move(query);
        request.headers.emplace("User-Agent", "Zavo ERP");
        return engine.handle(request);
    }

    json search(const std::string &q)
    {
        const HttpResponse response = get("/_Geo/search", {{"q", q}, {"format", "json"}, {"limit", "1"}});
        EXPECT_EQ(response.status, 200);
        return json::parse(response.body);
    }
};

TEST_F(GeoStandInTest, DemoAddressesAreFoundWithoutAnyErpHeader)
{
    struct Case
    {
        const char *query;
        double latitude;
        double longitude;
        double tolerance;
    };
    const Case cases[] = {
        // a street of the table, placed exactly
        {"5 rue du Gros-Horloge, 76000, Rouen, France", 49.44095, 1.09225, 1e-6},
        // a street the table does not know: near the town's centre
        {"31 rue Mercière, 69002, Lyon, France", 45.7578, 4.8320, 0.01},
        // the city alone, any case
        {"NICE", 43.6961, 7.2719, 0.01},
        // the zip code alone
        {"74400", 45.9237, 6.8694, 0.01},
        // a city changed under a zip code of another town: the city wins
        {"2 place du Vieux-Marché, 76000, Le Havre, France", 49.4944, 0.1079, 0.01},
    };
    for (const Case &c : cases) {
        const json places = search(c.query);
        ASSERT_TRUE(places.is_array()) << c.query;
        ASSERT_EQ(places.size(), 1u) << c.query;
        // Coordinates travel as texts, as the real service sends them.
        ASSERT_TRUE(places[0]["lat"].is_string() && places[0]["lon"].is_string()) << c.query;
        EXPECT_NEAR(std::stod(places[0]["lat"].get<std::string>()), c.latitude, c.tolerance) << c.query;
        EXPECT_NEAR(std::stod(places[0]["lon"].get<std::string>()), c.longitude, c.tolerance) << c.query;
    }
    // The same unknown street gives the same point each time.
    EXPECT_EQ(search("31 rue Mercière, 69002, Lyon"), search("31 rue Mercière, 69002, Lyon"));
}

TEST_F(GeoStandInTest, AnUnknownPlaceOrNoQueryGivesAnEmptyArray)
{
    EXPECT_EQ(search("1 Infinite Loop, Cupertino"), json::array());
    EXPECT_EQ(search(""), json::array());
    const HttpResponse bare = get("/_Geo/search");
    EXPECT_EQ(bare.status, 200);
    EXPECT_EQ(json::parse(bare.body), json::array());
}

TEST_F(GeoStandInTest, TilesArePngImagesInsideTheZoomGrid)
{
    const HttpResponse tile = get("/_Geo/tiles/15/16483/11232.png");
    ASSERT_EQ(tile.status, 200);
    EXPECT_EQ(tile.contentType, "image/png");
    ASSERT_GT(tile.body.size(), 8u);
    EXPECT_EQ(std::memcmp(tile.body.data(), "\x89PNG\r\n\x1a\n", 8), 0);

    for (const char *path : {"/_Geo/tiles/2/4/0.png",      // x outside a 4-wide grid
                             "/_Geo/tiles/2/0/-1.png",     // negative row
                             "/_Geo/tiles/15/1/2.jpg",     // not a PNG address
                             "/_Geo/tiles/15/1/2.png/x",   // trailing path
                             "/_Geo/tiles/../../etc.png"}) // not numbers
        EXPECT_EQ(get(path).status, 404) << path;
}

} // namespace
} // namespace zavo::server::testing
