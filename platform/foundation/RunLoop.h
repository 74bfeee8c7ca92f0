#pragma once
// The main thread's run loop: tasks posted from any thread and timers, run on the thread bound to it.
// In the program the desktop window drives it; in tests the virtual clock is advanced through it.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

class Timer;

class RunLoop {
public:
    using Task = std::function<void()>;

    static RunLoop& main();

    // Binds the calling thread as this loop's thread (the program's main and the test main do this).
    void bindToCurrentThread();
    bool isCurrentThread() const;

    // Safe from any thread; tasks run in the order posted.
    void post(Task task);
    // A one-shot delayed call on this loop; the returned timer may be ignored or invalidated.
    std::shared_ptr<Timer> after(double seconds, Task task);

    // Runs the posted tasks and the timers that are due now. Returns how many ran.
    std::size_t runPending();
    // Seconds until the earliest timer is due, if any.
    std::optional<double> timeUntilNextTimer() const;
    // The same for the earliest timer that fires once (a delayed call), leaving out repeating ones.
    std::optional<double> timeUntilNextOneShotTimer() const;
    // Repeating timers that fire more often than every `shorterThan` seconds.
    std::size_t repeatingTimerCount(double shorterThan) const;
    // Waits (real time) for work up to maxWait seconds, then runs what is pending.
    void runOnce(double maxWait);
    // Runs until stop() is called (real clock).
    void run();
    void stop();

    // Virtual clock: runs posted tasks and fires every timer due within the next `seconds`, in time
    // order, moving the clock to each firing time; leaves the clock exactly `seconds` later.
    void advance(double seconds);
    // Waits in real time (for background work) until `predicate` holds, running main-thread work
    // meanwhile. Returns the final value of the predicate.
    bool runUntil(const std::function<bool()>& predicate, double timeoutSeconds = 5.0);

    // Called (from the posting thread) whenever work is posted, so a window can wake its event wait.
    void setWakeupHandler(std::function<void()> handler);

    std::size_t pendingTimerCount() const;
    // Drops every pending task and timer (between tests).
    void reset();

private:
    friend class Timer;
    void schedule(const std::shared_ptr<Timer>& timer);
    void unschedule(const Timer* timer);
    bool fireNextDue(double now);
    std::size_t runPostedTasks();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Task> m_tasks;
    std::multimap<std::pair<double, std::uint64_t>, std::shared_ptr<Timer>> m_timers;
    std::uint64_t m_sequence = 0;
    std::thread::id m_thread = std::this_thread::get_id();
    std::function<void()> m_wakeupHandler;
    bool m_stopped = false;
};

// A timer on the main run loop. The loop keeps a valid timer alive; invalidate() releases it.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Callback = std::function<void(Timer&)>;

    static std::shared_ptr<Timer> scheduledTimer(double interval, bool repeats, Callback callback);

    void invalidate();
    bool isValid() const;
    double interval() const { return m_interval; }
    bool repeats() const { return m_repeats; }
    // Runs the callback now without changing the schedule.
    void fire();

    Timer(double interval, bool repeats, Callback callback);

private:
    friend class RunLoop;
    double m_interval;
    bool m_repeats;
    Callback m_callback;
    mutable std::mutex m_mutex;
    bool m_valid = true;
    double m_fireTime = 0;
    std::uint64_t m_sequence = 0;
};

} // namespace platform
