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
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

#ifdef HV_CMAKE_COMMAND
// A small project of the test's own, configured for Ninja, with globbed sources as the project's own
// CMakeLists have them: the build tool checks their folders at every build.
// With `buildElsewhere`, its build folder is a symlink to that folder.
struct BuildProject {
    explicit BuildProject(const std::string& cmakeLists, const std::filesystem::path& buildElsewhere = {}) {
        std::filesystem::create_directories(source);
        if (!buildElsewhere.empty()) {
            std::filesystem::create_directories(buildElsewhere);
            std::filesystem::create_directory_symlink(buildElsewhere, build);
        }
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

// Runs a tool to its end: its status and every line it printed (both streams).
std::pair<std::optional<int>, std::vector<std::string>> run(const std::string& program,
                                                            std::vector<std::string> arguments) {
    ProgramOutput output;
    output.program = std::make_unique<testsupport::ChildProcess>(
        program, std::move(arguments), std::map<std::string, std::string>{},
        testsupport::ChildProcess::Output::StdoutAndStderr);
    const auto status = output.program->waitForExit(60.0);
    output.readUntil("<end of output>", 5.0);
    return {status, output.lines};
}

// One part joined by the build: its comment shows while it works.
const std::string kJoinedProject = R"(cmake_minimum_required(VERSION 3.20)
project(quiet NONE)
add_custom_command(OUTPUT joined COMMAND ${CMAKE_COMMAND} -E touch joined COMMENT "Joining the parts")
add_custom_target(joined_parts ALL DEPENDS joined)
)";
// The same, with a target that fails.
const std::string kJoinedOrBrokenProject =
    kJoinedProject + R"(add_custom_target(broken COMMAND ${CMAKE_COMMAND} -E false COMMENT "Breaking")
)";

// tools/configure run on `source` and `build`, as the scripts run it.
std::pair<std::optional<int>, std::vector<std::string>>
configureWithScript(const std::filesystem::path& source, const std::filesystem::path& build) {
    return run("/bin/bash", {(testsupport::sourceDir() / "tools" / "configure").string(), source.string(),
                             build.string(), "-G", "Ninja"});
}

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

// A checkout copied (or moved) elsewhere brings its build folders, made for the old place: CMake alone
// stops there with errors about its cache. The scripts configure such a folder afresh, saying so in one
// line, and keep what else it holds; a folder made for its own place is configured without a word.
TEST(RunScriptBuildTest, ABuildFolderOfACopiedCheckoutIsConfiguredAfreshWithOneLine) {
    BuildProject project(kJoinedProject);
    ASSERT_TRUE(project.configured);
    BuildProject::write(project.build / "kept.txt", "kept");
    const testsupport::TempDir elsewhere("hvcopied");
    const auto copy = elsewhere.path() / "checkout";
    std::filesystem::copy(project.folder.path(), copy, std::filesystem::copy_options::recursive);
    const auto source = copy / "source";
    const auto build = copy / "build";
    const auto configure = [&] { return configureWithScript(source, build); };

    ASSERT_NE(run(HV_CMAKE_COMMAND, {"-S", source.string(), "-B", build.string(), "-G", "Ninja"}).first, 0)
        << "CMake alone takes the copied folder";
    const auto afresh = configure();
    EXPECT_EQ(afresh.first, 0) << testing::PrintToString(afresh.second);
    EXPECT_EQ(afresh.second,
              std::vector<std::string>{"configure: " + build.string() + " was made in " +
                                       project.build.string() + " for " + project.source.string() +
                                       ": it is configured afresh for " + source.string()});
    const auto built = run(HV_CMAKE_COMMAND, {"--build", build.string()});
    EXPECT_EQ(built.first, 0) << testing::PrintToString(built.second);
    EXPECT_TRUE(std::filesystem::exists(build / "joined"));
    EXPECT_FALSE(std::filesystem::exists(project.build / "joined")) << "built into the first folder";
    std::ifstream kept(build / "kept.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");

    const auto again = configure();
    EXPECT_EQ(again.first, 0);
    EXPECT_TRUE(again.second.empty()) << testing::PrintToString(again.second);
}

// A checkout whose build folder is a symlink to a folder elsewhere, copied with `cp -a`, brings the
// symlink along: the copy's build folder is the original's very own. The scripts leave it as it is (its
// cache stays, nothing of the copy is configured or built there) and stop, saying so in one line, so
// that the two checkouts never take the folder from each other. Once the original's source is gone,
// the folder is no one else's, and it is configured afresh as any brought along.
TEST(RunScriptBuildTest, ASymlinkedBuildFolderOfACopiedCheckoutStaysTheOriginalsWithOneLine) {
    const testsupport::TempDir store("hvbuildstore");
    const auto shared = store.path() / "build";
    BuildProject project(kJoinedProject, shared);
    ASSERT_TRUE(project.configured);
    const testsupport::TempDir elsewhere("hvcopied");
    const auto copy = elsewhere.path() / "checkout";
    const auto source = copy / "source";
    const auto build = copy / "build";
    const auto configure = [&](const std::filesystem::path& checkout) {
        return configureWithScript(checkout / "source", checkout / "build");
    };
    ASSERT_EQ(run("/bin/cp", {"-a", project.folder.path().string(), copy.string()}).first, 0);
    ASSERT_TRUE(std::filesystem::is_symlink(build));
    ASSERT_TRUE(std::filesystem::equivalent(build, shared));
    const auto before = testsupport::folderState(shared);

    const auto refused = configure(copy);
    EXPECT_EQ(refused.first, 73) << testing::PrintToString(refused.second);
    EXPECT_EQ(refused.second,
              std::vector<std::string>{"configure: " + build.string() + " was made in " +
                                       project.build.string() + " for " + project.source.string() +
                                       ": it belongs to that source and stays as it is; nothing is "
                                       "configured or built there for " +
                                       source.string()});
    EXPECT_TRUE(std::filesystem::exists(shared / "CMakeCache.txt"));
    EXPECT_TRUE(std::filesystem::exists(shared / "CMakeFiles"));
    EXPECT_EQ(testsupport::folderState(shared), before);

    const auto original = configure(project.folder.path());
    EXPECT_EQ(original.first, 0) << testing::PrintToString(original.second);
    EXPECT_TRUE(original.second.empty())
        << "the original's folder is still its own: " << testing::PrintToString(original.second);

    std::filesystem::remove_all(project.source);
    const auto afresh = configure(copy);
    EXPECT_EQ(afresh.first, 0) << testing::PrintToString(afresh.second);
    EXPECT_EQ(afresh.second,
              std::vector<std::string>{"configure: " + build.string() + " was made in " +
                                       project.build.string() + " for " + project.source.string() +
                                       ": it is configured afresh for " + source.string()});
}

// What a command run on a terminal of `columns` x 24 drew there, and its exit status.
struct OnTerminal {
    std::string drawn;
    int status = -1;
};
// Its environment is TERM, PATH (`path`, or this process's) and `extra` ("NAME=value" entries).
OnTerminal runOnTerminal(const std::vector<std::string>& command, int columns, const char* path = nullptr,
                         const std::vector<std::string>& extra = {}) {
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
    if (!path)
        path = std::getenv("PATH");
    std::vector<std::string> environment = {"TERM=xterm",
                                            "PATH=" + std::string(path ? path : "/usr/bin:/bin")};
    environment.insert(environment.end(), extra.begin(), extra.end());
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

// tools/quiet-build on a terminal, with `path` (or this process's) and `extra` in its environment, runs
// the project's build the plain way: its work shows and is done, and a failure shows with its status.
void expectThePlainWay(const BuildProject& project, const char* path, const std::vector<std::string>& extra) {
    std::filesystem::remove(project.build / "joined");
    const auto quietBuild = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(),
                         {"/bin/bash", (testsupport::sourceDir() / "tools" / "quiet-build").string(),
                          project.build.string()});
        return runOnTerminal(arguments, 80, path, extra);
    };
    const auto work = quietBuild({});
    EXPECT_EQ(work.status, 0) << work.drawn;
    EXPECT_NE(work.drawn.find("Joining the parts"), std::string::npos) << work.drawn;
    EXPECT_TRUE(std::filesystem::exists(project.build / "joined")) << "the build did not run";
    const auto broken = quietBuild({"--target", "broken"});
    EXPECT_EQ(broken.status, 1) << broken.drawn;
    EXPECT_NE(broken.drawn.find("FAILED: "), std::string::npos) << broken.drawn;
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
// Where the terminal's stand-in is missing or cannot get a pseudo-terminal, the build still runs, the
// plain way, with its progress, its errors and its status: it never ends without a word.
TEST(RunScriptBuildTest, OnATerminalWithoutItsStandInTheBuildRunsThePlainWay) {
    BuildProject project(kJoinedOrBrokenProject);
    ASSERT_TRUE(project.configured);
    // A PATH with only what the script and the build call: no stand-in at all, or one that finds no
    // pseudo-terminal and says so on its error stream, as util-linux's does.
    const testsupport::TempDir bin("hvquietbin");
    std::filesystem::create_symlink(HV_CMAKE_COMMAND, bin.path() / "cmake");
    for (const char* tool : {"bash", "perl", "stty", "rm", "mktemp"})
        for (const char* folder : {"/usr/bin/", "/bin/"})
            if (std::filesystem::exists(std::string(folder) + tool) &&
                !std::filesystem::exists(bin.path() / tool))
                std::filesystem::create_symlink(std::string(folder) + tool, bin.path() / tool);
    const auto withStandIn = bin.path() / "with-stand-in";
    std::filesystem::create_directories(withStandIn);
    BuildProject::write(
        withStandIn / "script",
        "#!/bin/sh\necho 'script: failed to create pseudo-terminal: No such file or directory' >&2\n"
        "exit 1\n");
    std::filesystem::permissions(withStandIn / "script", std::filesystem::perms::owner_all);
    struct Case {
        const char* name;
        std::string path;
    };
    const std::vector<Case> cases = {
        {"no stand-in", bin.path().string()},
        {"a stand-in without a pseudo-terminal", withStandIn.string() + ":" + bin.path().string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectThePlainWay(project, c.path.c_str(), {});
    }
}

// The stand-in's mark needs a temporary folder: where none can be made there (TMPDIR missing, or where
// nothing can be written), the build runs the plain way too.
TEST(RunScriptBuildTest, OnATerminalWithoutATemporaryFolderTheBuildRunsThePlainWay) {
    BuildProject project(kJoinedOrBrokenProject);
    ASSERT_TRUE(project.configured);
    const testsupport::TempDir temporary("hvquiettmp");
    BuildProject::write(temporary.path() / "file", "");
    const auto readOnly = temporary.path() / "read-only";
    std::filesystem::create_directories(readOnly);
    std::filesystem::permissions(readOnly,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    struct Case {
        const char* name;
        std::filesystem::path folder;
    };
    // A path under a regular file cannot be written, not even by root.
    std::vector<Case> cases = {
        {"a missing folder", temporary.path() / "missing"},
        {"a path under a regular file", temporary.path() / "file" / "tmp"},
    };
    // Root writes in a read-only folder all the same: there it is no case.
    if (::access(readOnly.c_str(), W_OK) != 0)
        cases.push_back({"a read-only folder", readOnly});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectThePlainWay(project, nullptr, {"TMPDIR=" + c.folder.string()});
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
    // What it asked before it stopped is answered, and logged, while the services catch up: the folder
    // is taken as it stands once it has stayed the same for a second.
    std::string before = testsupport::folderState(servicesFolder);
    for (int look = 0; look < 60; ++look) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const std::string now = testsupport::folderState(servicesFolder);
        if (now == before)
            break;
        before = now;
    }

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

// A kept token key found damaged is replaced, which signs out every member signed in before: the
// run says so on its terminal, beside the services' address, not only in their log. A run that finds
// its key as it left it says nothing of it.
TEST_F(RunScriptTest, SaysOnItsTerminalWhenTheServicesReplacedADamagedTokenKey) {
    const auto key = built.path() / "sample-services" / "certs" / "token.key";
    const auto runOnce = [&](std::vector<std::string>& output) {
        int port = 0;
        pid_t program = 0;
        ASSERT_NO_FATAL_FAILURE(startFirst(port, program));
        ASSERT_EQ(::kill(program, SIGTERM), 0);
        EXPECT_EQ(first->program->waitForExit(60.0), 0);
        first->readUntil("<end of output>", 5.0);
        output = first->lines;
        first.reset();
    };
    const auto keyLines = [](const std::vector<std::string>& lines) {
        std::vector<std::string> found;
        for (const auto& line : lines)
            if (line.find("access tokens' key") != std::string::npos)
                found.push_back(line);
        return found;
    };

    std::vector<std::string> firstRun;
    ASSERT_NO_FATAL_FAILURE(runOnce(firstRun));
    ASSERT_TRUE(std::filesystem::exists(key));
    EXPECT_TRUE(keyLines(firstRun).empty()) << "a first run makes its key without a word";
    std::vector<std::string> again;
    ASSERT_NO_FATAL_FAILURE(runOnce(again));
    EXPECT_TRUE(keyLines(again).empty()) << "the kept key is good";

    std::ofstream(key, std::ios::trunc) << "not a key";
    std::vector<std::string> damaged;
    ASSERT_NO_FATAL_FAILURE(runOnce(damaged));
    const auto said = keyLines(damaged);
    ASSERT_EQ(said.size(), 1u) << testing::PrintToString(damaged);
    EXPECT_EQ(said[0].rfind("  the access tokens' key " + key.string() + " was damaged", 0), 0u) << said[0];
    EXPECT_NE(said[0].find("members signed in before must sign in again"), std::string::npos) << said[0];
    // Beside the services' address, before the program's own lines.
    const auto at = std::find(damaged.begin(), damaged.end(), said[0]);
    ASSERT_NE(at, damaged.begin());
    EXPECT_EQ(std::prev(at)->rfind("sample services: ", 0), 0u) << testing::PrintToString(damaged);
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
