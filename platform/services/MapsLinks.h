#pragma once
// Maps hand-offs as web addresses of a maps service: a place, or driving directions from wherever
// the person is (the maps page finds the current location itself). A place is given by its
// coordinates alone: the maps address reads "latitude,longitude" as that spot, while coordinates
// followed by a name are free text that the maps page may look up by the name.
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
