#pragma once
// The root tab bar over the shell's scenes, with recording doubles registered over the placeholders
// a link reaches (the search screen, the store locator, the drawer's destinations) and over the
// Trade Center's link hook. Each double writes one line per call into a shared log, so a test reads
// what reached which screen, in order. The doubles report the class of the screen they stand for,
// as the router finds screens by className().
#include "analytics/AnalyticsTestSupport.h"
#include "shell/ShellTestSupport.h"

#include "core/service/User.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "shell/DeepLinker.h"
#include "shell/HVDashboardVC_iphone.h"
#include "shell/HVNavigationController.h"
#include "shell/HVSearchPerforming.h"
#include "shell/HVShellHooks.h"
#include "shell/HVShellScenes.h"
#include "shell/HVStoreLocatorLinking.h"
#include "shell/HVTabBarController_iphone.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace deeplinktest {

// What reached the screens, one line per call.
inline std::vector<std::string>& routeLog() {
    static std::vector<std::string> log;
    return log;
}

using shelltest::StandIn;

// "search:<term>|<sort>|<filter>;<filter>"; the view must be loaded before the search runs.
class SearchDouble : public StandIn, public HVSearchPerforming {
public:
    SearchDouble() : StandIn("HVSearchVC_iphone") {}
    void performSearchWithSearchTerm(const std::string& term, const std::string& sortBy,
                                     const std::vector<std::string>& filters, bool forShop) override {
        routeLog().push_back("search:" + term + "|" + sortBy + "|" + platform::text::join(filters, ";") +
                             (forShop ? "|shop" : "") + (isViewLoaded() ? "" : "|no view"));
    }
    void performSearchFilterCategoryName(const std::string& filterName, const std::string& categoryName,
                                         bool forShop) override {
        routeLog().push_back("facet:" + filterName + "|" + categoryName + (forShop ? "|shop" : "") +
                             (isViewLoaded() ? "" : "|no view"));
    }
};

// "stores:<zip>|<type>"; the view must be loaded first.
class StoreLocatorDouble : public StandIn, public HVStoreLocatorLinking {
public:
    StoreLocatorDouble() : StandIn("HVStoreVC_iphone") {}
    void setZipCode(const std::string& zipCode, const std::string& displayType) override {
        routeLog().push_back("stores:" + zipCode + "|" + displayType + (isViewLoaded() ? "" : "|no view"));
    }
};

class DashboardDouble : public HVDashboardVC_iphone {
public:
    void pushMessagesOntoStack() override { routeLog().push_back("messages"); }
    void pushPreordersOntoStack() override { routeLog().push_back("preorders"); }
    void pushOffersOntoStack() override { routeLog().push_back("offers"); }
};

class DeepLinkFixture : public analyticstest::AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        source->connected = false; // events stay queued
        routeLog().clear();
        auto& scenes = platform::SceneRegistry::shared();
        scenes.reset();
        registerShellScenes();
        registerDoubles();
        HVShellHooks::shared() = HVShellHooks{};
        HVShellHooks::shared().handleDeepLinkWithSearchTerm = [](long category,
                                                                 const std::optional<std::string>& term) {
            routeLog().push_back("trade:" + std::to_string(category) + "|" + term.value_or("(none)"));
        };
        setUserType(User::kGuest);
    }

    void TearDown() override {
        advance(1);
        if (tabs)
            platform::ViewController::setRootViewController(*shell.window, nullptr);
        tabs.reset();
        HVShellHooks::shared() = HVShellHooks{};
        routeLog().clear();
        AnalyticsFixture::TearDown();
    }

    // Called by SetUp; a test may register other screens before showTabs().
    static void registerDoubles() {
        auto& scenes = platform::SceneRegistry::shared();
        scenes.registerScene("Popup~iphone", "Pop_Up_Search_ID",
                             [] { return std::make_shared<SearchDouble>(); });
        scenes.registerScene(
            "StoreLocator~iphone", "HVNavigationController",
            [] { return HVNavigationController::create(std::make_shared<StoreLocatorDouble>()); }, true);
        scenes.registerScene("Main~iphone", "Dashboard_ID",
                             [] { return std::make_shared<DashboardDouble>(); });
    }

    // The root tab bar in the window with its five tabs, settled.
    void showTabs() {
        tabs = HVTabBarController_iphone::create();
        platform::ViewController::setRootViewController(*shell.window, tabs);
        advance(1);
    }

    void setUserType(int type) { facade->user()->setUserType(type); }

    // Routes the link and lets every slide end.
    static void dispatch(const std::string& url) {
        DeepLinker::dispatchDeepLink(url);
        advance(1);
    }

    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }

    std::shared_ptr<platform::NavigationController> tab(std::size_t index) const {
        return std::dynamic_pointer_cast<platform::NavigationController>(tabs->viewControllers().at(index));
    }
    // The classes on a tab's stack, bottom first.
    std::vector<std::string> stack(std::size_t index) const {
        std::vector<std::string> classes;
        for (const auto& controller : tab(index)->viewControllers())
            classes.push_back(controller->className());
        return classes;
    }
    // Pushes stand-ins of the given classes on a tab, without the push filter's debounce.
    void pushOn(std::size_t index, const std::vector<std::string>& classes) {
        for (const auto& name : classes)
            tab(index)->platform::NavigationController::pushViewController(std::make_shared<StandIn>(name),
                                                                           false);
        advance(1);
    }

    shelltest::ShellWindow shell;
    std::shared_ptr<HVTabBarController_iphone> tabs;
};

} // namespace deeplinktest
