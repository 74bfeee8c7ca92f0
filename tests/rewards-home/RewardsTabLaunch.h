#pragma once
// The member's way into the rewards screens of the program launched against the sample services:
// the Rewards tab with no rotate-phone reminder on its home (these tests leave the home at once),
// the catalogue pushed from the home's Redeem Rewards button, and a wait that moves both clocks on.
#include "shell/SampleServicesLaunch.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "rewards/HVRewardsHomeVC_iphone.h"
#include "rewards/HVRewardsSearchVC_iphone.h"

#include <functional>
#include <memory>

namespace rewardstest {

// The Rewards tab's navigation, selected, after `seconds` on the run loop.
inline std::shared_ptr<platform::NavigationController> showRewardsTab(double seconds = 1.0) {
    platform::UserDefaults::standard().setBool(false, "ShowTutorials");
    return shelltest::SampleServicesLaunch::selectTab(4, seconds);
}

// The catalogue, pushed from the rewards home at the root of `tab`; none when either is missing.
inline std::shared_ptr<HVRewardsSearchVC_iphone> pushCatalogue(platform::NavigationController& tab) {
    auto home = std::dynamic_pointer_cast<HVRewardsHomeVC_iphone>(tab.viewControllers().front());
    if (!home)
        return nullptr;
    home->buttonForAction("onRedeemRewardsAction")
        ->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    platform::RunLoop::main().advance(1);
    return std::dynamic_pointer_cast<HVRewardsSearchVC_iphone>(tab.topViewController());
}

// Waits up to 30 seconds for `condition`: answers come in real time, animations on the virtual clock,
// so both move on.
inline bool waitFor(const std::function<bool()>& condition) {
    return platform::RunLoop::main().runUntil(
        [&] {
            platform::RunLoop::main().advance(0.05);
            return condition();
        },
        30.0);
}

} // namespace rewardstest
