// The main of every test executable: pins the clock, time zone, locale and data folder, so that
// no test depends on the machine it runs on.
#include "support/TestEnvironment.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#include <sanitizer/lsan_interface.h>
#define HV_HAS_LEAK_CHECK 1
#endif
#endif

namespace {
class PinnedEnvironment : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { testsupport::resetPlatformState(); }
    void OnTestEnd(const ::testing::TestInfo&) override { testsupport::resetPlatformState(); }
};
} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("TZ", "America/New_York", 1);
    setenv("LANG", "en_US.UTF-8", 1);
    setenv("VANTORRA_SECRET_STORE", "memory", 1);
    platform::log::setMinimumLevel(platform::log::Level::Error);
    auto dataDir = std::make_unique<testsupport::TempDir>("hvdata");
    platform::AppPaths::setDataFolder(dataDir->path());
    testsupport::resetPlatformState();
    ::testing::UnitTest::GetInstance()->listeners().Append(new PinnedEnvironment);
    const int result = RUN_ALL_TESTS();
    dataDir.reset();
#ifdef HV_HAS_LEAK_CHECK
    __lsan_do_leak_check();
#endif
    // Network and dispatch workers may still be finishing a late callback of the last test. Ending
    // here, as the program itself does, keeps them from running into statics being destroyed.
    std::fflush(nullptr);
    std::_Exit(result);
}
