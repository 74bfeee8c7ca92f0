// End to end: the demo member against the local sample services searches a sample game through the
// facade, sees its PRO values on the estimate, saves it, lands on its summary, and finds the quote
// among the saved ones with its four amounts.
#include "TradeEstimateTestSupport.h"
#include "shell/SampleServicesLaunch.h"

#include "core/model/TradeCenterSearchPage.h"
#include "core/model/TradeOffer.h"
#include "core/service/ServiceFacade.h"
#include "support/IsolatedDataFolder.h"
#include "support/SampleServices.h"

namespace {

using platform::RunLoop;

class EstimateEndToEndTest : public ::testing::Test {
protected:
    void TearDown() override {
        platform::AlertView::dismissAll();
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
    }

private:
    testsupport::IsolatedDataFolder m_data{"hvtradeestimate"};
};

TEST_F(EstimateEndToEndTest, TheDemoMemberSavesASampleGameAndFindsItAmongTheSavedQuotes) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.started()) << program.services.failure();
    program.configure();
    registerStoreViewsScenes();
    registerTradeScenes();
    ASSERT_TRUE(program.launch());
    ASSERT_TRUE(program.waitForConfiguration(60.0)) << "the configuration did not arrive";
    auto facade = ServiceFacade::sharedInstance();
    const auto signedIn = program.signInDemoMember(60.0);
    ASSERT_TRUE(signedIn.has_value());
    ASSERT_TRUE(*signedIn);
    struct Outcome {
        bool answered = false;
        std::vector<std::shared_ptr<TradeCenterProductNonDevice>> hits;
        std::vector<std::shared_ptr<TradeOffer>> offers;
    };
    auto outcome = std::make_shared<Outcome>();
    ASSERT_EQ(facade->user()->userType(), User::kPro);

    // A sample game, searched as the games search does.
    outcome->answered = false;
    platform::Json search = {{"productType", "games"}, {"offset", "0"}, {"numRecords", "20"}};
    facade->getTCSearch(
        search,
        [outcome](const TradeCenterSearchPage& page, const platform::HttpResponse&) {
            outcome->hits = page.tradeCenterProduct;
            outcome->answered = true;
        },
        [outcome](const auto&, const auto&) { outcome->answered = true; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return outcome->answered; }, 60.0));
    std::shared_ptr<TradeCenterProductNonDevice> game;
    for (const auto& hit : outcome->hits)
        if (!game && hit->bestBaseCreditPrice() > Money() &&
            hit->proBestCreditPrice() > hit->bestBaseCreditPrice())
            game = hit;
    ASSERT_TRUE(game) << "a sample game with a PRO value above its regular one";

    auto tabs = HVUtilsUI::getRootTabBarController();
    ASSERT_TRUE(tabs);
    tabs->setSelectedIndex(2);
    RunLoop::main().advance(1);
    auto trade = std::dynamic_pointer_cast<platform::NavigationController>(tabs->viewControllers().at(2));
    ASSERT_TRUE(trade);
    auto estimate = std::dynamic_pointer_cast<HVTradeCenterOfferVC_iphone>(
        platform::Storyboard::named("TradeCenter~iphone")
            .instantiateViewControllerWithIdentifier(HVTradeCenterOfferVC_iphone::kIdentifier));
    ASSERT_TRUE(estimate);
    estimate->nonDeviceTradeProduct(game, true);
    trade->pushViewController(estimate, true);
    RunLoop::main().advance(2);
    EXPECT_EQ(estimate->nonDeviceTradeTitleLabel()->text(), "PRO Trade Credit Value:");
    EXPECT_EQ(estimate->nonDeviceTradeAmountLabel()->text(), game->proBestCreditPrice().formatted() + "*");
    EXPECT_EQ(estimate->nonDeviceSubTradeAmountLabel()->text(),
              game->bestBaseCreditPrice().formatted() + "*");

    estimate->onSaveOtherOffer();
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            return std::dynamic_pointer_cast<HVTradeCenterSummaryVC_iphone>(trade->topViewController()) !=
                   nullptr;
        },
        60.0))
        << "the summary did not follow the save";
    RunLoop::main().advance(1);
    EXPECT_FALSE(estimate->expireDate().empty());

    outcome->answered = false;
    facade->getTradeOffersOnSuccess(
        [outcome](const std::vector<std::shared_ptr<TradeOffer>>& offers, const platform::HttpResponse&) {
            outcome->offers = offers;
            outcome->answered = true;
        },
        [outcome](const auto&, const auto&) { outcome->answered = true; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return outcome->answered; }, 60.0));
    ASSERT_FALSE(outcome->offers.empty());
    const auto& saved = outcome->offers.front();
    EXPECT_EQ(saved->title(), game->productName());
    EXPECT_EQ(saved->creditAmount(), game->bestBaseCreditPrice());
    EXPECT_EQ(saved->cashAmount(), game->bestBaseCashPrice());
    EXPECT_EQ(saved->proCreditAmount(), game->proBestCreditPrice());
    EXPECT_EQ(saved->proCashAmount(), game->proBestCashPrice());
    EXPECT_FALSE(saved->isExpired());
}

} // namespace
