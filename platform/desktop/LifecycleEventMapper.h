#pragma once
// What the desktop window's events mean to the application's lifecycle: losing focus resigns
// active, gaining it (or coming back from minimised) becomes active, minimising goes to the
// background, closing terminates. Kept apart from the window so it can be checked without a display.
#include <cstdint>

namespace platform {

class Application;

enum class LifecycleAction { None, ResignActive, BecomeActive, EnterBackground, Terminate };

class LifecycleEventMapper {
public:
    // `eventType` is an SDL event type; `windowEvent` the SDL window event id of an SDL_WINDOWEVENT.
    static LifecycleAction actionFor(std::uint32_t eventType, std::uint8_t windowEvent = 0);
    // Hands the action to the application (None does nothing).
    static void apply(LifecycleAction action, Application& application);
};

} // namespace platform
