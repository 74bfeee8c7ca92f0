/*
 * Exercises the main run loop, which is driven by a virtual clock. Work scheduled with after, with
 * post, or with repeating and one-shot timers runs only when the test calls advance or runUntil,
 * and the shared clock and Date::now move by exactly the advanced amount. The tests check firing
 * order, invalidation from inside and outside a callback, and work scheduled by callbacks during
 * an advance. They also check that posts from another thread run on the thread that calls
 * runUntil, in order, and that reset drops all pending work.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using platform::Clock;
using platform::RunLoop;
using platform::Timer;

namespace {

TEST(RunLoop, TimersAndDelayedCallsFireInTimeOrderOnTheVirtualClock) {
    std::vector<std::string> fired;
    const double start = Clock::shared().monotonicNow();
    // at(name) makes a callback that records the name with the elapsed seconds cut to four
    // characters; for example, 0.1 becomes "0.100000" and then "0.10".
    auto at = [&](const char* name) {
        return [&fired, name, start] {
            fired.push_back(std::string(name) + "@" +
                            std::to_string(Clock::shared().monotonicNow() - start).substr(0, 4));
        };
    };
    RunLoop::main().after(0.3, at("c"));
    RunLoop::main().after(0.1, at("a"));
    auto repeating = Timer::scheduledTimer(0.25, true, [&](Timer&) { at("r")(); });
    RunLoop::main().after(0.1, at("b")); // same time as "a": scheduled later, fires later
    RunLoop::main().post(at("posted"));

    // The posted call runs before any timed call, at 0.00. The 0.25 s repeating timer fires twice,
    // at 0.25 and 0.50, and its next firing at 0.75 lies past the window.
    RunLoop::main().advance(0.55);
    EXPECT_EQ(fired,
              (std::vector<std::string>{"posted@0.00", "a@0.10", "b@0.10", "r@0.25", "c@0.30", "r@0.50"}));
    EXPECT_NEAR(Clock::shared().monotonicNow() - start, 0.55, 1e-9);

    repeating->invalidate();
    fired.clear();
    RunLoop::main().advance(1.0);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 0u);
}

TEST(RunLoop, WallClockMovesWithTheRunLoop) {
    auto before = platform::Date::now();
    RunLoop::main().advance(90);
    EXPECT_DOUBLE_EQ(platform::Date::now().timeIntervalSinceDate(before), 90.0);
}

TEST(RunLoop, TimerInvalidatedInsideItsCallbackStops) {
    int count = 0;
    auto timer = Timer::scheduledTimer(1.0, true, [&](Timer& t) {
        if (++count == 3)
            t.invalidate();
    });
    // A 1 s repeating timer could fire ten times in ten seconds; invalidating it inside the third
    // callback stops it at three.
    RunLoop::main().advance(10);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(timer->isValid());
}

TEST(RunLoop, OneShotTimerIsInvalidAfterFiringAndCanBeCancelledBefore) {
    int fired = 0;
    auto once = Timer::scheduledTimer(2.0, false, [&](Timer&) { ++fired; });
    auto cancelled = Timer::scheduledTimer(2.0, false, [&](Timer&) { fired += 100; });
    cancelled->invalidate();
    RunLoop::main().advance(1.9);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(once->isValid());
    RunLoop::main().advance(0.2);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(once->isValid());
}

TEST(RunLoop, TimersScheduledByCallbacksInsideTheWindowAlsoFire) {
    std::vector<int> order;
    RunLoop::main().after(1.0, [&] {
        order.push_back(1);
        RunLoop::main().after(0.5, [&] { order.push_back(2); });
    });
    // The nested call is due at 1.0 + 0.5 = 1.5, exactly the end of the window, so advance must
    // also fire calls that are added while it runs and fall due by the end.
    RunLoop::main().advance(1.5);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(RunLoop, PostsFromOtherThreadsRunOnTheMainThreadInOrder) {
    std::vector<int> seen;
    const auto mainId = std::this_thread::get_id();
    bool allOnMain = true;
    std::thread producer([&] {
        for (int i = 0; i < 100; ++i)
            RunLoop::main().post([&, i] {
                allOnMain = allOnMain && std::this_thread::get_id() == mainId;
                seen.push_back(i);
            });
    });
    producer.join();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return seen.size() == 100; }));
    EXPECT_TRUE(allOnMain);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(seen[i], i);
}

TEST(RunLoop, RunUntilTimesOutWhenThePredicateNeverHolds) {
    EXPECT_FALSE(RunLoop::main().runUntil([] { return false; }, 0.05));
}

TEST(RunLoop, ResetDropsPendingWork) {
    int ran = 0;
    RunLoop::main().post([&] { ++ran; });
    auto timer = Timer::scheduledTimer(1, true, [&](Timer&) { ++ran; });
    RunLoop::main().reset();
    RunLoop::main().advance(5);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(timer->isValid());
}

} // namespace
