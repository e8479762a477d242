// Stand-ins for the two map services the delivery map talks to, so the map
// works on this machine: a geocoder that knows the demo delivery addresses
// from a table (GET /_Geo/search?q=...&format=json&limit=1, answered as the
// Nominatim service answers: a bare JSON array of places), and a tile
// server that draws plain street-grid tiles (GET /_Geo/tiles/{z}/{x}/{y}.png).
// Neither needs a session or an access key: the client sends them none.
#include "domains/domains.h"
#include "server_state.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace zavo::server {

namespace geo_detail {

struct Place
{
    const char *zipCode;
    const char *city; // lower case, as the query is compared
    double latitude;
    double longitude;
};

// The towns of the demo delivery addresses.
constexpr Place kTowns[] = {
    {"76000", "rouen", 49.4431, 1.0993},       {"76100", "rouen", 49.4275, 1.0800},
    {"76600", "le havre", 49.4944, 0.1079},    {"74400", "chamonix", 45.9237, 6.8694},
    {"13002", "marseille", 43.3010, 5.3700},   {"29900", "concarneau", 47.8753, -3.9189},
    {"74000", "annecy", 45.8992, 6.1294},      {"33000", "bordeaux", 44.8378, -0.5792},
    {"69002", "lyon", 45.7578, 4.8320},        {"21000", "dijon", 47.3220, 5.0415},
    {"35400", "saint-malo", 48.6493, -2.0257}, {"35000", "rennes", 48.1173, -1.6778},
    {"75004", "paris", 48.8546, 2.3570},       {"29000", "quimper", 47.9960, -4.1024},
    {"44000", "nantes", 47.2184, -1.5536},     {"31000", "toulouse", 43.6047, 1.4442},
    {"59000", "lille", 50.6292, 3.0573},       {"73000", "chamb\xc3\xa9ry", 45.5646, 5.9178},
    {"06000", "nice", 43.6961, 7.2719},
};

struct Street
{
    const char *address; // lower case
    const char *city;
    double latitude;
    double longitude;
};

// Streets placed exactly; other streets of a known town get a fixed point
// near its centre.
constexpr Street kStreets[] = {
    {"5 rue du gros-horloge", "rouen", 49.44095, 1.09225},
    {"2 place du vieux-march\xc3\xa9", "rouen", 49.44270, 1.08830},
    {"14 quai de southampton", "le havre", 49.48775, 0.11312},
    {"24 rue saint-antoine", "paris", 48.85339, 2.36521},
};

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return char(std::tolower(c));
    });
    return text;
}

bool holds(const std::string &text, const char *part)
{
    return text.find(part) != std::string::npos;
}

// The query's comma-separated parts, trimmed.
std::vector<std::string> parts(const std::string &query)
{
    std::vector<std::string> found;
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find(',', start);
        if (end == std::string::npos)
            end = query.size();
        std::string part = query.substr(start, end - start);
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        if (!part.empty())
            found.push_back(part);
        start = end + 1;
    }
    return found;
}

bool hasPart(const std::vector<std::string> &list, const std::string &value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

struct Found
{
    double latitude;
    double longitude;
    std::string name;
};

std::optional<Found> geocode(const std::string &query)
{
    const std::string text = lowered(query);
    const std::vector<std::string> given = parts(text);
    for (const Street &street : kStreets)
        if (hasPart(given, street.address) && hasPart(given, street.city))
            return Found{street.latitude, street.longitude, street.address};
    // The city names the town better than the zip code, which several towns share.
    const Place *town = nullptr;
    int best = 0;
    for (const Place &place : kTowns) {
        const int score = (hasPart(given, place.city) ? 2 : 0) + (hasPart(given, place.zipCode) ? 1 : 0);
        if (score > best) {
            best = score;
            town = &place;
        }
    }
    if (!town)
        return std::nullopt;
    // A street of the town not in the table: a fixed point near its centre,
    // the same for the same street, so a marker does not wander.
    const size_t spread = given.empty() ? 0 : std::hash<std::string>{}(given.front()) % 400;
    const double dLat = (double(spread % 20) - 10) * 0.0004;
    const double dLon = (double(spread / 20) - 10) * 0.0006;
    return Found{town->latitude + dLat, town->longitude + dLon, town->city};
}

std::string number(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7f", value);
    return buffer;
}

json search(RequestContext &context)
{
    const std::string *query = context.request.queryValue("q");
    json places = json::array();
    if (query) {
        if (auto found = geocode(*query))
            places.push_back({{"lat", number(found->latitude)},
                              {"lon", number(found->longitude)},
                              {"display_name", found->name}});
    }
    HttpResponse response;
    response.body = places.dump();
    context.rawReply = std::move(response);
    return nullptr;
}

cairo_status_t appendBytes(void *closure, const unsigned char *data, unsigned int length)
{
    static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A light street grid whose streets line up across tile edges, with a wider
// avenue every few blocks, and the tile's address in a corner.
std::string drawTile(int z, long long x, long long y)
{
    constexpr int kSize = 256;
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSize, kSize);
    cairo_t *cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.949, 0.937, 0.914);
    cairo_paint(cr);
    if ((x * 7 + y * 3) % 11 == 0) { // a park now and then
        cairo_set_source_rgb(cr, 0.784, 0.902, 0.737);
        cairo_rectangle(cr, 40, 40, 120, 90);
        cairo_fill(cr);
    }
    const int blocks = 4;
    for (int i = 0; i <= blocks; ++i) {
        const double at = i * double(kSize) / blocks;
        const bool avenue = ((x * blocks + i) % 8 == 0);
        const bool avenueRow = ((y * blocks + i) % 8 == 0);
        for (int pass = 0; pass < 2; ++pass) {
            const double width = (pass == 0 ? 2.0 : 0.0) + 6.0;
            cairo_set_line_width(cr, width);
            if (pass == 0)
                cairo_set_source_rgb(cr, 0.80, 0.78, 0.75);
            cairo_move_to(cr, at, 0);
            cairo_line_to(cr, at, kSize);
            if (pass == 1)
                cairo_set_source_rgb(cr, avenue ? 0.988 : 1, avenue ? 0.839 : 1, avenue ? 0.643 : 1);
            cairo_stroke(cr);
            if (pass == 1)
                cairo_set_source_rgb(cr,
                                     avenueRow ? 0.988 : 1,
                                     avenueRow ? 0.839 : 1,
                                     avenueRow ? 0.643 : 1);
            else
                cairo_set_source_rgb(cr, 0.80, 0.78, 0.75);
            cairo_move_to(cr, 0, at);
            cairo_line_to(cr, kSize, at);
            cairo_stroke(cr);
        }
    }
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    const std::string label = std::to_string(z) + "/" + std::to_string(x) + "/" + std::to_string(y);
    cairo_move_to(cr, 10, 20);
    cairo_show_text(cr, label.c_str());
    cairo_destroy(cr);
    std::string png;
    cairo_surface_write_to_png_stream(surface, appendBytes, &png);
    cairo_surface_destroy(surface);
    return png;
}

// "/_Geo/tiles/{z}/{x}/{y}.png" with each number inside the zoom's grid.
std::optional<std::array<long long, 3>> tileAddress(const std::string &path)
{
    static const std::string prefix = "/_Geo/tiles/";
    long long z = -1, x = -1, y = -1;
    int used = 0;
    const std::string rest = path.substr(prefix.size());
    if (std::sscanf(rest.c_str(), "%lld/%lld/%lld.png%n", &z, &x, &y, &used) != 3
        || used != int(rest.size()))
        return std::nullopt;
    if (z < 0 || z > 22 || x < 0 || y < 0 || x >= (1LL << z) || y >= (1LL << z))
        return std::nullopt;
    return std::array<long long, 3>{z, x, y};
}

json tile(RequestContext &context)
{
    HttpResponse response;
    const auto address = tileAddress(context.request.path);
    if (!address) {
        response.status = 404;
        response.contentType = "text/plain";
        response.body = "no such tile";
    } else {
        response.contentType = "image/png";
        response.body = drawTile(int((*address)[0]), (*address)[1], (*address)[2]);
    }
    context.rawReply = std::move(response);
    return nullptr;
}

} // namespace geo_detail

Domain geoDomain()
{
    Route search = customRoute(Verb::Get, "/_Geo/search", geo_detail::search, Access::Open);
    Route tiles = customRoute(Verb::Get, "/_Geo/tiles/", geo_detail::tile, Access::Open);
    tiles.prefix = true;
    return Domain{"geo", {}, {search, tiles}};
}

} // namespace zavo::server
