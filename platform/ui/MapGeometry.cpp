/*
 * Converts between geographic coordinates, metre distances and spherical Mercator map points, and
 * between coordinate regions and map rects. Regions are built from metres and projected to map
 * rects for the map view. Rects are read back as regions by unprojecting their corners and centre.
 */
#include "platform/ui/MapGeometry.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kMetersPerDegreeLatitude = 111320.0;
constexpr double kEarthRadius = 6371000.0;
double radians(double degrees) {
    return degrees * kPi / 180;
}
} // namespace

CoordinateRegion regionMakeWithDistance(Coordinate center, double latitudinalMeters,
                                        double longitudinalMeters) {
    // A degree of longitude shrinks with cos(latitude), and the 1e-6 floor avoids dividing by zero
    // at the poles. At latitude 60 cos is 0.5, so 1000 m spans about 0.018 degrees of longitude
    // but about 0.009 of latitude.
    const double cosLat = std::max(1e-6, std::cos(radians(center.latitude)));
    return {center,
            {latitudinalMeters / kMetersPerDegreeLatitude,
             longitudinalMeters / (kMetersPerDegreeLatitude * cosLat)}};
}

double metersBetween(Coordinate a, Coordinate b) {
    const double dLat = radians(b.latitude - a.latitude);
    const double dLon = radians(b.longitude - a.longitude);
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(radians(a.latitude)) *
                                                                   std::cos(radians(b.latitude)) *
                                                                   std::sin(dLon / 2) * std::sin(dLon / 2);
    // Haversine formula; capping the root at 1 keeps asin in its domain when rounding pushes it
    // over.
    return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

Point mapPointForCoordinate(Coordinate c) {
    // The clamp keeps s away from ±1, where the log below is infinite.
    const double lat = std::clamp(c.latitude, -85.05112878, 85.05112878);
    const double x = (c.longitude + 180) / 360 * kMapWorldSize;
    const double s = std::sin(radians(lat));
    // The equator (s = 0) lands at half the world height, and north gives smaller y.
    const double y = (0.5 - std::log((1 + s) / (1 - s)) / (4 * kPi)) * kMapWorldSize;
    return {x, y};
}

Coordinate coordinateForMapPoint(Point p) {
    const double lon = p.x / kMapWorldSize * 360 - 180;
    const double n = kPi - 2 * kPi * p.y / kMapWorldSize;
    const double lat = 180 / kPi * std::atan(std::sinh(n));
    return {lat, lon};
}

Rect mapRectForRegion(const CoordinateRegion& r) {
    const Point a = mapPointForCoordinate(
        {r.center.latitude + r.span.latitudeDelta / 2, r.center.longitude - r.span.longitudeDelta / 2});
    const Point b = mapPointForCoordinate(
        {r.center.latitude - r.span.latitudeDelta / 2, r.center.longitude + r.span.longitudeDelta / 2});
    return Rect(a.x, a.y, b.x - a.x, b.y - a.y);
}

CoordinateRegion regionForMapRect(const Rect& rect) {
    const Coordinate nw = coordinateForMapPoint({rect.minX(), rect.minY()});
    const Coordinate se = coordinateForMapPoint({rect.maxX(), rect.maxY()});
    // The centre is unprojected from the rect's centre, which in Mercator is not the corners'
    // midpoint latitude.
    const Coordinate center = coordinateForMapPoint(rect.center());
    return {center, {nw.latitude - se.latitude, se.longitude - nw.longitude}};
}

Rect mapRectForCoordinates(const std::vector<Coordinate>& coordinates) {
    if (coordinates.empty())
        return {};
    Point lo = mapPointForCoordinate(coordinates.front());
    Point hi = lo;
    for (const auto& c : coordinates) {
        const Point p = mapPointForCoordinate(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

} // namespace platform
