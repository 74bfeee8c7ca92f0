// The Trade Center's fixed pages: the tutorial page cell (reused for another page, its start button),
// the learn-more page and its links, the instructions, and the disclosures scrolled to their end on
// the small and the tall screen.
#include "TradeSummaryTestSupport.h"

#include "trade/HVTCTutorialPageCell.h"
#include "trade/HVTradeCenterInstructionsVC_iphone.h"
#include "trade/HVTradeCenterOnePageVC_iphone.h"
#include "trade/HVTradeCenterTermsAndConditionsVC_iphone.h"

#include "platform/ui/Button.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace {

using namespace tradetest;

class TradeInformationPagesTest : public SummaryFixture {
protected:
    // Instantiates the storyboard scene named by identifier and casts it to Screen. It returns
    // null when the scene is not of that type, which is why callers use ASSERT_TRUE. It also
    // replaces the fixture's navigation and tabs, so TearDown releases this one-tab setup.
    template <typename Screen> std::shared_ptr<Screen> show(const char* identifier) {
        auto screen =
            std::dynamic_pointer_cast<Screen>(platform::Storyboard::named("TradeCenter~iphone")
                                                  .instantiateViewControllerWithIdentifier(identifier));
        if (!screen)
            return nullptr;
        // The root StandIn is named after the summary, so each page is pushed above it as if
        // opened from the summary.
        navigation = HVNavigationController::create(
            std::make_shared<shelltest::StandIn>("HVTradeCenterSummaryVC_iphone"));
        tabs = std::make_shared<platform::TabBarController>();
        tabs->setViewControllers({navigation});
        platform::ViewController::setRootViewController(*shell->window, tabs);
        // The root has to be installed and settled before the page is pushed. The page is then
        // pushed without animation and laid out, so its frames can be read at once.
        advance(0.5);
        navigation->pushViewController(screen, false);
        advance(1);
        screen->view()->layoutIfNeeded();
        return screen;
    }
};

// Counts dismissTutorial calls, so a test can tell whether the cell reached its delegate.
class DismissRecorder : public HVTCTutorialPageCellDelegate {
public:
    void dismissTutorial() override { ++dismissed; }
    int dismissed = 0;
};

TEST_F(TradeInformationPagesTest, ATutorialCellReusedForAnotherPageShowsOnlyThatPage) {
    auto cell = HVTCTutorialPageCell::create();
    cell->setFrame({0, 0, 320, 460});
    // Page three is loaded first, so the switch to page zero afterwards shows what survives the
    // reuse of one cell.
    cell->loadPageThree();
    cell->layoutIfNeeded();
    EXPECT_FALSE(cell->tutorialThreeView()->isHidden());
    // Page three has no bottom label: the pointer returned for index 3 must be null.
    EXPECT_FALSE(cell->bottomLabel(3));
    cell->loadPageZero();
    // After the switch, only page zero may be visible among all kPageCount pages.
    for (int page = 0; page < HVTCTutorialPageCell::kPageCount; ++page)
        EXPECT_EQ(cell->pageView(page)->isHidden(), page != 0) << page;
    // The loaded page is also moved to the end of the content view's subviews, so it is drawn
    // above the others.
    EXPECT_EQ(cell->contentView()->subviews().back(), cell->tutorialZeroView());
    EXPECT_EQ(cell->titleLabel(0)->text(), "Trade Center");
    EXPECT_EQ(cell->subTitleLabel(0)->text(), "We buy your games and more!");
    EXPECT_EQ(cell->bottomLabel(0)->text(),
              "Find the value of your games\nand electronics, get an offer,\nand trade them in.");
    cell->loadPageOne();
    EXPECT_EQ(cell->bottomLabel(1)->text(),
              "Don\u2019t have the original box? System not\nworking? Scratched disc? Not a problem!");
    // Loading page one hides page zero again.
    EXPECT_TRUE(cell->tutorialZeroView()->isHidden());
}

TEST_F(TradeInformationPagesTest, TheStartButtonEndsTheTutorialThroughItsDelegateOnly) {
    auto cell = HVTCTutorialPageCell::create();
    cell->setFrame({0, 0, 320, 460});
    cell->loadPageTwo();
    // With no delegate set, the tap must still be logged in the touch log.
    cell->startButton(2)->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    advance(0.5);
    EXPECT_NE(TouchEventManager::touchLog().find("-[HVTCTutorialPageCell onStartTradingAction:]"),
              std::string::npos);

    auto recorder = std::make_shared<DismissRecorder>();
    cell->setDelegate(recorder);
    // The same tap with a delegate set must call dismissTutorial exactly once; the earlier tap,
    // made before the delegate existed, is not counted.
    cell->startButton(2)->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    advance(0.5);
    EXPECT_EQ(recorder->dismissed, 1);
}

TEST_F(TradeInformationPagesTest, TheLearnMorePageLinksToTheRetailersTradePagesOverHttps) {
    auto page = show<HVTradeCenterOnePageVC_iphone>("HVTradeCenterOnePageVC_iphone");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "LEARN MORE");
    EXPECT_EQ(page->firstViewLabel()->text(),
              "Bring us your games,\nsystems, smartphones,\ntablets, and more!");
    EXPECT_EQ(page->secondViewLabel()->text(),
              "Get store credit or cash\ninstantly to save money\non any purchase.");
    EXPECT_EQ(page->thirdViewLabel()->text(), "Get exactly what you\nwant for less when\nyou trade.");
    // The values action is called twice, and the three URLs come back in call order.
    page->onTradeOffersAction();
    page->onTradeValuesAction();
    page->onTradeValuesAction();
    const auto opened = launcher->launched();
    // There are three entries, so repeated opens of the same page are not merged.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], "https://www.vantorra.com/trade-offers/mobile");
    EXPECT_EQ(opened[1], "https://www.vantorra.com/trade-values/mobile");
    EXPECT_NE(TouchEventManager::touchLog().find("-[HVTradeCenterOnePageVC_iphone onTradeValuesAction:]"),
              std::string::npos);
}

TEST_F(TradeInformationPagesTest, TheInstructionsListTheSixSteps) {
    auto page = show<HVTradeCenterInstructionsVC_iphone>("HVTradeCenterInstructionsVC_iphone");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "TRADE INTRUCTIONS");
    // The StandIn below is not marked to hide the bottom bar, so the instructions page hides the
    // tab bar itself.
    EXPECT_TRUE(tabs->isTabBarHidden());
    EXPECT_EQ(page->firstInstructionsLabel()->text(),
              "Take your Saved Trade Summary to a Vantorra store before it expires.");
    EXPECT_EQ(page->sixthInstructionsLabel()->text(), "Charge any device(s) you are bringing in\nfor trade.");
    // Every step can be scrolled to.
    EXPECT_GE(page->scrollView()->contentSize().height, page->sixthInstructionsLabel()->frame().maxY());
}

TEST_F(TradeInformationPagesTest, TheDisclosuresScrollToTheirEndOnTheSmallAndTheTallScreen) {
    for (double height : {480.0, 568.0}) {
        SCOPED_TRACE(height);
        // Both the main screen bounds and the window frame are set before the page is built, so
        // its layout uses that height.
        platform::Screen::main().setBounds({0, 0, 320, height});
        shell->window->setFrame({0, 0, 320, height});
        auto page =
            show<HVTradeCenterTermsAndConditionsVC_iphone>("HVTradeCenterTermsAndConditionsVC_iphone");
        ASSERT_TRUE(page);
        EXPECT_EQ(page->title(), "DISCLOSURES");
        EXPECT_EQ(page->titleLabel()->text(), "Trade Estimate Disclosures");
        const auto& label = page->termsAndConditionsLabel();
        const std::string& text = label->text();
        EXPECT_EQ(text.rfind("* Prices valid today only.", 0), 0u);
        const std::string ending = "It does not apply to the trade of systems or consumer electronics.";
        // substr takes the last ending.size() characters, which checks that the text ends with
        // this sentence.
        EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
        EXPECT_TRUE(tabs->isTabBarHidden());

        // The whole text, 1,339 characters of 13-point text on 290 points, takes about twenty-six
        // lines: the label holds them all, under the title and clear of it.
        EXPECT_EQ(label->font().pointSize(), 13);
        EXPECT_EQ(label->frame().width(), 290);
        EXPECT_EQ(label->numberOfLines(), 0);
        // At 15 points a line, the label height must lie between 390 points (26 lines) and 420
        // points (28 lines).
        EXPECT_GE(label->frame().height(), 26 * 15.0);
        EXPECT_LT(label->frame().height(), 28 * 15.0);
        EXPECT_GE(label->frame().y(), page->titleLabel()->frame().maxY());
        // The height constraint must match the laid-out frame, or the scroll content would not
        // follow the text.
        EXPECT_EQ(page->termsAndConditionsHeightConstraint()->constant(), label->frame().height());
        // The content reaches 15 points past the text.
        const auto& scroll = page->scrollView();
        EXPECT_DOUBLE_EQ(scroll->contentSize().height, label->frame().maxY() + 15);
        // Only the 480-point screen must scroll. On 568 the text may fit, so no overflow is
        // required there.
        if (height < 500)
            EXPECT_GT(scroll->contentSize().height, scroll->bounds().height())
                << "the text is longer than the screen";

        // Scrolled to the end, the last line is in view.
        scroll->setContentOffset(scroll->maximumContentOffset());
        // With the offset at its maximum, the visible bottom is the offset plus the view height,
        // and it must reach the label's last line.
        const double visibleBottom = scroll->contentOffset().y + scroll->bounds().height();
        EXPECT_GE(visibleBottom, label->frame().maxY());
        // The scroll view itself must end inside the page's view, or scrolling to the end still
        // would not bring that bottom into view.
        EXPECT_LE(scroll->frame().maxY(), page->view()->bounds().height());
    }
}

} // namespace
