// End to end: the demo member against the local sample services searches a sample game through the
// facade, sees its PRO values on the estimate, saves it, lands on its summary, and finds the quote
// among the saved ones with its four amounts.
#include "TradeEstimateTestSupport.h"
#include "shell/SampleServicesLaunch.h"

#include "core/model/TradeCenterSearchPage.h"
#include "core/model/TradeOffer.h"
#include "core/service/ServiceFacade.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/MemorySecretStore.h"
#include "platform/foundation/SecretStore.h"
#include "support/SampleServices.h"

namespace {

using platform::RunLoop;

class EstimateEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousFolder = platform::AppPaths::dataFolder();
        platform::AppPaths::setDataFolder(m_folder.path());
        platform::UserDefaults::setStandardPath(m_folder.path() / platform::UserDefaults::kFileName);
        platform::SecretStore::setShared(std::make_shared<platform::MemorySecretStore>());
    }
    void TearDown() override {
        platform::AlertView::dismissAll();
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        platform::SecretStore::setShared(nullptr);
        platform::AppPaths::setDataFolder(m_previousFolder);
        platform::UserDefaults::setStandardPath(m_previousFolder / platform::UserDefaults::kFileName);
    }

private:
    testsupport::TempDir m_folder{"hvtradeestimate"};
    std::filesystem::path m_previousFolder;
};

TEST_F(EstimateEndToEndTest, TheDemoMemberSavesASampleGameAndFindsItAmongTheSavedQuotes) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.started()) << program.services.failure();
    program.configure();
    registerStoreViewsScenes();
    registerTradeScenes();
    ASSERT_TRUE(program.launch());
    ASSERT_TRUE(RunLoop::main().runUntil(
        [] { return platform::UserDefaults::standard().arrayForKey("MessagesFilters").has_value(); }, 60.0))
        << "the configuration did not arrive";
    auto facade = ServiceFacade::sharedInstance();
    facade->setUserName(testsupport::SampleServices::kDemoEmail, testsupport::SampleServices::kDemoPassword);
    struct Outcome {
        bool answered = false;
        bool signedIn = false;
        std::vector<std::shared_ptr<TradeCenterProductNonDevice>> hits;
        std::vector<std::shared_ptr<TradeOffer>> offers;
    };
    auto outcome = std::make_shared<Outcome>();
    facade->getUserInformationOnSuccess(
        [outcome](const std::shared_ptr<User>&, const platform::HttpResponse&) {
            outcome->answered = outcome->signedIn = true;
        },
        [outcome](const auto&, const auto&) { outcome->answered = true; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return outcome->answered; }, 60.0));
    ASSERT_TRUE(outcome->signedIn);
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
