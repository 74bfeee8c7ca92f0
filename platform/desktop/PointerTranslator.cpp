/*
 * Drives the Window's touch calls from pointer events and keeps at most one press open. A press
 * starts touch 1, plus touch 2 at the same point when pinching. A drag moves them, with touch 2
 * mirrored around the press point, and release or cancel ends both and clears the state. Pixels
 * become points by dividing by the scale.
 */
#include "platform/desktop/PointerTranslator.h"

#include "platform/ui/Window.h"

namespace platform {

void PointerTranslator::press(double pixelX, double pixelY, bool pinchModifier) {
    // A second press while one is open cancels the old touches first, so the window never sees the
    // same finger go down twice.
    if (m_pressed)
        cancel();
    const Point point = toPoints(pixelX, pixelY);
    m_pressed = true;
    m_pinching = pinchModifier;
    m_anchor = point;
    m_window.touchDown(kPrimaryTouch, point);
    if (m_pinching) {
        // Both fingers start together; they part as the pointer moves.
        m_window.touchDown(kMirrorTouch, point);
    }
}

void PointerTranslator::drag(double pixelX, double pixelY) {
    if (!m_pressed)
        return;
    const Point point = toPoints(pixelX, pixelY);
    m_window.touchMove(kPrimaryTouch, point);
    if (m_pinching)
        m_window.touchMove(kMirrorTouch, mirrored(point));
}

void PointerTranslator::release(double pixelX, double pixelY) {
    if (!m_pressed)
        return;
    const Point point = toPoints(pixelX, pixelY);
    m_pressed = false;
    if (m_pinching)
        m_window.touchUp(kMirrorTouch, mirrored(point));
    m_window.touchUp(kPrimaryTouch, point);
    m_pinching = false;
}

bool PointerTranslator::wheel(double pixelX, double pixelY, double stepsX, double stepsY, bool sideways) {
    // Y is negated: one notch away from the person (stepsY 1) gives a delta of (0, -16).
    Point delta(stepsX * kWheelStep, -stepsY * kWheelStep);
    // Shift turns a purely vertical wheel sideways, so (0, -16) becomes (-16, 0); a wheel that
    // already moves sideways is left as it is.
    if (sideways && delta.x == 0)
        delta = Point(delta.y, 0);
    return m_window.scrollWheel(toPoints(pixelX, pixelY), delta);
}

void PointerTranslator::cancel() {
    if (!m_pressed)
        return;
    m_pressed = false;
    if (m_pinching)
        m_window.touchCancel(kMirrorTouch);
    m_window.touchCancel(kPrimaryTouch);
    m_pinching = false;
}

} // namespace platform
