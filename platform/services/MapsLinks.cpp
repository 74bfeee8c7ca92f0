/*
 * Builds maps web addresses for a place and for driving directions, with both giving the spot as a
 * fixed-precision coordinate pair.
 */
#include "platform/services/MapsLinks.h"

#include "platform/foundation/PercentEscaping.h"

#include <cstdio>

namespace platform {
namespace {
constexpr std::string_view kMapsBase = "https://www.google.com/maps/";

// "LAT,LON", escaped as one query value.
std::string placeValue(const Coordinate& coordinate) {
    char buffer[64];
    // Six decimals are used, so latitude 51.5 and longitude -0.12 give "51.500000,-0.120000". The
    // pair is then escaped as one value.
    std::snprintf(buffer, sizeof buffer, "%.6f,%.6f", coordinate.latitude, coordinate.longitude);
    return text::percentEscapeStrict(buffer);
}
} // namespace

std::string MapsLinks::place(const Coordinate& coordinate) {
    return std::string(kMapsBase) + "search/?api=1&query=" + placeValue(coordinate);
}

std::string MapsLinks::directionsFromCurrentLocation(const Coordinate& destination) {
    return std::string(kMapsBase) + "dir/?api=1&destination=" + placeValue(destination) +
           "&travelmode=driving";
}

bool MapsLinks::isMapsLink(std::string_view url) {
    // This is a plain prefix test, so any address that does not begin exactly with the base is not
    // treated as a maps link.
    return url.starts_with(kMapsBase);
}

} // namespace platform
