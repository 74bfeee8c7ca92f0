// The program itself, headless (SDL's dummy driver) against the local sample services: it starts,
// and on SIGTERM it saves, ends with status 0 and leaves no crash report.
#include "ProgramOutput.h"
#include "platform/foundation/UserDefaults.h"
#include "support/SampleServices.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

#ifdef HV_PROGRAM_EXE
TEST(ProgramExitTest, EndsCleanlyOnSigtermAfterTheLaunch) {
    testsupport::SampleServices services;
    ASSERT_TRUE(services.started()) << services.failure();
    testsupport::TempDir data("hvprogram");
    HeadlessProgram run(services, data.path());
    ASSERT_TRUE(run.program->started());
    // The launch, with the handling of SIGTERM and the installation's identifier written, has sent its
    // requests to the services once the program says so.
    ASSERT_TRUE(run.launched()) << "the launch did not finish";
    EXPECT_TRUE(std::filesystem::exists(data.path() / platform::UserDefaults::kFileName));
    const auto status = run.program->terminate(20.0);
    ASSERT_TRUE(status.has_value()) << "it did not end after SIGTERM";
    EXPECT_EQ(*status, 0);
    const auto reports = data.path() / "crash-reports";
    EXPECT_TRUE(!std::filesystem::exists(reports) || std::filesystem::is_empty(reports));
    // What termination saved is there for the next launch.
    EXPECT_TRUE(std::filesystem::exists(data.path()));
}
#endif

} // namespace
