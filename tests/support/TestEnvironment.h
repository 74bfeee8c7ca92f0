#pragma once
// Shared test fixtures: a temporary folder, the pinned virtual clock of the test main, and a wait
// for the work under way off the main thread.
#include "platform/foundation/Clock.h"

#include <filesystem>
#include <memory>
#include <string>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "hvtest");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The virtual clock installed by the test main (tests advance it through RunLoop::main().advance).
std::shared_ptr<platform::VirtualClock> virtualClock();

// The pinned start of every test: Thursday 15 January 2026, 17:00:00 UTC.
inline constexpr double kPinnedEpoch = 1768496400.0;

// Resets the main run loop, the notification centre and the clock between tests.
void resetPlatformState();

// Waits (real time, running main-thread work meanwhile) until every piece of background work
// (platform::BackgroundWork) has handed its result to the main thread and that has run there, round
// after round, since what runs may start more. Work held on the virtual clock (a delayed call, an
// answer the fake transport holds back) stays held. False when work is still under way after
// `timeoutSeconds`.
bool landBackgroundWork(double timeoutSeconds = 60.0);

// The source folder of the project (for fixtures).
std::filesystem::path sourceDir();

} // namespace testsupport
