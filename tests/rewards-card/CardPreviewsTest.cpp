// Pictures of the rewards screens in the states a member meets (the PIN being typed, the card just
// unlocked and its trade credit hidden again, the rotate-phone reminder over the rewards home, a
// coupon with a long title), written to the build folder to be looked at; the coupon's picture is
// also read for what it shows.
#include "CardTestSupport.h"

#include "core/model/ActiveOffer.h"
#include "platform/render/ViewRenderer.h"
#include "rewards/HVActiveOffersDetailVC_iphone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

using platform::RunLoop;

// The lines of text drawn in `area` (page points) of a picture of the page taken at `scale`: bands of
// pixel rows holding ink (clearly darker than the page behind), each band one line.
int inkBands(const platform::Image& picture, const platform::Rect& area, double scale) {
    int bands = 0;
    bool inBand = false;
    const int top = static_cast<int>(area.minY() * scale);
    const int bottom = std::min(picture.pixelHeight(), static_cast<int>(area.maxY() * scale));
    const int left = static_cast<int>(area.minX() * scale);
    const int right = std::min(picture.pixelWidth(), static_cast<int>(area.maxX() * scale));
    for (int y = std::max(0, top); y < bottom; ++y) {
        bool ink = false;
        for (int x = std::max(0, left); x < right && !ink; ++x) {
            const auto colour = picture.pixelColor(x, y);
            ink = colour.alpha() > 0.5 && (colour.red() + colour.green() + colour.blue()) / 3 < 0.5;
        }
        if (ink && !inBand)
            ++bands;
        inBand = ink;
    }
    return bands;
}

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
    ASSERT_NO_FATAL_FAILURE(hideTradeCreditFromThePagesEnd(*screen));
    shoot(*shell.window, "card-trade-credit-hidden");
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
    auto page = HVActiveOffersDetailVC_iphone::initWithActiveOffer(offer);
    rewardsTab()->pushViewController(page, false);
    RunLoop::main().advance(1);
    shoot(*shell.window, "coupon-long-title");

    constexpr double kScale = 2;
    const auto picture = platform::ViewRenderer::snapshot(*page->view(), kScale);
    ASSERT_TRUE(picture);
    const auto onPage = [&page](const platform::View& view) {
        return view.convertRectToView(view.bounds(), page->view().get());
    };
    const auto title = onPage(*page->detailTitleLabel());
    const auto code = onPage(*page->detailCodeLabel());
    const auto barcode = onPage(*page->detailBarCodeImageView());
    const auto restrictions = onPage(*page->detailRestrictionLabel());
    const auto redemption = onPage(*page->detailRedemtionLabel());

    // The whole title, on two lines inside its label, with nothing of it past the label's foot.
    EXPECT_EQ(page->detailTitleLabel()->text(), "$10 off every Adventure game");
    EXPECT_EQ(inkBands(*picture, title, kScale), 2);
    EXPECT_EQ(inkBands(*picture, {title.minX(), title.maxY(), title.width(), code.minY() - title.maxY() - 4},
                       kScale),
              0);
    // Then the code on one line, the barcode that reads it, and the two texts below, none on another.
    EXPECT_GE(code.minY(), title.maxY());
    EXPECT_EQ(inkBands(*picture, code, kScale), 1);
    EXPECT_GE(barcode.minY(), code.maxY());
    EXPECT_EQ(
        cardtest::decodeImage(platform::ViewRenderer::snapshot(*page->detailBarCodeImageView(), kScale)),
        "LRC40713");
    EXPECT_GE(restrictions.minY(), barcode.maxY());
    EXPECT_EQ(inkBands(*picture, restrictions, kScale), 2);
    EXPECT_GE(redemption.minY(), restrictions.maxY());
    EXPECT_EQ(inkBands(*picture, redemption, kScale), 1);
    EXPECT_LE(redemption.maxY(), page->view()->bounds().height()) << "all of it shows without scrolling";
}

} // namespace
