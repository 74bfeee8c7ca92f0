#pragma once
// Maps hand-offs as web addresses of a maps service: a place, or driving directions from wherever
// the person is (the maps page finds the current location itself). A place may carry a name, given
// after its coordinates as the pin's label; the coordinates alone say where it is.
#include "platform/services/Location.h"

#include <string>
#include <string_view>

namespace platform {

class MapsLinks {
public:
    static std::string place(const Coordinate& coordinate, std::string_view name = {});
    static std::string directionsFromCurrentLocation(const Coordinate& destination,
                                                     std::string_view name = {});
    static bool isMapsLink(std::string_view url);
};

} // namespace platform
