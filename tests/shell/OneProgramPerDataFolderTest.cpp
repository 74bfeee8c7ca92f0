// One program per data folder. The program itself, headless against the sample services: a second one
// started on the folder that a running one holds says so in one line, ends with its own status before
// it opens a window, and leaves the folder as it was, while the first runs on and ends as usual. The
// hold goes with its holder however it ends: a start right after a SIGKILL of the holder runs at once.
#include "ProgramOutput.h"
#include "platform/foundation/DataFolderLock.h"
#include "platform/foundation/UserDefaults.h"
#include "support/ChildProcess.h"
#include "support/FolderState.h"
#include "support/SampleServices.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

#ifdef HV_PROGRAM_EXE

constexpr int kDataFolderInUseExitCode = 75;

std::string refusalLine(const std::filesystem::path& data, pid_t holder) {
    return "vantorra: vantorra already runs on the data folder " + data.string() + " (process " +
           std::to_string(holder) +
           "); one program at a time may use a data folder (--data-dir names another)";
}

bool noCrashReports(const std::filesystem::path& data) {
    const auto reports = data / "crash-reports";
    return !std::filesystem::exists(reports) || std::filesystem::is_empty(reports);
}

// A first program launched on the test's folder against the sample services.
class OneProgramPerDataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(services.started()) << services.failure();
        first = std::make_unique<HeadlessProgram>(services, data.path());
        ASSERT_TRUE(first->program->started());
        ASSERT_TRUE(first->launched()) << "the first launch did not finish\n" << first->output();
    }

    testsupport::SampleServices services;
    testsupport::TempDir data{"hvonefolder"};
    std::unique_ptr<HeadlessProgram> first;
};

TEST_F(OneProgramPerDataFolderTest, ASecondProgramOnTheFolderIsRefusedInOneLineAndChangesNothing) {
    const pid_t firstPid = first->program->pid();

    // The first holds still while the second tries, so whatever changes in the folder meanwhile would be
    // the second's doing. (Stopped, it keeps its hold.)
    ASSERT_EQ(::kill(firstPid, SIGSTOP), 0);
    int stopped = 0;
    ASSERT_EQ(::waitpid(firstPid, &stopped, WUNTRACED), firstPid);
    ASSERT_TRUE(WIFSTOPPED(stopped));
    const auto before = testsupport::folderState(data.path());

    HeadlessProgram second(services, data.path());
    ASSERT_TRUE(second.program->started());
    const auto status = second.program->waitForExit(60.0);
    const auto after = testsupport::folderState(data.path());
    ::kill(firstPid, SIGCONT);
    ASSERT_TRUE(status.has_value()) << "the second program did not end";
    EXPECT_EQ(*status, kDataFolderInUseExitCode);
    second.readUntil("<end of output>", 5.0);
    EXPECT_EQ(second.lines, std::vector<std::string>{refusalLine(data.path(), firstPid)});
    EXPECT_EQ(after, before);

    // The first runs on, and ends as after a close with its data whole.
    EXPECT_FALSE(first->program->waitForExit(1.0)) << "the first program ended";
    const auto firstStatus = first->program->terminate(20.0);
    ASSERT_TRUE(firstStatus.has_value()) << "the first program did not end after SIGTERM";
    EXPECT_EQ(*firstStatus, 0);
    first->readUntil("<end of output>", 5.0);
    EXPECT_EQ(first->linesContaining("already runs"), 0u) << first->output();
    EXPECT_EQ(first->linesContaining("Sanitizer"), 0u) << first->output();
    EXPECT_TRUE(noCrashReports(data.path()));
    const auto defaults = platform::UserDefaults::open(data.path() / platform::UserDefaults::kFileName);
    EXPECT_FALSE(defaults->stringForKey("UUID_Key").value_or("").empty());
    // The hold's file stays: a file whose presence alone counted would refuse the next start.
    EXPECT_TRUE(std::filesystem::exists(data.path() / platform::DataFolderLock::kFileName));
}

TEST_F(OneProgramPerDataFolderTest, AStartRightAfterASigkillOfTheHolderRunsAtOnce) {
    ASSERT_EQ(::kill(first->program->pid(), SIGKILL), 0);
    ASSERT_EQ(first->program->waitForExit(10.0), 128 + SIGKILL);

    HeadlessProgram next(services, data.path());
    ASSERT_TRUE(next.program->started());
    ASSERT_TRUE(next.launched()) << "the next launch did not finish\n" << next.output();
    EXPECT_EQ(next.linesContaining("already runs"), 0u) << next.output();
    const auto status = next.program->terminate(20.0);
    ASSERT_TRUE(status.has_value()) << "it did not end after SIGTERM";
    EXPECT_EQ(*status, 0);
    next.readUntil("<end of output>", 5.0);
    EXPECT_EQ(next.linesContaining("Sanitizer"), 0u) << next.output();
}

#endif

} // namespace
