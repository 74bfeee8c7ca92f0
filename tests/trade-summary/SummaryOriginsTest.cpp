// The summary's two ways in: right after a save on the estimate (tab bar, no back button, the
// follow-up buttons, the saved-trade count refreshed) and from the saved trades (back button, no tab
// bar, no follow-up buttons, the details line and its own text); and leaving it.
#include "TradeSummaryTestSupport.h"

#include "trade/HVTradeCenterInstructionsVC_iphone.h"
#include "trade/HVTradeCenterTermsAndConditionsVC_iphone.h"

#include "platform/ui/Button.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ScrollView.h"

namespace {

using namespace tradetest;

// Adds nothing of its own, so each test relies on SummaryFixture's setup: the shell window,
// registered scenes, the scripted location source and an empty "stores" answer.
class SummaryOriginsTest : public SummaryFixture {};

TEST_F(SummaryOriginsTest, FromTheEstimateTheTabBarStaysAndTheFollowUpsShow) {
    ASSERT_TRUE(signIn(*facade));
    // An empty JSON answer for "trade/quotes" lets the summary's saved-trade refresh complete.
    transport->on("GET", "trade/quotes", platform::FakeTransport::Reply::json("{}"));
    // Requests made during sign-in are cleared first, so the count checked below covers only what
    // the summary itself sends.
    transport->clearRequests();
    // In pushSummary the hub and every screen pushed after it hide the bottom bar, so the tab bar
    // staying visible here has to come from the summary itself.
    auto summary =
        pushSummary(estimateSummary(), {"HVTradeCenterMainVC_iphone", "HVTradeCenterGameSearchVC_iphone",
                                        "HVTradeCenterOfferVC_iphone"});
    EXPECT_TRUE(summary->shouldShowTabBar());
    EXPECT_FALSE(tabs->isTabBarHidden()) << "shown over the hub that covers it";
    EXPECT_TRUE(navigation->currBackView()->isHidden());
    // The expected text is exact, including its newlines and spacing, so any change to the label's
    // wording or line breaks fails here.
    EXPECT_EQ(summary->saveTradeInformationLabel()->text(),
              "This estimate is good for the rest of the business day.\nBefore bringing in your trade items, "
              "review "
              "our \nTrade Instructions.");
    EXPECT_EQ(summary->expiresValueLabel()->text(), "This estimate expires Today.");
    EXPECT_GT(summary->titleViewHeightConstraint()->constant(), 0);
    EXPECT_FALSE(summary->viewSavedTradesButton()->isHidden());
    EXPECT_FALSE(summary->tradeAnotherButton()->isHidden());
    // The count must be exactly one: no refresh fails the test, and so does a repeated one.
    EXPECT_EQ(transport->requestsMatching("trade/quotes").size(), 1u) << "the saved-trade count is refreshed";
    EXPECT_TRUE(summary->shouldDismissView());
    // The information text fits its label.
    EXPECT_GE(summary->saveTradeInformationHeightConstraint()->constant(),
              summary->saveTradeInformationLabel()->font().lineHeight() * 3);
}

TEST_F(SummaryOriginsTest, FromTheSavedTradesABackButtonAndNoFollowUps) {
    // The saved-trades screen below is marked to hide the bottom bar, and no "trade/quotes" answer
    // is scripted, because the summary must send no such request.
    auto summary = pushSummary(savedQuoteSummary(), {"HVTradeCenterSavedTradesVC_iphone"});
    EXPECT_TRUE(summary->comingFromSaveTrades());
    EXPECT_TRUE(tabs->isTabBarHidden());
    EXPECT_FALSE(navigation->currBackView()->isHidden());
    EXPECT_EQ(summary->productDetailsLabel()->text(), "PX5, Complete in box");
    // rfind with position 0 only matches at the start, so comparing its result with 0 checks that
    // the text begins with this sentence.
    EXPECT_EQ(summary->saveTradeInformationLabel()->text().rfind(
                  "Show this summary and product you are trading to a game advisor.", 0),
              0u);
    // The three zero-height constraints collapse the title, saved-trades and trade-another
    // sections rather than leaving blank space where the hidden views were.
    EXPECT_EQ(summary->titleViewHeightConstraint()->constant(), 0);
    EXPECT_EQ(summary->savedTradesHeightConstraint()->constant(), 0);
    EXPECT_EQ(summary->tradeAnotherButtonHeightConstraint()->constant(), 0);
    EXPECT_TRUE(summary->viewSavedTradesButton()->isHidden());
    EXPECT_TRUE(summary->tradeAnotherButton()->isHidden());
    EXPECT_TRUE(summary->titleView()->isHidden());
    EXPECT_TRUE(transport->requestsMatching("trade/quotes").empty());
}

TEST_F(SummaryOriginsTest, TheWholeSummaryCanBeScrolledTo) {
    // A home store is set so that the store card has content whose height the last check can
    // measure.
    setHomeStore(riversideStore());
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved" : "estimate");
        auto summary = pushSummary(saved ? savedQuoteSummary() : estimateSummary());
        const auto& scroll = summary->scrollView();
        // The content height must equal the content view's height constraint exactly, neither
        // cutting content off nor adding slack.
        EXPECT_DOUBLE_EQ(scroll->contentSize().height, summary->contentViewHeightConstraint()->constant());
        const auto& last = summary->tradeAnotherProductView();
        // The trade-another view must be last: its bottom edge must meet the end of the scrollable
        // content.
        EXPECT_DOUBLE_EQ(last->frame().maxY(), scroll->contentSize().height);
        // The home-store view must be at least as tall as kStoreCardTop plus the store card's
        // height, so the card is not clipped.
        EXPECT_GE(summary->homeStoreView()->frame().height(),
                  HVTradeCenterSummaryVC_iphone::kStoreCardTop + summary->storeView()->frame().height());
    }
}

TEST_F(SummaryOriginsTest, TheHeadingIsWhollyShownOnEveryPhoneWidth) {
    // The summary is only laid out at each width, without being pushed, and the height stays at
    // 568.
    for (double width : {320.0, 375.0, 414.0}) {
        SCOPED_TRACE(width);
        auto summary = estimateSummary();
        summary->view()->setFrame({{0, 0}, {width, 568}});
        summary->view()->layoutIfNeeded();
        const auto& heading = summary->titleHeadingLabel();
        ASSERT_EQ(heading->text(), "YOUR TRADE IS SAVED");
        // The heading's single-line width at the font it actually uses must fit inside the label;
        // on narrow widths the font may shrink, but never below 18 points.
        EXPECT_LE(platform::TextLayout::lineWidth(heading->text(), heading->effectiveFont()),
                  heading->bounds().width());
        EXPECT_GE(heading->effectiveFont().pointSize(), 18) << "still a heading";
    }
}

TEST_F(SummaryOriginsTest, SwitchingTabsPutsTheTradeTabBackOnItsFirstScreen) {
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved" : "estimate");
        pushSummary(saved ? savedQuoteSummary() : estimateSummary(), {"HVTradeCenterMainVC_iphone"});
        // The stack holds three controllers: the landing StandIn, the hub and the summary.
        ASSERT_EQ(navigation->viewControllers().size(), 3u);
        // userSelectedIndex behaves like a user tap. After a second, the Trade tab's stack is back
        // to its root alone.
        tabs->userSelectedIndex(0);
        advance(1);
        EXPECT_EQ(navigation->viewControllers().size(), 1u);
    }
}

TEST_F(SummaryOriginsTest, BackFromASavedQuotesSummaryLandsOnTheSavedTrades) {
    // The stack is the landing, the saved trades and the summary, so going back leaves two
    // controllers with the saved trades on top.
    auto summary = pushSummary(savedQuoteSummary(), {"HVTradeCenterSavedTradesVC_iphone"});
    navigation->handleNavBarBack();
    advance(1);
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(navigation->topViewController()->className(), "HVTradeCenterSavedTradesVC_iphone");
}

TEST_F(SummaryOriginsTest, ALinkOpensItsScreenAndComingBackFindsTheSummary) {
    // Each case pairs a summary member action with the class name of the screen it must push.
    struct Case {
        const char* name;
        void (HVTradeCenterSummaryVC_iphone::*action)();
        const char* className;
    };
    const Case cases[] = {
        {"instructions", &HVTradeCenterSummaryVC_iphone::onTradeInstructionsAction,
         "HVTradeCenterInstructionsVC_iphone"},
        {"disclosures", &HVTradeCenterSummaryVC_iphone::onTermsAndConditions,
         "HVTradeCenterTermsAndConditionsVC_iphone"},
        {"saved trades", &HVTradeCenterSummaryVC_iphone::onViewSavedTradesAction,
         "HVTradeCenterSavedTradesVC_iphone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto summary = pushSummary(estimateSummary(), {"HVTradeCenterMainVC_iphone"});
        // Waiting half a second lets the push finish before the link's action runs.
        advance(0.5);
        ((*summary).*c.action)();
        advance(1);
        // Each link pushes a fourth controller above the landing, the hub and the summary.
        ASSERT_EQ(navigation->viewControllers().size(), 4u);
        EXPECT_EQ(navigation->topViewController()->className(), c.className);
        navigation->popViewControllerAnimated(false);
        advance(1);
        ASSERT_EQ(navigation->viewControllers().size(), 3u);
        // This compares pointers, so the same summary object must be on top after the pop, not a
        // rebuilt one.
        EXPECT_EQ(navigation->topViewController().get(), summary.get());
        // Back on the summary: the tab bar shows again and the back button stays away.
        EXPECT_FALSE(tabs->isTabBarHidden());
        EXPECT_TRUE(navigation->currBackView()->isHidden());
    }
}

TEST_F(SummaryOriginsTest, TradeAnotherGoesBackToTheHubOrTheFirstScreen) {
    // With the hub on the stack, trade-another pops back to it: the game search and the summary
    // are removed, which leaves the landing and the hub.
    pushSummary(estimateSummary(), {"HVTradeCenterMainVC_iphone", "HVTradeCenterGameSearchVC_iphone"});
    std::static_pointer_cast<HVTradeCenterSummaryVC_iphone>(navigation->topViewController())
        ->onTradeAnotherProductAction();
    advance(1);
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(navigation->topViewController()->className(), "HVTradeCenterMainVC_iphone");

    // Without the hub, the same action returns to the root, and the touch log must record the
    // action's selector.
    pushSummary(estimateSummary(), {"HVTradeCenterGameSearchVC_iphone"});
    std::static_pointer_cast<HVTradeCenterSummaryVC_iphone>(navigation->topViewController())
        ->onTradeAnotherProductAction();
    advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_NE(
        TouchEventManager::touchLog().find("-[HVTradeCenterSummaryVC_iphone onTradeAnotherProductAction:]"),
        std::string::npos);
}

} // namespace
