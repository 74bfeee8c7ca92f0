#pragma once
// Coordinates, fixes and locating errors, as the phone's location framework gives them.
#include "platform/foundation/Coordinate.h"
#include "platform/foundation/Date.h"

#include <string>

namespace platform {

struct Location {
    Coordinate coordinate;
    double horizontalAccuracy = 0; // metres; negative when the coordinate is not valid
    Date timestamp;

    // Great-circle distance in metres.
    double distanceFrom(const Location& other) const;
};

struct LocationError {
    // The phone's codes, which the application compares against.
    static constexpr int kLocationUnknown = 0;
    static constexpr int kDenied = 1;
    static constexpr int kNetwork = 2;

    int code = kLocationUnknown;
    std::string localizedDescription;

    static LocationError denied();
    static LocationError network();
};

} // namespace platform
