#pragma once
// Maps hand-offs as web addresses of a maps service: a place, or driving directions from wherever
// the person is (the maps page finds the current location itself).
#include "platform/services/Location.h"

#include <string>
#include <string_view>

namespace platform {

class MapsLinks {
public:
    static std::string place(const Coordinate& coordinate);
    static std::string directionsFromCurrentLocation(const Coordinate& destination);
    static bool isMapsLink(std::string_view url);
};

} // namespace platform
