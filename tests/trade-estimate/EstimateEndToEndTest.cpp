// End to end: the demo member against the local sample services searches a sample game through the
// facade, sees its PRO values on the estimate, saves it, lands on its summary, and finds the quote
// among the saved ones with its four amounts.
#include "TradeEstimateTestSupport.h"
#include "shell/LaunchedProgramTest.h"

#include "core/model/TradeCenterSearchPage.h"
#include "core/model/TradeOffer.h"
#include "core/service/ServiceFacade.h"
#include "support/AwaitedAnswer.h"
#include "trade-estimate/QuotesOnTheServices.h"

namespace {

using platform::RunLoop;

// The whole program is launched under "hvtradeestimate" against the local sample services.
class EstimateEndToEndTest : public shelltest::LaunchedProgramTest {
protected:
    EstimateEndToEndTest() : LaunchedProgramTest("hvtradeestimate") {}
};

// The demo member must be Pro, which the test asserts before searching, so the estimate shows the
// PRO title with the regular value in the sub row.
TEST_F(EstimateEndToEndTest, TheDemoMemberSavesASampleGameAndFindsItAmongTheSavedQuotes) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.openSignedIn({registerStoreViewsScenes, registerTradeScenes}));
    auto facade = ServiceFacade::sharedInstance();
    ASSERT_EQ(facade->user()->userType(), User::kPro);

    // A sample game, searched as the games search does.
    platform::Json search = {{"productType", "games"}, {"offset", "0"}, {"numRecords", "20"}};
    testsupport::AwaitedAnswer<TradeCenterSearchPage> page;
    // AwaitedAnswer hands the search its success and failure callbacks. On failure value() is
    // empty, the empty page yields no hits, and the assertion below reports that no suitable game
    // was found.
    facade->getTCSearch(search, page.onSuccess(), page.onFailure());
    ASSERT_TRUE(page.waitForAnswer(60.0));
    const auto hits = page.value().value_or(TradeCenterSearchPage{}).tradeCenterProduct;
    std::shared_ptr<TradeCenterProductNonDevice> game;
    // Only the first game with a positive base credit and a PRO credit strictly above it is kept,
    // so the two rows show different amounts.
    for (const auto& hit : hits)
        if (!game && hit->bestBaseCreditPrice() > Money() &&
            hit->proBestCreditPrice() > hit->bestBaseCreditPrice())
            game = hit;
    ASSERT_TRUE(game) << "a sample game with a PRO value above its regular one";

    auto trade = program.selectTab(2);
    ASSERT_TRUE(trade);
    auto estimate = std::dynamic_pointer_cast<HVTradeCenterOfferVC_iphone>(
        platform::Storyboard::named("TradeCenter~iphone")
            .instantiateViewControllerWithIdentifier(HVTradeCenterOfferVC_iphone::kIdentifier));
    ASSERT_TRUE(estimate);
    // The game is passed with isGame true, exactly as pushEstimate does in the fixture tests.
    estimate->nonDeviceTradeProduct(game, true);
    trade->pushViewController(estimate, true);
    // Two seconds let the push finish and the counting labels reach their final texts.
    RunLoop::main().advance(2);
    EXPECT_EQ(estimate->nonDeviceTradeTitleLabel()->text(), "PRO Trade Credit Value:");
    EXPECT_EQ(estimate->nonDeviceTradeAmountLabel()->text(), game->proBestCreditPrice().formatted() + "*");
    EXPECT_EQ(estimate->nonDeviceSubTradeAmountLabel()->text(),
              game->bestBaseCreditPrice().formatted() + "*");

    // Calling onSaveOtherOffer directly skips the button; the summary may take up to 60 s because
    // the save goes to the sample services.
    estimate->onSaveOtherOffer();
    ASSERT_TRUE(program.waitForScreen<HVTradeCenterSummaryVC_iphone>(*trade, 60.0))
        << "the summary did not follow the save";
    RunLoop::main().advance(1);
    // A non-empty expireDate shows that the save's answer was read.
    EXPECT_FALSE(estimate->expireDate().empty());

    const auto quotes = tradetest::quotesOnTheServices();
    ASSERT_TRUE(quotes.has_value());
    const auto& offers = *quotes;
    ASSERT_FALSE(offers.empty());
    // The test takes the first quote in the list as the one just saved. Each of its four amounts
    // must equal the matching base or PRO price of the game.
    const auto& saved = offers.front();
    EXPECT_EQ(saved->title(), game->productName());
    EXPECT_EQ(saved->creditAmount(), game->bestBaseCreditPrice());
    EXPECT_EQ(saved->cashAmount(), game->bestBaseCashPrice());
    EXPECT_EQ(saved->proCreditAmount(), game->proBestCreditPrice());
    EXPECT_EQ(saved->proCashAmount(), game->proBestCashPrice());
    EXPECT_FALSE(saved->isExpired());
}

} // namespace
