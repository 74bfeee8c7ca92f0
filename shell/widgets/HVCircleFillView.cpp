/*
 * Draws the percentage ring from two shape layers on the view's own layer. A light grey filled
 * track circle sits underneath, and a thin coloured ring over it has its stroke end at the
 * fraction, animated once from below zero up to that fraction.
 */
#include "shell/widgets/HVCircleFillView.h"

#include "platform/ui/ShapeLayer.h"

void HVCircleFillView::loadPercent(float percent, const platform::Color& color) {
    const double width = frame().width();
    const double height = frame().height();
    const auto circle =
        platform::BezierPath::roundedRect(platform::Rect(0, 0, kDiameter, kDiameter), kDiameter / 2);
    // The layers have no bounds of their own: the circle is drawn from their position.
    const platform::Point position(width / 2 - kDiameter / 2, height / 2 - kDiameter / 2);

    auto track = platform::ShapeLayer::create();
    track->setPath(circle);
    track->setPosition(position);
    track->setFillColor(platform::Color::fromRGB255(246, 246, 246));
    track->setStrokeColor(platform::Color::fromRGB255(246, 246, 246));
    track->setLineWidth(5);

    auto ring = platform::ShapeLayer::create();
    ring->setPath(circle);
    ring->setPosition(position);
    ring->setFillColor(platform::Color::clearColor());
    ring->setStrokeColor(color);
    ring->setLineWidth(2.5);
    // The model value is set to the target, so the ring stays at `percent` after the animation
    // ends.
    ring->setStrokeEnd(percent);

    // From below zero: the ring stays empty for the first part of the animation.
    auto drawIn = std::make_shared<platform::BasicAnimation>(platform::LayerProperty::StrokeEnd);
    drawIn->setDuration(kAnimationDuration);
    drawIn->setRepeatCount(1);
    // The animation is linear over 0.5 s, so for a percent of 0.5 the stroke end passes zero only
    // halfway through and nothing shows before then.
    drawIn->setFromValue(-0.5);
    drawIn->setToValue(static_cast<double>(percent));
    drawIn->setTimingCurve(platform::TimingCurve::linear());
    ring->addAnimation(drawIn, kAnimationKey);

    // The track is added first, so the ring draws over it.
    layer().addSublayer(track);
    layer().addSublayer(ring);
}

platform::ImagePtr HVCircleFillView::imageWithColor(const platform::Color& color) {
    return platform::Image::imageWithColor(color, {1, 1});
}
