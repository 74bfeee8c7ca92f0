/*
 * A tap recognizer built on GestureRecognizer's touch callbacks. It records where the first
 * fingers went down and the most fingers seen at once. It fails on movement beyond
 * kAllowableMovement, a finger count other than the one required, or too many taps. When enough
 * taps end, it either ends at once or, while a recognizer it must outwait is still live, waits
 * kFailureWait on a run loop timer; any new touch during that wait makes it fail.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include "platform/foundation/RunLoop.h"

#include <cmath>

namespace platform {

TapGestureRecognizer::~TapGestureRecognizer() {
    cancelPending();
}

void TapGestureRecognizer::cancelPending() {
    if (m_pending)
        m_pending->invalidate();
    m_pending.reset();
}

// A new touch during the wait means a multi-tap is under way, which the other recognizer handles.
void TapGestureRecognizer::touchesBegan(const TouchSet& touches, const Event&) {
    // A further tap while waiting: the wait was for exactly this, so this tap is not ours.
    if (m_pending) {
        cancelPending();
        setState(State::Failed);
        return;
    }
    // The start point is taken only when these touches are all the touches, that is, when the
    // first fingers go down, so later fingers don't move the reference point.
    if (numberOfTouches() == touches.size()) {
        m_start = locationInView(nullptr);
        m_moved = false;
    }
    m_maxTouches = std::max(m_maxTouches, numberOfTouches());
}

// Only the front touch is measured. With more than one finger down, movement does not fail the
// tap.
void TapGestureRecognizer::touchesMoved(const TouchSet& touches, const Event&) {
    const Point p = touches.front()->windowLocation();
    if (std::hypot(p.x - m_start.x, p.y - m_start.y) > kAllowableMovement && numberOfTouches() == 1) {
        m_moved = true;
        setState(State::Failed);
    }
}

// The decision waits until the last finger lifts.
void TapGestureRecognizer::touchesEnded(const TouchSet& touches, const Event&) {
    if (numberOfTouches() > touches.size())
        return; // wait for the last finger
    const int taps = touches.front()->tapCount();
    // A finger count that differs from the required one, counted at its peak, fails; so does a tap
    // count above the required one.
    if (m_moved || static_cast<int>(m_maxTouches) != m_touchesRequired || taps > m_tapsRequired) {
        setState(State::Failed);
        return;
    }
    // Fewer taps than required keeps the recognizer possible for the next tap.
    if (taps < m_tapsRequired)
        return; // stays possible for the next tap
    auto other = m_requiredToFail.lock();
    // Waiting only makes sense while the other recognizer is enabled, in a view and not already
    // failed.
    if (other && other->state() != State::Failed && other->isEnabled() && other->view()) {
        std::weak_ptr<GestureRecognizer> weakSelf = weak_from_this();
        m_pending = RunLoop::main().after(kFailureWait, [weakSelf] {
            auto self = std::static_pointer_cast<TapGestureRecognizer>(weakSelf.lock());
            // A firing that arrives after cancelPending has already reset `m_pending` is ignored.
            if (!self || !self->m_pending)
                return;
            self->m_pending.reset();
            // Ended is reported and the recognizer is put straight back to Possible for the next
            // tap.
            self->setState(State::Ended);
            self->setState(State::Possible);
        });
        return;
    }
    setState(State::Ended);
}

void TapGestureRecognizer::touchesCancelled(const TouchSet&, const Event&) {
    cancelPending();
    setState(State::Cancelled);
}

void TapGestureRecognizer::reset() {
    m_maxTouches = 0;
    m_moved = false;
}

} // namespace platform
