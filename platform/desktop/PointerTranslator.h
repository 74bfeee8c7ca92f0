#pragma once
// Turns the desktop pointer into touches on the phone's window: a press, drag and release become one
// finger (taps and pans); with the pinch modifier held at the press, a second finger mirrors the first
// around the press point, so dragging pinches or spreads. The wheel (or a trackpad's two-finger scroll)
// scrolls what is under the pointer; with Shift held a vertical wheel scrolls sideways. Positions arrive
// in window pixels.
#include "platform/ui/Geometry.h"

namespace platform {

class Window;

class PointerTranslator {
public:
    PointerTranslator(Window& window, double scale) : m_window(window) { setScale(scale); }
    // Pixels per point (fractional scales allowed).
    void setScale(double scale) { m_scale = scale > 0 ? scale : 1.0; }
    double scale() const { return m_scale; }

    void press(double pixelX, double pixelY, bool pinchModifier);
    void drag(double pixelX, double pixelY);
    void release(double pixelX, double pixelY);
    // The pointer left the window or the window lost focus.
    void cancel();
    // The wheel turned at the pointer: steps as the desktop counts them (one notch is 1; trackpads give
    // fractions), positive `stepsY` away from the person (scrolling up), positive `stepsX` to the right.
    // Returns whether something scrolled.
    bool wheel(double pixelX, double pixelY, double stepsX, double stepsY, bool sideways = false);
    // How far one notch moves the content (points), before the deceleration that follows it.
    static constexpr double kWheelStep = 16;

    bool isPressed() const { return m_pressed; }
    bool isPinching() const { return m_pinching; }
    Point toPoints(double pixelX, double pixelY) const { return {pixelX / m_scale, pixelY / m_scale}; }
    // Where the mirrored finger is for a pointer at `point`.
    Point mirrored(Point point) const { return m_anchor * 2.0 - point; }

    static constexpr int kPrimaryTouch = 1;
    static constexpr int kMirrorTouch = 2;

private:
    Window& m_window;
    double m_scale;
    bool m_pressed = false;
    bool m_pinching = false;
    Point m_anchor;
};

} // namespace platform
