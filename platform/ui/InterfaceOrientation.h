#pragma once
// The orientations the interface can take and the bit masks that list allowed ones (the values are the
// phone's: portrait alone is 2; portrait and both landscapes, 26). The interface's landscape left is the
// device's landscape right: the interface turns against the device to stay upright.
#include "platform/ui/Device.h"

#include <optional>

namespace platform {

enum class InterfaceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeRight = 3,
    LandscapeLeft = 4,
};

enum InterfaceOrientationMask : unsigned {
    kInterfaceOrientationMaskPortrait = 1u << 1,
    kInterfaceOrientationMaskLandscapeLeft = 1u << 4,
    kInterfaceOrientationMaskLandscapeRight = 1u << 3,
    kInterfaceOrientationMaskPortraitUpsideDown = 1u << 2,
    kInterfaceOrientationMaskLandscape = (1u << 4) | (1u << 3),
    kInterfaceOrientationMaskAllButUpsideDown = (1u << 1) | (1u << 4) | (1u << 3),
    kInterfaceOrientationMaskAll = (1u << 1) | (1u << 2) | (1u << 4) | (1u << 3),
};

constexpr unsigned interfaceOrientationMask(InterfaceOrientation orientation) {
    return orientation == InterfaceOrientation::Unknown ? 0u : 1u << static_cast<unsigned>(orientation);
}
constexpr bool isLandscape(InterfaceOrientation orientation) {
    return orientation == InterfaceOrientation::LandscapeLeft ||
           orientation == InterfaceOrientation::LandscapeRight;
}
// The interface orientation that keeps the screen upright in a device orientation; none for the device
// lying flat or unknown.
std::optional<InterfaceOrientation> interfaceOrientationForDevice(DeviceOrientation orientation);

} // namespace platform
