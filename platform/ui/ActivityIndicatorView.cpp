/*
 * Draws twelve radial spokes of rising opacity and turns them with a repeating keyed layer
 * rotation. startAnimating and stopAnimating do nothing when repeated, through m_animating, which
 * together with hidesWhenStopped also decides visibility.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include "platform/ui/GraphicsContext.h"

#include <cmath>

namespace platform {

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorStyle style) : View(Rect()), m_style(style) {
    setUserInteractionEnabled(false);
    // Starts hidden, matching the stopped state with hidesWhenStopped true.
    setHidden(true);
    // The frame is sized from the style: 37 by 37 for WhiteLarge, 20 by 20 otherwise.
    const Size size = sizeThatFits({});
    setFrame(Rect({0, 0}, size));
}

void ActivityIndicatorView::setStyle(ActivityIndicatorStyle style) {
    m_style = style;
    setNeedsDisplay();
}

Color ActivityIndicatorView::color() const {
    if (m_color)
        return *m_color;
    return m_style == ActivityIndicatorStyle::Gray ? Color::grayColor() : Color::whiteColor();
}

void ActivityIndicatorView::setColor(std::optional<Color> color) {
    m_color = std::move(color);
    setNeedsDisplay();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    m_hidesWhenStopped = hides;
    // While animating the view stays visible; the setting applies at the next stop.
    if (!m_animating)
        setHidden(hides);
}

void ActivityIndicatorView::addSpin() {
    // One full turn, 0 to 2π, per second, repeated without end under kSpinKey so it can be removed
    // by key.
    auto spin = BasicAnimation::withKeyPath("transform.rotation.z");
    spin->setFromValue(0.0);
    spin->setToValue(2 * M_PI);
    spin->setDuration(1.0);
    spin->setRepeatCount(LayerAnimation::kRepeatForever);
    layer().addAnimation(spin, kSpinKey);
}

void ActivityIndicatorView::startAnimating() {
    if (m_animating)
        return;
    m_animating = true;
    setHidden(false);
    addSpin();
}

void ActivityIndicatorView::stopAnimating() {
    if (!m_animating)
        return;
    m_animating = false;
    layer().removeAnimationForKey(kSpinKey);
    if (m_hidesWhenStopped)
        setHidden(true);
}

void ActivityIndicatorView::didMoveToWindow() {
    // Keeps turning after being moved between windows.
    if (m_animating && window() && !layer().animationForKey(kSpinKey))
        addSpin();
}

Size ActivityIndicatorView::sizeThatFits(Size) const {
    return m_style == ActivityIndicatorStyle::WhiteLarge ? Size(37, 37) : Size(20, 20);
}

void ActivityIndicatorView::draw(GraphicsContext& context, const Rect&) {
    const Rect area = bounds();
    // Worked example: a 20-point view gives radius 10, spokes from 4.5 out to 9, and line width 2
    // (0.18*10 = 1.8, raised to the 2.0 floor).
    const double radius = std::min(area.width(), area.height()) / 2;
    const double inner = radius * 0.45;
    const double width = std::max(2.0, radius * 0.18);
    const Color base = color();
    for (int spoke = 0; spoke < 12; ++spoke) {
        // Spokes are 30 degrees apart; alpha runs from a quarter of the colour's alpha at spoke 0
        // to its full alpha at spoke 11.
        const double angle = spoke * M_PI / 6;
        BezierPath path;
        path.moveTo({area.midX() + inner * std::cos(angle), area.midY() + inner * std::sin(angle)});
        path.lineTo({area.midX() + (radius - width / 2) * std::cos(angle),
                     area.midY() + (radius - width / 2) * std::sin(angle)});
        context.setStrokeColor(base.withAlpha(base.alpha() * (0.25 + 0.75 * spoke / 11.0)));
        context.setLineWidth(width);
        context.strokePath(path);
    }
}

} // namespace platform
