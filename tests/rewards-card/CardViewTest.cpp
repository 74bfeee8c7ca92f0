// The landscape member card: the artwork per tier, the number and its barcode (none for a member
// without a number), the turn per landscape side, the order of showing and hiding, and a turn back to
// portrait before the blur is ready.
#include "CardTestSupport.h"
#include "support/TestEnvironment.h"

#include "platform/render/ViewRenderer.h"
#include "platform/ui/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/StatusBar.h"
#include "rewards/HVCardView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using platform::RunLoop;

// Each test gets a fresh card view the size of the window, laid over a member already signed in as
// "Pro" by the card fixture.
class CardViewTest : public cardtest::CardFixture {
protected:
    void SetUp() override {
        CardFixture::SetUp();
        // Device orientation and status bar are shared singletons, so they are reset here and in
        // TearDown so that an orientation or hidden status bar cannot carry over from one test
        // into the next.
        platform::Device::current().reset();
        platform::StatusBar::shared().reset();
        card = HVCardView::initWithFrame(shell.window->frame());
        shell.window->addSubview(card);
    }
    void TearDown() override {
        platform::Device::current().reset();
        platform::StatusBar::shared().reset();
        CardFixture::TearDown();
    }
    // Lets the blur come back and every animation end.
    void finish() {
        // Twenty rounds of 0.2 s give four seconds of run-loop time, and each round first lands
        // pending background work, so animations that wait on the blur also get to run and end.
        for (int i = 0; i < 20; ++i) {
            EXPECT_TRUE(testsupport::landBackgroundWork())
                << "background work still under way after a minute";
            RunLoop::main().advance(0.2);
        }
    }
    double cardAngle() const {
        // For a rotation transform a = cos θ and b = sin θ, so atan2(b, a) recovers θ in (-π, π];
        // a quarter turn gives a = 0 and b = 1, which yields π/2.
        const auto t = card->cardView()->transform();
        return std::atan2(t.b, t.a);
    }
    std::shared_ptr<HVCardView> card;
};

TEST_F(CardViewTest, StartsHiddenWithTheCardAboveTheScreen) {
    EXPECT_TRUE(card->isHidden());
    EXPECT_EQ(card->backgroundImageView()->alpha(), 0);
    // The centre constraint's offset of minus the window height puts the card's bottom edge above
    // the screen, which the next line checks to within half a point.
    EXPECT_EQ(card->cardViewYCenterConstraint()->constant(), -shell.window->frame().height());
    EXPECT_LT(card->cardView()->frame().maxY(), 0.5);
    EXPECT_NEAR(cardAngle(), std::numbers::pi / 2, 1e-9);
}

TEST_F(CardViewTest, EachTierHasItsArtworkAndTheMembersNumber) {
    card->loadProCard();
    // Images are compared by the pointer that imageNamed returns; the asserts at the end make sure
    // both artworks exist, so a match cannot come from two null images.
    EXPECT_EQ(card->cardBackgroundImageView()->image(), platform::Image::imageNamed(HVCardView::kProArtwork));
    EXPECT_EQ(card->memeberNumberLabel()->text(), kCardNumber);
    // The barcode is read back through the platform decoder, so it must encode the same text the
    // label shows.
    EXPECT_EQ(cardtest::decodeImage(card->barcodeImageView()->image()), kCardNumber);
    card->loadBasicCard();
    EXPECT_EQ(card->cardBackgroundImageView()->image(),
              platform::Image::imageNamed(HVCardView::kBasicArtwork));
    ASSERT_TRUE(platform::Image::imageNamed(HVCardView::kProArtwork));
    ASSERT_TRUE(platform::Image::imageNamed(HVCardView::kBasicArtwork));
}

TEST_F(CardViewTest, AMemberWithoutANumberShowsNoneOfTheOneBefore) {
    card->loadProCard();
    ASSERT_EQ(card->memeberNumberLabel()->text(), kCardNumber);
    // After sign-out, loadBasicCard has to clear the previous member's label and barcode instead
    // of keeping them.
    facade->signOut();
    settle();
    card->loadBasicCard();
    EXPECT_EQ(card->memeberNumberLabel()->text(), "");
    EXPECT_FALSE(card->barcodeImageView()->image());
}

// Each row turns the card from where the row before left it (it starts a quarter turn clockwise), so
// every side needs a turn of its own; another orientation leaves the card as it was.
TEST_F(CardViewTest, TheCardTurnsForTheLandscapeSide) {
    const struct {
        platform::DeviceOrientation orientation;
        double angle;
    } cases[] = {
        {platform::DeviceOrientation::LandscapeRight, -std::numbers::pi / 2},
        {platform::DeviceOrientation::LandscapeLeft, std::numbers::pi / 2},
        {platform::DeviceOrientation::LandscapeRight, -std::numbers::pi / 2},
        {platform::DeviceOrientation::FaceUp, -std::numbers::pi / 2},
    };
    card->loadProCard();
    ASSERT_NEAR(cardAngle(), std::numbers::pi / 2, 1e-9);
    // Each row shows and then hides the card, with finish after both, so the next row starts from
    // a card that has settled with the angle the row before left.
    for (const auto& c : cases) {
        platform::Device::current().setOrientation(c.orientation);
        // A snapshot of the window is the picture the card view blurs for its backdrop.
        card->animateOnScreenWithBackgroundImage(platform::ViewRenderer::snapshot(*shell.window));
        EXPECT_NEAR(cardAngle(), c.angle, 1e-9);
        finish();
        card->animateOffScreen();
        finish();
    }
}

TEST_F(CardViewTest, ShowsTheBlurThenSlidesTheCardInAndOutAgain) {
    card->loadProCard();
    platform::Device::current().setOrientation(platform::DeviceOrientation::LandscapeLeft);
    card->animateOnScreenWithBackgroundImage(platform::ViewRenderer::snapshot(*shell.window));
    EXPECT_FALSE(card->isHidden());
    EXPECT_EQ(card->backgroundImageView()->alpha(), 0);
    EXPECT_NE(card->cardViewYCenterConstraint()->constant(), 0) << "the card waits for the backdrop";
    // The blur runs on a worker, and comes back however long it takes.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return card->backgroundImage() != nullptr; }, 30.0));
    finish();
    EXPECT_TRUE(card->backgroundImage());
    EXPECT_EQ(card->backgroundImageView()->image(), card->backgroundImage());
    EXPECT_EQ(card->backgroundImageView()->alpha(), 1);
    EXPECT_EQ(card->cardViewYCenterConstraint()->constant(), 0);
    EXPECT_NEAR(card->cardView()->center().y, shell.window->frame().height() / 2, 0.5);
    EXPECT_TRUE(platform::StatusBar::shared().isHidden());

    // The turn back to portrait comes first, and hiding is asynchronous, so the card stays visible
    // until finish lets the animations end.
    platform::Device::current().setOrientation(platform::DeviceOrientation::Portrait);
    card->animateOffScreen();
    EXPECT_FALSE(card->isHidden());
    finish();
    EXPECT_TRUE(card->isHidden());
    EXPECT_EQ(card->backgroundImageView()->alpha(), 0);
    EXPECT_EQ(card->cardViewYCenterConstraint()->constant(), -shell.window->frame().height());
    EXPECT_FALSE(platform::StatusBar::shared().isHidden());
}

TEST_F(CardViewTest, ATurnBackBeforeTheBlurIsReadyLeavesTheCardAway) {
    card->loadProCard();
    platform::Device::current().setOrientation(platform::DeviceOrientation::LandscapeLeft);
    card->animateOnScreenWithBackgroundImage(platform::ViewRenderer::snapshot(*shell.window));
    // Hiding is asked for before the blur lands, so a blur that comes back late must not slide the
    // card in or hide the status bar.
    card->animateOffScreen();
    finish();
    EXPECT_TRUE(card->isHidden());
    EXPECT_EQ(card->cardViewYCenterConstraint()->constant(), -shell.window->frame().height());
    EXPECT_FALSE(platform::StatusBar::shared().isHidden());
}

} // namespace
