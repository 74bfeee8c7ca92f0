#pragma once
// The member's way into the rewards screens of the program launched against the sample services:
// the Rewards tab with no rotate-phone reminder on its home (these tests leave the home at once),
// and the catalogue pushed from the home's Redeem Rewards button.
#include "shell/SampleServicesLaunch.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "rewards/HVRewardsHomeVC_iphone.h"
#include "rewards/HVRewardsSearchVC_iphone.h"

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

} // namespace rewardstest
