// The tests' wait for background work: it ends once what is under way has reached the main thread and
// run there, however many hops that takes and however slow each is, and leaves the virtual clock's
// delayed calls held.
#include "support/TestEnvironment.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

using platform::DispatchQueue;
using platform::RunLoop;

namespace {

using Flag = std::shared_ptr<std::atomic<bool>>;

// Work slower than a few turns of the main loop, as a decode on a loaded machine.
void slowly() {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

TEST(LandBackgroundWork, EverythingUnderWayHasRunOnTheMainThreadWhenItReturns) {
    struct Case {
        const char* name;
        std::function<void(Flag)> start;
    };
    const Case cases[] = {
        {"one hop",
         [](Flag landed) {
             DispatchQueue::global().async([landed] {
                 slowly();
                 DispatchQueue::main().async([landed] { *landed = true; });
             });
         }},
        {"two pool hops, as an answer and its decode",
         [](Flag landed) {
             DispatchQueue::global().async([landed] {
                 slowly();
                 DispatchQueue::global().async([landed] {
                     slowly();
                     DispatchQueue::main().async([landed] { *landed = true; });
                 });
             });
         }},
        {"main-thread work that starts more",
         [](Flag landed) {
             DispatchQueue::global().async([landed] {
                 slowly();
                 DispatchQueue::main().async([landed] {
                     DispatchQueue::global().async([landed] {
                         slowly();
                         DispatchQueue::main().async([landed] { *landed = true; });
                     });
                 });
             });
         }},
        {"a serial queue",
         [](Flag landed) {
             auto queue = DispatchQueue::makeSerial("test.land");
             queue->async([landed, queue] {
                 slowly();
                 DispatchQueue::main().async([landed] { *landed = true; });
             });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto landed = std::make_shared<std::atomic<bool>>(false);
        c.start(landed);
        EXPECT_TRUE(testsupport::landBackgroundWork());
        EXPECT_TRUE(*landed);
    }
}

TEST(LandBackgroundWork, DelayedCallsOnTheVirtualClockStayHeld) {
    auto onMain = std::make_shared<std::atomic<bool>>(false);
    auto onPool = std::make_shared<std::atomic<bool>>(false);
    RunLoop::main().after(1.0, [onMain] { *onMain = true; });
    DispatchQueue::global().asyncAfter(
        1.0, [onPool] { DispatchQueue::main().async([onPool] { *onPool = true; }); });
    EXPECT_TRUE(testsupport::landBackgroundWork());
    EXPECT_FALSE(*onMain);
    EXPECT_FALSE(*onPool);

    RunLoop::main().advance(1.0);
    EXPECT_TRUE(testsupport::landBackgroundWork());
    EXPECT_TRUE(*onMain);
    EXPECT_TRUE(*onPool);
}

} // namespace
