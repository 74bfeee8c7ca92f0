/*
 * Keeps a value clamped to the range from minimum to maximum and maps it to the thumb's left edge.
 * beginTracking takes only touches near the thumb and records the grab offset. continueTracking
 * turns the touch x, less that offset, back into a value. Drawing splits the track at the thumb's
 * centre into two tinted or pictured parts.
 */
#include "platform/ui/Slider.h"

#include "platform/ui/GraphicsContext.h"

#include <algorithm>

namespace platform {

Slider::Slider() : Slider(Rect()) {}
Slider::Slider(const Rect& frame) : Control(frame) {}

// The animated flag is ignored. With range 0 to 1, setValue(1.5) stores 1.
void Slider::setValue(double value, bool) {
    const double clamped = std::clamp(value, m_minimum, m_maximum);
    if (clamped == m_value)
        return;
    m_value = clamped;
    setNeedsDisplay();
}

// A minimum above the maximum pulls the maximum up, keeping std::clamp's low-not-above-high
// precondition. With range 0 to 1, setMinimumValue(5) gives range 5 to 5 and value 5.
void Slider::setMinimumValue(double value) {
    m_minimum = value;
    m_maximum = std::max(m_maximum, value);
    m_value = std::clamp(m_value, m_minimum, m_maximum);
    setNeedsDisplay();
}

// This mirrors setMinimumValue: a maximum below the minimum lowers the minimum too.
void Slider::setMaximumValue(double value) {
    m_maximum = value;
    m_minimum = std::min(m_minimum, value);
    m_value = std::clamp(m_value, m_minimum, m_maximum);
    setNeedsDisplay();
}

void Slider::setMinimumTrackTintColor(std::optional<Color> color) {
    m_minimumTint = std::move(color);
    setNeedsDisplay();
}
void Slider::setMaximumTrackTintColor(std::optional<Color> color) {
    m_maximumTint = std::move(color);
    setNeedsDisplay();
}

// Any state other than Highlighted sets the normal thumb image.
void Slider::setThumbImage(ImagePtr image, ControlState state) {
    if (state == ControlState::Highlighted)
        m_highlightedThumbImage = std::move(image);
    else
        m_thumbImage = std::move(image);
    setNeedsDisplay();
}

// Highlighted falls back to the normal image when it has none of its own.
ImagePtr Slider::thumbImageForState(ControlState state) const {
    if (state == ControlState::Highlighted && m_highlightedThumbImage)
        return m_highlightedThumbImage;
    return m_thumbImage;
}

// The state is ignored, so one track image serves every state.
void Slider::setMinimumTrackImage(ImagePtr image, ControlState) {
    m_minimumTrackImage = std::move(image);
    setNeedsDisplay();
}
void Slider::setMaximumTrackImage(ImagePtr image, ControlState) {
    m_maximumTrackImage = std::move(image);
    setNeedsDisplay();
}

Size Slider::thumbSize() const {
    if (auto image = thumbImageForState(isHighlighted() ? ControlState::Highlighted : ControlState::Normal))
        return image->size();
    return {28, 28};
}

Rect Slider::trackRect() const {
    const Rect area = bounds();
    return {area.minX(), area.midY() - 1, area.width(), 2};
}

Rect Slider::thumbRect() const {
    const Rect area = bounds();
    const Size size = thumbSize();
    // Width 128, thumb 28, range 0 to 10 and value 5 give fraction 0.5, so x is minX plus 50. An
    // empty range puts the thumb at the left.
    const double span = m_maximum - m_minimum;
    const double fraction = span > 0 ? (m_value - m_minimum) / span : 0;
    const double x = area.minX() + fraction * std::max(0.0, area.width() - size.width);
    return {x, area.midY() - size.height / 2, size.width, size.height};
}

double Slider::valueForX(double x) const {
    // A view no wider than the thumb gives the minimum. Clamping pins drags past either end to the
    // minimum or maximum.
    const double travel = bounds().width() - thumbSize().width;
    if (travel <= 0)
        return m_minimum;
    const double fraction = std::clamp((x - bounds().minX()) / travel, 0.0, 1.0);
    return m_minimum + fraction * (m_maximum - m_minimum);
}

bool Slider::beginTracking(const Touch& touch, const Event&) {
    const Point location = touch.locationInView(this);
    const Rect thumb = thumbRect();
    // Only a touch on the thumb (with a margin for fingers) drags it.
    if (!thumb.insetBy(-10, -10).contains(location))
        return false;
    // The offset keeps the grabbed point under the finger, so the thumb's left edge does not jump
    // to the touch.
    m_grabOffset = location.x - thumb.minX();
    setNeedsDisplay();
    return true;
}

bool Slider::continueTracking(const Touch& touch, const Event&) {
    const double value = valueForX(touch.locationInView(this).x - m_grabOffset);
    if (value != m_value) {
        setValue(value);
        if (m_continuous)
            sendActionsForControlEvents(ControlEvents::ValueChanged);
    }
    return true;
}

void Slider::endTracking(const Touch*, const Event&) {
    if (!m_continuous)
        sendActionsForControlEvents(ControlEvents::ValueChanged);
    setNeedsDisplay();
}

void Slider::draw(GraphicsContext& context, const Rect&) {
    const Rect track = trackRect();
    const Rect thumb = thumbRect();
    // Each track part runs to the thumb's centre.
    const Rect left(track.minX(), track.minY(), thumb.midX() - track.minX(), track.height());
    const Rect right(thumb.midX(), track.minY(), track.maxX() - thumb.midX(), track.height());
    if (m_minimumTrackImage) {
        context.drawImage(*m_minimumTrackImage,
                          Rect(left.x(), track.midY() - m_minimumTrackImage->size().height / 2, left.width(),
                               m_minimumTrackImage->size().height));
    } else {
        context.setFillColor(minimumTrackTintColor());
        context.fillPath(BezierPath::roundedRect(left, 1));
    }
    if (m_maximumTrackImage) {
        context.drawImage(*m_maximumTrackImage,
                          Rect(right.x(), track.midY() - m_maximumTrackImage->size().height / 2,
                               right.width(), m_maximumTrackImage->size().height));
    } else {
        context.setFillColor(maximumTrackTintColor());
        context.fillPath(BezierPath::roundedRect(right, 1));
    }
    if (auto image = thumbImageForState(isHighlighted() ? ControlState::Highlighted : ControlState::Normal)) {
        context.drawImage(*image, thumb);
        return;
    }
    // The default thumb is a faint oval shadow one unit lower, under a white oval.
    context.setFillColor(Color(0, 0, 0, 0.15));
    context.fillPath(BezierPath::ovalInRect(thumb.offsetBy(0, 1)));
    context.setFillColor(Color::whiteColor());
    context.fillPath(BezierPath::ovalInRect(thumb.insetBy(0.5, 0.5)));
}

} // namespace platform
