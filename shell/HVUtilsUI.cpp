/*
 * Finds the main storyboard from the bundle's info, the application's first window and that
 * window's root tab bar controller, and carries out the forced sign-out together with its
 * re-authorisation alert. getRootTabBarController builds on getFirstWindow. resetAppState uses
 * both the tab bar lookup and showReauthorizationAlert, and runs its whole sequence later on the
 * main queue so that any thread can start it.
 */
#include "shell/HVUtilsUI.h"

#include "core/service/ServiceFacade.h"
#include "core/service/User.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/widgets/HVActivityIndicator.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

platform::Storyboard HVUtilsUI::getMainStoryboard() {
    // An empty result, whether the key is absent or blank, falls back to the header's default
    // name.
    std::string name = platform::Bundle::main().infoString(kMainStoryboardKey);
    if (name.empty())
        name = kDefaultMainStoryboard;
    return platform::Storyboard::named(std::move(name));
}

platform::Window* HVUtilsUI::getFirstWindow() {
    const auto& windows = platform::Application::shared().windows();
    // Calling front() on an empty list is undefined, so a process with no windows yet gets null
    // instead.
    return windows.empty() ? nullptr : windows.front();
}

std::shared_ptr<HVTabBarController_iphone> HVUtilsUI::getRootTabBarController() {
    platform::Window* window = getFirstWindow();
    if (!window)
        return nullptr;
    // The cast yields null when the window's root is some other controller, so callers get null
    // both for no window and for a different root.
    return std::dynamic_pointer_cast<HVTabBarController_iphone>(
        platform::ViewController::rootViewController(*window));
}

void HVUtilsUI::resetAppState() {
    platform::DispatchQueue::main().async([] {
        // The facade is only looked at, never started here: without one nobody can be signed in.
        auto facade = ServiceFacade::existingInstance();
        // Each link is checked in order, so a call while nobody is signed in changes nothing at
        // all.
        if (!facade || !facade->user() || !facade->user()->isSignedIn())
            return;
        // A request's overlay would otherwise stay over the screen the alert leaves behind.
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        facade->signOut();

        // The alert is shown only after the sign-out has been requested.
        showReauthorizationAlert();

        auto tabBar = getRootTabBarController();
        if (!tabBar)
            return;
        // Only tabs that are navigation controllers are popped, without animation; any other tab
        // is left as it is.
        for (const auto& controller : tabBar->viewControllers()) {
            if (auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(controller))
                navigation->popToRootViewControllerAnimated(false);
        }
        tabBar->setSelectedIndex(0);
    });
}

void HVUtilsUI::showReauthorizationAlert() {
    // "OK" opens sign-in: the application delegate answers the alert.
    std::weak_ptr<platform::AlertViewDelegate> delegate =
        std::dynamic_pointer_cast<platform::AlertViewDelegate>(platform::Application::shared().delegate());
    auto alert =
        platform::AlertView::create("", kReauthorizeMessage, delegate, std::string("CANCEL"), {"OK"});
    // The tag is the public kReauthorizeAlertTag, so code answering alerts can match this one
    // against it.
    alert->setTag(kReauthorizeAlertTag);
    alert->show();
}
