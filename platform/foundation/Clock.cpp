/*
 * Holds the process-wide clock in a never-freed shared_ptr behind a mutex; setShared swaps it, and
 * passing null reinstalls a SystemClock. VirtualClock keeps its readings in a shared State, so
 * copies of one virtual clock move together, and Date::now reads whichever clock is shared.
 */
#include "platform/foundation/Clock.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace platform {
namespace {
std::mutex g_clockMutex;
std::shared_ptr<Clock>& sharedSlot() {
    // Never destroyed: timers scheduled and threads still running while the process exits read it.
    static auto* clock = new std::shared_ptr<Clock>(std::make_shared<SystemClock>());
    return *clock;
}
} // namespace

Clock& Clock::shared() {
    return *sharedPointer();
}

std::shared_ptr<Clock> Clock::sharedPointer() {
    std::lock_guard lock(g_clockMutex);
    return sharedSlot();
}

void Clock::setShared(std::shared_ptr<Clock> clock) {
    std::lock_guard lock(g_clockMutex);
    sharedSlot() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

double SystemClock::monotonicNow() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Date SystemClock::wallNow() const {
    using namespace std::chrono;
    return Date(duration<double>(system_clock::now().time_since_epoch()).count());
}

struct VirtualClock::State {
    mutable std::mutex mutex;
    // Only differences of the monotonic reading matter, so its starting value is arbitrary.
    double monotonic = 1000.0;
    double wall = 0;
};

VirtualClock::VirtualClock(Date start) : m_state(std::make_shared<State>()) {
    m_state->wall = start.timeIntervalSince1970();
}

double VirtualClock::monotonicNow() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->monotonic;
}

Date VirtualClock::wallNow() const {
    std::lock_guard lock(m_state->mutex);
    return Date(m_state->wall);
}

void VirtualClock::advanceBy(double seconds) {
    // Zero or negative steps are ignored, so the monotonic reading never goes backwards here.
    if (seconds <= 0)
        return;
    std::lock_guard lock(m_state->mutex);
    m_state->monotonic += seconds;
    m_state->wall += seconds;
}

// Moves only the wall reading; the monotonic one, which the timers use, is untouched.
void VirtualClock::setWallNow(Date date) {
    std::lock_guard lock(m_state->mutex);
    m_state->wall = date.timeIntervalSince1970();
}

Date Date::now() {
    return Clock::shared().wallNow();
}

} // namespace platform
