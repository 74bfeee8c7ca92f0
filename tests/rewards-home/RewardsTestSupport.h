#pragma once
// The Rewards tab as the program has it: the shell's scenes with the rewards screens over them, the
// root tab bar in a key window, a facade over the scripted transport, and a recording launcher for
// the pages handed to the browser.
#include "facade/FacadeTestSupport.h"
#include "shell/ShellTestSupport.h"

#include "core/model/Address.h"
#include "core/service/AnalyticsEventQueue.h"
#include "core/service/Profile.h"
#include "core/service/ServiceFacade.h"
#include "core/service/User.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/RecordingLauncher.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/ViewController.h"
#include "rewards/HVRewardsHomeVC_iphone.h"
#include "rewards/HVRewardsScenes.h"
#include "shell/HVShellScenes.h"
#include "shell/HVTabBarController_iphone.h"

#include <memory>
#include <string>

namespace rewardstest {

inline constexpr std::size_t kRewardsTab = 4;
inline constexpr double kDay = 86400;

class RewardsFixture : public facadetest::FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        facade = startFacade();
        platform::SceneRegistry::shared().reset();
        registerShellScenes();
        registerRewardsScenes();
        launcher = std::make_shared<platform::RecordingLauncher>();
        platform::URLOpener::shared().setLauncher(launcher);
        platform::UserDefaults::standard().setBool(false, "ShowTutorials");
        AnalyticsEventQueue::shared().removeAllEvents();
    }
    void TearDown() override {
        if (tabBar)
            platform::ViewController::setRootViewController(*shell.window, nullptr);
        tabBar.reset();
        platform::RunLoop::main().advance(2);
        platform::URLOpener::shared().setLauncher(nullptr);
        AnalyticsEventQueue::shared().removeAllEvents();
        FacadeFixture::TearDown();
    }

    std::shared_ptr<User> user() const { return ServiceFacade::sharedInstance()->user(); }

    // The current customer made a member of `tier` (a guest's record, so nothing is sent for it).
    void makeTier(int tier, std::optional<double> expiresInDays = std::nullopt) {
        user()->setUserType(tier);
        if (expiresInDays)
            user()->setExpirationDate(platform::Date::now().dateByAddingTimeInterval(*expiresInDays * kDay));
        else
            user()->setExpirationDate(std::nullopt);
    }

    // The tabs in the window with the Rewards tab selected; its home appears.
    void showRewardsTab() {
        if (!tabBar) {
            tabBar = HVTabBarController_iphone::create();
            platform::ViewController::setRootViewController(*shell.window, tabBar);
            platform::RunLoop::main().advance(1);
        }
        tabBar->setSelectedIndex(kRewardsTab);
        platform::RunLoop::main().advance(1);
    }
    std::shared_ptr<platform::NavigationController> rewardsTab() const {
        return std::dynamic_pointer_cast<platform::NavigationController>(
            tabBar->viewControllers().at(kRewardsTab));
    }
    std::shared_ptr<HVRewardsHomeVC_iphone> home() const {
        return std::dynamic_pointer_cast<HVRewardsHomeVC_iphone>(rewardsTab()->viewControllers().front());
    }
    std::string topClass() const { return rewardsTab()->topViewController()->className(); }
    void tap(const std::string& action) {
        auto button = home()->buttonForAction(action);
        ASSERT_TRUE(button) << action;
        button->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    }
    // Back to the home with the navigation controller's own pop.
    void popToHome() {
        rewardsTab()->popToRootViewControllerAnimated(false);
        platform::RunLoop::main().advance(1);
    }

    shelltest::ShellWindow shell;
    std::shared_ptr<ServiceFacade> facade;
    std::shared_ptr<HVTabBarController_iphone> tabBar;
    std::shared_ptr<platform::RecordingLauncher> launcher;
};

} // namespace rewardstest
