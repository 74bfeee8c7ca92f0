/*
 * Computes the event wait's time-out from the throttle's last draw and its frame interval.
 */
#include "platform/desktop/FrameThrottle.h"

#include <algorithm>

namespace platform {

double FrameThrottle::waitTime(double now, bool changed, double idle) const {
    if (!changed)
        return idle;
    if (!m_drawn)
        return 0;
    // At 60 frames a second, a last draw at 1.000 and now 1.010 leave 0.0067 s; a frame already
    // due clamps to 0.
    return std::clamp(m_last + m_interval - now, 0.0, idle);
}

} // namespace platform
