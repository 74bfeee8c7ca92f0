/*
 * Maps a device orientation to the interface orientation that keeps the screen upright. Only the
 * four upright device orientations yield a value.
 */
#include "platform/ui/InterfaceOrientation.h"

namespace platform {

std::optional<InterfaceOrientation> interfaceOrientationForDevice(DeviceOrientation orientation) {
    switch (orientation) {
    case DeviceOrientation::Portrait:
        return InterfaceOrientation::Portrait;
    case DeviceOrientation::PortraitUpsideDown:
        return InterfaceOrientation::PortraitUpsideDown;
    case DeviceOrientation::LandscapeLeft:
        // The landscape sides swap: the interface turns against the device.
        return InterfaceOrientation::LandscapeRight;
    case DeviceOrientation::LandscapeRight:
        return InterfaceOrientation::LandscapeLeft;
    default:
        // Any other device orientation gives no value, so callers leave the interface as it is.
        return std::nullopt;
    }
}

} // namespace platform
