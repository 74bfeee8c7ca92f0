/*
 * Gives dashboard tests a fixture in which SetUp clears the scene registry and registers the shell
 * scenes, then registers store details, store locator and inbox doubles that record what the
 * drawer hands them. It also allows location and installs a shared LocationService over the
 * scripted source. Tests call showTabs before touching tabs, drawer or outlets(), because those
 * stay null until it runs. openDrawer, tap and advance then drive the interface through the main
 * run loop. TearDown settles the loop, dismisses alerts, detaches the tab bar and clears the
 * shared location service before the analytics fixture tears down.
 */
#pragma once
// The root tab bar with the real drawer over the shell's scenes and a facade on the scripted
// transport; stand-ins for the screens of other folders the drawer opens (the store details, the store
// locator, the inbox), reporting the classes they stand for; and the shared location service over a
// scripted source with the location allowed.
#include "analytics/AnalyticsTestSupport.h"
#include "shell/ShellTestSupport.h"

#include "core/model/Store.h"
#include "core/service/LocationService.h"
#include "core/service/Profile.h"
#include "core/service/User.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/PermissionStore.h"
#include "platform/services/ScriptedLocationSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/View.h"
#include "shell/HVDashboardVC_iphone.h"
#include "shell/HVHomeStoreChoosing.h"
#include "shell/HVMessagesDelegate.h"
#include "shell/HVNavigationController.h"
#include "shell/HVShellScenes.h"
#include "shell/HVStoreDetailsLinking.h"
#include "shell/HVTabBarController_iphone.h"

#include <memory>
#include <string>
#include <vector>

namespace dashboardtest {

using shelltest::StandIn;

class StoreDetailsDouble : public StandIn, public HVStoreDetailsLinking {
public:
    // The name given to StandIn is the class name this double reports, so stack() shows the class
    // of the screen it replaces.
    StoreDetailsDouble() : StandIn("HVStoreDetailVC_iphone") {}
    // Keeps whatever store the drawer's check-in passes, so tests can read its id afterwards.
    void setStore(std::shared_ptr<Store> value) override { store = std::move(value); }
    void setIsCheckIn(bool value) override { isCheckIn = value; }
    std::shared_ptr<Store> store;
    bool isCheckIn = false;
};

class StoreLocatorDouble : public StandIn, public HVHomeStoreChoosing {
public:
    StoreLocatorDouble() : StandIn("HVStoreVC_iphone") {}
    void chooseHomeStoreActive() override { choosing = true; }
    // Each call flips listShown, and isInListView reports it; it starts false, so one toggle
    // reports the list view.
    void toggleMapMode() override { listShown = !listShown; }
    bool isInListView() const override { return listShown; }
    bool choosing = false;
    bool listShown = false;
};

class InboxDouble : public StandIn, public HVMessagesDelegating {
public:
    InboxDouble() : StandIn("HVMessages_iphone") {}
    // The delegate is held weakly, so the double does not keep it alive.
    void setDelegate(std::weak_ptr<HVMessagesDelegate> value) override { delegate = std::move(value); }
    std::weak_ptr<HVMessagesDelegate> delegate;
};

class DashboardFixture : public analyticstest::AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        source->connected = false; // events stay queued
        auto& scenes = platform::SceneRegistry::shared();
        scenes.reset();
        registerShellScenes();
        scenes.registerScene("StoreLocator~iphone", "StoreDetailViewController",
                             [] { return std::make_shared<StoreDetailsDouble>(); });
        scenes.registerScene("StoreLocator~iphone", "sStoreVC",
                             [] { return std::make_shared<StoreLocatorDouble>(); });
        scenes.registerScene("Popup~iphone", "sMessages", [] { return std::make_shared<InboxDouble>(); });
        permissions.setStatus(platform::PermissionKind::Location,
                              platform::AuthorizationStatus::AuthorizedWhenInUse);
        // The service keeps a pointer to the permissions member, so it must not outlive this
        // fixture; TearDown clears both the shared slot and location.
        location = LocationService::create(locationSource, &permissions);
        LocationService::setSharedInstance(location);
        facade->user()->setProfile(Profile::create());
    }

    void TearDown() override {
        advance(1);
        platform::AlertView::dismissAll();
        // tabs is set only by showTabs, so the window's root is detached only in tests that ran
        // it.
        if (tabs)
            platform::ViewController::setRootViewController(*shell.window, nullptr);
        tabs.reset();
        drawer.reset();
        // Clearing the shared instance before the base teardown means the next test starts with no
        // shared location service.
        LocationService::setSharedInstance(nullptr);
        location.reset();
        AnalyticsFixture::TearDown();
    }

    void setUserType(int type) { facade->user()->setUserType(type); }

    // The root tab bar in the window, settled, with its drawer loaded.
    void showTabs() {
        tabs = HVTabBarController_iphone::create();
        platform::ViewController::setRootViewController(*shell.window, tabs);
        advance(1);
        drawer = tabs->getDashboard();
        ASSERT_TRUE(drawer);
        // Touching view() loads the drawer's view, so its outlets exist before tests read them.
        drawer->view();
    }
    void openDrawer() {
        tabs->showDashboard(true);
        advance(1);
    }

    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }
    // Fires TouchUpInside directly, with no hit test, so hidden or covered controls still respond;
    // a view that is not a control fails the test.
    static void tap(const std::shared_ptr<platform::View>& view) {
        auto control = std::dynamic_pointer_cast<platform::Control>(view);
        ASSERT_TRUE(control) << "not a control";
        control->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    }

    // Returns null when the selected tab is not a navigation controller, and stack() dereferences
    // it without a check.
    std::shared_ptr<platform::NavigationController> selectedStack() const {
        return std::dynamic_pointer_cast<platform::NavigationController>(tabs->selectedViewController());
    }
    // The classes on the selected tab's stack, bottom first.
    std::vector<std::string> stack() const {
        std::vector<std::string> classes;
        for (const auto& controller : selectedStack()->viewControllers())
            classes.push_back(controller->className());
        return classes;
    }
    const HVDashboardVC_iphone::Outlets& outlets() const { return drawer->outlets(); }

    shelltest::ShellWindow shell;
    // Declared before permissions, so it is constructed first and can be passed to the permission
    // store.
    std::unique_ptr<platform::UserDefaults> permissionDefaults = platform::UserDefaults::inMemory();
    platform::PermissionStore permissions{*permissionDefaults};
    std::shared_ptr<platform::ScriptedLocationSource> locationSource =
        std::make_shared<platform::ScriptedLocationSource>();
    std::shared_ptr<LocationService> location;
    std::shared_ptr<HVTabBarController_iphone> tabs;
    std::shared_ptr<HVDashboardVC_iphone> drawer;
};

} // namespace dashboardtest
