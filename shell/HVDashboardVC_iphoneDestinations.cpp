// The drawer's destinations that other parts of the shell open: the screen placement rule and the
// three entries of the deep-link router.
#include "shell/HVDashboardVC_iphone.h"

#include "core/service/TouchEventManager.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/View.h"
#include "shell/HVNavigationController.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"

namespace {

// Coupons are made in code, so they are registered under "Classes" by their class name.
constexpr const char* kClassesStoryboard = "Classes";

} // namespace

void HVDashboardVC_iphone::displayViewController(std::shared_ptr<platform::ViewController> controller) {
    auto tabs = HVUtilsUI::getRootTabBarController();
    if (!controller || !tabs)
        return;
    auto navigation =
        std::dynamic_pointer_cast<platform::NavigationController>(tabs->selectedViewController());
    if (!navigation)
        return;
    controller->setHidesBottomBarWhenPushed(true);
    controller->view()->setTag(HVNavigationController::kOpenedFromDashboardTag);
    // Classes are compared by name: placeholders stand for the screens they name.
    for (const auto& existing : navigation->viewControllers()) {
        if (existing->className() == controller->className()) {
            navigation->popToViewController(existing.get(), true);
            tabs->showDashboard(false);
            return;
        }
    }
    navigation->pushViewController(std::move(controller), false);
    tabs->showDashboard(false);
}

void HVDashboardVC_iphone::pushMessagesOntoStack() {
    TouchEventManager::trackTouchEvent("-[HVDashboardVC_iphone handleMessagesBtn:]");
    displayViewController(
        HVUtilsUI::getPopUpStoryboard().instantiateViewControllerWithIdentifier("sMessages"));
}

void HVDashboardVC_iphone::pushPreordersOntoStack() {
    TouchEventManager::trackTouchEvent("-[HVDashboardVC_iphone handlePreordersBtn:]");
    displayViewController(platform::Storyboard::named("Preorders~iphone")
                              .instantiateViewControllerWithIdentifier("sPreOrders"));
}

void HVDashboardVC_iphone::pushOffersOntoStack() {
    TouchEventManager::trackTouchEvent("-[HVDashboardVC_iphone handleActiveOffersBtn:]");
    displayViewController(platform::Storyboard::named(kClassesStoryboard)
                              .instantiateViewControllerWithIdentifier("HVActiveOfferVC_iphone"));
}
