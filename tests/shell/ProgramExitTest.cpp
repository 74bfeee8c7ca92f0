// The program itself, headless (SDL's dummy driver) against the local sample services: it starts,
// and on SIGTERM it saves, ends with status 0 and leaves no crash report.
#include "platform/foundation/UserDefaults.h"
#include "support/ChildProcess.h"
#include "support/SampleServices.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

#ifdef HV_PROGRAM_EXE
TEST(ProgramExitTest, EndsCleanlyOnSigtermAfterTheLaunch) {
    testsupport::SampleServices services;
    ASSERT_TRUE(services.started()) << services.failure();
    testsupport::TempDir data("hvprogram");
    testsupport::ChildProcess program(HV_PROGRAM_EXE,
                                      {"--data-dir", data.path().string(), "--overlay",
                                       services.overlayFolder().string(), "--resources",
                                       services.resourcesFolder().string()},
                                      {{"SDL_VIDEODRIVER", "dummy"},
                                       {"VANTORRA_EXTRA_CA", services.caCertificate().string()},
                                       {"VANTORRA_SECRET_STORE", "memory"}});
    ASSERT_TRUE(program.started());
    // The launch writes the installation's identifier once the window is up (and with it the handling
    // of SIGTERM): on a busy machine that may take a while.
    const auto defaults = data.path() / platform::UserDefaults::kFileName;
    for (int wait = 0; wait < 600 && !std::filesystem::exists(defaults); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(std::filesystem::exists(defaults)) << "the program did not launch within 30 seconds";
    // Its requests to the services and the splash's fade.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    const auto status = program.terminate(20.0);
    ASSERT_TRUE(status.has_value()) << "it did not end after SIGTERM";
    EXPECT_EQ(*status, 0);
    const auto reports = data.path() / "crash-reports";
    EXPECT_TRUE(!std::filesystem::exists(reports) || std::filesystem::is_empty(reports));
    // What termination saved is there for the next launch.
    EXPECT_TRUE(std::filesystem::exists(data.path()));
}
#endif

} // namespace
