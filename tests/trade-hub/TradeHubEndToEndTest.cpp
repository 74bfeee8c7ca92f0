// End to end: the program headless against the local sample services, signed in as the demo member.
// The Trade tab shows the landing with the member's saved trades; the landing's button cross-fades
// to the hub with its first-visit tutorial; skipped, the games tile opens the games search; a sample
// series is searched, a game estimated and saved; the summary follows, the quote is on the services,
// and "trade another product" comes back to the hub.
#include "TradeHubTestSupport.h"
#include "shell/LaunchedProgramTest.h"

#include "trade/HVTradeCenterOfferVC_iphone.h"
#include "trade/HVTradeCenterSummaryVC_iphone.h"

#include "core/model/TradeOffer.h"
#include "trade-estimate/QuotesOnTheServices.h"

namespace {

using platform::RunLoop;

class TradeHubEndToEndTest : public shelltest::LaunchedProgramTest {
protected:
    TradeHubEndToEndTest() : LaunchedProgramTest("hvtradehub") {}

    template <typename Screen>
    static std::shared_ptr<Screen> waitForTop(platform::NavigationController& navigation,
                                              double seconds = 60) {
        // Animations run on the virtual clock, answers in real time: both move on.
        std::shared_ptr<Screen> screen;
        for (double waited = 0; waited < seconds && !screen; waited += 0.25) {
            RunLoop::main().advance(0.25);
            RunLoop::main().runUntil(
                [&] {
                    return (screen = std::dynamic_pointer_cast<Screen>(navigation.topViewController())) !=
                           nullptr;
                },
                0.25);
        }
        return screen;
    }

    static tradetest::Quotes quotesOnTheServices() {
        return tradetest::quotesOnTheServices().value_or(tradetest::Quotes{});
    }
};

TEST_F(TradeHubEndToEndTest, TheDemoMemberGoesFromTheTradeTabToASavedGamesSummary) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.open({registerStoreViewsScenes, registerTradeScenes}));
    int updates = 0;
    auto counted =
        platform::NotificationCenter::defaultCenter().addObserver("SaveTradesUpdated", [&] { ++updates; });
    auto facade = ServiceFacade::sharedInstance();
    ASSERT_TRUE(program.signInTheDemoMember());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return updates > 0; }, 60.0))
        << "the saved trades were not counted";
    RunLoop::main().advance(1);
    const int savedBefore = facade->user()->saveTradesCount();
    ASSERT_GT(savedBefore, 0);

    // The Trade tab: the landing with the member's saved trades.
    auto tabs = HVUtilsUI::getRootTabBarController();
    ASSERT_TRUE(tabs);
    tabs->userSelectedIndex(2);
    RunLoop::main().advance(1);
    auto trade = std::dynamic_pointer_cast<HVNavigationController>(tabs->viewControllers().at(2));
    ASSERT_TRUE(trade);
    auto landing = std::dynamic_pointer_cast<HVTradeCenterSplashScreenVC_iphone>(trade->topViewController());
    ASSERT_TRUE(landing);
    EXPECT_EQ(landing->saveTradesButton()->titleForState(platform::ControlState::Normal),
              std::to_string(savedBefore) + " SAVED TRADES");
    EXPECT_FALSE(tabs->isTabBarHidden());

    // The hub, with its tutorial on this first visit.
    landing->findTradeValuesButton()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    auto hub = waitForTop<HVTradeCenterMainVC_iphone>(*trade, 5);
    ASSERT_TRUE(hub);
    RunLoop::main().advance(1);
    EXPECT_TRUE(hub->isTutorialShown());
    EXPECT_TRUE(tabs->isTabBarHidden());
    hub->skipTutorialButton()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    RunLoop::main().advance(1);
    EXPECT_FALSE(hub->isTutorialShown());

    // Games: a sample series searched, one of its games estimated.
    hub->gamesButton()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    auto games = waitForTop<HVTradeCenterGameSearchVC_iphone>(*trade, 5);
    ASSERT_TRUE(games);
    RunLoop::main().advance(1);
    games->searchTextField()->setText("saga");
    games->preformSearch();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !games->searchResults().empty(); }, 60.0));
    RunLoop::main().advance(1);
    std::size_t row = 0;
    while (row < games->searchResults().size() &&
           !(games->searchResults()[row]->bestBaseCreditPrice() > Money()))
        ++row;
    ASSERT_LT(row, games->searchResults().size()) << "a game worth something";
    const auto chosen = games->searchResults()[row];
    games->tableViewDidSelectRowAtIndexPath(*games->searchTable(), {0, static_cast<int>(row)});
    auto estimate = waitForTop<HVTradeCenterOfferVC_iphone>(*trade, 10);
    ASSERT_TRUE(estimate);
    RunLoop::main().advance(2);
    EXPECT_EQ(estimate->nonDeviceProduct(), chosen);

    // Saved: the summary follows and the quote is on the services.
    estimate->onSaveOtherOffer();
    auto summary = waitForTop<HVTradeCenterSummaryVC_iphone>(*trade);
    ASSERT_TRUE(summary) << "the summary did not follow the save";
    RunLoop::main().advance(1);
    ASSERT_TRUE(summary->nonDeviceProduct());
    EXPECT_EQ(summary->nonDeviceProduct()->productName(), chosen->productName());
    const auto quotes = quotesOnTheServices();
    ASSERT_EQ(static_cast<int>(quotes.size()), savedBefore + 1);
    EXPECT_EQ(quotes.front()->title(), chosen->productName());

    // Another product: back to the hub.
    summary->onTradeAnotherProductAction();
    ASSERT_TRUE(waitForTop<HVTradeCenterMainVC_iphone>(*trade, 5));
    RunLoop::main().advance(1);
    EXPECT_EQ(trade->topViewController(), hub);
    EXPECT_FALSE(hub->isTutorialShown());
}

} // namespace
