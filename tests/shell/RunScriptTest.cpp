// tools/run beside a run of its own: a second run on the data folder the first program holds ends with
// the program's one line and its status, and a run that only asks for the help ends with the help,
// both before they start anything, so the first's services, overlay, log and settings stay as they
// were. The script runs here on this build's program and services (HV_RUN_BUILT), headless.
// Its build step (tools/quiet-build) runs on a small project of the test's own: a tree with nothing to
// do builds without a word, so that those runs print their one line.
#include "ProgramOutput.h"
#include "platform/foundation/DataFolderLock.h"
#include "support/ChildProcess.h"
#include "support/FolderState.h"
#include "support/TestEnvironment.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

#ifdef HV_CMAKE_COMMAND
TEST(RunScriptBuildTest, ATreeWithNothingToDoBuildsWithoutAWordWhileWorkAndErrorsShow) {
    testsupport::TempDir project{"hvquietbuild"};
    const auto source = project.path() / "source";
    const auto build = project.path() / "build";
    std::filesystem::create_directories(source);
    const auto write = [](const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path) << text;
    };
    // Globbed sources, as the project's own CMakeLists have them: the build tool checks their
    // folders at every build.
    write(source / "CMakeLists.txt", R"(cmake_minimum_required(VERSION 3.20)
project(quiet NONE)
file(GLOB parts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.part)
add_custom_command(OUTPUT joined COMMAND ${CMAKE_COMMAND} -E touch joined DEPENDS ${parts}
                   COMMENT "Joining the parts")
add_custom_target(joined_parts ALL DEPENDS joined)
add_custom_target(broken COMMAND ${CMAKE_COMMAND} -E false COMMENT "Breaking")
)");
    write(source / "a.part", "a");
    {
        testsupport::ChildProcess configure(HV_CMAKE_COMMAND,
                                            {"-S", source.string(), "-B", build.string(), "-G", "Ninja"}, {},
                                            testsupport::ChildProcess::Output::StdoutAndStderr);
        ASSERT_EQ(configure.waitForExit(60.0), 0);
    }

    struct Case {
        const char* name;
        std::function<void()> before;
        std::vector<std::string> arguments;
        int status;
        const char* shown; // a line that shows, or null for none at all
    };
    const std::vector<Case> cases = {
        {"the first build", [] {}, {}, 0, "Joining the parts"},
        {"nothing to do", [] {}, {}, 0, nullptr},
        {"a part changed", [&] { write(source / "a.part", "aa"); }, {}, 0, "Joining the parts"},
        {"a part added", [&] { write(source / "b.part", "b"); }, {}, 0, "Joining the parts"},
        {"nothing to do again", [] {}, {}, 0, nullptr},
        {"an error", [] {}, {"--target", "broken"}, 1, "FAILED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        std::vector<std::string> arguments{(testsupport::sourceDir() / "tools" / "quiet-build").string(),
                                           build.string()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        ProgramOutput run;
        run.program = std::make_unique<testsupport::ChildProcess>(
            "/bin/bash", arguments, std::map<std::string, std::string>{},
            testsupport::ChildProcess::Output::StdoutAndStderr);
        ASSERT_TRUE(run.program->started());
        EXPECT_EQ(run.program->waitForExit(60.0), c.status);
        run.readUntil("<end of output>", 5.0);
        if (c.shown)
            EXPECT_GE(run.linesContaining(c.shown), 1u) << run.output();
        else
            EXPECT_EQ(run.output(), "");
    }
}
#endif

#if defined(HV_PROGRAM_EXE) && defined(HV_SAMPLE_SERVICES_EXE)

constexpr int kDataFolderInUseExitCode = 75;

// One run of tools/run with `arguments` for the program, in a process group of its own: whatever the
// run started (its services, its program) goes with the object, however the test ends.
struct ScriptRun : ProgramOutput {
    ScriptRun(const std::filesystem::path& built, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(),
                         {"/bin/bash", (testsupport::sourceDir() / "tools" / "run").string()});
        program = std::make_unique<testsupport::ChildProcess>(
            "/usr/bin/setsid", arguments,
            std::map<std::string, std::string>{{"HV_RUN_BUILT", built.string()},
                                               {"SDL_VIDEODRIVER", "dummy"},
                                               {"VANTORRA_SECRET_STORE", "memory"}},
            testsupport::ChildProcess::Output::StdoutAndStderr);
        group = program->pid();
    }
    ~ScriptRun() {
        if (group > 0)
            ::kill(-group, SIGKILL);
    }
    pid_t group = -1;
};

// Whether something accepts connections on 127.0.0.1:port.
bool answers(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

class RunScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A build folder as tools/run expects one, holding this build's program and services.
        std::filesystem::create_directories(built.path() / "app");
        std::filesystem::create_directories(built.path() / "tools" / "sample-services");
        std::filesystem::create_symlink(HV_PROGRAM_EXE, built.path() / "app" / "vantorra");
        std::filesystem::create_symlink(HV_SAMPLE_SERVICES_EXE, built.path() / "tools" / "sample-services" /
                                                                    "vantorra-sample-services");
    }

    void TearDown() override {
        // The first program ends as after a close, and its run stops its services.
        const auto lock = platform::DataFolderLock::take(data.path());
        if (lock.state() == platform::DataFolderLock::State::InUse && lock.holder() > 0) {
            ::kill(lock.holder(), SIGCONT);
            ::kill(lock.holder(), SIGTERM);
        }
        if (first)
            first->program->waitForExit(60.0);
    }

    // The first run on the test's data folder, once its program is up: its services' port and the
    // program's process.
    void startFirst(int& port, pid_t& program) {
        first = std::make_unique<ScriptRun>(built.path(),
                                            std::vector<std::string>{"--data-dir", data.path().string()});
        ASSERT_TRUE(first->program->started());
        ASSERT_TRUE(first->readUntil("sample services: https://127.0.0.1:", 120.0)) << first->output();
        port = std::atoi(first->lines.back().c_str() + std::strlen("sample services: https://127.0.0.1:"));
        ASSERT_GT(port, 0) << first->output();
        ASSERT_TRUE(first->launched()) << first->output();
        const auto lock = platform::DataFolderLock::take(data.path());
        ASSERT_EQ(lock.state(), platform::DataFolderLock::State::InUse);
        program = lock.holder();
        ASSERT_GT(program, 0);
    }

    testsupport::TempDir built{"hvrunbuilt"};
    testsupport::TempDir data{"hvrundata"};
    std::unique_ptr<ScriptRun> first;
};

TEST_F(RunScriptTest, ASecondRunAndAHelpRunBesideARunningOneChangeNothingOfItsAndStartNothing) {
    int port = 0;
    pid_t firstProgram = 0;
    ASSERT_NO_FATAL_FAILURE(startFirst(port, firstProgram));

    // The first program holds still, so that its services have nothing to log meanwhile: whatever
    // changes in the services' folder is the other runs' doing.
    ASSERT_EQ(::kill(firstProgram, SIGSTOP), 0);
    const auto servicesFolder = built.path() / "sample-services";
    const auto before = testsupport::folderState(servicesFolder);

    ScriptRun second(built.path(), {"--data-dir", data.path().string()});
    ASSERT_TRUE(second.program->started());
    EXPECT_EQ(second.program->waitForExit(120.0), kDataFolderInUseExitCode);
    second.readUntil("<end of output>", 5.0);
    EXPECT_EQ(second.lines,
              std::vector<std::string>{"vantorra: vantorra already runs on the data folder " +
                                       data.path().string() + " (process " + std::to_string(firstProgram) +
                                       "); one program at a time may use a data folder (--data-dir names "
                                       "another)"});

    ScriptRun help(built.path(), {"--help"});
    ASSERT_TRUE(help.program->started());
    EXPECT_EQ(help.program->waitForExit(120.0), 0);
    help.readUntil("<end of output>", 5.0);
    ASSERT_FALSE(help.lines.empty());
    EXPECT_EQ(help.lines.front(), "usage: vantorra [options]") << help.output();
    EXPECT_EQ(help.linesContaining("sample services: "), 0u) << help.output();

    EXPECT_EQ(testsupport::folderState(servicesFolder), before);
    EXPECT_TRUE(answers(port)) << "the first run's services stopped";

    // The first runs on and ends as usual.
    ASSERT_EQ(::kill(firstProgram, SIGCONT), 0);
    ASSERT_EQ(::kill(firstProgram, SIGTERM), 0);
    EXPECT_EQ(first->program->waitForExit(60.0), 0);
    first->readUntil("<end of output>", 5.0);
    EXPECT_EQ(first->linesContaining("Sanitizer"), 0u) << first->output();
    EXPECT_FALSE(answers(port)) << "the first run's services outlived it";
}

// The script killed outright (no trap of its runs) while its program goes on: the services serve the
// program to its end, and then end too, letting go of the run's lock and the port.
TEST_F(RunScriptTest, ItsServicesEndOnceTheScriptAndItsProgramAreGoneHoweverTheyEnded) {
    int port = 0;
    pid_t program = 0;
    ASSERT_NO_FATAL_FAILURE(startFirst(port, program));

    ASSERT_EQ(::kill(first->group, SIGKILL), 0);
    ASSERT_TRUE(first->program->waitForExit(30.0).has_value()) << "the script did not end";
    EXPECT_TRUE(answers(port)) << "the services stopped while the program still ran";

    ASSERT_EQ(::kill(program, SIGTERM), 0);
    const auto folderFree = [this] {
        return platform::DataFolderLock::take(data.path()).state() == platform::DataFolderLock::State::Held;
    };
    for (int i = 0; i < 600 && !folderFree(); ++i)
        ::usleep(100 * 1000);
    ASSERT_TRUE(folderFree()) << "the program did not end";
    bool stopped = false;
    for (int i = 0; i < 300 && !stopped; ++i) {
        stopped = !answers(port);
        if (!stopped)
            ::usleep(100 * 1000);
    }
    EXPECT_TRUE(stopped) << "the services outlived the script and its program";
    // The services hold the run's lock until their very end.
    const int lock = ::open((built.path() / "sample-services" / "run.lock").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    bool free = false;
    for (int i = 0; i < 300 && !free; ++i) {
        free = ::flock(lock, LOCK_EX | LOCK_NB) == 0;
        if (!free)
            ::usleep(100 * 1000);
    }
    ::close(lock);
    EXPECT_TRUE(free) << "the run's lock is still held";
}

#endif

} // namespace
