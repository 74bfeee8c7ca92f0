// End to end: the program against the local sample services, signed in as the demo member. From the
// Rewards tab the member opens the card, types the demo PIN into the four fields through the window
// and sees the trade-credit card; a wrong PIN gets the services' reason. Turned to landscape on the
// rewards home, the card covers the window.
#include "CardTestSupport.h"
#include "shell/SampleServicesLaunch.h"

#include "platform/ui/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toolbar.h"
#include "rewards/HVCardView.h"
#include "support/IsolatedDataFolder.h"
#include "support/SampleServices.h"
#include "tools/sample-services/SampleRewards.h"

#include <gtest/gtest.h>

namespace {

using platform::RunLoop;

class CardEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Device::current().reset(); }
    void TearDown() override { platform::Device::current().reset(); }

    // Signed in as the demo member, on the Rewards tab.
    std::shared_ptr<platform::NavigationController>
    signInOnRewards(shelltest::SampleServicesLaunch& program) {
        program.configure();
        registerRewardsScenes();
        EXPECT_TRUE(program.launch());
        EXPECT_TRUE(program.signInDemoMember(30.0).has_value());
        auto tabBar = HVUtilsUI::getRootTabBarController();
        if (!tabBar)
            return nullptr;
        // No rotate-phone reminder on the home: these tests leave it at once for the card.
        platform::UserDefaults::standard().setBool(false, "ShowTutorials");
        tabBar->setSelectedIndex(4);
        RunLoop::main().advance(1);
        return std::dynamic_pointer_cast<platform::NavigationController>(tabBar->viewControllers().at(4));
    }

    std::shared_ptr<HVRewardsCardsVC_iphone> openCard(platform::NavigationController& tab) {
        auto home = std::dynamic_pointer_cast<HVRewardsHomeVC_iphone>(tab.viewControllers().front());
        if (!home)
            return nullptr;
        home->buttonForAction("onCardsAction")
            ->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
        RunLoop::main().advance(1);
        return std::dynamic_pointer_cast<HVRewardsCardsVC_iphone>(tab.topViewController());
    }

    // The member's way: the button, a tap on the first box, one character at a time, Done.
    void enterPIN(HVRewardsCardsVC_iphone& screen, const std::string& pin) {
        auto& window = *platform::Window::keyWindow();
        screen.buttonForAction("onEnterPINAction")
            ->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
        RunLoop::main().advance(1);
        cardtest::tapView(window, *screen.pinField(0));
        RunLoop::main().advance(1);
        for (char c : pin) {
            window.insertText(std::string(1, c));
            RunLoop::main().advance(0.1);
        }
        screen.pinToolbar()->items().back()->perform();
    }

private:
    testsupport::IsolatedDataFolder m_data{"hvcard"};
};

TEST_F(CardEndToEndTest, TheDemoPINUnlocksTheTradeCreditCard) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.started()) << program.services.failure();
    auto tab = signInOnRewards(program);
    ASSERT_TRUE(tab);
    auto screen = openCard(*tab);
    ASSERT_TRUE(screen);
    const std::string cardNumber = ServiceFacade::sharedInstance()->user()->accountNumber();
    ASSERT_FALSE(cardNumber.empty());
    EXPECT_EQ(cardtest::decodeImage(screen->memberBarcodeImageView()->image()), cardNumber);

    enterPIN(*screen, testsupport::SampleServices::kDemoPin);
    EXPECT_TRUE(RunLoop::main().runUntil(
        [&] { return screen->creditNumberLabel()->text() == samples::kTradeCreditCardNumber; }, 30.0))
        << screen->creditNumberLabel()->text();
    RunLoop::main().advance(2);
    EXPECT_FALSE(screen->enteringPIN());
    EXPECT_EQ(screen->tradeCreditViewBottomConstraint()->constant(), 0);
    EXPECT_EQ(screen->creditValueLabel()->text(), "$42.50");
    EXPECT_EQ(screen->pinValueLabel()->text(), HVRewardsCardsVC_iphone::kMaskedPIN);
    EXPECT_EQ(cardtest::decodeImage(screen->creditBarCodeImageView()->image()),
              samples::kTradeCreditCardNumber);
    EXPECT_EQ(screen->memberNumberLabel()->text(), HVRewardsCardsVC_iphone::groupedCardNumber(cardNumber));
}

TEST_F(CardEndToEndTest, AWrongPINGetsTheServicesReason) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.started()) << program.services.failure();
    auto tab = signInOnRewards(program);
    ASSERT_TRUE(tab);
    auto screen = openCard(*tab);
    ASSERT_TRUE(screen);
    enterPIN(*screen, "1357");
    std::shared_ptr<platform::AlertView> alert;
    EXPECT_TRUE(RunLoop::main().runUntil(
        [&] {
            alert = platform::AlertView::visibleAlert();
            return alert != nullptr;
        },
        30.0));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "The PIN you entered is not correct.");
    EXPECT_TRUE(screen->enteringPIN());
    EXPECT_FALSE(ServiceFacade::sharedInstance()->user()->pinStored());
}

TEST_F(CardEndToEndTest, TurningThePhoneOnTheRewardsHomeShowsTheCard) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.started()) << program.services.failure();
    auto tab = signInOnRewards(program);
    ASSERT_TRUE(tab);
    RunLoop::main().advance(2);
    auto card = std::dynamic_pointer_cast<HVCardView>(
        program.delegate->cardView() ? program.delegate->cardView()->view() : nullptr);
    ASSERT_TRUE(card) << "the member's card is made at sign-in";
    EXPECT_TRUE(card->isHidden());
    platform::Device::current().setOrientation(platform::DeviceOrientation::LandscapeRight);
    // The blur comes back from the background pool; then the backdrop fades in and the card slides.
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return card->backgroundImage() != nullptr; }, 10.0));
    RunLoop::main().advance(1);
    EXPECT_FALSE(card->isHidden());
    EXPECT_EQ(card->cardViewYCenterConstraint()->constant(), 0);
    EXPECT_EQ(card->memeberNumberLabel()->text(), ServiceFacade::sharedInstance()->user()->accountNumber());
    EXPECT_EQ(card->cardBackgroundImageView()->image(), platform::Image::imageNamed(HVCardView::kProArtwork));
    EXPECT_EQ(card->superview(), platform::Window::keyWindow());

    platform::Device::current().setOrientation(platform::DeviceOrientation::Portrait);
    RunLoop::main().advance(2);
    EXPECT_TRUE(card->isHidden());
}

} // namespace
