// End to end: the demo member against the local sample services fetches a sample phone, picks its
// larger variant, moves the slider to the fair grade, answers a question, saves, lands on the
// summary, and finds the quote among the saved ones with the phone's title, model and options.
#include "TradeDeviceTestSupport.h"
#include "shell/LaunchedProgramTest.h"

#include "core/model/TradeOffer.h"
#include "core/service/ServiceFacade.h"
#include "support/AwaitedAnswer.h"
#include "trade-estimate/QuotesOnTheServices.h"

namespace {

using platform::RunLoop;

// Runs the "hvtradedevice" program through the launched-program harness against the sample
// services, unlike the device fixture tests that script a transport.
class DeviceEndToEndTest : public shelltest::LaunchedProgramTest {
protected:
    DeviceEndToEndTest() : LaunchedProgramTest("hvtradedevice") {}
    // Sets the hide-condition default before the test so the condition explainer does not open
    // over the estimate and cover the slider and question rows.
    void SetUp() override {
        platform::UserDefaults::standard().setBool(true, HVTradeCenterOfferVC_iphone::kHideConditionKey);
    }
};

TEST_F(DeviceEndToEndTest, TheDemoMemberSavesASamplePhoneWithItsGradeAndOptions) {
    shelltest::SampleServicesLaunch program;
    // Store-view and trade scenes must be registered at sign-in; if that fails, nothing after it
    // can reach the services, so the test stops here.
    ASSERT_TRUE(program.openSignedIn({registerStoreViewsScenes, registerTradeScenes}));
    auto facade = ServiceFacade::sharedInstance();

    testsupport::AwaitedAnswer<std::shared_ptr<TradeCenterProduct>> details;
    // Asks the sample services for the phone by name; the two callbacks feed the awaited answer,
    // which the next line waits up to 60 seconds for.
    facade->getTCDeviceDetails({{"productName", "Lumen Phone"}}, details.onSuccess(), details.onFailure());
    ASSERT_TRUE(details.waitForAnswer(60.0));
    // A failure answer leaves no value, so value_or yields a null pointer that the next assertion
    // reports.
    auto phone = details.value().value_or(nullptr);
    ASSERT_TRUE(phone);
    ASSERT_EQ(phone->deviceVariants().size(), 2u);
    // Takes the second of exactly two variants; selecting it decides which grades and prices the
    // estimate shows.
    auto variant = phone->deviceVariants()[1];
    phone->setSelectedVariant(variant);

    auto trade = program.selectTab(2);
    ASSERT_TRUE(trade);
    auto estimate = std::dynamic_pointer_cast<HVTradeCenterOfferVC_iphone>(
        platform::Storyboard::named("TradeCenter~iphone")
            .instantiateViewControllerWithIdentifier(HVTradeCenterOfferVC_iphone::kIdentifier));
    ASSERT_TRUE(estimate);
    estimate->tradeProduct(phone);
    trade->pushViewController(estimate, true);
    RunLoop::main().advance(2);
    // Keys run worst to best from left to right, so the slider's start at the right-hand end is
    // key "1", Good.
    ASSERT_EQ(estimate->conditionKeys(), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(estimate->deviceConditionLabel()->text(), "Good");

    // The fair grade, with a cracked screen.
    auto slider = estimate->deviceConditionSlider();
    // 1.2 lies between stops 1 and 2 and is nearer 1, so on release it snaps to index 1, key "2",
    // Fair.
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
    // Answering the cracked-screen question takes its 15.00 off Fair's base credit at once.
    EXPECT_EQ(estimate->currentTradeValue(), fair->baseCreditPrice() - Money::fromCents(1500));

    estimate->onSaveDeviceOffer();
    // Saving posts the quote, and the summary appears only after the services answer, so this
    // waits up to 60 seconds.
    ASSERT_TRUE(program.waitForScreen<HVTradeCenterSummaryVC_iphone>(*trade, 60.0))
        << "the summary did not follow the save";
    RunLoop::main().advance(1);

    // Reads back the quotes now stored on the sample services; the test takes the first one as the
    // quote it just saved.
    const auto quotes = tradetest::quotesOnTheServices();
    ASSERT_TRUE(quotes.has_value());
    const auto& offers = *quotes;
    ASSERT_FALSE(offers.empty());
    const auto& saved = offers.front();
    EXPECT_EQ(saved->title(), "Lumen Phone");
    EXPECT_EQ(saved->modelName(), phone->modelName());
    EXPECT_EQ(saved->condition(), "Fair");
    EXPECT_EQ(saved->sku(), fair->sku());
    EXPECT_EQ(saved->productOptions(),
              (std::vector<std::string>{variant->carrierName(), variant->storageAmount()}));
    EXPECT_EQ(saved->creditAmount(), fair->baseCreditPrice() - Money::fromCents(1500));
    // For the demo member the pro credit equals the plain credit.
    EXPECT_EQ(saved->proCreditAmount(), saved->creditAmount());
    EXPECT_EQ(saved->cashAmount(), fair->baseCashPrice() - Money::fromCents(1500));
}

} // namespace
