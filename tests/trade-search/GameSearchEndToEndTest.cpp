// End to end: against the local sample services the games search finds every game of a series
// whose word is on more games than one page holds, page by page to the end, and a tapped game
// opens on the estimate; a scanned retail code finds its one game.
#include "TradeSearchTestSupport.h"
#include "shell/LaunchedProgramTest.h"

#include "shell/widgets/HVCountingLabel.h"

#include <set>

namespace {

using platform::RunLoop;

class GameSearchEndToEndTest : public shelltest::LaunchedProgramTest {
protected:
    GameSearchEndToEndTest() : LaunchedProgramTest("hvtradesearch") {}
};

TEST_F(GameSearchEndToEndTest, AKeywordIsPagedToTheEndAndATappedGameOpensTheEstimate) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.open({registerStoreViewsScenes, registerTradeScenes}));

    auto trade = program.selectTab(2);
    ASSERT_TRUE(trade);
    auto games = std::dynamic_pointer_cast<HVTradeCenterGameSearchVC_iphone>(
        platform::Storyboard::named("TradeCenter~iphone")
            .instantiateViewControllerWithIdentifier("TradeCenterGameSearch_ID"));
    ASSERT_TRUE(games);
    trade->pushViewController(games, false);
    RunLoop::main().advance(1);

    games->searchTextField()->setText("saga");
    games->preformSearch();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !games->searchResults().empty(); }, 60.0));
    EXPECT_EQ(games->searchValueLabel()->text(), "saga");
    EXPECT_GT(games->getTotalNumberOfResults(), 20);
    EXPECT_EQ(games->searchResultsCountLabel()->text(), std::to_string(games->getTotalNumberOfResults()));

    // Showing the last row until the more-results row is gone lists every match.
    auto table = games->searchTable();
    for (int guard = 0; guard < 10 && games->moreRowListed(); ++guard) {
        const auto listed = games->searchResults().size();
        table->scrollToRowAtIndexPath({0, table->numberOfRowsInSection(0) - 1},
                                      platform::TableViewScrollPosition::Bottom, false);
        table->layoutIfNeeded();
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return games->searchResults().size() > listed; }, 60.0));
        RunLoop::main().advance(0.5);
    }
    EXPECT_FALSE(games->moreRowListed());
    ASSERT_EQ(static_cast<std::int64_t>(games->searchResults().size()), games->getTotalNumberOfResults());
    std::set<std::string> names;
    for (const auto& game : games->searchResults()) {
        EXPECT_NE(game->productName().find("Saga"), std::string::npos) << game->productName();
        EXPECT_EQ(game->productType(), "games");
        names.insert(game->productName());
    }
    EXPECT_EQ(names.size(), games->searchResults().size()) << "no game is listed twice";

    const auto chosen = games->searchResults().at(21);
    games->tableViewDidSelectRowAtIndexPath(*table, {0, 21});
    auto estimate = program.waitForScreen<HVTradeCenterOfferVC_iphone>(*trade, 10.0);
    ASSERT_TRUE(estimate);
    EXPECT_EQ(estimate->nonDeviceProduct(), chosen);
    RunLoop::main().advance(2);
    EXPECT_EQ(estimate->nonDeviceTradeAmountLabel()->text(), chosen->bestBaseCreditPrice().formatted() + "*");

    // Back on the list, a scanned code of the sample world finds its game alone.
    trade->popViewControllerAnimated(false);
    RunLoop::main().advance(1);
    games->zxResult("743100000005");
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            return games->searchResults().size() == 1 && games->searchValueLabel()->text() == "743100000005";
        },
        60.0));
    EXPECT_EQ(games->searchResultsCountLabel()->text(), "1");
}

} // namespace
