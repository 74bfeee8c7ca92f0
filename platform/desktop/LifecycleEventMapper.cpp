/*
 * Translates SDL quit and window events into LifecycleAction values, then into the matching
 * Application call. The two steps let the choice be checked without an Application.
 */
#include "platform/desktop/LifecycleEventMapper.h"

#include "platform/ui/Application.h"

#include <SDL.h>

namespace platform {

LifecycleAction LifecycleEventMapper::actionFor(std::uint32_t eventType, std::uint8_t windowEvent) {
    // SDL_QUIT also comes from EventWait when SIGINT or SIGTERM arrives; windowEvent is not looked
    // at for it.
    if (eventType == SDL_QUIT)
        return LifecycleAction::Terminate;
    if (eventType != SDL_WINDOWEVENT)
        return LifecycleAction::None;
    switch (windowEvent) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return LifecycleAction::ResignActive;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    // Coming back from minimised counts as becoming active again, undoing EnterBackground.
    case SDL_WINDOWEVENT_RESTORED:
        return LifecycleAction::BecomeActive;
    case SDL_WINDOWEVENT_MINIMIZED:
        return LifecycleAction::EnterBackground;
    case SDL_WINDOWEVENT_CLOSE:
        return LifecycleAction::Terminate;
    default:
        return LifecycleAction::None;
    }
}

void LifecycleEventMapper::apply(LifecycleAction action, Application& application) {
    switch (action) {
    case LifecycleAction::None:
        break;
    case LifecycleAction::ResignActive:
        application.resignActive();
        break;
    case LifecycleAction::BecomeActive:
        application.becomeActive();
        break;
    case LifecycleAction::EnterBackground:
        application.enterBackground();
        break;
    case LifecycleAction::Terminate:
        application.terminate();
        break;
    }
}

} // namespace platform
