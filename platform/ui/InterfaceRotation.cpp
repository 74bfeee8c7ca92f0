/*
 * Tracks the interface orientation in one file-level value and turns every application window to a
 * new one. deviceDidRotate and attemptRotationToDeviceOrientation decide whether a turn is
 * allowed, using the key window's supported mask and its top controller, and then call rotate.
 * rotate notifies the controllers, turns the screen's bounds, resizes the windows, animates, and
 * schedules the did-rotate callback. reset returns the value to portrait without any callbacks.
 */
#include "platform/ui/InterfaceRotation.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform {
namespace {

// Only rotate and reset change this value.
InterfaceOrientation g_current = InterfaceOrientation::Portrait;

std::vector<Window*> rotatingWindows() {
    std::vector<Window*> windows = Application::shared().windows();
    // The key window is added when the application's list lacks it, so that it turns too.
    if (Window* key = Window::keyWindow();
        key && std::find(windows.begin(), windows.end(), key) == windows.end())
        windows.push_back(key);
    return windows;
}

// Gives the window the screen's (turned) bounds, and so every view that filled it.
void resizeWindow(Window& window) {
    const Rect old = window.bounds();
    const Rect turned = Screen::main().bounds();
    // Turns that keep the size, such as portrait to upside-down, leave every frame alone.
    if (old.size == turned.size)
        return;
    ViewAnimator::performWithoutAnimation([&] {
        window.setFrame(Rect(window.frame().origin, turned.size));
        for (const auto& subview : window.subviews()) {
            // Only subviews whose frame equals the old bounds exactly are stretched; any other
            // subview keeps its frame.
            if (subview->frame() == old)
                subview->setFrame(Rect(old.origin, turned.size));
        }
    });
    Keyboard::shared().windowDidResize(window);
}

void rotate(InterfaceOrientation to) {
    const InterfaceOrientation from = g_current;
    if (to == from || to == InterfaceOrientation::Unknown)
        return;
    // Portrait to upside-down, or landscape to the other landscape, is a half turn taking 0.6 s;
    // any other turn takes 0.3 s.
    const double duration = isLandscape(from) == isLandscape(to) ? 2 * InterfaceRotation::kDuration
                                                                 : InterfaceRotation::kDuration;
    const auto windows = rotatingWindows();
    // Controllers are gathered once, before any callback, so the same set hears will, animate and
    // did, even if the callbacks change what is shown.
    std::vector<std::shared_ptr<ViewController>> controllers;
    for (Window* window : windows)
        if (auto root = ViewController::rootViewController(*window))
            for (auto& controller : root->shownViewControllers())
                controllers.push_back(controller);
    for (const auto& controller : controllers)
        controller->willRotateToInterfaceOrientation(to, duration);
    // The stored orientation changes only after willRotate, so current() still returns the old
    // orientation inside that callback.
    g_current = to;
    Screen::main().setLandscape(isLandscape(to));
    for (Window* window : windows)
        resizeWindow(*window);
    for (const auto& controller : controllers)
        controller->layoutViewIfNeeded();
    for (Window* window : windows)
        window->layoutIfNeeded();
    ViewAnimator::animate(duration, [&] {
        for (const auto& controller : controllers)
            controller->willAnimateRotationToInterfaceOrientation(to, duration);
    });
    // The delayed callback holds weak pointers, so it keeps no controller alive and skips any that
    // are gone by then.
    std::vector<std::weak_ptr<ViewController>> later(controllers.begin(), controllers.end());
    RunLoop::main().after(duration, [later, from] {
        for (const auto& weak : later)
            if (auto controller = weak.lock())
                controller->didRotateFromInterfaceOrientation(from);
    });
    Layer::noteDisplayChange();
}

} // namespace

InterfaceOrientation InterfaceRotation::current() {
    return g_current;
}

std::shared_ptr<ViewController> InterfaceRotation::topViewController(const Window& window) {
    auto top = ViewController::rootViewController(window);
    // The walk follows a presented controller first, then a navigation controller's top or a tab
    // bar's selection. It stops at the first controller that leads nowhere further.
    while (top) {
        if (auto presented = top->presentedViewController()) {
            top = presented;
        } else if (auto navigation = std::dynamic_pointer_cast<NavigationController>(top)) {
            auto next = navigation->topViewController();
            if (!next)
                break;
            top = next;
        } else if (auto tabs = std::dynamic_pointer_cast<TabBarController>(top)) {
            auto next = tabs->selectedViewController();
            if (!next)
                break;
            top = next;
        } else {
            break;
        }
    }
    return top;
}

unsigned InterfaceRotation::supportedOrientations(Window& window) {
    // Portrait alone applies only when there is no delegate. The top controller can only narrow
    // the mask by AND, and the result may be 0.
    unsigned mask = kInterfaceOrientationMaskPortrait;
    if (const auto& delegate = Application::shared().delegate())
        mask = delegate->supportedInterfaceOrientationsForWindow(window);
    if (auto top = topViewController(window))
        mask &= top->supportedInterfaceOrientations();
    return mask;
}

void InterfaceRotation::deviceDidRotate() {
    Window* window = Window::keyWindow();
    const auto target = interfaceOrientationForDevice(Device::current().orientation());
    // Nothing happens without a key window, with the device flat or unknown, or when the interface
    // is already in the target orientation.
    if (!window || !target || *target == g_current)
        return;
    // A top controller that refuses autorotation blocks device-driven turns;
    // attemptRotationToDeviceOrientation does not ask it.
    if (auto top = topViewController(*window); top && !top->shouldAutorotate())
        return;
    if (supportedOrientations(*window) & interfaceOrientationMask(*target))
        rotate(*target);
}

void InterfaceRotation::attemptRotationToDeviceOrientation() {
    Window* window = Window::keyWindow();
    if (!window)
        return;
    const unsigned mask = supportedOrientations(*window);
    const auto target = interfaceOrientationForDevice(Device::current().orientation());
    if (target && *target != g_current && (mask & interfaceOrientationMask(*target))) {
        rotate(*target);
        return;
    }
    // An empty mask, or one that still allows the current orientation, leaves the interface where
    // it is.
    if (mask == 0 || (mask & interfaceOrientationMask(g_current)))
        return;
    // Example: a landscape-only mask (24) while in portrait picks LandscapeRight (bit 3, value 8)
    // before LandscapeLeft.
    for (auto candidate : {InterfaceOrientation::Portrait, InterfaceOrientation::LandscapeRight,
                           InterfaceOrientation::LandscapeLeft, InterfaceOrientation::PortraitUpsideDown}) {
        if (mask & interfaceOrientationMask(candidate)) {
            rotate(candidate);
            return;
        }
    }
}

void InterfaceRotation::reset() {
    g_current = InterfaceOrientation::Portrait;
    Screen::main().setLandscape(false);
}

} // namespace platform
