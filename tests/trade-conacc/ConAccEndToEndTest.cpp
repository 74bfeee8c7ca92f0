// End to end against the local sample services: the consoles' roll-ups as the hub fetches them, one
// roll-up's consoles (more than a page) with their next page, a console priced on the estimate.
#include "ConAccTestSupport.h"
#include "shell/LaunchedProgramTest.h"

#include "shell/widgets/HVCountingLabel.h"

#include "support/AwaitedAnswer.h"

namespace {

using platform::RunLoop;

class ConAccEndToEndTest : public shelltest::LaunchedProgramTest {
protected:
    ConAccEndToEndTest() : LaunchedProgramTest("hvtradeconacc") {}
};

TEST_F(ConAccEndToEndTest, ARollupsConsolesArePagedAndOneIsPricedOnTheEstimate) {
    shelltest::SampleServicesLaunch program;
    // The launch must open before anything below can run, so this is an ASSERT rather than an
    // EXPECT.
    ASSERT_TRUE(program.open({registerStoreViewsScenes, registerTradeScenes}));

    // The roll-ups, fetched as the hub fetches them before it opens the screen.
    auto facade = ServiceFacade::sharedInstance();
    testsupport::AwaitedAnswer<platform::Json> answer;
    facade->getTCPlatformRollupsOnSuccess(answer.onSuccess(), answer.onFailure());
    ASSERT_TRUE(answer.waitForAnswer(60.0));
    // If no value arrived, `value_or` yields a default Json, which then fails the array check
    // instead of being dereferenced.
    const auto rollups = answer.value().value_or(platform::Json());
    ASSERT_TRUE(rollups.is_array());
    ASSERT_FALSE(rollups.empty());
    EXPECT_EQ(rollups.front(), "Nova");

    auto trade = program.selectTab(2);
    ASSERT_TRUE(trade);
    auto screen = std::dynamic_pointer_cast<HVTradeCenterConAccSearchVC_iphone>(
        platform::Storyboard::named("TradeCenter~iphone")
            .instantiateViewControllerWithIdentifier("TradeCenterConElectSearch_ID"));
    ASSERT_TRUE(screen);
    trade->pushViewController(screen, false);
    // This lets the push settle before the roll-ups are handed in, the same order the hub uses
    // after fetching them.
    RunLoop::main().advance(1);
    screen->consolesSelected(rollups);
    // At the list level each roll-up name gets exactly one search cell.
    ASSERT_EQ(screen->searchCellsArray().size(), rollups.size());

    screen->tableViewDidSelectRowAtIndexPath(*screen->searchTable(), {0, 0});
    // Row 0 is the first roll-up, which was checked above to be "Nova". The test waits up to sixty
    // seconds for its first page of products.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->nonDeviceProductArray().empty(); }, 60.0));
    RunLoop::main().advance(0.5);
    EXPECT_EQ(screen->searchResultsValueLabel()->text(), "Nova");
    // A total above twenty with exactly twenty products loaded means the first page is full and
    // another page remains to be fetched.
    ASSERT_GT(screen->totalNumberOfResults(), 20);
    ASSERT_EQ(screen->nonDeviceProductArray().size(), 20u);
    for (const auto& console : screen->nonDeviceProductArray()) {
        EXPECT_EQ(console->productType(), "consoles");
        EXPECT_TRUE(console->platform() == "Nova 5" || console->platform() == "Nova 4")
            << console->platform();
    }

    auto table = screen->searchTable();
    // Scrolling to the last row and laying out builds that row, which asks for the next page. The
    // wait below ends only once more than twenty products are held.
    table->scrollToRowAtIndexPath({0, table->numberOfRowsInSection(0) - 1},
                                  platform::TableViewScrollPosition::Bottom, false);
    table->layoutIfNeeded();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->nonDeviceProductArray().size() > 20; }, 60.0));
    RunLoop::main().advance(0.5);

    // Row 21 lies on the second page, since indexes 20 and up came from paging. The product is
    // captured before the tap so the estimate can be compared with that same pointer.
    const auto chosen = screen->nonDeviceProductArray().at(21);
    screen->tableViewDidSelectRowAtIndexPath(*table, {0, 21});
    auto estimate = program.waitForScreen<HVTradeCenterOfferVC_iphone>(*trade, 10.0);
    ASSERT_TRUE(estimate);
    EXPECT_EQ(estimate->nonDeviceProduct(), chosen);
    RunLoop::main().advance(2);
    // After two seconds to load, the estimate shows the product's best base credit price followed
    // by an asterisk.
    EXPECT_EQ(estimate->nonDeviceTradeAmountLabel()->text(), chosen->bestBaseCreditPrice().formatted() + "*");
}

} // namespace
