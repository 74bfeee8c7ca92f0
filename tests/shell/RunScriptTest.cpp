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
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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
// A small project of the test's own, configured for Ninja, with globbed sources as the project's own
// CMakeLists have them: the build tool checks their folders at every build.
struct BuildProject {
    explicit BuildProject(const std::string& cmakeLists) {
        std::filesystem::create_directories(source);
        write(source / "CMakeLists.txt", cmakeLists);
        write(source / "a.part", "a");
        testsupport::ChildProcess configure(HV_CMAKE_COMMAND,
                                            {"-S", source.string(), "-B", build.string(), "-G", "Ninja"}, {},
                                            testsupport::ChildProcess::Output::StdoutAndStderr);
        configured = configure.waitForExit(60.0) == 0;
    }
    static void write(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path) << text;
    }

    testsupport::TempDir folder{"hvquietbuild"};
    std::filesystem::path source = folder.path() / "source";
    std::filesystem::path build = folder.path() / "build";
    bool configured = false;
};

TEST(RunScriptBuildTest, ATreeWithNothingToDoBuildsWithoutAWordWhileWorkAndErrorsShow) {
    BuildProject project(R"(cmake_minimum_required(VERSION 3.20)
project(quiet NONE)
file(GLOB parts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.part)
add_custom_command(OUTPUT joined COMMAND ${CMAKE_COMMAND} -E touch joined DEPENDS ${parts}
                   COMMENT "Joining the parts")
add_custom_target(joined_parts ALL DEPENDS joined)
add_custom_target(broken COMMAND ${CMAKE_COMMAND} -E false COMMENT "Breaking")
)");
    ASSERT_TRUE(project.configured);
    const auto& source = project.source;
    const auto& build = project.build;
    const auto write = BuildProject::write;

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

// What a command run on a terminal of `columns` x 24 drew there, and its exit status.
struct OnTerminal {
    std::string drawn;
    int status = -1;
};
OnTerminal runOnTerminal(const std::vector<std::string>& command, int columns) {
    OnTerminal result;
    int master = -1;
    int terminal = -1;
    winsize size{};
    size.ws_row = 24;
    size.ws_col = static_cast<unsigned short>(columns);
    if (::openpty(&master, &terminal, nullptr, nullptr, &size) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, terminal, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, terminal, STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, master);
    posix_spawn_file_actions_addclose(&actions, terminal);
    const char* path = std::getenv("PATH");
    std::vector<std::string> environment = {"TERM=xterm",
                                            "PATH=" + std::string(path ? path : "/usr/bin:/bin")};
    std::vector<char*> argv, envp;
    for (const auto& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    for (const auto& part : environment)
        envp.push_back(const_cast<char*>(part.c_str()));
    envp.push_back(nullptr);
    pid_t child = -1;
    const int spawned =
        ::posix_spawn(&child, command[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(terminal);
    if (spawned != 0) {
        ::close(master);
        return result;
    }
    // Read until the terminal's last writer is gone (EIO), then the status.
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(master, chunk, sizeof chunk);
        if (n > 0)
            result.drawn.append(chunk, static_cast<std::size_t>(n));
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    ::close(master);
    int status = 0;
    if (::waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    return result;
}

// On a terminal the build tool draws its one updating progress line (each step over the last, cut to
// the terminal's width, with its colours), as it does run there by hand; a tree with nothing to do
// still draws nothing, and an error shows with the build's status.
TEST(RunScriptBuildTest, OnATerminalTheBuildDrawsItsProgressLineAndNothingWhenThereIsNothingToDo) {
    BuildProject project(R"(cmake_minimum_required(VERSION 3.20)
project(quiet NONE)
file(GLOB parts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.part)
foreach(step RANGE 1 4)
  add_custom_command(OUTPUT joined${step} COMMAND ${CMAKE_COMMAND} -E touch joined${step} DEPENDS ${parts}
                     COMMENT "Joining the parts, step ${step} of four, with a description far longer than the terminal is wide")
  list(APPEND joined joined${step})
endforeach()
add_custom_target(joined_parts ALL DEPENDS ${joined})
add_custom_target(broken COMMAND ${CMAKE_COMMAND} -E false COMMENT "Breaking")
)");
    ASSERT_TRUE(project.configured);
    const auto& build = project.build;
    const auto quietBuild = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(),
                         {"/bin/bash", (testsupport::sourceDir() / "tools" / "quiet-build").string(),
                          build.string(), "-j", "1"});
        return runOnTerminal(arguments, 80);
    };

    const auto work = quietBuild({});
    EXPECT_EQ(work.status, 0);
    // Each step drawn over the one before on the same line, cut to the width, none on a line of its
    // own; the check of the source folders not at all.
    EXPECT_NE(work.drawn.find("\x1b[K"), std::string::npos) << work.drawn;
    EXPECT_EQ(work.drawn.find("Re-checking"), std::string::npos) << work.drawn;
    for (const char* step : {"step 1", "step 2", "step 3", "step 4"})
        EXPECT_NE(work.drawn.find(step), std::string::npos) << step << ": " << work.drawn;
    std::size_t lineBreaks = 0;
    for (char c : work.drawn)
        lineBreaks += c == '\n';
    EXPECT_LE(lineBreaks, 1u) << "one updating line: " << work.drawn;
    std::size_t start = 0;
    for (std::size_t end = 0; end <= work.drawn.size(); ++end) {
        if (end == work.drawn.size() || work.drawn[end] == '\r' || work.drawn[end] == '\n') {
            std::string line = work.drawn.substr(start, end - start);
            if (auto clear = line.find("\x1b[K"); clear != std::string::npos)
                line.erase(clear);
            EXPECT_LE(line.size(), 80u) << "wider than the terminal: " << line;
            start = end + 1;
        }
    }

    const auto nothing = quietBuild({});
    EXPECT_EQ(nothing.status, 0);
    EXPECT_EQ(nothing.drawn, "");

    const auto broken = quietBuild({"--target", "broken"});
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.drawn.find("\x1b[31mFAILED: "), std::string::npos)
        << "in the build tool's colour: " << broken.drawn;
    EXPECT_NE(broken.drawn.find("subcommand failed"), std::string::npos) << broken.drawn;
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
