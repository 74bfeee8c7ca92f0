#include "rewards/HVRewardsFindAStore.h"

#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"

#include "platform/ui/NavigationController.h"

namespace rewardsnavigation {

void findAStore(platform::ViewController& screen) {
    // Taken first: the tab switch may change which containers the screen reports.
    auto navigation = screen.navigationController();
    if (auto tabBar = HVUtilsUI::getRootTabBarController())
        tabBar->setSelectedIndex(kStoresTabIndex);
    if (navigation)
        navigation->popToRootViewControllerAnimated(true);
}

} // namespace rewardsnavigation
