/*
 * Tests serial queues, the shared global pool and the main queue. RunLoop::main() drives
 * main-thread work and supplies a virtual clock for delayed calls. Tests wait either by pumping
 * the main run loop with runUntil, or by an empty sync on a serial queue, which the tests expect
 * to return only after every task queued before it has run.
 */
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

using platform::DispatchQueue;
using platform::RunLoop;

namespace {

TEST(DispatchQueue, SerialQueueRunsTasksOneAtATimeInOrder) {
    auto queue = DispatchQueue::makeSerial("test.serial");
    std::vector<int> order;
    std::atomic<int> running{0};
    bool overlapped = false;
    for (int i = 0; i < 200; ++i)
        queue->async([&, i] {
            // running counts the tasks inside this body, so a nonzero value on entry means two
            // tasks overlapped.
            if (running.fetch_add(1) != 0)
                overlapped = true;
            order.push_back(i);
            running.fetch_sub(1);
        });
    queue->sync([] {});
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_FALSE(overlapped);
}

TEST(DispatchQueue, CurrentLabelNamesTheQueueRunningTheTask) {
    auto queue = DispatchQueue::makeSerial("test.labels");
    std::string onSerial, onGlobal, onMain;
    queue->sync([&] { onSerial = DispatchQueue::currentLabel(); });
    std::atomic<bool> globalDone{false};
    DispatchQueue::global().async([&] {
        onGlobal = DispatchQueue::currentLabel();
        // This task lands on the main queue and runs only while the main run loop is pumped by
        // runUntil below.
        DispatchQueue::main().async([&] { onMain = DispatchQueue::currentLabel(); });
        globalDone = true;
    });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return globalDone && !onMain.empty(); }));
    EXPECT_EQ(onSerial, "test.labels");
    EXPECT_EQ(onGlobal, "global");
    EXPECT_EQ(onMain, "main");
    EXPECT_EQ(DispatchQueue::currentLabel(), "main");
    EXPECT_TRUE(DispatchQueue::main().isCurrent());
    EXPECT_FALSE(queue->isCurrent());
}

TEST(DispatchQueue, AsyncAfterFollowsTheVirtualClock) {
    auto queue = DispatchQueue::makeSerial("test.after");
    std::atomic<int> ran{0};
    queue->asyncAfter(5.0, [&] { ran = 1; });
    // Time moves only through advance. 4.9 seconds leaves the 5-second call pending; 0.2 more
    // brings the total to 5.1, and the sync lets the call run.
    RunLoop::main().advance(4.9);
    queue->sync([] {});
    EXPECT_EQ(ran.load(), 0);
    RunLoop::main().advance(0.2);
    queue->sync([] {});
    EXPECT_EQ(ran.load(), 1);
}

TEST(DispatchQueue, DelayedCallOnAReleasedSerialQueueIsDropped) {
    std::atomic<int> ran{0};
    {
        auto queue = DispatchQueue::makeSerial("test.released");
        // The queue is released when this block ends, before the delay passes, so the call must
        // not run.
        queue->asyncAfter(1.0, [&] { ran = 1; });
    }
    RunLoop::main().advance(2.0);
    EXPECT_EQ(ran.load(), 0);
}

TEST(DispatchQueue, GlobalPoolRunsEveryTask) {
    std::atomic<int> count{0};
    for (int i = 0; i < 500; ++i)
        DispatchQueue::global().async([&] { count.fetch_add(1); });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return count.load() == 500; }));
}

TEST(DispatchQueue, RunOnMainIsImmediateOnTheMainThread) {
    bool ran = false;
    platform::runOnMain([&] { ran = true; });
    EXPECT_TRUE(ran);
}

} // namespace

namespace {

TEST(DispatchQueue, LastOwnerMayReleaseASerialQueueFromItsOwnTask) {
    auto queue = platform::DispatchQueue::makeSerial("test.self-release");
    std::atomic<bool> done{false};
    std::string labelAfter;
    auto* raw = queue.get();
    // The task captures the owning pointer by reference, so its reset drops the last owner from
    // inside the task. currentLabel must still name the queue after that.
    raw->async([&queue, &done, &labelAfter] {
        queue.reset(); // the queue object goes away while this task still runs
        labelAfter = platform::DispatchQueue::currentLabel();
        done = true;
    });
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return done.load(); }));
    EXPECT_EQ(labelAfter, "test.self-release");
}

} // namespace
