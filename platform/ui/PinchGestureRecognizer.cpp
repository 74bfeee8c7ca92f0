#include "platform/ui/PinchGestureRecognizer.h"

#include <cmath>

namespace platform {

// Measures the distance between the first two touches in window coordinates and reports the scale
// as the base times the current distance over the starting distance. The pinch begins once that
// distance has changed by kHysteresis points.
double PinchGestureRecognizer::spread() const {
    const auto& all = touches();
    if (all.size() < 2)
        return 0;
    const Point a = all[0]->windowLocation();
    const Point b = all[1]->windowLocation();
    return std::hypot(a.x - b.x, a.y - b.y);
}

void PinchGestureRecognizer::setScale(double scale) {
    m_scale = scale;
    // Rebasing on the current spread keeps the scale continuous: after setScale(1) at a spread of
    // 100, moving to 150 reports 1.5.
    m_base = scale;
    m_startSpread = spread();
}

void PinchGestureRecognizer::touchesBegan(const TouchSet&, const Event&) {
    // The baseline is taken only as the second touch lands.
    if (numberOfTouches() == 2) {
        m_startSpread = spread();
        m_base = 1;
        m_scale = 1;
    }
}

void PinchGestureRecognizer::touchesMoved(const TouchSet&, const Event&) {
    // Without two touches or a recorded starting spread, nothing changes.
    if (numberOfTouches() < 2 || m_startSpread <= 0)
        return;
    const double now = spread();
    m_scale = m_base * now / m_startSpread;
    if (state() == State::Possible) {
        if (std::fabs(now - m_startSpread) >= kHysteresis)
            setState(State::Began);
    } else if (state() == State::Began || state() == State::Changed) {
        setState(State::Changed);
    }
}

void PinchGestureRecognizer::touchesEnded(const TouchSet&, const Event&) {
    if (state() == State::Began || state() == State::Changed)
        setState(State::Ended);
    else if (numberOfTouches() <= 1 && state() == State::Possible)
        setState(State::Failed);
}

void PinchGestureRecognizer::touchesCancelled(const TouchSet&, const Event&) {
    if (state() == State::Began || state() == State::Changed)
        setState(State::Cancelled);
}

void PinchGestureRecognizer::reset() {
    m_startSpread = 0;
    m_base = 1;
}

} // namespace platform
