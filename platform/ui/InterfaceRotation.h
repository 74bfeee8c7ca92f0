#pragma once
// The interface turning with the device.
//
// When the device turns (F5 in the desktop window), the interface follows it to an orientation that the
// key window allows: the application delegate's supportedInterfaceOrientationsForWindow, narrowed by the
// supportedInterfaceOrientations of the screen on top (found through presented screens, a tab bar's
// selected screen and a navigation controller's top screen), which must also agree to autorotate.
// A turn to an orientation not allowed leaves the interface as it is.
//
// Turning, in this order: the shown screens hear willRotateToInterfaceOrientation(to, duration); the
// main screen's bounds turn (568 x 320 in landscape); the windows take them, and so does every view that
// filled a window (the root screen's view, presented screens, alerts), laid out at once; the screens
// hear willAnimateRotationToInterfaceOrientation inside an animation of the rotation's duration, and
// didRotateFromInterfaceOrientation(from) when it has run, on the run loop's clock.
// After a modal presentation or dismissal the interface also turns back to the device's orientation,
// or, when the orientation it has is no longer allowed, to an allowed one (portrait first).
#include "platform/ui/InterfaceOrientation.h"

#include <memory>

namespace platform {

class ViewController;
class Window;

class InterfaceRotation {
public:
    // A quarter turn; half turns take twice as long.
    static constexpr double kDuration = 0.3;

    static InterfaceOrientation current();
    // The orientations the window may take now.
    static unsigned supportedOrientations(Window& window);
    // The screen on top of the window, the one whose orientations count.
    static std::shared_ptr<ViewController> topViewController(const Window& window);

    // The device turned (Device calls this before it posts its notification).
    static void deviceDidRotate();
    // Turns to the device's orientation if allowed now, or away from an orientation no longer allowed.
    static void attemptRotationToDeviceOrientation();
    // Back to portrait without callbacks (between tests).
    static void reset();
};

} // namespace platform
