// End to end: the demo member against the local sample services fetches a sample phone, picks its
// larger variant, moves the slider to the fair grade, answers a question, saves, lands on the
// summary, and finds the quote among the saved ones with the phone's title, model and options.
#include "TradeDeviceTestSupport.h"
#include "shell/SampleServicesLaunch.h"

#include "core/model/TradeOffer.h"
#include "core/service/ServiceFacade.h"
#include "support/IsolatedDataFolder.h"
#include "support/SampleServices.h"

namespace {

using platform::RunLoop;

class DeviceEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::UserDefaults::standard().setBool(true, HVTradeCenterOfferVC_iphone::kHideConditionKey);
    }
    void TearDown() override {
        platform::AlertView::dismissAll();
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
    }

private:
    testsupport::IsolatedDataFolder m_data{"hvtradedevice"};
};

TEST_F(DeviceEndToEndTest, TheDemoMemberSavesASamplePhoneWithItsGradeAndOptions) {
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
        std::shared_ptr<TradeCenterProduct> phone;
        std::vector<std::shared_ptr<TradeOffer>> offers;
    };
    auto outcome = std::make_shared<Outcome>();

    outcome->answered = false;
    facade->getTCDeviceDetails(
        {{"productName", "Lumen Phone"}},
        [outcome](const std::shared_ptr<TradeCenterProduct>& phone, const platform::HttpResponse&) {
            outcome->phone = phone;
            outcome->answered = true;
        },
        [outcome](const auto&, const auto&) { outcome->answered = true; });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return outcome->answered; }, 60.0));
    ASSERT_TRUE(outcome->phone);
    auto phone = outcome->phone;
    ASSERT_EQ(phone->deviceVariants().size(), 2u);
    auto variant = phone->deviceVariants()[1];
    phone->setSelectedVariant(variant);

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
    estimate->tradeProduct(phone);
    trade->pushViewController(estimate, true);
    RunLoop::main().advance(2);
    ASSERT_EQ(estimate->conditionKeys(), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(estimate->deviceConditionLabel()->text(), "Good");

    // The fair grade, with a cracked screen.
    auto slider = estimate->deviceConditionSlider();
    slider->setValue(1.2);
    slider->sendActionsForControlEvents(platform::ControlEvents::ValueChanged);
    slider->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    RunLoop::main().advance(1.5);
    EXPECT_EQ(estimate->deviceConditionLabel()->text(), "Fair");
    const auto fair = variant->productCondition().at("2");
    ASSERT_FALSE(estimate->questionViews().empty());
    auto cracked = estimate->questionViews().front();
    ASSERT_EQ(cracked->question()->priceAdjustment(), Money::fromCents(-1500));
    cracked->selectionButton()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    EXPECT_EQ(estimate->currentTradeValue(), fair->baseCreditPrice() - Money::fromCents(1500));

    estimate->onSaveDeviceOffer();
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            return std::dynamic_pointer_cast<HVTradeCenterSummaryVC_iphone>(trade->topViewController()) !=
                   nullptr;
        },
        60.0))
        << "the summary did not follow the save";
    RunLoop::main().advance(1);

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
    EXPECT_EQ(saved->title(), "Lumen Phone");
    EXPECT_EQ(saved->modelName(), phone->modelName());
    EXPECT_EQ(saved->condition(), "Fair");
    EXPECT_EQ(saved->sku(), fair->sku());
    EXPECT_EQ(saved->productOptions(),
              (std::vector<std::string>{variant->carrierName(), variant->storageAmount()}));
    EXPECT_EQ(saved->creditAmount(), fair->baseCreditPrice() - Money::fromCents(1500));
    EXPECT_EQ(saved->proCreditAmount(), saved->creditAmount());
    EXPECT_EQ(saved->cashAmount(), fair->baseCashPrice() - Money::fromCents(1500));
}

} // namespace
