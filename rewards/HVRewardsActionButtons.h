#pragma once
// The rewards screens keep their buttons by the name of their action: the screen finds a button again
// by that name, and so do its tests. This wires a button to the screen's method, puts it on its host
// view and files it under the name, in one place for every such screen.
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

#include <map>
#include <memory>
#include <string>

namespace HVRewardsActionButtons {

using Buttons = std::map<std::string, std::shared_ptr<platform::Button>>;

// A tap runs `method` on the screen for as long as the screen lives.
template <typename Screen>
std::shared_ptr<platform::Button>
add(Screen& screen, std::weak_ptr<Screen> weak, Buttons& buttons, const std::shared_ptr<platform::View>& host,
    const std::shared_ptr<platform::Button>& button, const std::string& action, void (Screen::*method)()) {
    button->addTarget(
        &screen,
        [weak = std::move(weak), method](platform::Control&) {
            if (auto self = weak.lock())
                ((*self).*method)();
        },
        platform::ControlEvents::TouchUpInside);
    host->addSubview(button);
    buttons[action] = button;
    return button;
}

// Null when no button carries the name.
inline std::shared_ptr<platform::Button> find(const Buttons& buttons, const std::string& action) {
    auto found = buttons.find(action);
    return found == buttons.end() ? nullptr : found->second;
}

} // namespace HVRewardsActionButtons
