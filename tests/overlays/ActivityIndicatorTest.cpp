/*
 * Checks the shared large activity overlay. Showing it on a view lays it over that view's whole
 * bounds, marks it active, turns the status bar's network indicator on and starts one endless
 * rotation on its spinner image. Showing it on another view moves it there, and removing it or
 * showing it on no view undoes all four. The OverlayTest tear-down removes the overlay, so every
 * test starts with it unshown. The small form, the blocking of touches and the registered nib
 * content are checked as well.
 */
#include "OverlaysTestSupport.h"

#include "shell/widgets/HVActivityIndicatorNib.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

#include <cmath>
#include <numbers>

using namespace platform;
using overlaytest::countOf;

namespace {

class ActivityIndicatorTest : public overlaytest::OverlayTest {
protected:
    // The overlay is one process-wide instance, so a show earlier in a test carries its state into
    // every later call.
    HVActivityIndicator& overlay() { return *HVActivityIndicator::sharedInstance(); }
    std::vector<std::string> spinKeys() {
        // Lists the keys of the animations running on the spinner's layer; an empty list means the
        // spin has stopped.
        return overlay().loadingSpinnerImageView()->layer().animationKeys();
    }
    static bool networkIndicator() { return StatusBar::shared().isNetworkActivityIndicatorVisible(); }
};

TEST_F(ActivityIndicatorTest, ShownTwiceInOneViewItIsOneOverlayWithOneSpinAndTheNetworkIndicatorOn) {
    auto view = addView(Rect(0, 64, 320, 455));
    auto content = std::make_shared<View>(Rect(0, 0, 320, 100));
    view->addSubview(content);

    overlay().showLargeActivityIndicator(view);
    advance(0.25);
    overlay().showLargeActivityIndicator(view);

    EXPECT_EQ(countOf(*view, &overlay()), 1);
    EXPECT_EQ(view->subviews().back().get(), &overlay()) << "laid over everything in the view";
    // The frame is in the view's own coordinates: the view sits at (0, 64) on the window, yet the
    // overlay starts at (0, 0) and takes the view's full 320 by 455 size.
    EXPECT_EQ(overlay().frame(), Rect(0, 0, 320, 455));
    EXPECT_TRUE(overlay().isActive());
    EXPECT_TRUE(networkIndicator());
    ASSERT_NE(overlay().loadingSpinnerImageView(), nullptr);
    // A single animation under the rotation key shows that the second show added no second spin.
    EXPECT_EQ(spinKeys(), std::vector<std::string>{HVActivityIndicator::kRotationAnimationKey});

    // The second show did not restart the turn: a quarter turn a quarter second in, half at a half.
    const auto spinner = overlay().loadingSpinnerImageView();
    auto angle = [&] {
        const AffineTransform t = spinner->presentationTransform();
        // atan2 of the transform's b and a entries gives its rotation angle in radians, between
        // minus pi and pi.
        return std::atan2(t.b, t.a);
    };
    // Timed from the first show, 0.25 s gives a quarter turn (pi / 2), so one full turn takes a
    // second.
    EXPECT_NEAR(angle(), std::numbers::pi / 2, 1e-6);
    advance(0.25);
    // At half a turn atan2 may return either pi or minus pi, hence the absolute value.
    EXPECT_NEAR(std::abs(angle()), std::numbers::pi, 1e-6);
    advance(9.75);
    // 0.25 + 0.25 + 9.75 = 10.25 s after the first show is ten full turns plus a quarter, so the
    // angle is back at pi / 2.
    EXPECT_NEAR(angle(), std::numbers::pi / 2, 1e-6) << "it turns without end";
}

TEST_F(ActivityIndicatorTest, ShownInAnotherViewItMovesThereAndKeepsSpinning) {
    auto first = addView(Rect(0, 0, 320, 568));
    auto second = addView(Rect(20, 100, 200, 300));
    overlay().showLargeActivityIndicator(first);
    overlay().showLargeActivityIndicator(second);

    EXPECT_EQ(countOf(*first, &overlay()), 0);
    EXPECT_EQ(countOf(*second, &overlay()), 1);
    // The size is the second view's bounds, 200 by 300, and the origin is (0, 0), not the view's
    // window position at (20, 100).
    EXPECT_EQ(overlay().frame(), Rect(0, 0, 200, 300));
    EXPECT_TRUE(overlay().isActive());
    EXPECT_TRUE(networkIndicator());
    EXPECT_EQ(spinKeys().size(), 1u);

    // The nib's content follows the overlay: dimmed all over, the box in the middle.
    window->layoutIfNeeded();
    EXPECT_EQ(overlay().mainView()->frame(), Rect(0, 0, 200, 300));
    EXPECT_EQ(overlay().darkBackgroundView()->frame(), Rect(0, 0, 200, 300));
    // The box's centre is half the overlay's width and height: (100, 150).
    EXPECT_EQ(overlay().activityIndicatorView()->frame().center(), Point(100, 150));
}

TEST_F(ActivityIndicatorTest, RemovalStopsTheSpinAndTheIndicatorAndIsHarmlessWhenNothingIsShown) {
    auto view = addView(Rect(0, 0, 320, 568));
    overlay().showLargeActivityIndicator(view);
    overlay().removeActivityIndicator();

    EXPECT_EQ(overlay().superview(), nullptr);
    EXPECT_FALSE(overlay().isActive());
    EXPECT_FALSE(networkIndicator());
    EXPECT_TRUE(spinKeys().empty());

    // Again with nothing shown, and once more after the indicator was switched on by someone else.
    overlay().removeActivityIndicator();
    // The indicator is switched on from outside the overlay, to check that remove turns it off
    // even when nothing was shown.
    StatusBar::shared().setNetworkActivityIndicatorVisible(true);
    overlay().removeActivityIndicator();
    EXPECT_EQ(overlay().superview(), nullptr);
    EXPECT_FALSE(overlay().isActive());
    EXPECT_FALSE(networkIndicator());
    EXPECT_EQ(countOf(*view, &overlay()), 0);
}

TEST_F(ActivityIndicatorTest, WithNoViewToCoverNothingIsShownAndTheIndicatorStaysOff) {
    // Shown elsewhere first: it leaves that view, and nothing is left spinning or counted active.
    auto view = addView(Rect(0, 0, 320, 568));
    overlay().showLargeActivityIndicator(view);
    // A null view takes the overlay off the first view and stops its spin and the indicator, as
    // the checks below show.
    overlay().showLargeActivityIndicator(nullptr);

    EXPECT_EQ(overlay().superview(), nullptr);
    EXPECT_EQ(countOf(*view, &overlay()), 0);
    EXPECT_FALSE(overlay().isActive());
    EXPECT_FALSE(networkIndicator());
    EXPECT_TRUE(spinKeys().empty());

    // Shown nowhere before: still nothing, and a later real view is covered as usual.
    overlay().showLargeActivityIndicator(nullptr);
    EXPECT_FALSE(overlay().isActive());
    EXPECT_FALSE(networkIndicator());
    overlay().showLargeActivityIndicator(view);
    EXPECT_EQ(countOf(*view, &overlay()), 1);
    EXPECT_TRUE(overlay().isActive());
    EXPECT_TRUE(networkIndicator());
}

TEST_F(ActivityIndicatorTest, TheSmallFormChangesNothing) {
    auto view = addView(Rect(0, 0, 320, 568));
    // The small form takes a raw pointer and, per the checks below, neither adds the overlay nor
    // turns the indicator on.
    overlay().showSmallActivityIndicator(view.get());
    EXPECT_EQ(overlay().superview(), nullptr);
    EXPECT_FALSE(overlay().isActive());
    EXPECT_FALSE(networkIndicator());
}

TEST_F(ActivityIndicatorTest, TouchesOnTheCoveredViewAreTakenUntilItGoes) {
    auto view = addView(Rect(0, 0, 320, 568));
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setFrame(Rect(20, 400, 280, 44));
    int taps = 0;
    button->addTarget(
        this, [&](Control&) { ++taps; }, ControlEvents::TouchUpInside);
    view->addSubview(button);
    auto list = std::make_shared<ScrollView>(Rect(0, 0, 320, 380));
    list->setContentSize({320, 2000});
    view->addSubview(list);

    // Moves a finger from y 300 to y 100 in ten 20-point steps a sixtieth of a second apart,
    // inside the list's 380-point height, then waits two seconds for any glide to end.
    auto drag = [&] {
        window->touchDown(1, {160, 300});
        for (int step = 1; step <= 10; ++step) {
            advance(1.0 / 60);
            window->touchMove(1, {160, 300.0 - 20 * step});
        }
        window->touchUp(1, {160, 100});
        advance(2);
    };

    overlay().showLargeActivityIndicator(view);
    // (160, 420) lies inside the button, whose frame spans y 400 to 444, below the list, which
    // ends at y 380.
    window->tap({160, 420});
    drag();
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(list->contentOffset().y, 0);

    overlay().removeActivityIndicator();
    window->tap({160, 420});
    drag();
    EXPECT_EQ(taps, 1);
    // Content 2000 points tall in a 380-point view can scroll, so an uncovered drag upward moves
    // the offset down the content.
    EXPECT_GT(list->contentOffset().y, 0);
}

TEST_F(ActivityIndicatorTest, TheNibIsRegisteredAndDrawsOurSpinner) {
    // The nib is registered before SceneRegistry loads it by name; a loaded object of another type
    // gives null from the cast and stops the test.
    HVActivityIndicatorNib::registerNib();
    auto content = std::dynamic_pointer_cast<HVActivityIndicatorNib>(
        SceneRegistry::shared().loadNib(HVActivityIndicatorNib::kNibName));
    ASSERT_NE(content, nullptr);
    ASSERT_NE(content->loadingSpinnerImageView()->image(), nullptr) << "the spinner artwork is in resources";
    EXPECT_GT(content->darkBackgroundView()->backgroundColor().alpha(), 0);
    // The spinner is a subview of the activity indicator box.
    EXPECT_EQ(content->loadingSpinnerImageView()->superview(), content->activityIndicatorView().get());
}

} // namespace
