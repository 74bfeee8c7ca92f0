/*
 * Shared test scaffolding: temporary folders removed with their owner, a reset of platform
 * singletons to fixed values, a pump of the main run loop until background work settles, and the
 * source folder location.
 */
#include "support/TestEnvironment.h"

#include "platform/foundation/BackgroundWork.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TimeZone.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <system_error>
#include <unistd.h>

namespace testsupport {
namespace {
// A function-local static that holds the clock virtualClock() returns. It stays empty until
// resetPlatformState() runs.
std::shared_ptr<platform::VirtualClock>& clockSlot() {
    static std::shared_ptr<platform::VirtualClock> clock;
    return clock;
}
} // namespace

// Names look like "prefix-PID-random". create_directory returns false when the name is taken, so
// another random number is tried, up to 100 times, before throwing.
TempDir::TempDir(const std::string& prefix) {
    std::random_device device;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = std::filesystem::temp_directory_path() /
                         (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(device()));
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) {
            m_path = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

// The error_code form keeps the destructor from throwing, even when the folder is already gone.
TempDir::~TempDir() {
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
}

std::shared_ptr<platform::VirtualClock> virtualClock() {
    return clockSlot();
}

// The main loop is bound to the calling thread, and a new virtual clock at the pinned epoch
// replaces any earlier one, so each test starts from the same time, locale and zone.
void resetPlatformState() {
    platform::RunLoop::main().reset();
    platform::RunLoop::main().bindToCurrentThread();
    clockSlot() = std::make_shared<platform::VirtualClock>(platform::Date(kPinnedEpoch));
    platform::Clock::setShared(clockSlot());
    platform::Locale::setCurrent(platform::Locale("en_US"));
    platform::TimeZone::setCurrent(*platform::TimeZone::named("America/New_York"));
}

// Returns false once the deadline passes while background work is still counted.
bool landBackgroundWork(double timeoutSeconds) {
    using Steady = std::chrono::steady_clock;
    auto& loop = platform::RunLoop::main();
    const auto deadline = Steady::now() + std::chrono::duration<double>(timeoutSeconds);
    const auto idle = [] { return platform::BackgroundWork::count() == 0; };
    for (;;) {
        const double left = std::chrono::duration<double>(deadline - Steady::now()).count();
        // runUntil gives false when the work count did not reach zero in the time left.
        if (!loop.runUntil(idle, std::max(0.0, left)))
            return false;
        // Everything under way is posted now; running it may start more.
        if (loop.runPending() == 0 && idle())
            return true;
        if (Steady::now() >= deadline)
            return false;
    }
}

std::filesystem::path sourceDir() {
    if (const char* dir = std::getenv("HV_SOURCE_DIR"); dir && *dir)
        return dir;
    return std::filesystem::current_path();
}

} // namespace testsupport
