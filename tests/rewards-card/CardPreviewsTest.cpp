// Pictures of the rewards screens in the states a member meets (the PIN being typed, the card just
// unlocked, the rotate-phone reminder over the rewards home, a coupon with a long title), written to
// the build folder to be looked at.
#include "CardTestSupport.h"

#include "core/model/ActiveOffer.h"
#include "platform/render/ViewRenderer.h"
#include "rewards/HVActiveOffersDetailVC_iphone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using platform::RunLoop;

std::filesystem::path previewFolder() {
    const char* binary = std::getenv("HV_BINARY_DIR");
    auto folder = std::filesystem::path(binary && *binary ? binary : ".") / "rewards-previews";
    std::filesystem::create_directories(folder);
    return folder;
}

class CardPreviewsTest : public cardtest::CardFixture {
protected:
    void shoot(platform::View& view, const std::string& name) {
        view.layoutIfNeeded();
        EXPECT_TRUE(platform::ViewRenderer::writePng(view, previewFolder() / (name + ".png"), 2.0)) << name;
    }
};

TEST_F(CardPreviewsTest, ThePINBeingTypedAndTheCardJustUnlocked) {
    scriptUnlock();
    auto screen = openCard();
    ASSERT_TRUE(screen);
    startPINEntry(*screen);
    typePIN(*screen, "4826");
    RunLoop::main().advance(1);
    ASSERT_EQ(focusedField(*screen), 3);
    shoot(*shell.window, "card-pin-typed");
    screen->hideKeyboard();
    RunLoop::main().advance(1);
    shoot(*shell.window, "card-pin-keyboard-away");
    tapField(*screen, 3);
    pressDone(*screen);
    settle();
    RunLoop::main().advance(2);
    shoot(*shell.window, "card-unlocked");
}

TEST_F(CardPreviewsTest, TheReminderOverTheRewardsHome) {
    platform::UserDefaults::standard().setBool(true, "ShowTutorials");
    showRewardsTab();
    RunLoop::main().advance(1.5);
    ASSERT_FALSE(home()->rotationReminderView()->isHidden());
    shoot(*shell.window, "rewards-home-reminder");
    RunLoop::main().advance(8);
    shoot(*shell.window, "rewards-home");
    // A guest's fresh visit plays it over the programme's sales view.
    makeTier(User::kGuest);
    tabBar->setSelectedIndex(0);
    RunLoop::main().advance(1);
    showRewardsTab();
    RunLoop::main().advance(0.5);
    ASSERT_FALSE(home()->rotationReminderView()->isHidden());
    shoot(*shell.window, "rewards-home-guest-reminder");
}

TEST_F(CardPreviewsTest, ACouponWithALongTitle) {
    auto offer = std::make_shared<ActiveOffer>();
    offer->setTitle("$10 off every Adventure game");
    offer->setDisplayCode("LRC40713");
    offer->setBarcodeValue("LRC40713");
    offer->setRestrictionsText("Limit one per member. Not valid with other coupons.");
    offer->setRedemptionText("Show this coupon at the register.");
    showRewardsTab();
    rewardsTab()->pushViewController(HVActiveOffersDetailVC_iphone::initWithActiveOffer(offer), false);
    RunLoop::main().advance(1);
    shoot(*shell.window, "coupon-long-title");
}

} // namespace
