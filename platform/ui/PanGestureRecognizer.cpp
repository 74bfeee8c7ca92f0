/*
 * Tracks the touch centroid in window coordinates from where the pan began, with an offset that
 * setTranslation adjusts and a velocity taken from the latest moves. Translation and velocity are
 * turned into a view's axes only when asked. The state leaves Possible once the touches have
 * travelled kHysteresis points, failing instead if a subclass rejects the direction or another
 * active recognizer holds the touches.
 */
#include "platform/ui/PanGestureRecognizer.h"

#include "platform/ui/View.h"

#include <cmath>

namespace platform {
namespace {
// A delta in the window's axes, turned into `view`'s axes (ignoring translation).
Point toViewAxes(Point delta, const View* view) {
    if (!view)
        return delta;
    // Converting the zero point too and subtracting cancels the view's position, so only its
    // rotation and scale act on the delta.
    const Point a = view->convertPointFromView({0, 0}, nullptr);
    const Point b = view->convertPointFromView(delta, nullptr);
    return b - a;
}
Point fromViewAxes(Point delta, const View* view) {
    if (!view)
        return delta;
    const Point a = view->convertPointToView({0, 0}, nullptr);
    const Point b = view->convertPointToView(delta, nullptr);
    return b - a;
}
} // namespace

Point PanGestureRecognizer::windowDelta() const {
    return locationInView(nullptr) - m_origin + m_offset;
}

Point PanGestureRecognizer::translationInView(const View* view) const {
    return toViewAxes(windowDelta(), view);
}

void PanGestureRecognizer::setTranslation(Point translation, const View* view) {
    m_offset = {0, 0};
    // Chooses the offset so that windowDelta now equals the requested translation: if the touches
    // are 30 right of the origin and 0 is asked, the offset becomes -30.
    m_offset = fromViewAxes(translation, view) - (locationInView(nullptr) - m_origin);
}

Point PanGestureRecognizer::velocityInView(const View* view) const {
    return toViewAxes(m_velocity, view);
}

bool PanGestureRecognizer::isPreemptedByOther() const {
    for (const auto& touch : touches()) {
        for (const auto& other : touch->gestureRecognizers()) {
            if (other.get() == this || !other->isEnabled())
                continue;
            const State s = other->state();
            if (s != State::Began && s != State::Changed && s != State::Ended)
                continue;
            auto mine = delegate();
            auto theirs = other->delegate();
            auto* self = const_cast<PanGestureRecognizer*>(this);
            // Sharing is allowed if either delegate agrees; only another enabled recognizer in
            // Began, Changed or Ended without that agreement preempts this one.
            const bool together =
                (mine && mine->gestureRecognizerShouldRecognizeSimultaneously(*self, *other)) ||
                (theirs && theirs->gestureRecognizerShouldRecognizeSimultaneously(*other, *self));
            if (!together)
                return true;
        }
    }
    return false;
}

void PanGestureRecognizer::touchesBegan(const TouchSet&, const Event& event) {
    m_origin = locationInView(nullptr);
    m_offset = {0, 0};
    m_lastPoint = m_origin;
    m_lastTime = event.timestamp();
    m_velocity = {0, 0};
    m_tracking = true;
}

void PanGestureRecognizer::touchesMoved(const TouchSet&, const Event& event) {
    const Point p = locationInView(nullptr);
    const double dt = event.timestamp() - m_lastTime;
    // Very close timestamps update only the position, so a near-zero interval cannot blow up the
    // velocity; for example, 8 points in 0.016 s gives 500 points per second.
    if (dt > 1e-6) {
        m_velocity = (p - m_lastPoint) * (1.0 / dt);
        m_lastPoint = p;
        m_lastTime = event.timestamp();
    } else {
        m_lastPoint = p;
    }
    if (state() == State::Possible) {
        const Point d = p - m_origin;
        // Too few or too many touches keep the pan Possible rather than failing it.
        if (numberOfTouches() < m_minTouches || numberOfTouches() > m_maxTouches)
            return;
        if (std::hypot(d.x, d.y) < kHysteresis)
            return;
        if (!canBeginWithTranslation(d) || isPreemptedByOther()) {
            setState(State::Failed);
            return;
        }
        setState(State::Began);
    } else if (state() == State::Began || state() == State::Changed) {
        setState(State::Changed);
    }
}

void PanGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event) {
    if (numberOfTouches() > touches.size()) {
        // A finger lifted; the pan goes on with the rest from the same translation.
        return;
    }
    if (event.timestamp() - m_lastTime > 0.1)
        m_velocity = {0, 0}; // the finger rested before lifting
    // Ending without ever having begun fails the pan, as with a tap that moved less than 10
    // points.
    if (state() == State::Began || state() == State::Changed)
        setState(State::Ended);
    else if (state() == State::Possible)
        setState(State::Failed);
}

void PanGestureRecognizer::touchesCancelled(const TouchSet&, const Event&) {
    if (state() == State::Began || state() == State::Changed)
        setState(State::Cancelled);
    else
        setState(State::Failed);
}

void PanGestureRecognizer::reset() {
    m_tracking = false;
}

} // namespace platform
