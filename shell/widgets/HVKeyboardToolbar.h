#pragma once
// The bar the form screens put over the keyboard: Cancel on the left and the screen's own action
// (Search, Done, Continue) on the right, both in the brand's red. The buttons hold their screen
// weakly, since the bar can outlive it inside a field's accessory view.
#include "platform/ui/Geometry.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Toolbar;
} // namespace platform

namespace HVKeyboardToolbar {

std::shared_ptr<platform::Toolbar> make(const platform::Rect& frame, std::function<void()> cancel,
                                        const std::string& actionTitle, std::function<void()> action);

// Calls `method` on `screen` while the screen lives.
template <class Screen>
std::function<void()> calling(const std::weak_ptr<Screen>& screen, void (Screen::*method)()) {
    return [screen, method] {
        if (auto alive = screen.lock())
            ((*alive).*method)();
    };
}

} // namespace HVKeyboardToolbar
