#pragma once
// Turns the desktop pointer into touches on the phone's window: a press, drag and release become one
// finger (taps and pans); with the pinch modifier held at the press, a second finger mirrors the first
// around the press point, so dragging pinches or spreads. Positions arrive in window pixels.
#include "platform/ui/Geometry.h"

namespace platform {

class Window;

class PointerTranslator {
public:
    PointerTranslator(Window& window, double scale) : m_window(window), m_scale(scale > 0 ? scale : 1.0) {}

    void press(double pixelX, double pixelY, bool pinchModifier);
    void drag(double pixelX, double pixelY);
    void release(double pixelX, double pixelY);
    // The pointer left the window or the window lost focus.
    void cancel();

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
