// End to end: the program against the local sample services, signed in as the demo member. From the
// Rewards tab the member opens the card, types the demo PIN into the four fields through the window
// and sees the trade-credit card; a wrong PIN gets the services' reason. Turned to landscape on the
// rewards home, the card covers the window.
#include "CardTestSupport.h"
#include "rewards-home/RewardsTabLaunch.h"
#include "shell/LaunchedProgramTest.h"

#include "platform/ui/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toolbar.h"
#include "rewards/HVCardView.h"
#include "support/SampleServices.h"
#include "tools/sample-services/SampleRewards.h"

#include <gtest/gtest.h>

namespace {

using platform::RunLoop;

// The device is reset in both SetUp and TearDown, so an orientation one test sets cannot carry
// into the next.
class CardEndToEndTest : public shelltest::LaunchedProgramTest {
protected:
    CardEndToEndTest() : LaunchedProgramTest("hvcard") {}
    void SetUp() override { platform::Device::current().reset(); }
    void TearDown() override {
        // Resets the device before the base tear-down, so the program ends in the default
        // orientation.
        platform::Device::current().reset();
        LaunchedProgramTest::TearDown();
    }

    std::shared_ptr<HVRewardsCardsVC_iphone> openCard(platform::NavigationController& tab) {
        // The rewards home is expected at the bottom of the tab's stack; anything else returns
        // null and the caller's ASSERT stops the test.
        auto home = std::dynamic_pointer_cast<HVRewardsHomeVC_iphone>(tab.viewControllers().front());
        if (!home)
            return nullptr;
        // Fires the button's action as a tap would, then gives the push one second on the run loop
        // before reading the top screen.
        home->buttonForAction("onCardsAction")
            ->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
        RunLoop::main().advance(1);
        return std::dynamic_pointer_cast<HVRewardsCardsVC_iphone>(tab.topViewController());
    }

    // The member's way: the button, a tap on the first box, one character at a time, Done.
    void enterPIN(HVRewardsCardsVC_iphone& screen, const std::string& pin) {
        // The key window receives the tap and the typed text, as it would for a member's touch.
        auto& window = *platform::Window::keyWindow();
        screen.buttonForAction("onEnterPINAction")
            ->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
        RunLoop::main().advance(1);
        // A tap on the first box; the screen moves the focus to the first empty box, which here is
        // that one.
        cardtest::tapView(window, *screen.pinField(0));
        RunLoop::main().advance(1);
        for (char c : pin) {
            // One character per insertText with 0.1 s between, so each box takes its character and
            // passes the focus on.
            window.insertText(std::string(1, c));
            RunLoop::main().advance(0.1);
        }
        // The toolbar's last item is Done, which sends the PIN.
        screen.pinToolbar()->items().back()->perform();
    }
};

TEST_F(CardEndToEndTest, TheDemoPINUnlocksTheTradeCreditCard) {
    shelltest::SampleServicesLaunch program;
    // Signs in against the sample services with the rewards scenes registered, allowing 30
    // seconds.
    ASSERT_TRUE(program.openSignedIn({registerRewardsScenes}, 30.0));
    auto tab = rewardstest::showRewardsTab();
    ASSERT_TRUE(tab);
    auto screen = openCard(*tab);
    ASSERT_TRUE(screen);
    const std::string cardNumber = ServiceFacade::sharedInstance()->user()->accountNumber();
    ASSERT_FALSE(cardNumber.empty());
    // The member's barcode must decode to the signed-in user's account number.
    EXPECT_EQ(cardtest::decodeImage(screen->memberBarcodeImageView()->image()), cardNumber);

    enterPIN(*screen, testsupport::SampleServices::kDemoPin);
    // Waits up to 30 seconds for the unlock answer to fill the trade-credit number.
    EXPECT_TRUE(RunLoop::main().runUntil(
        [&] { return screen->creditNumberLabel()->text() == samples::kTradeCreditCardNumber; }, 30.0))
        << screen->creditNumberLabel()->text();
    // Two more seconds let the panels' animations finish before the constraints are checked.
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
    ASSERT_TRUE(program.openSignedIn({registerRewardsScenes}, 30.0));
    auto tab = rewardstest::showRewardsTab();
    ASSERT_TRUE(tab);
    auto screen = openCard(*tab);
    ASSERT_TRUE(screen);
    // Any PIN other than the demo one is refused by the services.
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
    // A refused PIN must leave nothing stored for the user.
    EXPECT_FALSE(ServiceFacade::sharedInstance()->user()->pinStored());
}

TEST_F(CardEndToEndTest, TurningThePhoneOnTheRewardsHomeShowsTheCard) {
    shelltest::SampleServicesLaunch program;
    ASSERT_TRUE(program.openSignedIn({registerRewardsScenes}, 30.0));
    auto tab = rewardstest::showRewardsTab();
    ASSERT_TRUE(tab);
    RunLoop::main().advance(2);
    auto card = std::dynamic_pointer_cast<HVCardView>(
        program.delegate->cardView() ? program.delegate->cardView()->view() : nullptr);
    ASSERT_TRUE(card) << "the member's card is made at sign-in";
    // In portrait the card stays hidden.
    EXPECT_TRUE(card->isHidden());
    platform::Device::current().setOrientation(platform::DeviceOrientation::LandscapeRight);
    // The blur comes back from the background pool; then the backdrop fades in and the card slides.
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return card->backgroundImage() != nullptr; }, 60.0));
    RunLoop::main().advance(1);
    EXPECT_FALSE(card->isHidden());
    // A centre constraint of 0 means the card has finished sliding in.
    EXPECT_EQ(card->cardViewYCenterConstraint()->constant(), 0);
    EXPECT_EQ(card->memeberNumberLabel()->text(), ServiceFacade::sharedInstance()->user()->accountNumber());
    EXPECT_EQ(card->cardBackgroundImageView()->image(), platform::Image::imageNamed(HVCardView::kProArtwork));
    EXPECT_EQ(card->superview(), platform::Window::keyWindow());

    platform::Device::current().setOrientation(platform::DeviceOrientation::Portrait);
    RunLoop::main().advance(2);
    // Back in portrait, the card hides again.
    EXPECT_TRUE(card->isHidden());
}

} // namespace
