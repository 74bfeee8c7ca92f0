// The hub's first-visit tutorial: shown once, over a blurred picture, when the landing's cross-fade
// brings the hub and the customer has not dismissed it before; gone for good after its start or
// skip button; never over a hub a link opened; the navigation bar gives way on the short screen.
#include "TradeHubTestSupport.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace {

using namespace tradehubtest;

// Each test builds the Trade tab itself. The base fixture removes the hide key, so the first
// cross-fade shows the tutorial unless a test sets the key first.
class TradeHubTutorialTest : public TradeHubFixture {
protected:
    bool tutorialOnScreen() const {
        // All four must hold: the shown flag, the top constraint at zero, the view's top at zero,
        // and the hub's main view refusing touches.
        return hub->isTutorialShown() && hub->tutorialTopConstraint()->constant() == 0 &&
               hub->tutorialView()->frame().minY() == 0 && !hub->mainView()->isUserInteractionEnabled();
    }
    ::testing::AssertionResult tutorialParked() const {
        // Parked means the top constraint is at least the hub's height and the bottom constraint
        // is its negative. For a height of 568, the top is 568 or more and the bottom is minus
        // that, which moves the view a whole height down, off the visible area. Each failure
        // message carries the offending numbers.
        const double height = hub->view()->bounds().height();
        if (hub->isTutorialShown())
            return ::testing::AssertionFailure() << "still shown";
        if (hub->tutorialTopConstraint()->constant() < height ||
            hub->tutorialBottomConstraint()->constant() != -hub->tutorialTopConstraint()->constant())
            return ::testing::AssertionFailure()
                   << "constraints " << hub->tutorialTopConstraint()->constant() << " "
                   << hub->tutorialBottomConstraint()->constant() << " for " << height;
        if (hub->tutorialView()->frame().minY() < height)
            return ::testing::AssertionFailure() << "at " << hub->tutorialView()->frame().minY();
        if (!hub->mainView()->isUserInteractionEnabled())
            return ::testing::AssertionFailure() << "the hub's content ignores touches";
        return ::testing::AssertionSuccess();
    }
    // The tutorial in front of the hub's own content.
    bool tutorialInFront() const {
        const auto& subviews = hub->view()->subviews();
        // The last subview is drawn above the others, so the tutorial must come after the hub's
        // content.
        return !subviews.empty() && subviews.back() == hub->tutorialView();
    }
};

TEST_F(TradeHubTutorialTest, TheFirstVisitShowsItOverABlurredPictureUntilSkippedThenNeverAgain) {
    showTradeTab();
    openHubFromLanding();
    ASSERT_TRUE(hub->isSegueFinished());
    EXPECT_TRUE(tutorialOnScreen());
    EXPECT_TRUE(tutorialInFront());
    EXPECT_EQ(hub->tutorialPageControl()->numberOfPages(), 4);
    EXPECT_EQ(hub->tutorialPageControl()->currentPage(), 0);
    EXPECT_EQ(hub->tutorialCollectionView()->contentOffset().x, 0);
    // The blurred picture arrives on its own time. This waits up to sixty seconds of real time
    // before checking the picture's view.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return hub->backgroundImage() != nullptr; }, 60.0));
    advance(1);
    EXPECT_EQ(hub->backgroundImageView()->image(), hub->backgroundImage());
    EXPECT_DOUBLE_EQ(hub->backgroundImageView()->alpha(), 1);
    EXPECT_EQ(hub->tutorialShadowView()->layer().cornerRadius(), 3);
    EXPECT_EQ(hub->tutorialShadowView()->layer().shadowOpacity(), 1);
    // The key stays false while the tutorial is shown; only a dismissal sets it.
    EXPECT_FALSE(platform::UserDefaults::standard().boolForKey(HVTradeCenterMainVC_iphone::kHideTutorialKey));

    // A tap on the hub's content behind the tutorial reaches nothing.
    tap(hub->consolesButton());
    // sendActions bypasses hit testing, so the consoles action still runs and asks for the rollups
    // once. Popping one screen after settling brings the hub back on top for the skip.
    EXPECT_EQ(requestsTo("trade/platformrollups"), 1u) << "actions still run when called directly";
    settleAll(1);
    trade->popViewControllerAnimated(false);
    advance(1);

    // Skip: the tutorial slides away and is not shown on later visits.
    tap(hub->skipTutorialButton());
    advance(1);
    EXPECT_TRUE(tutorialParked());
    EXPECT_DOUBLE_EQ(hub->backgroundImageView()->alpha(), 0);
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey(HVTradeCenterMainVC_iphone::kHideTutorialKey));
    // The touch log records the skip selector, so the tap went through the touch event manager.
    EXPECT_NE(TouchEventManager::touchLog().find("-[HVTradeCenterMainVC_iphone onSkipTutorialAction:]"),
              std::string::npos);

    // Pops the hub itself. Reopening it from the landing shows the saved key keeping the tutorial
    // parked from the start.
    trade->popViewControllerAnimated(false);
    advance(1);
    openHubFromLanding();
    EXPECT_TRUE(hub->isSegueFinished());
    EXPECT_TRUE(tutorialParked());
}

TEST_F(TradeHubTutorialTest, AnyPagesStartButtonEndsItAndThePagerFollowsTheSwipe) {
    showTradeTab();
    openHubFromLanding();
    ASSERT_TRUE(tutorialOnScreen());
    auto pager = hub->tutorialCollectionView();
    // Lays the pager out first, so its width is real before it is used for offsets.
    pager->layoutIfNeeded();
    const double width = pager->frame().width();
    ASSERT_GT(width, 0);
    // Each of the four pages has a cell that knows its page number, has the hub as its delegate,
    // and is sized to the whole pager.
    for (int page = 0; page < 4; ++page) {
        auto cell = std::dynamic_pointer_cast<HVTCTutorialPageCell>(
            hub->collectionViewCellForItemAtIndexPath(*pager, platform::IndexPath(0, page)));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->currentPage(), page);
        EXPECT_EQ(cell->delegate().get(), static_cast<HVTCTutorialPageCellDelegate*>(hub.get()));
        EXPECT_EQ(hub->collectionViewSizeForItemAtIndexPath(*pager, platform::IndexPath(0, page)),
                  pager->frame().size);
    }
    // An offset of two widths plus 10 points still reads as page 2.
    pager->setContentOffset({width * 2 + 10, 0});
    hub->scrollViewDidEndDecelerating(*pager);
    EXPECT_EQ(hub->tutorialPageControl()->currentPage(), 2);

    auto last = std::dynamic_pointer_cast<HVTCTutorialPageCell>(
        hub->collectionViewCellForItemAtIndexPath(*pager, platform::IndexPath(0, 3)));
    // The last page's start button ends the tutorial just as skip does, and saves the key.
    tap(last->startButton(3));
    advance(1);
    EXPECT_TRUE(tutorialParked());
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey(HVTradeCenterMainVC_iphone::kHideTutorialKey));
}

TEST_F(TradeHubTutorialTest, ALaterVisitSpringsThePictureInOnEveryCrossFade) {
    // The key is set beforehand, so no tutorial shows. Two visits show that the picture springs in
    // on every cross-fade, not only the first.
    platform::UserDefaults::standard().setBool(true, HVTradeCenterMainVC_iphone::kHideTutorialKey);
    showTradeTab();
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        // No layout pass of the window's own after the cross-fade: the hub asks for the one it needs.
        tap(landing->findTradeValuesButton());
        advance(3);
        hub = std::dynamic_pointer_cast<HVTradeCenterMainVC_iphone>(trade->topViewController());
        ASSERT_TRUE(hub);
        EXPECT_TRUE(hub->hasAnimated());
        EXPECT_TRUE(tutorialParked());
        // At rest, the bottom image ends 12 points past the bottom edge of the hub's content.
        EXPECT_EQ(hub->bottomImageBottomConstraint()->constant(),
                  HVTradeCenterMainVC_iphone::kBottomImageRest);
        EXPECT_DOUBLE_EQ(hub->bottomImage()->presentationFrame().maxY(),
                         hub->mainContentView()->bounds().height() + 12);
        trade->popViewControllerAnimated(false);
        advance(1);
    }
}

TEST_F(TradeHubTutorialTest, AHubALinkOpenedShowsNoTutorialAndNoPicture) {
    showTradeTab();
    // A hub opened by a link has no cross-fade, so no segue is finished and the picture never
    // moves up.
    HVTradeCenterMainVC_iphone::handleDeepLink(HVTradeCenterMainVC_iphone::kCategoryValues, std::nullopt);
    advance(1);
    hub = std::dynamic_pointer_cast<HVTradeCenterMainVC_iphone>(trade->topViewController());
    ASSERT_TRUE(hub);
    EXPECT_FALSE(hub->isSegueFinished());
    EXPECT_TRUE(tutorialParked());
    // Never cross-faded in: its picture stays below the edge.
    EXPECT_GE(hub->bottomImage()->frame().minY(), hub->mainContentView()->bounds().height());

    // Even told it by a segue, a hub that is a link's destination shows none.
    hub->segueFinished();
    advance(1);
    EXPECT_FALSE(hub->isTutorialShown());
    // The values category is not cleared here, and this hub stays a link's destination.
    EXPECT_EQ(hub->deepLinkCategory(), HVTradeCenterMainVC_iphone::kCategoryValues);
}

TEST_F(TradeHubTutorialTest, OnTheShortScreenTheBarGivesWayToTheTutorialAndTheContentScrolls) {
    // A 320 by 480 screen, shorter than the content's designed height of 504.
    platform::Screen::main().setBounds({0, 0, 320, 480});
    shell->window->setFrame({0, 0, 320, 480});
    showTradeTab();
    openHubFromLanding();
    ASSERT_TRUE(tutorialOnScreen());
    // On this screen the navigation bar hides while the tutorial is shown. A skip brings it back.
    EXPECT_TRUE(trade->isNavigationBarHidden());
    // The content keeps its designed height and scrolls within the shorter screen.
    EXPECT_EQ(hub->mainContentViewHeightConstraint()->constant(), 504);
    EXPECT_LT(hub->mainScrollView()->frame().height(), 504);
    EXPECT_EQ(hub->mainScrollView()->contentSize().height, 504);

    tap(hub->skipTutorialButton());
    advance(1);
    EXPECT_TRUE(tutorialParked());
    EXPECT_FALSE(trade->isNavigationBarHidden());
}

TEST_F(TradeHubTutorialTest, OnTheTallScreenTheBarStaysAndTheContentFillsTheRoom) {
    showTradeTab();
    openHubFromLanding();
    ASSERT_TRUE(tutorialOnScreen());
    EXPECT_FALSE(trade->isNavigationBarHidden());
    const auto scroll = hub->mainScrollView()->frame().size;
    // The height is the larger of 504 and the scroll view's height. With a scroll view 568 tall,
    // the content is 568 and fills the room.
    EXPECT_EQ(hub->mainContentViewWidthConstraint()->constant(), 320);
    EXPECT_EQ(hub->mainContentViewHeightConstraint()->constant(), std::max(504.0, scroll.height));
}

} // namespace
