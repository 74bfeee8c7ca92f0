/*
 * Feeds simulated touches through the test window into recognizers attached to a fresh 320x400
 * view, with advance() moving the test clock so that timed decisions such as a double-tap timeout
 * can happen. Each test records what the recognizers' actions see: the order of taps, pan
 * translation and velocity, and pinch scale. Pan and pinch actions run inside the touch calls, so
 * the values captured by their lambdas can be checked right after each call.
 */
#include "UiTestSupport.h"

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace platform;
using ::testing::ElementsAre;

namespace {

class GestureTest : public uitest::UiTest {
protected:
    // Moves in equal steps, one every 1/60 second, so step i sits at from + (to - from) * i /
    // steps: from (0, 0) to (100, 0) in 10 steps, step 3 is at (30, 0).
    void drag(int id, Point from, Point to, int steps = 10) {
        window->touchDown(id, from);
        for (int i = 1; i <= steps; ++i) {
            advance(1.0 / 60);
            window->touchMove(id, from + (to - from) * (static_cast<double>(i) / steps));
        }
        window->touchUp(id, to);
    }
};

TEST_F(GestureTest, SingleTapWaitsForDoubleTapToFail) {
    auto view = std::make_shared<View>(Rect(0, 0, 320, 400));
    window->addSubview(view);
    std::vector<std::string> log;
    auto doubleTap =
        std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { log.push_back("double"); });
    doubleTap->setNumberOfTapsRequired(2);
    auto singleTap =
        std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { log.push_back("single"); });
    // singleTap may only fire after doubleTap has failed, so a lone tap is held back until the
    // double tap gives up.
    singleTap->requireGestureRecognizerToFail(doubleTap);
    view->addGestureRecognizer(singleTap);
    view->addGestureRecognizer(doubleTap);

    window->tap({50, 50});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(singleTap->isWaitingForFailure());
    // Half a second later the double tap has timed out, and only then does the single tap fire.
    advance(0.5);
    EXPECT_THAT(log, ElementsAre("single"));

    log.clear();
    window->tap({50, 50});
    advance(0.1);
    // Two taps 0.1 seconds and 2 points apart make one double tap, and the single tap never fires.
    window->tap({52, 50});
    advance(1);
    EXPECT_THAT(log, ElementsAre("double"));
}

TEST_F(GestureTest, PanReportsTranslationVelocityAndSetTranslation) {
    auto view = std::make_shared<View>(Rect(0, 0, 320, 400));
    window->addSubview(view);
    std::vector<GestureRecognizer::State> states;
    auto pan = std::make_shared<PanGestureRecognizer>();
    Point last;
    pan->addTarget(nullptr, [&](GestureRecognizer& g) {
        states.push_back(g.state());
        last = pan->translationInView(view.get());
    });
    view->addGestureRecognizer(pan);
    window->touchDown(1, {100, 100});
    for (int i = 1; i <= 6; ++i) {
        advance(0.01);
        window->touchMove(1, {100.0 + 10 * i, 100});
    }
    // Six moves of 10 points give a translation of (60, 0) from the touch-down point.
    EXPECT_EQ(last, Point(60, 0));
    // Each 10-point move takes 0.01 seconds, so the velocity is 10 / 0.01 = 1000 points per
    // second.
    EXPECT_NEAR(pan->velocityInView(view.get()).x, 1000, 1);
    pan->setTranslation({0, 0}, view.get());
    advance(0.01);
    window->touchMove(1, {170, 105});
    // With the translation set to zero at (160, 100), the move to (170, 105) reads as (10, 5).
    EXPECT_EQ(last, Point(10, 5));
    window->touchUp(1, {170, 105});
    EXPECT_EQ(states.front(), GestureRecognizer::State::Began);
    EXPECT_EQ(states.back(), GestureRecognizer::State::Ended);
}

TEST_F(GestureTest, PinchScalesWithTheSpreadOfTwoTouches) {
    auto view = std::make_shared<View>(Rect(0, 0, 320, 400));
    window->addSubview(view);
    auto pinch = std::make_shared<PinchGestureRecognizer>();
    double scale = 0;
    pinch->addTarget(nullptr, [&](GestureRecognizer&) { scale = pinch->scale(); });
    view->addGestureRecognizer(pinch);
    window->touchDown(1, {100, 200});
    window->touchDown(2, {200, 200});
    window->touchMove(2, {250, 200});
    window->touchMove(1, {50, 200});
    // The touches start 100 points apart and end 200 apart, so the scale is 200 / 100 = 2.
    EXPECT_DOUBLE_EQ(scale, 2.0);
    window->touchUp(1, {50, 200});
    window->touchUp(2, {250, 200});
    EXPECT_EQ(pinch->state(), GestureRecognizer::State::Possible); // reset after the sequence
}

} // namespace
