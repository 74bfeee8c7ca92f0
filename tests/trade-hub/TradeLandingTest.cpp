// The landing: the saved-trades bar by count and while it is shown, the landing's event with the
// count, the guarded way to the hub, the spring of its picture on every return, and the trade
// offers handed to the browser.
#include "TradeHubTestSupport.h"

#include "trade/HVTradeCenterSavedTradesVC_iphone.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace {

using namespace tradehubtest;

// Adds nothing of its own; every member and helper the tests use (landing, shell, tabs, trade,
// source, launcher, tap, advance, drain, stack) comes from TradeHubFixture or the tradehubtest
// namespace.
class TradeLandingTest : public TradeHubFixture {};

TEST_F(TradeLandingTest, TheSavedTradesBarShowsTheCountAndFollowsItWhileShown) {
    struct Case {
        int count;
        bool shown;
        const char* title;
    };
    // Zero and negative counts both collapse the bar, so the constraint and the button height are
    // 0. Any positive count shows it at the default height, titled "<count> SAVED TRADES"; 120
    // gives "120 SAVED TRADES". A null title skips the title checks, since a hidden bar's title is
    // not asserted.
    const Case cases[] = {{0, false, nullptr},
                          {-1, false, nullptr},
                          {1, true, "1 SAVED TRADES"},
                          {3, true, "3 SAVED TRADES"},
                          {120, true, "120 SAVED TRADES"}};
    // The landing is first shown with no saved trade, so every case below goes through the update
    // made while it is shown, not through the first display.
    setSavedTrades(0);
    showTradeTab();
    const double defaultHeight = landing->saveTradesViewDefaultHeight();
    // A positive default height keeps the shown and hidden expectations distinct; with 0 the cases
    // could not tell them apart.
    ASSERT_GT(defaultHeight, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Changed while the landing is shown: the post alone updates the bar.
        setSavedTrades(c.count);
        platform::NotificationCenter::defaultCenter().post("SaveTradesUpdated");
        // Laying out makes the button's frame take the new constraint constant before its height
        // is read.
        shell->window->layoutIfNeeded();
        EXPECT_EQ(landing->saveTradesHeightConstraint()->constant(), c.shown ? defaultHeight : 0);
        EXPECT_EQ(landing->saveTradesButton()->frame().height(), c.shown ? defaultHeight : 0);
        if (c.title) {
            // Normal and Highlighted must carry the same title, so a pressed button does not show
            // an old count.
            EXPECT_EQ(landing->saveTradesButton()->titleForState(platform::ControlState::Normal), c.title);
            EXPECT_EQ(landing->saveTradesButton()->titleForState(platform::ControlState::Highlighted),
                      c.title);
        }
    }
}

TEST_F(TradeLandingTest, EachAppearanceQueuesTheLandingEventWithTheCount) {
    // With the source disconnected, queued() keeps every landing event sent so far, and landed()
    // can read them all in order.
    source->connected = false; // events stay queued
    setSavedTrades(3);
    showTradeTab();
    drain();
    // Gathers numSavedOffers from each TC.Landing event in queue order. An event without the field
    // yields -1, which fails the comparison.
    auto landed = [this] {
        std::vector<long long> counts;
        for (const auto& event : queued())
            if (event.value("event", "") == "TC.Landing")
                counts.push_back(event["data"].value("numSavedOffers", -1LL));
        return counts;
    };
    EXPECT_EQ(landed(), std::vector<long long>{3});
    EXPECT_EQ(landing->saveTradesButton()->titleForState(platform::ControlState::Normal), "3 SAVED TRADES");

    // Back from the hub with no saved trade left: the bar is gone and the event carries 0.
    openHubFromLanding();
    // The count drops to 0 before the pop, so the return must read it again: one event per
    // appearance gives {3, 0}, and the bar collapses.
    setSavedTrades(0);
    trade->popViewControllerAnimated(false);
    advance(1);
    drain();
    EXPECT_EQ(landed(), (std::vector<long long>{3, 0}));
    EXPECT_EQ(landing->saveTradesHeightConstraint()->constant(), 0);
}

TEST_F(TradeLandingTest, ADoubleTapOpensTheHubOnceAndTheButtonWorksAgainAfterComingBack) {
    showTradeTab();
    EXPECT_FALSE(tabs->isTabBarHidden()) << "the landing shows the tab bar";
    // Two quick taps and a third 0.2 s later must still push a single hub; the stack must hold
    // exactly the landing and the hub.
    tap(landing->findTradeValuesButton());
    tap(landing->findTradeValuesButton());
    advance(0.2);
    tap(landing->findTradeValuesButton());
    advance(1);
    EXPECT_EQ(stack(),
              (std::vector<std::string>{"HVTradeCenterSplashScreenVC_iphone", "HVTradeCenterMainVC_iphone"}));
    EXPECT_TRUE(tabs->isTabBarHidden()) << "the hub covers the tab bar";
    // The touch log names the action that ran, which shows the tap went through the landing's
    // handler.
    EXPECT_NE(
        TouchEventManager::touchLog().find("-[HVTradeCenterSplashScreenVC_iphone onFindTradeValuesActions:]"),
        std::string::npos);

    trade->popViewControllerAnimated(false);
    advance(1);
    // The guard set by the first tap is released on return. If it stayed set, the tap below would
    // be ignored and the stack would keep one screen.
    EXPECT_FALSE(landing->buttonPressed());
    EXPECT_FALSE(tabs->isTabBarHidden());
    tap(landing->findTradeValuesButton());
    advance(1);
    EXPECT_EQ(stack().size(), 2u);
    EXPECT_EQ(stack().back(), "HVTradeCenterMainVC_iphone");
}

TEST_F(TradeLandingTest, LearnMoreAndSavedTradesOpenTheirScreensOnce) {
    setSavedTrades(2);
    showTradeTab();
    // A double tap on each button pushes its screen once; the stack is compared whole.
    tap(landing->learnMoreButton());
    tap(landing->learnMoreButton());
    advance(1);
    EXPECT_EQ(stack(), (std::vector<std::string>{"HVTradeCenterSplashScreenVC_iphone",
                                                 "HVTradeCenterOnePageVC_iphone"}));
    trade->popViewControllerAnimated(false);
    advance(1);

    // The saved trades screen fetches trade/quotes; an empty list lets its load finish.
    transport->on("GET", "trade/quotes", FakeTransport::Reply::json("[]"));
    tap(landing->saveTradesButton());
    tap(landing->saveTradesButton());
    advance(1);
    EXPECT_EQ(stack(), (std::vector<std::string>{"HVTradeCenterSplashScreenVC_iphone",
                                                 "HVTradeCenterSavedTradesVC_iphone"}));
}

TEST_F(TradeLandingTest, ThePictureSpringsInOnEveryAppearance) {
    showTradeTab();
    advance(2);
    // After 2 s the entrance is over. At rest the picture's bottom sits 12 points below the view's
    // bottom edge, with the constraint at kBottomImageRest.
    const double rest = landing->bottomImage()->frame().maxY();
    EXPECT_EQ(landing->bottomImageBottomConstraint()->constant(),
              HVTradeCenterSplashScreenVC_iphone::kBottomImageRest);
    EXPECT_DOUBLE_EQ(rest, landing->view()->bounds().height() + 12);

    openHubFromLanding();
    trade->popViewControllerAnimated(false);
    // At the start of the return the picture is below the edge, and it rises back to rest.
    advance(0.1);
    // The presentation frame gives the animated position. 0.1 s into the return the top is at or
    // below the bottom edge, within 1 point. After 2 s more the bottom is back at rest, so the
    // spring plays on every appearance and not only on the first.
    EXPECT_GE(landing->bottomImage()->presentationFrame().minY(), landing->view()->bounds().height() - 1);
    advance(2);
    EXPECT_DOUBLE_EQ(landing->bottomImage()->presentationFrame().maxY(), rest);
}

TEST_F(TradeLandingTest, CurrentTradeOffersGoToTheBrowserOverHttpsEveryTime) {
    showTradeTab();
    tap(landing->tradeOffersButton());
    tap(landing->tradeOffersButton());
    const auto launched = launcher->launched();
    // Two taps give two launches: this button has no guard, and buttonPressed stays false.
    ASSERT_EQ(launched.size(), 2u) << "the link is not guarded";
    // rfind from position 0 tests the prefix only.
    EXPECT_EQ(launched[0].rfind("https://", 0), 0u) << launched[0];
    EXPECT_NE(launched[0].find("/trade-offers/mobile"), std::string::npos) << launched[0];
    EXPECT_FALSE(landing->buttonPressed());
}

} // namespace
