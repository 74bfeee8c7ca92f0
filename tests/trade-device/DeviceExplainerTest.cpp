// The condition explainer: it opens by itself on the first device estimate at the first page, stays
// closed once closed, opens on demand at the grade on the slider, pages through every grade over a
// blurred picture, and hides the navigation bar on the short screen while it is open.
#include "TradeDeviceTestSupport.h"

#include "trade/HVTCConditionCell.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"

namespace {

using namespace devicetest;

// Unlike the other device tests, each test here starts with the explainer allowed to open by
// itself, because SetUp clears the hide key that the device fixture sets.
class DeviceExplainerTest : public DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        platform::UserDefaults::standard().setBool(false, HVTradeCenterOfferVC_iphone::kHideConditionKey);
    }
    void TearDown() override {
        // Restores a 320 by 568 screen, because the short-screen test changes the shared main
        // screen bounds, which would otherwise carry into later tests.
        platform::Screen::main().setBounds(platform::Rect(0, 0, 320, 568));
        DeviceFixture::TearDown();
    }
    // The explainer counts as shown only when its view starts at the top and fills the estimate's
    // full height; once closed it sits at or below the bottom edge.
    static bool onScreen(HVTradeCenterOfferVC_iphone& estimate) {
        return estimate.conditionView()->frame().minY() == 0 &&
               estimate.conditionView()->frame().height() == estimate.view()->bounds().height();
    }
    // Lays the collection out first so the cell for the item exists, and returns "<no page>" when
    // no condition cell is there, so a missing page fails with a readable value instead of a null
    // dereference.
    static std::string pageTitle(HVTradeCenterOfferVC_iphone& estimate, int item) {
        auto& pages = *estimate.conditionCollectionView();
        pages.layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<HVTCConditionCell>(pages.cellForItemAtIndexPath({0, item}));
        return cell ? cell->conditionTitleLabel()->text() : "<no page>";
    }
};

TEST_F(DeviceExplainerTest, TheFirstEstimateOpensItAtTheFirstPageAndClosingKeepsItClosed) {
    auto estimate = pushDevice(lumenPhone());
    ASSERT_TRUE(estimate);
    EXPECT_TRUE(estimate->conditionViewOpen());
    EXPECT_TRUE(onScreen(*estimate));
    // While open, the explainer must be the frontmost subview and the offer scroll view beneath it
    // must take no touches.
    EXPECT_EQ(estimate->view()->subviews().back(), estimate->conditionView());
    EXPECT_FALSE(estimate->deviceOfferScrollView()->isUserInteractionEnabled());
    EXPECT_EQ(estimate->conditionPageControl()->numberOfPages(), 3);
    EXPECT_EQ(estimate->conditionPageControl()->currentPage(), 0);
    EXPECT_EQ(estimate->conditionCollectionView()->numberOfItemsInSection(0), 3);
    // Pages follow the slider order, worst first, so page 0 is Broken even though the slider
    // starts on Good.
    EXPECT_EQ(pageTitle(*estimate, 0), "Broken");
    auto page = std::dynamic_pointer_cast<HVTCConditionCell>(
        estimate->conditionCollectionView()->cellForItemAtIndexPath({0, 0}));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->conditionDescriptionTextView()->text(), "A device in Broken condition.");
    EXPECT_FALSE(page->conditionDescriptionTextView()->isEditable());
    // The blurred picture of the screen arrives from the background and shows behind the pages.
    ASSERT_TRUE(
        platform::RunLoop::main().runUntil([&] { return estimate->backgroundImage() != nullptr; }, 30.0));
    // Leaves time for the background image view to fade in after the blurred image arrives, so its
    // alpha reads 1.
    advance(0.6);
    EXPECT_EQ(estimate->conditionBackgroundImageView()->image(), estimate->backgroundImage());
    EXPECT_DOUBLE_EQ(estimate->conditionBackgroundImageView()->alpha(), 1);
    EXPECT_FALSE(
        platform::UserDefaults::standard().boolForKey(HVTradeCenterOfferVC_iphone::kHideConditionKey));

    // Swiping to the last page moves the dots.
    auto& pages = *estimate->conditionCollectionView();
    // An offset of two page widths is the third page; the delegate call stands in for the end of a
    // real swipe, which is what moves the page control.
    pages.setContentOffset({pages.frame().width() * 2, 0});
    estimate->scrollViewDidEndDecelerating(pages);
    EXPECT_EQ(estimate->conditionPageControl()->currentPage(), 2);

    tapView(*shell->window, *estimate->conditionCloseButton());
    advance(HVTradeCenterOfferVC_iphone::kConditionCloseDuration + 0.1);
    EXPECT_FALSE(estimate->conditionViewOpen());
    EXPECT_GE(estimate->conditionView()->frame().minY(), estimate->view()->bounds().height());
    EXPECT_DOUBLE_EQ(estimate->conditionBackgroundImageView()->alpha(), 0);
    EXPECT_TRUE(estimate->deviceOfferScrollView()->isUserInteractionEnabled());
    // Closing writes the hide key, so the next estimate pushed below does not open the explainer.
    EXPECT_TRUE(
        platform::UserDefaults::standard().boolForKey(HVTradeCenterOfferVC_iphone::kHideConditionKey));

    auto next = pushDevice(lumenPhone());
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->conditionViewOpen());
    EXPECT_FALSE(onScreen(*next));
}

TEST_F(DeviceExplainerTest, TheInfoActionOpensItAtTheGradeOnTheSlider) {
    // With the hide key set, the explainer stays closed until the info button is tapped.
    platform::UserDefaults::standard().setBool(true, HVTradeCenterOfferVC_iphone::kHideConditionKey);
    auto estimate = pushDevice(lumenPhone());
    ASSERT_TRUE(estimate);
    EXPECT_FALSE(estimate->conditionViewOpen());
    dragTo(*estimate, 1);
    advance(1.5);
    tapView(*shell->window, *estimate->conditionInfoButton());
    advance(HVTradeCenterOfferVC_iphone::kConditionOpenDuration * 2 + 0.1);
    EXPECT_TRUE(estimate->conditionViewOpen());
    EXPECT_TRUE(onScreen(*estimate));
    EXPECT_EQ(estimate->conditionPageControl()->currentPage(), 1);
    const auto& pages = *estimate->conditionCollectionView();
    // Page 1 at one page width of offset matches slider value 1, Fair.
    EXPECT_DOUBLE_EQ(pages.contentOffset().x, pages.frame().width());
    EXPECT_EQ(pageTitle(*estimate, 1), "Fair");
}

TEST_F(DeviceExplainerTest, OnTheShortScreenTheNavigationBarHidesWhileItIsOpen) {
    struct Case {
        double screenHeight;
        bool barHiddenWhileOpen;
    };
    // On a 480-point-tall screen the navigation bar hides while the explainer is open, on 568 it
    // stays; in both cases it shows again after closing.
    for (const Case c : {Case{480, true}, Case{568, false}}) {
        SCOPED_TRACE(c.screenHeight);
        // Cleared on each pass because closing the explainer in the previous pass set the key.
        platform::UserDefaults::standard().setBool(false, HVTradeCenterOfferVC_iphone::kHideConditionKey);
        platform::Screen::main().setBounds(platform::Rect(0, 0, 320, c.screenHeight));
        auto estimate = pushDevice(lumenPhone());
        ASSERT_TRUE(estimate);
        advance(0.5);
        EXPECT_TRUE(estimate->conditionViewOpen());
        EXPECT_EQ(navigation->isNavigationBarHidden(), c.barHiddenWhileOpen);
        estimate->onCloseConditionAction();
        advance(1);
        EXPECT_FALSE(navigation->isNavigationBarHidden());
    }
}

TEST_F(DeviceExplainerTest, AGameEstimateNeverOpensIt) {
    // A game estimate from the estimate fixture has no device grades, so even the show action
    // leaves the explainer closed.
    auto estimate = pushEstimate(estimatetest::emberTrail());
    ASSERT_TRUE(estimate);
    EXPECT_FALSE(estimate->conditionViewOpen());
    estimate->onShowConditionAction();
    advance(1);
    EXPECT_FALSE(estimate->conditionViewOpen());
    EXPECT_FALSE(onScreen(*estimate));
}

} // namespace
