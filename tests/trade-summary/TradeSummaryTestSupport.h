#pragma once
// The estimate summary over the scripted transport: a key window, the Trade Center's and the store
// views' scenes, the shared facade, a scripted location with its permission, and records of our
// sample world (a home store, a game with its trade values, a device with a variant).
#include "analytics/AnalyticsTestSupport.h"
#include "shell/ShellTestSupport.h"

#include "stores/views/HVStoreView.h"
#include "stores/views/HVStoreViewsScenes.h"
#include "trade/HVTradeCenterSummaryVC_iphone.h"
#include "trade/HVTradeScenes.h"

#include "shell/HVNavigationController.h"
#include "shell/HVShellScenes.h"

#include "core/model/Store.h"
#include "core/model/TradeCenterProduct.h"
#include "core/model/TradeCenterProductNonDevice.h"
#include "core/model/TradeCenterProductVariant.h"
#include "core/service/Profile.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/PermissionStore.h"
#include "platform/services/RecordingLauncher.h"
#include "platform/services/ScriptedLocationSource.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabBarController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tradetest {

inline constexpr double kLatitude = 44.0521;
inline constexpr double kLongitude = -123.0868;
// The last second of the tests' pinned day (Jan 15, 2026, in New York), as the services write it: a
// quote saved that day expires then.
inline constexpr const char* kEndOfToday = "2026-01-16T04:59:59Z";

// Riverside Commons, store 1004, of our sample world.
inline std::shared_ptr<Store> riversideStore() {
    auto store = std::make_shared<Store>();
    store->setStoreId("1004");
    store->setMall("Riverside Commons");
    store->setPhoneNumber("5035550147");
    store->setAddressLine1("1200 Lantern Way");
    store->setCity("Brightwater");
    store->setStateOrProvince("OR");
    store->setPostalCode("97001");
    store->setGeoCode({44.05, -122.3});
    return store;
}

// A game of the sample catalogue with its regular and PRO values.
inline std::shared_ptr<TradeCenterProductNonDevice> emberTrail() {
    auto game = std::make_shared<TradeCenterProductNonDevice>();
    game->setProductName("Ember Trail II");
    game->setPlatform("PX5");
    game->setProductType("games");
    game->setProductSKU("T20007");
    game->setImageURL("");
    return game;
}

inline std::shared_ptr<TradeCenterProduct> lumenPhone() {
    auto device = std::make_shared<TradeCenterProduct>();
    device->setProductName("Lumen Phone");
    auto variant = std::make_shared<TradeCenterProductVariant>();
    variant->setProductTitle("Lumen Phone 128 GB Unlocked");
    device->setDeviceVariants({variant});
    device->setSelectedVariant(variant);
    return device;
}

inline Money dollars(std::int64_t cents) {
    return Money::fromCents(cents);
}

// A "StoreSearch" answer listing stores by number and distance.
inline std::string storesAnswer(const std::vector<std::pair<const char*, const char*>>& stores) {
    std::string list;
    for (const auto& [number, miles] : stores) {
        if (!list.empty())
            list += ",";
        list += R"({"Store":{"StoreNumber":")" + std::string(number) +
                R"(","Name":"Riverside Commons"},)"
                R"("DistanceInMiles":")" +
                miles + R"("})";
    }
    return R"({"Stores":[)" + list + "]}";
}

class SummaryFixture : public analyticstest::AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        shell = std::make_unique<shelltest::ShellWindow>();
        registerShellScenes();
        registerStoreViewsScenes();
        registerTradeScenes();
        TouchEventManager::resetInMemoryLog();
        launcher = std::make_shared<platform::RecordingLauncher>();
        platform::URLOpener::shared().setLauncher(launcher);
        permissions.setStatus(platform::PermissionKind::Location,
                              platform::AuthorizationStatus::AuthorizedWhenInUse);
        HVTradeCenterSummaryVC_iphone::setLocationSource(location, &permissions);
        deliverFix();
        facade->user()->setProfile(Profile::create());
        transport->on("GET", "stores", platform::FakeTransport::Reply::json(storesAnswer({})));
    }
    void TearDown() override {
        platform::AlertView::dismissAll();
        platform::URLOpener::shared().setLauncher(nullptr);
        HVTradeCenterSummaryVC_iphone::setLocationSource(nullptr);
        tabs.reset();
        navigation.reset();
        shell.reset();
        AnalyticsFixture::TearDown();
    }

    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }

    void deliverFix() {
        platform::Location fix;
        fix.coordinate = {kLatitude, kLongitude};
        fix.horizontalAccuracy = 20;
        fix.timestamp = platform::Date::now();
        location->answerEachStart(fix);
    }

    void setTier(int userType) { facade->user()->setUserType(userType); }
    void setHomeStore(std::shared_ptr<Store> store) {
        facade->user()->profile()->setHomeStore(std::move(store));
    }

    // The Trade tab: a tab bar whose third tab is a navigation stack with a stand-in landing, the given
    // screens above it, and the summary pushed last. As in the program, the hub and the screens it
    // opens cover the tab bar while they are on the stack, and so do the saved trades.
    std::shared_ptr<HVTradeCenterSummaryVC_iphone>
    pushSummary(const std::shared_ptr<HVTradeCenterSummaryVC_iphone>& summary,
                const std::vector<std::string>& below = {}) {
        navigation = HVNavigationController::create(
            std::make_shared<shelltest::StandIn>("HVTradeCenterSplashScreenVC_iphone"));
        tabs = std::make_shared<platform::TabBarController>();
        tabs->setViewControllers(
            {HVNavigationController::create(std::make_shared<shelltest::StandIn>("HVHomeVC_iphone")),
             HVNavigationController::create(std::make_shared<shelltest::StandIn>("HVShopTVC_iphone")),
             navigation});
        platform::ViewController::setRootViewController(*shell->window, tabs);
        tabs->setSelectedIndex(2);
        advance(0.5);
        bool aboveHub = false;
        for (const auto& name : below) {
            auto screen = std::make_shared<shelltest::StandIn>(name);
            aboveHub = aboveHub || name == "HVTradeCenterMainVC_iphone";
            screen->setHidesBottomBarWhenPushed(aboveHub || name == "HVTradeCenterSavedTradesVC_iphone");
            navigation->chainPushViewController(screen);
            advance(0.5);
        }
        navigation->pushViewController(summary, false);
        advance(1.0);
        // The store search's answer, decoded on its worker, and the card's fade.
        settle();
        advance(1.0);
        summary->view()->layoutIfNeeded();
        return summary;
    }

    std::shared_ptr<HVTradeCenterSummaryVC_iphone> savedQuoteSummary() {
        auto summary = HVTradeCenterSummaryVC_iphone::create();
        summary->showProduct(emberTrail(), "PX5, Complete in box", dollars(1000), dollars(800), dollars(1200),
                             dollars(960), "2099-01-01T00:00:00Z");
        return summary;
    }

    std::shared_ptr<HVTradeCenterSummaryVC_iphone> estimateSummary() {
        auto summary = HVTradeCenterSummaryVC_iphone::create();
        summary->loadNonDeviceProduct(emberTrail(), dollars(1000), dollars(800), dollars(1200), dollars(960),
                                      kEndOfToday);
        return summary;
    }

    // The title and message of the alert on screen ("" when none).
    static std::string alertText() {
        auto alert = platform::AlertView::visibleAlert();
        return alert ? alert->title() + ": " + alert->message() : std::string();
    }

    std::unique_ptr<shelltest::ShellWindow> shell;
    std::shared_ptr<platform::RecordingLauncher> launcher;
    std::unique_ptr<platform::UserDefaults> permissionDefaults = platform::UserDefaults::inMemory();
    platform::PermissionStore permissions{*permissionDefaults};
    std::shared_ptr<platform::ScriptedLocationSource> location =
        std::make_shared<platform::ScriptedLocationSource>();
    std::shared_ptr<HVNavigationController> navigation;
    std::shared_ptr<platform::TabBarController> tabs;
};

} // namespace tradetest
