#pragma once
// Decides when the desktop window draws: only when something changed, and at most 60 times a second.
namespace platform {

class FrameThrottle {
public:
    explicit FrameThrottle(double maxFramesPerSecond = 60) : m_interval(1.0 / maxFramesPerSecond) {}

    // Whether to draw now (times in seconds on any steady scale).
    bool shouldDraw(double now, bool changed) const {
        return changed && (!m_drawn || now - m_last >= m_interval - 1e-9);
    }
    void didDraw(double now) {
        m_drawn = true;
        m_last = now;
    }
    // How long the event wait may last: until the next allowed frame when something changed, else `idle`.
    double waitTime(double now, bool changed, double idle) const;
    double interval() const { return m_interval; }

private:
    double m_interval;
    double m_last = 0;
    bool m_drawn = false;
};

} // namespace platform
