#pragma once
// The trade estimate over the scripted transport: a key window with a tab bar whose Trade tab holds
// the estimate, the shell's and the Trade Center's scenes, the shared facade, and games and consoles
// of our sample world.
#include "analytics/AnalyticsTestSupport.h"
#include "shell/ShellTestSupport.h"

#include "stores/views/HVStoreViewsScenes.h"
#include "trade/HVTradeCenterOfferVC_iphone.h"
#include "trade/HVTradeCenterSummaryVC_iphone.h"
#include "trade/HVTradeScenes.h"

#include "shell/HVLoginVC_iphone.h"
#include "shell/HVNavigationController.h"
#include "shell/HVShellScenes.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVCountingLabel.h"

#include "core/model/TradeCenterProductNonDevice.h"
#include "core/service/Profile.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace estimatetest {

// Takes cents: dollars(1100) is $11.00.
inline Money dollars(std::int64_t cents) {
    return Money::fromCents(cents);
}

// Every price is given in cents. The platform and the SKU "T20007" are fixed, so the save test can
// check the SKU header. A PRO price passed as nullopt is never set, which is how the worth-nothing
// game has no PRO values.
inline std::shared_ptr<TradeCenterProductNonDevice>
tradeItem(const std::string& name, const std::string& type, std::int64_t credit, std::int64_t cash,
          std::optional<std::int64_t> proCredit, std::optional<std::int64_t> proCash) {
    auto item = std::make_shared<TradeCenterProductNonDevice>();
    item->setProductName(name);
    item->setPlatform("PX5");
    item->setProductType(type);
    item->setProductSKU("T20007");
    item->setBestBaseCreditPrice(dollars(credit));
    item->setBestBaseCashPrice(dollars(cash));
    if (proCredit)
        item->setProBestCreditPrice(dollars(*proCredit));
    if (proCash)
        item->setProBestCashPrice(dollars(*proCash));
    return item;
}

// A game worth 10.00 / 8.00, or 11.00 / 8.80 to a Pro member.
inline std::shared_ptr<TradeCenterProductNonDevice> emberTrail() {
    return tradeItem("Ember Trail II", "games", 1000, 800, 1100, 880);
}

class EstimateFixture : public analyticstest::AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        shell = std::make_unique<shelltest::ShellWindow>();
        registerShellScenes();
        registerStoreViewsScenes();
        registerTradeScenes();
        TouchEventManager::resetInMemoryLog();
        // Clearing the hide key means a promotion closed in an earlier test does not hide this
        // test's panel.
        platform::UserDefaults::standard().setBool(false, HVTradeCenterOfferVC_iphone::kHidePromoKey);
        facade->user()->setProfile(Profile::create());
        // Empty answers for stores and quotes mean the program's own GETs get a reply in every
        // test.
        transport->on("GET", "stores", platform::FakeTransport::Reply::json(R"({"Stores":[]})"));
        transport->on("GET", "trade/quotes", platform::FakeTransport::Reply::json("{}"));
    }
    void TearDown() override {
        // Alerts and the shared indicator outlive the screens, so they are cleared first. The
        // screens are then released before the window that holds them.
        platform::AlertView::dismissAll();
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        tabs.reset();
        navigation.reset();
        shell.reset();
        AnalyticsFixture::TearDown();
    }

    // Moves the main run loop's clock, which drives animations, delayed replies and toasts alike.
    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }
    void setTier(int userType) { facade->user()->setUserType(userType); }

    // The Trade tab with a stand-in landing, the given screens, and the estimate pushed last.
    std::shared_ptr<HVTradeCenterOfferVC_iphone>
    pushEstimate(const std::shared_ptr<TradeCenterProductNonDevice>& item, bool isGame = true,
                 const std::vector<std::string>& below = {"HVTradeCenterMainVC_iphone",
                                                          "HVTradeCenterGameSearchVC_iphone"}) {
        // Each call builds a new navigation stack and tab bar and makes them the window's root, so
        // a second call in one test replaces the first estimate's stack.
        navigation = HVNavigationController::create(
            std::make_shared<shelltest::StandIn>("HVTradeCenterSplashScreenVC_iphone"));
        tabs = std::make_shared<platform::TabBarController>();
        tabs->setViewControllers(
            {HVNavigationController::create(std::make_shared<shelltest::StandIn>("HVHomeVC_iphone")),
             navigation});
        platform::ViewController::setRootViewController(*shell->window, tabs);
        tabs->setSelectedIndex(1);
        advance(0.5);
        for (const auto& name : below) {
            navigation->chainPushViewController(std::make_shared<shelltest::StandIn>(name));
            // Half a second after each push lets its transition finish before the next one.
            advance(0.5);
        }
        auto estimate = std::dynamic_pointer_cast<HVTradeCenterOfferVC_iphone>(
            platform::Storyboard::named("TradeCenter~iphone")
                .instantiateViewControllerWithIdentifier(HVTradeCenterOfferVC_iphone::kIdentifier));
        // Null when the storyboard's scene is not an estimate; callers assert on this.
        if (!estimate)
            return nullptr;
        estimate->nonDeviceTradeProduct(item, isGame);
        navigation->pushViewController(estimate, false);
        // 1.5 s lets the push and its appearance run, and layoutIfNeeded gives frames real values
        // for the frame and scroll checks. The counting labels may still be moving at this point.
        advance(1.5);
        estimate->view()->layoutIfNeeded();
        return estimate;
    }

    void pressSave(HVTradeCenterOfferVC_iphone& estimate) {
        estimate.nonDeviceSubmitBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    }

    // Only POSTs count as saves, since the fixture also answers GETs to trade/quotes.
    std::vector<platform::HttpRequest> saves() const {
        std::vector<platform::HttpRequest> result;
        for (const auto& request : transport->requestsMatching("trade/quotes"))
            if (request.method == "POST")
                result.push_back(request);
        return result;
    }

    // A toast counts as showing when any label in the window carries exactly this text.
    bool toastShowing(const std::string& text) {
        return shelltest::findLabel(*shell->window, text) != nullptr;
    }

    std::unique_ptr<shelltest::ShellWindow> shell;
    std::shared_ptr<HVNavigationController> navigation;
    std::shared_ptr<platform::TabBarController> tabs;
};

} // namespace estimatetest
