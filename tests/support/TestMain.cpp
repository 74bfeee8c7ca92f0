// The main of every test executable: pins the clock, time zone, locale and data folder, so that
// no test depends on the machine it runs on.
#include "support/TestEnvironment.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
    static testsupport::TempDir dataDir("hvdata");
    platform::AppPaths::setDataFolder(dataDir.path());
    testsupport::resetPlatformState();
    ::testing::UnitTest::GetInstance()->listeners().Append(new PinnedEnvironment);
    return RUN_ALL_TESTS();
}
