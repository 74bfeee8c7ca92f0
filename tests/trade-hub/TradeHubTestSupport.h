#pragma once
// The Trade tab over the scripted transport: the root tab bar in a key window with the real landing
// as the Trade tab's root, the Trade Center's scenes, a recording link launcher, and the category
// lists of our sample world answered to order.
#include "trade-search/TradeSearchTestSupport.h"

#include "trade/HVTradeCenterConAccSearchVC_iphone.h"
#include "trade/HVTradeCenterDeviceSearchVC_iphone.h"
#include "trade/HVTradeCenterMainVC_iphone.h"
#include "trade/HVTradeCenterSplashScreenVC_iphone.h"

#include "shell/HVTabBarController_iphone.h"

#include "core/service/ServiceFacade.h"
#include "core/service/User.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"

namespace tradehubtest {

using namespace tradesearchtest;

inline constexpr const char* kRollups = R"(["Nova","Pulse","Switchback","PC"])";
inline constexpr const char* kPlatforms = R"(["Nova 5","Pulse X","Switchback"])";
inline constexpr const char* kDeviceCategories = R"(["Tablets","Other","Cameras","Phones"])";

class TradeHubFixture : public TradeSearchFixture {
public:
    void SetUp() override {
        TradeSearchFixture::SetUp();
        platform::UserDefaults::standard().removeObjectForKey(HVTradeCenterMainVC_iphone::kHideTutorialKey);
        transport->on("GET", "trade/platformrollups", FakeTransport::Reply::json(kRollups));
        transport->on("GET", "trade/platforms", FakeTransport::Reply::json(kPlatforms));
        transport->on("GET", "trade/devicecategories", FakeTransport::Reply::json(kDeviceCategories));
    }
    void TearDown() override {
        hub.reset();
        landing.reset();
        trade.reset();
        if (tabs)
            platform::ViewController::setRootViewController(*shell->window, nullptr);
        tabs.reset();
        platform::UserDefaults::standard().removeObjectForKey(HVTradeCenterMainVC_iphone::kHideTutorialKey);
        TradeSearchFixture::TearDown();
    }

    void setSavedTrades(int count) { ServiceFacade::sharedInstance()->user()->setSaveTradesCount(count); }

    // The root tab bar in the window with the Trade tab selected and settled.
    void showTradeTab() {
        tabs = HVTabBarController_iphone::create();
        platform::ViewController::setRootViewController(*shell->window, tabs);
        advance(1);
        tabs->setSelectedIndex(2);
        advance(1);
        trade = std::dynamic_pointer_cast<HVNavigationController>(tabs->viewControllers().at(2));
        ASSERT_TRUE(trade);
        landing =
            std::dynamic_pointer_cast<HVTradeCenterSplashScreenVC_iphone>(trade->viewControllers().front());
        ASSERT_TRUE(landing) << "the Trade tab's root is the real landing";
        shell->window->layoutIfNeeded();
    }

    // The landing's way to the hub: the button, the cross-fade, the push.
    void openHubFromLanding() {
        tap(landing->findTradeValuesButton());
        advance(1);
        hub = std::dynamic_pointer_cast<HVTradeCenterMainVC_iphone>(trade->topViewController());
        ASSERT_TRUE(hub) << "the hub is on top after the cross-fade";
        shell->window->layoutIfNeeded();
    }

    static void tap(const std::shared_ptr<platform::Button>& button) {
        button->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    }

    std::vector<std::string> stack() const {
        std::vector<std::string> classes;
        for (const auto& controller : trade->viewControllers())
            classes.push_back(controller->className());
        return classes;
    }

    std::size_t requestsTo(const std::string& path) const { return transport->requestsMatching(path).size(); }

    std::shared_ptr<HVTabBarController_iphone> tabs;
    std::shared_ptr<HVNavigationController> trade;
    std::shared_ptr<HVTradeCenterSplashScreenVC_iphone> landing;
    std::shared_ptr<HVTradeCenterMainVC_iphone> hub;
};

} // namespace tradehubtest
