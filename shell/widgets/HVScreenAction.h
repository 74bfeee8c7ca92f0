#pragma once
// The action of a control that belongs to a screen's views and calls one of the screen's member
// functions: it holds the screen weakly, since the screen's views must not keep their screen, and
// does nothing once the screen is gone.
#include "platform/ui/Control.h"

#include <memory>

namespace HVScreenAction {

template <class Screen>
platform::Control::Action calling(const std::shared_ptr<Screen>& screen, void (Screen::*action)()) {
    std::weak_ptr<Screen> weak = screen;
    return [weak, action](platform::Control&) {
        if (auto alive = weak.lock())
            ((*alive).*action)();
    };
}

} // namespace HVScreenAction
