// End to end: the program against the local sample services, signed in as the demo member whose
// home store is one of the sample stores; a saved quote from the services opened on the Trade tab as
// the saved trades open it shows its amounts and the store's distance from the device.
#include "TradeSummaryTestSupport.h"
#include "shell/SampleServicesLaunch.h"

#include "core/model/TradeOffer.h"
#include "core/service/ServiceFacade.h"
#include "support/IsolatedDataFolder.h"
#include "support/SampleServices.h"

namespace {

using platform::RunLoop;

constexpr double kNearStoreLatitude = 44.004;
constexpr double kNearStoreLongitude = -122.003;

class SummaryEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        permissions.setStatus(platform::PermissionKind::Location,
                              platform::AuthorizationStatus::AuthorizedWhenInUse);
        platform::Location fix;
        fix.coordinate = {kNearStoreLatitude, kNearStoreLongitude};
        fix.horizontalAccuracy = 25;
        fix.timestamp = platform::Date::now();
        source->answerEachStart(fix);
        HVTradeCenterSummaryVC_iphone::setLocationSource(source, &permissions);
    }
    void TearDown() override {
        HVTradeCenterSummaryVC_iphone::setLocationSource(nullptr);
        platform::AlertView::dismissAll();
    }

    std::unique_ptr<platform::UserDefaults> permissionDefaults = platform::UserDefaults::inMemory();
    platform::PermissionStore permissions{*permissionDefaults};
    std::shared_ptr<platform::ScriptedLocationSource> source =
        std::make_shared<platform::ScriptedLocationSource>();

private:
    testsupport::IsolatedDataFolder m_data{"hvtradesummary"};
};

TEST_F(SummaryEndToEndTest, TheDemoMemberSeesASavedQuoteWithTheHomeStoresDistance) {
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
    // Shared with the callbacks, which may come after a failed assertion has ended the test.
    struct Outcome {
        bool answered = false;
        std::vector<std::shared_ptr<TradeOffer>> offers;
        std::vector<std::shared_ptr<Store>> stores;
    };
    auto outcome = std::make_shared<Outcome>();
    ASSERT_EQ(facade->user()->userType(), User::kPro);

    // The saved quotes and the stores around the device, as the saved trades and the locator get them.
    outcome->answered = false;
    facade->getTradeOffersOnSuccess(
        [outcome](const std::vector<std::shared_ptr<TradeOffer>>& offers, const platform::HttpResponse&) {
            outcome->offers = offers;
            outcome->answered = true;
        },
        [outcome](const auto&, const auto&) { outcome->answered = true; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return outcome->answered; }, 60.0));
    std::shared_ptr<TradeOffer> quote;
    for (const auto& offer : outcome->offers)
        if (!quote && !offer->isExpired() && offer->proCreditAmount() > offer->creditAmount())
            quote = offer;
    ASSERT_TRUE(quote) << "the demo member has an active quote with a higher PRO value";
    outcome->answered = false;
    facade->getStoresByLatitude(
        "44.004000", "-122.003000", 1,
        [outcome](const std::vector<std::shared_ptr<Store>>& stores, const platform::HttpResponse&) {
            outcome->stores = stores;
            outcome->answered = true;
        },
        [outcome](const auto&, const auto&) { outcome->answered = true; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return outcome->answered; }, 60.0));
    ASSERT_GE(outcome->stores.size(), 2u);
    const auto home = outcome->stores[1];
    facade->user()->profile()->setHomeStore(home);

    auto tabs = HVUtilsUI::getRootTabBarController();
    ASSERT_TRUE(tabs);
    tabs->setSelectedIndex(2);
    RunLoop::main().advance(1);
    auto trade = std::dynamic_pointer_cast<platform::NavigationController>(tabs->viewControllers().at(2));
    ASSERT_TRUE(trade);
    auto summary = std::dynamic_pointer_cast<HVTradeCenterSummaryVC_iphone>(
        platform::Storyboard::named("TradeCenter~iphone")
            .instantiateViewControllerWithIdentifier("tradeCenterSummary"));
    ASSERT_TRUE(summary);
    summary->showProduct(quote->getTradeCenterProductNonDevice(), quote->productDetails(),
                         quote->creditAmount(), quote->cashAmount(), quote->proCreditAmount(),
                         quote->proCashAmount(), "");
    trade->pushViewController(summary, true);
    RunLoop::main().advance(1);
    ASSERT_EQ(trade->topViewController(), summary);

    EXPECT_EQ(summary->productTitleLabel()->text(), quote->title());
    EXPECT_EQ(summary->tradeTitleLabel()->text(), "PRO Trade Credit Value:");
    EXPECT_EQ(summary->tradeValueLabel()->text(), quote->proCreditAmount().formatted() + "*");
    EXPECT_EQ(summary->tradeSubValueLabel()->text(), quote->creditAmount().formatted() + "*");
    ASSERT_TRUE(summary->storeView());
    const auto& distance = summary->storeView()->homeStoreDistanceLabel();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !distance->isHidden(); }, 60.0))
        << "the home store's distance did not arrive";
    RunLoop::main().advance(1);
    EXPECT_EQ(distance->text(), home->getDistanceInMiles());
    EXPECT_EQ(summary->storeView()->homeStoreNameLabel()->text().empty(), false);
    EXPECT_EQ(platform::AlertView::visibleAlert(), nullptr);
}

} // namespace
