/*
 * Holds posted tasks in a deque and timers in a multimap keyed by (fire time, sequence), both
 * under one mutex; a timer's own lock is taken only inside the loop's or alone, never around it.
 * post() and schedule() add work and wake both the waiters and the wakeup handler. runPending(),
 * runOnce(), run(), advance() and runUntil() drain that work: posted tasks in batches, and due
 * timers one at a time through fireNextDue(). Tasks and timer callbacks run with no lock held, so
 * they may post, schedule or invalidate.
 */
#include "platform/foundation/RunLoop.h"

#include "platform/foundation/Clock.h"

#include <algorithm>
#include <chrono>

namespace platform {

RunLoop& RunLoop::main() {
    // Never destroyed: whatever ends the process through exit() destroys the globals of the layers
    // above, made before this loop, after it; they still stop their timers and post here, as threads
    // still running may.
    static auto* loop = new RunLoop();
    return *loop;
}

void RunLoop::bindToCurrentThread() {
    std::lock_guard lock(m_mutex);
    m_thread = std::this_thread::get_id();
}

bool RunLoop::isCurrentThread() const {
    std::lock_guard lock(m_mutex);
    return m_thread == std::this_thread::get_id();
}

void RunLoop::post(Task task) {
    // The handler is copied under the lock and called after the lock is released, so a handler
    // that posts again or takes the loop's lock does not deadlock.
    std::function<void()> wake;
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
        wake = m_wakeupHandler;
    }
    m_wake.notify_all();
    if (wake)
        wake();
}

std::shared_ptr<Timer> RunLoop::after(double seconds, Task task) {
    auto timer = std::make_shared<Timer>(seconds, false, [task = std::move(task)](Timer&) { task(); });
    schedule(timer);
    return timer;
}

void RunLoop::schedule(const std::shared_ptr<Timer>& timer) {
    const double now = Clock::shared().monotonicNow();
    std::function<void()> wake;
    {
        std::lock_guard lock(m_mutex);
        std::lock_guard timerLock(timer->m_mutex);
        // A negative interval counts as 0, so a timer with interval -1 scheduled at t=10 is due at
        // 10 and fires on the next pass.
        timer->m_fireTime = now + std::max(0.0, timer->m_interval);
        // The rising sequence breaks ties between equal fire times, so two timers due at the same
        // moment fire in the order they were scheduled.
        timer->m_sequence = ++m_sequence;
        m_timers.emplace(std::make_pair(timer->m_fireTime, timer->m_sequence), timer);
        wake = m_wakeupHandler;
    }
    m_wake.notify_all();
    if (wake)
        wake();
}

void RunLoop::unschedule(const Timer* timer) {
    std::lock_guard lock(m_mutex);
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        if (it->second.get() == timer) {
            m_timers.erase(it);
            return;
        }
    }
}

std::size_t RunLoop::runPostedTasks() {
    // Only the tasks present now run; tasks they post wait for the next pass, so a task that
    // re-posts itself cannot starve timers.
    std::deque<Task> batch;
    {
        std::lock_guard lock(m_mutex);
        batch.swap(m_tasks);
    }
    for (auto& task : batch)
        task();
    return batch.size();
}

bool RunLoop::fireNextDue(double now) {
    std::shared_ptr<Timer> timer;
    {
        std::lock_guard lock(m_mutex);
        if (m_timers.empty() || m_timers.begin()->first.first > now)
            return false;
        timer = m_timers.begin()->second;
        // The timer leaves the map before its callback runs; a repeating one is put back below
        // under a new key, and a one-shot is gone for good.
        m_timers.erase(m_timers.begin());
        if (timer->m_repeats) {
            std::lock_guard timerLock(timer->m_mutex);
            // The next firing counts from the planned time, not from now, so a 1 s timer planned
            // for 10 and fired at 10.3 is next due at 11; intervals under 1e-4 are raised to it so
            // that an interval of 0 still moves forward.
            double next = timer->m_fireTime + std::max(timer->m_interval, 1e-4);
            // A real clock that fell far behind skips the missed firings instead of bursting.
            if (next < now)
                next = now + std::max(timer->m_interval, 1e-4);
            timer->m_fireTime = next;
            timer->m_sequence = ++m_sequence;
            m_timers.emplace(std::make_pair(next, timer->m_sequence), timer);
        }
    }
    {
        std::lock_guard timerLock(timer->m_mutex);
        // An invalidated timer still reports true, so the caller goes on to the next timer, but
        // its callback is skipped.
        if (!timer->m_valid)
            return true;
        if (!timer->m_repeats)
            timer->m_valid = false;
    }
    if (timer->m_callback)
        timer->m_callback(*timer);
    return true;
}

std::size_t RunLoop::runPending() {
    std::size_t count = runPostedTasks();
    const double now = Clock::shared().monotonicNow();
    // Fire only the timers due at this moment; a repeating timer with interval 0 fires once per pass.
    std::size_t budget;
    {
        std::lock_guard lock(m_mutex);
        // Counting the timers once at the start bounds the loop, even when callbacks schedule new
        // timers that are already due.
        budget = m_timers.size();
    }
    while (budget-- > 0 && fireNextDue(now)) {
        ++count;
        count += runPostedTasks();
    }
    return count;
}

std::optional<double> RunLoop::timeUntilNextTimer() const {
    std::lock_guard lock(m_mutex);
    if (m_timers.empty())
        return std::nullopt;
    return std::max(0.0, m_timers.begin()->first.first - Clock::shared().monotonicNow());
}

std::optional<double> RunLoop::timeUntilNextOneShotTimer() const {
    std::lock_guard lock(m_mutex);
    for (const auto& [due, timer] : m_timers)
        if (!timer->m_repeats)
            return std::max(0.0, due.first - Clock::shared().monotonicNow());
    return std::nullopt;
}

std::size_t RunLoop::repeatingTimerCount(double shorterThan) const {
    std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(std::count_if(m_timers.begin(), m_timers.end(), [&](const auto& entry) {
        return entry.second->m_repeats && entry.second->m_interval < shorterThan;
    }));
}

void RunLoop::runOnce(double maxWait) {
    {
        std::unique_lock lock(m_mutex);
        double wait = maxWait;
        // With a virtual clock the timers' due times are left out of the wait, so only maxWait
        // bounds it.
        if (!m_timers.empty() && !Clock::shared().isVirtual())
            wait =
                std::min(wait, std::max(0.0, m_timers.begin()->first.first - Clock::shared().monotonicNow()));
        // Only a posted task or stop() ends the wait early; a newly scheduled timer notifies the
        // condition variable, but the predicate keeps it waiting.
        if (m_tasks.empty() && wait > 0)
            m_wake.wait_for(lock, std::chrono::duration<double>(wait),
                            [this] { return !m_tasks.empty() || m_stopped; });
    }
    runPending();
}

void RunLoop::run() {
    {
        std::lock_guard lock(m_mutex);
        m_stopped = false;
    }
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopped)
                return;
        }
        runOnce(1.0);
    }
}

void RunLoop::stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_wake.notify_all();
}

void RunLoop::advance(double seconds) {
    auto clockPtr = Clock::sharedPointer();
    // This is null when the shared clock is real; then the loop sleeps until each timer is due
    // instead of moving the clock.
    auto* clock = dynamic_cast<VirtualClock*>(clockPtr.get());
    const double target = clockPtr->monotonicNow() + std::max(0.0, seconds);
    runPostedTasks();
    for (;;) {
        std::optional<double> next;
        {
            std::lock_guard lock(m_mutex);
            if (!m_timers.empty() && m_timers.begin()->first.first <= target)
                next = m_timers.begin()->first.first;
        }
        if (!next)
            break;
        if (clock && *next > clock->monotonicNow())
            clock->advanceBy(*next - clock->monotonicNow());
        else if (!clock && *next > clockPtr->monotonicNow())
            std::this_thread::sleep_for(std::chrono::duration<double>(*next - clockPtr->monotonicNow()));
        // Passing the due time as now fires this moment only; a repeating timer rescheduled inside
        // the window is picked up again, so a 1 s timer advanced by 3 s fires three times.
        fireNextDue(*next);
        runPostedTasks();
    }
    // Moves the clock the rest of the way, so it ends exactly at target even when no timer was
    // due.
    if (clock && target > clock->monotonicNow())
        clock->advanceBy(target - clock->monotonicNow());
    runPostedTasks();
}

bool RunLoop::runUntil(const std::function<bool()>& predicate, double timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        runPending();
        if (predicate())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return predicate();
        std::unique_lock lock(m_mutex);
        // Short 5 ms waits let it notice background threads that change the predicate without
        // posting anything.
        m_wake.wait_for(lock, std::chrono::milliseconds(5), [this] { return !m_tasks.empty(); });
    }
}

void RunLoop::setWakeupHandler(std::function<void()> handler) {
    std::lock_guard lock(m_mutex);
    m_wakeupHandler = std::move(handler);
}

std::size_t RunLoop::pendingTimerCount() const {
    std::lock_guard lock(m_mutex);
    return m_timers.size();
}

void RunLoop::reset() {
    std::deque<Task> tasks;
    std::multimap<std::pair<double, std::uint64_t>, std::shared_ptr<Timer>> timers;
    {
        std::lock_guard lock(m_mutex);
        tasks.swap(m_tasks);
        timers.swap(m_timers);
    }
    for (auto& [key, timer] : timers) {
        std::lock_guard timerLock(timer->m_mutex);
        timer->m_valid = false;
    }
    // Destroyed outside the lock: a task's captures may post or schedule while being destroyed.
}

Timer::Timer(double interval, bool repeats, Callback callback)
    : m_interval(interval), m_repeats(repeats), m_callback(std::move(callback)) {}

std::shared_ptr<Timer> Timer::scheduledTimer(double interval, bool repeats, Callback callback) {
    auto timer = std::make_shared<Timer>(interval, repeats, std::move(callback));
    RunLoop::main().schedule(timer);
    return timer;
}

void Timer::invalidate() {
    {
        // m_valid turns a second invalidate() into a no-op; the timer's lock is released before
        // unschedule() takes the loop's lock.
        std::lock_guard lock(m_mutex);
        if (!m_valid)
            return;
        m_valid = false;
    }
    RunLoop::main().unschedule(this);
}

bool Timer::isValid() const {
    std::lock_guard lock(m_mutex);
    return m_valid;
}

void Timer::fire() {
    if (m_callback)
        m_callback(*this);
}

} // namespace platform
