/*
 * Keeps the one shared device's orientation and turns each real change of it into three steps in a
 * fixed order: a display-change note to layers, an interface rotation, then a posted notification.
 */
#include "platform/ui/Device.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/InterfaceRotation.h"
#include "platform/ui/Layer.h"

namespace platform {

// The function-local static is built on the first call, and every later call returns that same
// object.
Device& Device::current() {
    static Device device;
    return device;
}

void Device::setOrientation(DeviceOrientation orientation) {
    // Setting the current orientation again does nothing at all: no layer note, no rotation and no
    // notification.
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    // Layers hear of the new display before the interface turns.
    Layer::noteDisplayChange();
    // The interface turns first, so observers find it in its new orientation.
    InterfaceRotation::deviceDidRotate();
    NotificationCenter::defaultCenter().post(OrientationDidChangeNotification);
}

void Device::rotate() {
    // Every orientation other than the two landscapes, including upside down, unknown and face up
    // or down, goes to landscape left. For example, one rotate from face up gives landscape left.
    switch (m_orientation) {
    case DeviceOrientation::LandscapeLeft:
        setOrientation(DeviceOrientation::LandscapeRight);
        break;
    case DeviceOrientation::LandscapeRight:
        setOrientation(DeviceOrientation::Portrait);
        break;
    default:
        setOrientation(DeviceOrientation::LandscapeLeft);
        break;
    }
}

bool Device::isLandscape() const {
    return m_orientation == DeviceOrientation::LandscapeLeft ||
           m_orientation == DeviceOrientation::LandscapeRight;
}

bool Device::isPortrait() const {
    return m_orientation == DeviceOrientation::Portrait ||
           m_orientation == DeviceOrientation::PortraitUpsideDown;
}

// Writes the field directly instead of calling setOrientation, so layers get no note and nothing
// is posted.
void Device::reset() {
    m_orientation = DeviceOrientation::Portrait;
    InterfaceRotation::reset();
}

} // namespace platform
