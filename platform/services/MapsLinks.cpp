#include "platform/services/MapsLinks.h"

#include "platform/foundation/PercentEscaping.h"

#include <cstdio>

namespace platform {
namespace {
constexpr std::string_view kMapsBase = "https://www.google.com/maps/";

// "LAT,LON", then " (NAME)" when there is a name; escaped as one query value.
std::string placeValue(const Coordinate& coordinate, std::string_view name) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f,%.6f", coordinate.latitude, coordinate.longitude);
    std::string value = buffer;
    if (!name.empty())
        value += " (" + std::string(name) + ")";
    return text::percentEscapeStrict(value);
}
} // namespace

std::string MapsLinks::place(const Coordinate& coordinate, std::string_view name) {
    return std::string(kMapsBase) + "search/?api=1&query=" + placeValue(coordinate, name);
}

std::string MapsLinks::directionsFromCurrentLocation(const Coordinate& destination, std::string_view name) {
    return std::string(kMapsBase) + "dir/?api=1&destination=" + placeValue(destination, name) +
           "&travelmode=driving";
}

bool MapsLinks::isMapsLink(std::string_view url) {
    return url.starts_with(kMapsBase);
}

} // namespace platform
