// Whatever ends the process through exit() (a library's fatal-error handler, a fatal path) runs the
// destructors of statics in the reverse order of their making. An object made before the main run
// loop (a global of any library above the foundation) is destroyed after it, and may still stop a
// timer, post to the main queue, schedule a call, read the clock or write a default then: each of
// those must stay safe.
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

// Made before main, so destroyed after every static the test main and the tests make.
struct LastWordsAtExit {
    std::function<void()> work;
    ~LastWordsAtExit() {
        if (work)
            work();
    }
};
LastWordsAtExit g_lastWords;

struct ExitCase {
    const char* name;
    // Run in the child before it exits; returns what the object made before the loop does at exit.
    std::function<std::function<void()>()> prepare;
};

const ExitCase kExitCases[] = {
    {"a timer still scheduled is invalidated",
     [] {
         auto timer = platform::Timer::scheduledTimer(5.0, true, [](platform::Timer&) {});
         return [timer] { timer->invalidate(); };
     }},
    {"a task is posted to the main queue",
     [] { return [] { platform::DispatchQueue::main().async([] {}); }; }},
    {"a delayed call is scheduled on the main run loop",
     [] { return [] { platform::RunLoop::main().after(1.0, [] {}); }; }},
    {"the clock is read", [] { return [] { (void)platform::Clock::shared().monotonicNow(); }; }},
    {"a default is written",
     [] {
         platform::UserDefaults::standard().setBool(false, "LastWord");
         return [] { platform::UserDefaults::standard().setBool(true, "LastWord"); };
     }},
};

TEST(ExitOrder, ObjectsDestroyedAtExitAfterTheMainRunLoopStillReachTheFoundationSafely) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto& exitCase : kExitCases) {
        SCOPED_TRACE(exitCase.name);
        EXPECT_EXIT(
            {
                g_lastWords.work = exitCase.prepare();
                // exit() leaves the child's temporary data folder behind: it goes first.
                std::error_code error;
                std::filesystem::remove_all(platform::AppPaths::dataFolder().value(), error);
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

} // namespace
