#pragma once
// A point on the earth in degrees, as both the location framework and the map geometry use it: one
// type, so that a fix can go on a map and a map's centre can be measured from without converting.
namespace platform {

struct Coordinate {
    double latitude = 0;
    double longitude = 0;

    // Latitude within [-90, 90] and longitude within [-180, 180] (NaN is invalid).
    bool isValid() const;
    constexpr bool operator==(const Coordinate&) const = default;
};

} // namespace platform
