#pragma once
// Time sources. The run loop's timers use the monotonic reading; dates use the wall reading.
// The program runs on SystemClock; tests install a VirtualClock, whose time moves only when the
// run loop advances it, so timers, delayed calls and animation steps fire deterministically.
#include "platform/foundation/Date.h"

#include <memory>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds on a monotonic scale (only differences mean anything).
    virtual double monotonicNow() const = 0;
    virtual Date wallNow() const = 0;
    virtual bool isVirtual() const { return false; }

    static Clock& shared();
    static std::shared_ptr<Clock> sharedPointer();
    static void setShared(std::shared_ptr<Clock> clock);
};

class SystemClock final : public Clock {
public:
    double monotonicNow() const override;
    Date wallNow() const override;
};

class VirtualClock final : public Clock {
public:
    explicit VirtualClock(Date start = Date(1767225600.0)); // 1 January 2026, 00:00 UTC
    double monotonicNow() const override;
    Date wallNow() const override;
    bool isVirtual() const override { return true; }

    // Moves time forward; only the run loop (and tests of the clock itself) should call this.
    void advanceBy(double seconds);
    void setWallNow(Date date);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace platform
