#pragma once
// A point on the earth in degrees (the platform's two-double location coordinate).
struct GeoCoordinate {
    double latitude = 0;
    double longitude = 0;

    bool operator==(const GeoCoordinate&) const = default;
};
