/*
 * Exercises layer animation and drawing: keyed basic animations on rotation, strokeEnd and
 * opacity, a transaction with actions disabled inside a view animation, a fade transition, the
 * activity indicator's spin animation, gradient colour interpolation, and a frame derived from
 * anchor point and transform. Tests advance the UiTest clock and compare a layer's presentation
 * values with its model values, also checking Layer::runningAnimationCount.
 */
#include "UiTestSupport.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/ViewAnimator.h"

#include <cmath>

using namespace platform;

namespace {

class LayerTest : public uitest::UiTest {};

// Reads the presented transform, not the model one, and returns the rotation angle from its
// decomposition.
double shownRotation(const Layer& layer) {
    return std::get<AffineTransform>(layer.presentationValue(LayerProperty::Transform)).decompose().rotation;
}

// At 0.25 seconds of a 1-second turn the angle is 2π × 0.25 = π/2. After 10 more seconds (10.25 in
// all) the endless repeat has the same phase, so π/2 again. Removing the animation by key shows
// the model angle 0, reports finished as false and leaves no running animation.
TEST_F(LayerTest, EndlessRotationTurnsUntilRemovedByKey) {
    auto layer = Layer::create();
    layer->setBounds(Rect(0, 0, 20, 20));
    auto spin = BasicAnimation::withKeyPath("transform.rotation.z");
    spin->setFromValue(0.0);
    spin->setToValue(2 * M_PI);
    spin->setDuration(1.0);
    spin->setRepeatCount(LayerAnimation::kRepeatForever);
    std::optional<bool> stopped;
    spin->setDidStop([&](bool finished) { stopped = finished; });
    layer->addAnimation(spin, "spin");
    advance(0.25);
    EXPECT_NEAR(M_PI / 2, shownRotation(*layer), 1e-9);
    advance(10.0);
    EXPECT_NEAR(M_PI / 2, shownRotation(*layer), 1e-6);
    EXPECT_EQ(spin, layer->animationForKey("spin"));
    EXPECT_EQ(1u, Layer::runningAnimationCount());
    layer->removeAnimationForKey("spin");
    advance(0);
    EXPECT_EQ(0.0, shownRotation(*layer));
    ASSERT_TRUE(stopped);
    EXPECT_FALSE(*stopped);
    EXPECT_EQ(0u, Layer::runningAnimationCount());
}

TEST_F(LayerTest, StrokeEndAnimationReportsItsStopAndKeepsTheModelValue) {
    auto ring = ShapeLayer::create();
    ring->setPath(BezierPath::roundedRect(Rect(0, 0, 50, 50), 25));
    ring->setStrokeEnd(0.75);
    auto draw = BasicAnimation::withKeyPath("strokeEnd");
    draw->setFromValue(-0.5);
    draw->setToValue(0.75);
    draw->setDuration(0.5);
    std::vector<bool> stops;
    draw->setDidStop([&](bool finished) { stops.push_back(finished); });
    ring->addAnimation(draw, "drawCircleAnimation");
    advance(0.2);
    EXPECT_NEAR(0.0, std::get<double>(ring->presentationValue(LayerProperty::StrokeEnd)), 1e-9);
    advance(0.3);
    EXPECT_EQ((std::vector<bool>{true}), stops);
    EXPECT_EQ(nullptr, ring->animationForKey("drawCircleAnimation"));
    EXPECT_EQ(0.75, std::get<double>(ring->presentationValue(LayerProperty::StrokeEnd)));
}

// Because the animation is not removed on completion, the presentation holds its final 0.25 while
// the model opacity stays 1.0. A finished animation no longer counts as running.
TEST_F(LayerTest, AnimationKeptAfterItsEndShowsTheFinalValue) {
    auto layer = Layer::create();
    auto fade = BasicAnimation::withKeyPath("opacity");
    fade->setFromValue(1.0);
    fade->setToValue(0.25);
    fade->setDuration(0.2);
    fade->setRemovedOnCompletion(false);
    layer->addAnimation(fade, "fade");
    advance(1.0);
    EXPECT_EQ(0.25, layer->presentation().opacity);
    EXPECT_EQ(1.0, layer->opacity());
    EXPECT_EQ(0u, Layer::runningAnimationCount());
}

// With actions disabled inside the 1-second animate block, the alpha change shows at once instead
// of animating. The completion block runs on the next advance.
TEST_F(LayerTest, TransactionWithActionsOffAppliesChangesAtOnceAndRunsItsCompletion) {
    auto view = std::make_shared<View>(Rect(0, 0, 10, 10));
    window->addSubview(view);
    bool completed = false;
    ViewAnimator::animate(1.0, [&] {
        Transaction::begin();
        Transaction::setDisableActions(true);
        Transaction::setCompletionBlock([&] { completed = true; });
        view->setAlpha(0.5);
        Transaction::commit();
    });
    EXPECT_EQ(0.5, view->presentationAlpha());
    advance(0);
    EXPECT_TRUE(completed);
}

TEST_F(LayerTest, FadeTransitionUnderAKeyFadesTheLayerIn) {
    auto view = std::make_shared<View>(Rect(0, 0, 10, 10));
    window->addSubview(view);
    auto fade = std::make_shared<TransitionAnimation>(TransitionAnimation::Type::Fade);
    fade->setDuration(0.4);
    view->layer().addAnimation(fade, "kCATransitionFade");
    advance(0.2);
    EXPECT_NEAR(0.5, view->presentationAlpha(), 1e-9);
    advance(0.2);
    EXPECT_EQ(1.0, view->presentationAlpha());
    EXPECT_TRUE(view->layer().animationKeys().empty());
}

// The indicator is hidden unless it is animating, and its layer holds the kSpinKey animation only
// between start and stop.
TEST_F(LayerTest, ActivityIndicatorSpinsOnlyWhileAnimating) {
    auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::Gray);
    window->addSubview(spinner);
    EXPECT_TRUE(spinner->isHidden());
    spinner->startAnimating();
    EXPECT_FALSE(spinner->isHidden());
    EXPECT_TRUE(spinner->layer().animationForKey(ActivityIndicatorView::kSpinKey));
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
    EXPECT_FALSE(spinner->layer().animationForKey(ActivityIndicatorView::kSpinKey));
}

// The start point (1, 0.5) is the right edge and the end point (0, 0.5) the left, so x = 160 gives
// the first colour and x = 0 the second. Halfway, green is (149 + 189) / 2 = 169.
TEST_F(LayerTest, GradientBlendsBetweenItsTwoColours) {
    auto gradient = GradientLayer::create();
    gradient->setBounds(Rect(0, 0, 160, 100));
    gradient->setColors({Color::fromRGB255(0, 149, 202), Color::fromRGB255(0, 189, 255)});
    gradient->setStartPoint({1, 0.5});
    gradient->setEndPoint({0, 0.5});
    EXPECT_EQ(Color::fromRGB255(0, 149, 202), gradient->colorAtPoint({160, 50}));
    EXPECT_EQ(Color::fromRGB255(0, 189, 255), gradient->colorAtPoint({0, 50}));
    EXPECT_NEAR(169 / 255.0, gradient->colorAtPoint({80, 50}).green(), 1e-9);
}

// The frame (10, 10, 40, 20) with a centred anchor gives the position (30, 20). A quarter turn
// about that point swaps the extents to 20 by 40, so the frame becomes x = 30 - 10 = 20 and y = 20
// - 20 = 0.
TEST_F(LayerTest, FrameFollowsAnchorPointAndTransform) {
    auto layer = Layer::create();
    layer->setFrame(Rect(10, 10, 40, 20));
    EXPECT_EQ(Point(30, 20), layer->position());
    layer->setAffineTransform(AffineTransform::makeRotation(M_PI / 2));
    const Rect frame = layer->frame();
    EXPECT_NEAR(20, frame.x(), 1e-9);
    EXPECT_NEAR(0, frame.y(), 1e-9);
    EXPECT_NEAR(20, frame.width(), 1e-9);
    EXPECT_NEAR(40, frame.height(), 1e-9);
}

} // namespace
