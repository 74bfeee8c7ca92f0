/*
 * Pops the stack to the last screen whose class name matches the hub's, or to the root when none
 * does. After a pop to the hub, the navigation controller's own appear callbacks are called
 * directly.
 */
#include "trade/HVTradeHubReturn.h"

#include "platform/ui/NavigationController.h"

#include <memory>

namespace HVTradeHubReturn {

void popToHub(platform::NavigationController& navigation) {
    std::shared_ptr<platform::ViewController> hub;
    for (const auto& controller : navigation.viewControllers())
        if (controller && controller->className() == kHubClassName)
            hub = controller;
    if (!hub) {
        navigation.popToRootViewControllerAnimated(true);
        return;
    }
    navigation.popToViewController(hub.get(), true);
    platform::ViewController& container = navigation;
    container.viewWillAppear(true);
    container.viewDidAppear(true);
}

} // namespace HVTradeHubReturn
