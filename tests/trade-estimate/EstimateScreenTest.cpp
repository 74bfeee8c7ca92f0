// The estimate's floating banner, its promotion panel closed for good (also after a restart), and
// Cancel going back to the hub or to the first screen.
#include "TradeEstimateTestSupport.h"

#include "platform/foundation/AppPaths.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ScrollView.h"

namespace {

using namespace estimatetest;

// Adds nothing to EstimateFixture; each test sets the tier it needs.
class EstimateScreenTest : public EstimateFixture {};

// The banner shows from a content offset of 175 points: 174 keeps it hidden. Unhiding happens at
// once, but bannerOnScreen turns true only after the full fade, at which point alpha is 1.
// Scrolling back to 100 clears bannerOnScreen at once and hides the banner after the fade.
TEST_F(EstimateScreenTest, TheBannerFadesInAt175PointsAndOutAbove) {
    setTier(User::kBasic);
    auto estimate = pushEstimate(emberTrail());
    ASSERT_TRUE(estimate);
    const auto& scroll = estimate->nonDeviceOfferScrollView();
    const auto& banner = estimate->bannerView();
    // A page too short to reach 180 would stop the offsets below from reaching their targets,
    // which would make the checks meaningless.
    ASSERT_GE(scroll->maximumContentOffset().y, 180) << "the page is long enough to scroll that far";
    EXPECT_TRUE(banner->isHidden());
    scroll->setContentOffset({0, 174});
    EXPECT_TRUE(banner->isHidden());
    scroll->setContentOffset({0, 175});
    EXPECT_FALSE(banner->isHidden());
    EXPECT_FALSE(estimate->bannerOnScreen());
    advance(HVTradeCenterOfferVC_iphone::kBannerFadeDuration / 2);
    EXPECT_FALSE(estimate->bannerOnScreen()) << "on screen once the fade has finished";
    advance(HVTradeCenterOfferVC_iphone::kBannerFadeDuration);
    EXPECT_DOUBLE_EQ(banner->alpha(), 1.0);
    EXPECT_TRUE(estimate->bannerOnScreen());
    // In front of the page.
    EXPECT_EQ(estimate->view()->subviews().back(), banner);

    scroll->setContentOffset({0, 100});
    EXPECT_FALSE(estimate->bannerOnScreen());
    advance(HVTradeCenterOfferVC_iphone::kBannerFadeDuration + 0.1);
    EXPECT_TRUE(banner->isHidden());
}

TEST_F(EstimateScreenTest, AClosedPromotionStaysClosedAfterARestart) {
    setTier(User::kBasic);
    auto estimate = pushEstimate(emberTrail());
    ASSERT_TRUE(estimate);
    // The fixture's SetUp clears the hide key, so a game's estimate starts with the promotion
    // shown.
    EXPECT_FALSE(estimate->noCaseRequiredView()->isHidden());
    EXPECT_GT(estimate->noCaseRequiredViewHeightConstraint()->constant(), 0);
    const double saveTop = estimate->nonDeviceSubmitBtn()->frame().y();
    // Closing the panel collapses its height and top constraints to 0 and moves the save button
    // up.
    estimate->promoCloseButton()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    advance(HVTradeCenterOfferVC_iphone::kPromoCloseDuration + 0.1);
    EXPECT_EQ(estimate->noCaseRequiredViewHeightConstraint()->constant(), 0);
    EXPECT_EQ(estimate->noCaseRequiredViewTopConstraint()->constant(), 0);
    EXPECT_LT(estimate->nonDeviceSubmitBtn()->frame().y(), saveTop) << "the save button moves up";

    // A restart: the stored settings are read again from the data folder.
    platform::UserDefaults::setStandardPath(dataFile());
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey(HVTradeCenterOfferVC_iphone::kHidePromoKey));
    auto next = pushEstimate(tradeItem("Harbor Lights", "games", 500, 400, 550, 440));
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->noCaseRequiredView()->isHidden());
    EXPECT_EQ(next->noCaseRequiredViewHeightConstraint()->constant(), 0);
}

TEST_F(EstimateScreenTest, OnlyGamesOfferThePromotion) {
    setTier(User::kBasic);
    // With isGame false the panel is hidden and takes no height from the start.
    auto accessory = pushEstimate(tradeItem("PX5 Headset", "accessories", 500, 400, 550, 440), false);
    ASSERT_TRUE(accessory);
    EXPECT_TRUE(accessory->noCaseRequiredView()->isHidden());
    EXPECT_EQ(accessory->noCaseRequiredViewHeightConstraint()->constant(), 0);
}

// The first stack is splash, hub, game search and estimate. Cancel skips the game search and
// returns to the hub, leaving two screens. pushEstimate rebuilds the stack, so the second estimate
// has only the game search below it and no hub. Cancel then returns to the first screen alone and
// is recorded in the touch log.
TEST_F(EstimateScreenTest, CancelGoesBackToTheHubOrTheFirstScreen) {
    setTier(User::kBasic);
    auto estimate = pushEstimate(emberTrail());
    ASSERT_TRUE(estimate);
    estimate->cancelButton()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    advance(1);
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(navigation->topViewController()->className(), "HVTradeCenterMainVC_iphone");

    auto alone = pushEstimate(emberTrail(), true, {"HVTradeCenterGameSearchVC_iphone"});
    ASSERT_TRUE(alone);
    alone->onCancelOfferAction();
    advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_NE(TouchEventManager::touchLog().find("-[HVTradeCenterOfferVC_iphone onCancelOfferAction:]"),
              std::string::npos);
}

} // namespace
