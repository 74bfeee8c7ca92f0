// End to end: the program against the local sample services, signed in as the demo member; the saved
// trades pushed on the Trade tab list the member's quotes, cover the tab bar, refresh an expired
// quote into an active one, and delete two marked quotes, which are then gone on the services; the
// counts and the Trade tab's badge follow every load.
#include "shell/LaunchedProgramTest.h"
#include "trade-summary/TradeSummaryTestSupport.h"

#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"
#include "trade/HVSavedTradeCell.h"
#include "trade/HVTradeCenterSavedTradesVC_iphone.h"

#include "core/model/TradeOffer.h"
#include "core/service/ServiceFacade.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "trade-estimate/QuotesOnTheServices.h"

#include <algorithm>
#include <set>

namespace {

using platform::RunLoop;
using Offers = std::vector<std::shared_ptr<TradeOffer>>;

std::set<std::string> idsOf(const Offers& offers) {
    std::set<std::string> ids;
    for (const auto& offer : offers)
        ids.insert(offer->tradeQuoteID());
    return ids;
}

class SavedTradesEndToEndTest : public shelltest::LaunchedProgramTest {
protected:
    SavedTradesEndToEndTest() : LaunchedProgramTest("hvtradesaved") {}
    void SetUp() override {
        m_updates = platform::NotificationCenter::defaultCenter().addObserver(
            HVTradeCenterSavedTradesVC_iphone::kUpdatedNotification, [this] { ++updates; });
    }

    // The quotes as the services hold them now, fetched apart from the screen.
    static Offers quotesOnTheServices() { return tradetest::quotesOnTheServices().value_or(Offers{}); }
    bool waitForLoad(int before) {
        const bool loaded = RunLoop::main().runUntil([&] { return updates > before; }, 60.0);
        RunLoop::main().advance(1.5);
        return loaded;
    }

    int updates = 0;

private:
    platform::ObserverToken m_updates;
};

TEST_F(SavedTradesEndToEndTest, TheDemoMemberRefreshesAndDeletesSavedQuotes) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.openSignedIn({registerStoreViewsScenes, registerTradeScenes}));
    auto facade = ServiceFacade::sharedInstance();
    auto user = facade->user();
    ASSERT_TRUE(user);
    // Signing in counts the saved trades once; that post must not pass for the screen's load.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return updates > 0; }, 60.0));
    RunLoop::main().advance(1);

    const Offers held = quotesOnTheServices();
    const std::set<std::string> heldIds = idsOf(held);
    ASSERT_GE(heldIds.size(), 4u);

    auto tabs = HVUtilsUI::getRootTabBarController();
    ASSERT_TRUE(tabs);
    tabs->setSelectedIndex(2);
    RunLoop::main().advance(1);
    auto trade = std::dynamic_pointer_cast<platform::NavigationController>(tabs->viewControllers().at(2));
    ASSERT_TRUE(trade);
    auto screen = std::dynamic_pointer_cast<HVTradeCenterSavedTradesVC_iphone>(
        platform::Storyboard::named(HVTradeCenterSavedTradesVC_iphone::kStoryboard)
            .instantiateViewControllerWithIdentifier(HVTradeCenterSavedTradesVC_iphone::kIdentifier));
    ASSERT_TRUE(screen);
    int before = updates;
    trade->pushViewController(screen, true);
    ASSERT_TRUE(waitForLoad(before)) << "the saved trades did not load";
    ASSERT_EQ(trade->topViewController(), screen);
    EXPECT_TRUE(tabs->isTabBarHidden()) << "the saved trades cover the tab bar";

    // Every quote the services hold is listed, in the section its expiry puts it in.
    auto listed = screen->trades();
    listed.insert(listed.end(), screen->expiredTrades().begin(), screen->expiredTrades().end());
    EXPECT_EQ(idsOf(listed), heldIds);
    for (const auto& offer : screen->trades())
        EXPECT_FALSE(offer->isExpired()) << offer->tradeQuoteID();
    for (const auto& offer : screen->expiredTrades())
        EXPECT_TRUE(offer->isExpired()) << offer->tradeQuoteID();
    ASSERT_FALSE(screen->trades().empty());
    ASSERT_FALSE(screen->expiredTrades().empty());
    const auto activeBefore = screen->trades().size();
    EXPECT_EQ(user->saveTradesCount(), static_cast<int>(heldIds.size()));
    EXPECT_EQ(user->activeSaveTradesCount(), static_cast<int>(activeBefore));
    EXPECT_EQ(tabs->tradeBadgeCount(), static_cast<int>(activeBefore));

    // Tapping the first expired quote refreshes it; the list loads again with it among the active.
    const std::string refreshed = screen->expiredTrades().front()->tradeQuoteID();
    before = updates;
    screen->tableView()->userSelectRowAtIndexPath({1, 0});
    ASSERT_TRUE(waitForLoad(before)) << "the list did not load again after the refresh";
    EXPECT_EQ(idsOf(screen->trades()).count(refreshed), 1u);
    EXPECT_EQ(idsOf(screen->expiredTrades()).count(refreshed), 0u);
    EXPECT_EQ(screen->trades().size(), activeBefore + 1);
    EXPECT_EQ(user->activeSaveTradesCount(), static_cast<int>(activeBefore + 1));
    EXPECT_EQ(tabs->tradeBadgeCount(), static_cast<int>(activeBefore + 1));
    EXPECT_EQ(platform::AlertView::visibleAlert(), nullptr);

    // Two marked quotes deleted after the question: exactly those are gone on the services.
    screen->startEditing();
    RunLoop::main().advance(1);
    ASSERT_TRUE(screen->isMultiEditing());
    std::set<std::string> marked;
    for (int row : {0, 1}) {
        auto cell =
            std::dynamic_pointer_cast<HVSavedTradeCell>(screen->tableView()->cellForRowAtIndexPath({0, row}));
        ASSERT_TRUE(cell && cell->trade()) << row;
        cell->checkBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
        marked.insert(cell->trade()->tradeQuoteID());
    }
    ASSERT_EQ(marked.size(), 2u);
    ASSERT_TRUE(screen->deleteButton()->isEnabled());
    before = updates;
    screen->onDelete();
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
    ASSERT_TRUE(waitForLoad(before)) << "the list did not load again after the delete";

    std::set<std::string> remaining = heldIds;
    for (const auto& id : marked)
        remaining.erase(id);
    EXPECT_EQ(idsOf(quotesOnTheServices()), remaining);
    listed = screen->trades();
    listed.insert(listed.end(), screen->expiredTrades().begin(), screen->expiredTrades().end());
    EXPECT_EQ(idsOf(listed), remaining);
    EXPECT_EQ(user->saveTradesCount(), static_cast<int>(remaining.size()));
    EXPECT_EQ(user->activeSaveTradesCount(), static_cast<int>(screen->trades().size()));
    EXPECT_EQ(screen->trades().size(), activeBefore - 1);
    EXPECT_EQ(tabs->tradeBadgeCount(), static_cast<int>(activeBefore - 1));
    EXPECT_FALSE(screen->isMultiEditing());
}

} // namespace
