/*
 * Draws an on/off switch as a rounded track with a thumb subview at one end. m_on picks both the
 * thumb's position in thumbFrame and the track's fill in draw. setOn marks a redraw and either
 * animates the thumb or leaves it to layout. A tap released inside flips the state and sends
 * value-changed.
 */
#include "platform/ui/Switch.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ViewAnimator.h"

namespace platform {

Switch::Switch() : Switch(Rect()) {}

// Only the origin of the given frame is kept; the size is always kWidth x kHeight.
Switch::Switch(const Rect& frame) : Control(Rect(frame.origin, Size(kWidth, kHeight))) {
    m_thumb = std::make_shared<View>(Rect());
    m_thumb->setUserInteractionEnabled(false);
    m_thumb->setBackgroundColor(thumbTintColor());
    // A radius of half the 27-point thumb makes it a circle.
    m_thumb->layer().setCornerRadius((kHeight - 4) / 2);
    m_thumb->layer().setShadowOpacity(0.25);
    m_thumb->layer().setShadowOffset({0, 2});
    m_thumb->layer().setShadowRadius(2);
    addSubview(m_thumb);
    m_thumb->setFrame(thumbFrame());
}

Rect Switch::thumbFrame() const {
    const Rect area = bounds();
    const double size = area.height() - 4;
    // With 51 x 31 bounds the 27-point thumb sits at x 2 when off and x 22 when on, 2 points from
    // each edge.
    return {m_on ? area.maxX() - size - 2 : area.minX() + 2, area.minY() + 2, size, size};
}

void Switch::setOn(bool on, bool animated) {
    // An unchanged value returns early: no redraw, no animation.
    if (m_on == on)
        return;
    m_on = on;
    setNeedsDisplay();
    if (animated)
        ViewAnimator::animate(0.2, [this] { m_thumb->setFrame(thumbFrame()); });
    else
        setNeedsLayout();
}

void Switch::setOnTintColor(std::optional<Color> color) {
    m_onTint = std::move(color);
    setNeedsDisplay();
}

void Switch::setThumbTintColor(std::optional<Color> color) {
    m_thumbTint = std::move(color);
    m_thumb->setBackgroundColor(thumbTintColor());
}

void Switch::endTracking(const Touch* touch, const Event&) {
    // A missing touch or a release outside leaves the state and sends nothing.
    if (!touch || !isInsideForTracking(touch->locationInView(this)))
        return;
    setOn(!m_on, true);
    sendActionsForControlEvents(ControlEvents::ValueChanged);
}

void Switch::layoutSubviews() {
    Control::layoutSubviews();
    m_thumb->setFrame(thumbFrame());
}

void Switch::draw(GraphicsContext& context, const Rect&) {
    const Rect area = bounds();
    const auto track = BezierPath::roundedRect(area, area.height() / 2);
    if (m_on) {
        context.setFillColor(onTintColor());
        context.fillPath(track);
    } else {
        context.setFillColor(Color::whiteColor());
        context.fillPath(track);
        context.setStrokeColor(Color::withWhite(0.88));
        context.setLineWidth(1.5);
        // Inset by half the 1.5 line width so the whole border stays inside the bounds.
        context.strokePath(BezierPath::roundedRect(area.insetBy(0.75, 0.75), area.height() / 2 - 0.75));
    }
}

} // namespace platform
