/*
 * Gives the great-circle distance between two locations in metres by the haversine formula, and
 * builds the fixed location errors.
 */
#include "platform/services/Location.h"

#include <cmath>
#include <numbers>

namespace platform {

double Location::distanceFrom(const Location& other) const {
    constexpr double kEarthRadius = 6371008.8; // mean radius, metres
    constexpr double kRadians = std::numbers::pi / 180.0;
    const double lat1 = coordinate.latitude * kRadians;
    const double lat2 = other.coordinate.latitude * kRadians;
    const double dLat = lat2 - lat1;
    const double dLon = (other.coordinate.longitude - coordinate.longitude) * kRadians;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1) * std::cos(lat2) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // The clamp keeps asin defined when rounding pushes sqrt(h) past 1; one degree of latitude
    // along a meridian gives about 111195 m.
    return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

LocationError LocationError::denied() {
    return {kDenied, "The operation couldn't be completed. (location access denied)"};
}

LocationError LocationError::network() {
    return {kNetwork, "The operation couldn't be completed. (network error)"};
}

} // namespace platform
