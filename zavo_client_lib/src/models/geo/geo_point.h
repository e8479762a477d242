#pragma once

// A place on the map: latitude and longitude in degrees (WGS 84).
namespace zavo {

struct GeoPoint
{
    double latitude = 0;
    double longitude = 0;

    bool operator==(const GeoPoint &) const = default;
};

} // namespace zavo
