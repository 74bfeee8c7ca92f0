/*
 * Tests of Cache, a keyed store whose entries carry expiry dates, driven by the virtual clock of
 * the main run loop. An entry leaves in one of two ways: a read that finds it expired, or an
 * eviction pass. Passes are scheduled by a timer on the main run loop and run on the cache's own
 * eviction queue. Tests that want to see only one of these paths call stopEviction. Because passes
 * run on that queue, a test drains it before checking what a pass removed, and looped cases reset
 * platform state so each case starts from a fresh clock.
 */
#include "core/service/Cache.h"

#include "TestRecord.h"
#include "support/TestEnvironment.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::Date;
using platform::RunLoop;

// Seconds in a day; the default time to live of 2592000 seconds is 30 * kDay.
constexpr double kDay = 86400;

// Waits until every pass handed to the cache's queue so far has run.
void drainEviction(Cache& cache) {
    // The queue runs tasks in order, so this empty synchronous task returns only after every
    // earlier pass has finished; checking without it would race the worker.
    cache.evictionQueue()->sync([] {});
}

TEST(CacheTest, StartsEmptyWithThirtyDaysToLiveAndAFiveSecondPass) {
    auto cache = Cache::create();
    EXPECT_TRUE(cache->isEmpty());
    // 2592000 s is 30 days; the pass comes every 5 s while eviction is on.
    EXPECT_EQ(cache->defaultTimeToLive(), 2592000);
    EXPECT_EQ(cache->evictionPeriod(), 5);
    EXPECT_TRUE(cache->isEvicting());
}

TEST(CacheTest, ReadingAnExpiredEntryRemovesIt) {
    struct Case {
        double readAfter;
        bool present;
    };
    // The entry expires at 10 s, so it is still readable at exactly 10 s and gone at 11 s: expiry
    // needs time strictly past the date.
    for (const auto& c : {Case{9, true}, Case{10, true}, Case{11, false}}) {
        testsupport::resetPlatformState();
        auto cache = Cache::create();
        cache->stopEviction(); // only the read may remove it here
        cache->setObject(TestRecord::make("v"), "k", 10);

        RunLoop::main().advance(c.readAfter);
        // Before the read the count is still 1, even at 11 s: counting leaves expired entries in
        // place, and only objectForKey drops them.
        EXPECT_EQ(cache->count(), 1u) << "at " << c.readAfter << " s";
        EXPECT_EQ(valueOf(cache->objectForKey("k")), c.present ? "v" : "<none>")
            << "at " << c.readAfter << " s";
        EXPECT_EQ(cache->count(), c.present ? 1u : 0u) << "at " << c.readAfter << " s";
    }
}

TEST(CacheTest, AnUnreadEntryIsEvictedByTheNextPassAfterItExpires) {
    auto cache = Cache::create();
    // "short" expires at 10 s, while "long" takes the 30-day default.
    cache->setObject(TestRecord::make("v"), "short", 10);
    cache->setObject(TestRecord::make("w"), "long");

    // Neither the pass at 5 s nor the one at 10 s removes "short", because it has not yet passed
    // its expiry at 10 s.
    RunLoop::main().advance(10); // passes at 5 and 10: not expired yet
    drainEviction(*cache);
    // allKeys comes back in key order, not in the order of storing, since "short" was stored
    // first.
    EXPECT_EQ(cache->allKeys(), (std::vector<std::string>{"long", "short"}));

    RunLoop::main().advance(5); // the pass at 15
    drainEviction(*cache);
    EXPECT_EQ(cache->allKeys(), std::vector<std::string>{"long"});
}

TEST(CacheTest, ReplacingAnObjectKeepsTheEntrysExpiry) {
    struct Case {
        const char* name;
        bool withTimeToLive;
    };
    for (const auto& c : {Case{"default", false}, Case{"60 seconds", true}}) {
        testsupport::resetPlatformState();
        auto cache = Cache::create();
        cache->stopEviction();
        // Taken before the first store, so the expected expiry is this moment plus the 30-day
        // default.
        const auto created = Date::now();
        cache->setObject(TestRecord::make("first"), "user");

        RunLoop::main().advance(20 * kDay);
        if (c.withTimeToLive)
            cache->setObject(TestRecord::make("second"), "user", 60);
        else
            cache->setObject(TestRecord::make("second"), "user");

        ASSERT_EQ(cache->allValues().size(), 1u) << c.name;
        // Neither the default nor the 60 s given at day 20 moves the date; a replacement that
        // counted its own time to live would give day 20 plus 60 s.
        EXPECT_EQ(cache->allValues()[0]->dateExpires(), created.dateByAddingTimeInterval(30 * kDay))
            << c.name;
        // At day 30 minus 1 s the replaced value is still read; the next 2 s take it past the
        // expiry kept from the first store.
        RunLoop::main().advance(10 * kDay - 1);
        EXPECT_EQ(valueOf(cache->objectForKey("user")), "second") << c.name;
        RunLoop::main().advance(2);
        EXPECT_EQ(valueOf(cache->objectForKey("user")), "<none>") << c.name;
    }
}

// "a" expires at 1 s and the listings run at 2 s; allValues returns the cache's entries, so the
// test can ask each entry whether it should expire.
TEST(CacheTest, ListingsIncludeExpiredEntriesAndGiveTheEntriesThemselves) {
    auto cache = Cache::create();
    cache->stopEviction();
    cache->setObject(TestRecord::make("a"), "a", 1);
    cache->setObject(TestRecord::make("b"), "b");
    RunLoop::main().advance(2);

    EXPECT_EQ(cache->count(), 2u);
    EXPECT_EQ(cache->allKeys(), (std::vector<std::string>{"a", "b"}));
    auto values = cache->allValues();
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(valueOf(values[0]->storedObject()), "a");
    EXPECT_TRUE(values[0]->shouldExpire());
    EXPECT_EQ(valueOf(values[1]->storedObject()), "b");

    // The removal shows up without a queue drain, so this call does its work before it returns.
    cache->evictExpiredObjects();
    EXPECT_EQ(cache->allKeys(), std::vector<std::string>{"b"});
    cache->removeAllObjects();
    EXPECT_TRUE(cache->isEmpty());
}

TEST(CacheTest, EvictionTimerEndsWithStopEvictionOrTheCache) {
    // Timers from the rest of the environment may already be pending, so the counts are taken
    // relative to this baseline.
    const auto baseline = RunLoop::main().pendingTimerCount();
    auto cache = Cache::create();
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), baseline) << "an empty cache waits for no pass";
    cache->setObject(TestRecord::make("w"), "soon", 3);
    // An entry expiring in 3 s makes the cache schedule one pass timer.
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), baseline + 1);
    cache->removeAllObjects();

    // stopEviction drops the timer, so the entry expiring at 1 s below survives 30 s with no pass
    // to remove it.
    cache->stopEviction();
    EXPECT_FALSE(cache->isEvicting());
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), baseline);
    cache->setObject(TestRecord::make("v"), "k", 1);
    RunLoop::main().advance(30);
    drainEviction(*cache);
    EXPECT_EQ(cache->count(), 1u);

    // After the restart, the pass at 2 s removes "k", which expired long before.
    cache->startEviction();
    cache->setEvictionPeriod(2); // replaces the timer, does not add one
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), baseline + 1);
    RunLoop::main().advance(2);
    drainEviction(*cache);
    EXPECT_TRUE(cache->isEmpty());

    // Releasing the cache cancels its timer; the advance that follows checks that nothing fires
    // for a cache that is gone.
    cache.reset();
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), baseline);
    RunLoop::main().advance(10); // nothing left to fire
}

// A cache with nothing about to expire leaves the main thread asleep: the passes that would find
// nothing to evict are not handed over at all, while an entry still goes at the first pass after its
// expiry.
TEST(CacheTest, ACacheWithNothingAboutToExpireLeavesTheMainRunLoopIdle) {
    // One cache is empty and the other holds only an entry with the 30-day default, so neither has
    // a pass worth running within the minute.
    auto empty = Cache::create();
    auto holding = Cache::create();
    holding->setObject(TestRecord::make("v"), "user");
    std::size_t ran = 0;
    for (int second = 0; second < 60; ++second) {
        testsupport::virtualClock()->advanceBy(1);
        ran += RunLoop::main().runPending();
    }
    EXPECT_EQ(ran, 0u) << "tasks and timers run on the main run loop over an idle minute";

    holding->setObject(TestRecord::make("w"), "soon", 7); // expires at 67 s; the passes come at 5 s steps
    // The clock stands at 60 s after the loop. At 65 s the entry, which expires at 67 s, is still
    // live. At 69 s it has expired, but no pass has run since 65 s, so it is still there.
    for (const double second : {65.0, 69.0}) {
        RunLoop::main().advance(second == 65 ? 5 : 4);
        drainEviction(*holding);
        EXPECT_EQ(holding->count(), 2u) << "at " << second << " s";
    }
    // This reaches 70 s, when the next pass removes "soon" and keeps "user".
    RunLoop::main().advance(1);
    drainEviction(*holding);
    EXPECT_EQ(holding->allKeys(), std::vector<std::string>{"user"}) << "the pass at 70 s";
}

// The cache's last reference is dropped on its own eviction worker; destroyed is set only after
// that reset returns there, so the wait below ends only if the cache can be destroyed from its own
// queue.
TEST(CacheTest, ACacheReleasedByItsOwnEvictionQueueGoesAway) {
    auto cache = Cache::create();
    std::weak_ptr<Cache> weak = cache;
    std::promise<void> released;
    std::promise<void> destroyed;
    {
        // The cache is moved into the task, leaving the test only a weak pointer, and the test's
        // handle to the queue ends with this block.
        auto queue = cache->evictionQueue();
        queue->async(
            [owner = std::move(cache), whenReleased = released.get_future().share(), &destroyed]() mutable {
                // The worker holds the cache until the test has let go of everything else.
                whenReleased.wait();
                owner.reset(); // the last reference, dropped on the cache's own worker
                destroyed.set_value();
            });
    }
    released.set_value();
    destroyed.get_future().wait();
    EXPECT_TRUE(weak.expired());
}

// Four threads start together on the go flag and each make 300 rounds over the ten keys k0 to k9,
// mixing stores, reads, removals, eviction calls and listings.
TEST(CacheTest, ConcurrentUseFromSeveralThreadsStaysConsistent) {
    auto cache = Cache::create();
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            while (!go)
                std::this_thread::yield();
            for (int i = 0; i < 300; ++i) {
                const auto key = "k" + std::to_string((i + t) % 10);
                // The time to live alternates between 0 and 1 s, with i % 2 giving 0, 1, 0 and so
                // on.
                cache->setObject(TestRecord::make(key), key, i % 2);
                // A read may find nothing after another thread removed the key; when it finds
                // something, the value must equal the key, since every writer stores a record
                // named after its key.
                if (auto value = cache->objectForKey<TestRecord>(key))
                    EXPECT_EQ(value->value(), key);
                if (i % 7 == 0)
                    cache->removeObjectForKey(key);
                if (i % 11 == 0)
                    cache->evictExpiredObjects();
                for (const auto& entry : cache->allValues())
                    entry->shouldExpire();
            }
        });
    }
    go = true;
    for (auto& thread : threads)
        thread.join();
    // Only ten distinct keys are ever written, so at most ten entries can remain.
    EXPECT_LE(cache->count(), 10u);
    for (const auto& key : cache->allKeys())
        EXPECT_EQ(key.front(), 'k');
}

} // namespace
