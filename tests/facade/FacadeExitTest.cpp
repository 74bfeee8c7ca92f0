// The shared facade is held by a global made before main, so whatever ends the process through exit()
// (a library's fatal-error handler, a fatal path) destroys it after the main run loop's statics: its
// caches then stop their eviction timers, and that must stay safe.
#include "FacadeTestSupport.h"
#include "TestRecord.h"

#include "core/service/Cache.h"
#include "core/service/PersistentCache.h"
#include "platform/foundation/AppPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace facadetest {
namespace {

class FacadeExitTest : public FacadeFixture {};

TEST_F(FacadeExitTest, TheSharedFacadeEndsSafelyWhenExitComesAfterTheMainRunLoopIsGone) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto facade = startFacade();
            ASSERT_TRUE(signIn(*facade));
            settle();
            // The resource, user and image caches all hold entries, and so wait for their eviction
            // passes on timers of the main run loop.
            facade->resourceCache()->setObject(TestRecord::make("resource"), "resource");
            facade->imageLoader()->imageDiskCache()->setObject(TestRecord::make("image"), "image");
            ASSERT_TRUE(facade->resourceCache()->isEvicting());
            ASSERT_TRUE(facade->userCache()->isEvicting());
            ASSERT_GE(platform::RunLoop::main().pendingTimerCount(), 3u);
            facade.reset();
            // exit() leaves the child's temporary folders behind: they go first.
            std::error_code error;
            std::filesystem::remove_all(dataFolder(), error);
            std::filesystem::remove_all(platform::AppPaths::dataFolder().value(), error);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace facadetest
