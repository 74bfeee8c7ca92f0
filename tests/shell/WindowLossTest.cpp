// The program in its window on an X display of the test's own (Xvfb) against the sample services. When
// that display ends, when another program destroys the window, or when it cuts the program off the
// display, the program says why in one line and ends at once, as after a close: status 0, no sanitizer
// report, no crash report. The next launch finds its data whole: the database passes its integrity
// check and the installation keeps its identifier.
#include "ProgramOutput.h"
#include "platform/foundation/UserDefaults.h"
#include "support/ChildProcess.h"
#include "support/PrivateDisplay.h"
#include "support/SampleServices.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// Last: Xlib's macros (None, Status, Bool, ...) would reach into the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

#ifdef HV_PROGRAM_EXE

// Another client of the display acting on the program's window (found by its process id): it destroys
// the window, or has the server cut the program's connection. False when there was no such window.
bool actOnWindowOf(const std::string& display, pid_t pid, bool cutConnection) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return false;
    const Atom pidAtom = XInternAtom(x, "_NET_WM_PID", True);
    ::Window found = 0;
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (pidAtom != 0 && XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i) {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0;
            unsigned long left = 0;
            unsigned char* value = nullptr;
            if (XGetWindowProperty(x, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                                   &left, &value) == Success &&
                value) {
                if (format == 32 && items == 1 && *reinterpret_cast<unsigned long*>(value) == unsigned(pid))
                    found = children[i];
                XFree(value);
            }
        }
        XFree(children);
    }
    if (found) {
        if (cutConnection)
            XKillClient(x, found);
        else
            XDestroyWindow(x, found);
        XSync(x, False);
    }
    XCloseDisplay(x);
    return found != 0;
}

// One launch of the program on `display` (or headless when it is empty) with the data in `data`.
struct ProgramRun : ProgramOutput {
    ProgramRun(const testsupport::SampleServices& services, const std::filesystem::path& data,
               const std::string& display) {
        std::map<std::string, std::string> environment{
            {"VANTORRA_EXTRA_CA", services.caCertificate().string()}, {"VANTORRA_SECRET_STORE", "memory"}};
        if (display.empty()) {
            environment["SDL_VIDEODRIVER"] = "dummy";
        } else {
            environment["SDL_VIDEODRIVER"] = "x11";
            environment["DISPLAY"] = display;
            environment["WAYLAND_DISPLAY"] = "";
        }
        program = std::make_unique<testsupport::ChildProcess>(
            HV_PROGRAM_EXE,
            std::vector<std::string>{"--data-dir", data.string(), "--overlay",
                                     services.overlayFolder().string(), "--resources",
                                     services.resourcesFolder().string(), "--scale", "1"},
            environment, testsupport::ChildProcess::Output::StdoutAndStderr);
    }
};

std::string integrityOf(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

std::string installationIdIn(const std::filesystem::path& data) {
    auto defaults = platform::UserDefaults::open(data / platform::UserDefaults::kFileName);
    return defaults->stringForKey("UUID_Key").value_or("");
}

bool setAsideFilesIn(const std::filesystem::path& data) {
    for (const auto& entry : std::filesystem::directory_iterator(data))
        if (entry.path().filename().string().find("corrupt") != std::string::npos)
            return true;
    return false;
}

enum class Loss { DisplayEnds, WindowDestroyed, ConnectionCut };

struct LossCase {
    const char* name;
    Loss loss;
    const char* line; // what the program says
};

const LossCase kLossCases[] = {
    {"DisplayEnds", Loss::DisplayEnds, "vantorra: the display was closed"},
    {"WindowDestroyed", Loss::WindowDestroyed, "vantorra: the window was destroyed by another program"},
    {"ConnectionCut", Loss::ConnectionCut, "vantorra: the display was closed"},
};

void PrintTo(const LossCase& lossCase, std::ostream* out) {
    *out << lossCase.name;
}

class WindowLossTest : public ::testing::TestWithParam<LossCase> {};

TEST_P(WindowLossTest, TheProgramSaysWhyAndEndsCleanlyWithItsDataWhole) {
    const LossCase& lossCase = GetParam();
    testsupport::SampleServices services;
    ASSERT_TRUE(services.started()) << services.failure();
    testsupport::PrivateDisplay display;
    ASSERT_FALSE(display.name().empty()) << display.failure();
    testsupport::TempDir data("hvwindowloss");

    ProgramRun run(services, data.path(), display.name());
    ASSERT_TRUE(run.program->started());
    ASSERT_TRUE(run.launched()) << "the launch did not finish";

    const auto lost = std::chrono::steady_clock::now();
    switch (lossCase.loss) {
    case Loss::DisplayEnds:
        ASSERT_TRUE(display.end()) << "Xvfb did not end";
        break;
    case Loss::WindowDestroyed:
        ASSERT_TRUE(actOnWindowOf(display.name(), run.program->pid(), false)) << "no window of the program";
        break;
    case Loss::ConnectionCut:
        ASSERT_TRUE(actOnWindowOf(display.name(), run.program->pid(), true)) << "no window of the program";
        break;
    }
    // Its output ends with the program. These limits only guard against a hang.
    run.readUntil("<end of output>", 60.0);
    const auto status = run.program->waitForExit(60.0);
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    // At once: it waits out no time limit of its own on its way out, the shortest of which is the
    // 20-second time-out of its requests. Half of that leaves a loaded machine its room.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - lost).count(), 10.0);
    EXPECT_EQ(*status, 0) << run.output();
    EXPECT_EQ(run.linesContaining(lossCase.line), 1u) << run.output();
    for (const char* report : {"Sanitizer", "runtime error", "XIO:", "X Error", "terminate called"})
        EXPECT_EQ(run.linesContaining(report), 0u) << report;
    const auto reports = data.path() / "crash-reports";
    EXPECT_TRUE(!std::filesystem::exists(reports) || std::filesystem::is_empty(reports));

    // The data folder as the program left it.
    const auto defaultsFile = data.path() / platform::UserDefaults::kFileName;
    EXPECT_EQ(integrityOf(defaultsFile), "ok");
    const auto installation = installationIdIn(data.path());
    EXPECT_FALSE(installation.empty());

    // The next launch starts with it.
    ProgramRun again(services, data.path(), "");
    ASSERT_TRUE(again.program->started());
    ASSERT_TRUE(again.launched()) << "the next launch did not finish";
    const auto status2 = again.program->terminate(20.0);
    ASSERT_TRUE(status2.has_value()) << "it did not end after SIGTERM";
    EXPECT_EQ(*status2, 0);
    EXPECT_EQ(integrityOf(defaultsFile), "ok");
    EXPECT_EQ(installationIdIn(data.path()), installation);
    EXPECT_FALSE(setAsideFilesIn(data.path()));
}

INSTANTIATE_TEST_SUITE_P(Losses, WindowLossTest, ::testing::ValuesIn(kLossCases),
                         [](const ::testing::TestParamInfo<LossCase>& info) { return info.param.name; });

// The window's own wait on the display still ends on SIGTERM, as the desktop ends programs.
TEST(WindowOnDisplayTest, SigtermStillEndsTheProgramCleanlyWithoutALossLine) {
    testsupport::SampleServices services;
    ASSERT_TRUE(services.started()) << services.failure();
    testsupport::PrivateDisplay display;
    ASSERT_FALSE(display.name().empty()) << display.failure();
    testsupport::TempDir data("hvwindowterm");
    ProgramRun run(services, data.path(), display.name());
    ASSERT_TRUE(run.program->started());
    ASSERT_TRUE(run.launched()) << "the launch did not finish";
    const auto status = run.program->terminate(20.0);
    ASSERT_TRUE(status.has_value()) << "it did not end after SIGTERM";
    EXPECT_EQ(*status, 0);
    run.readUntil("<end of output>", 20.0);
    EXPECT_EQ(run.linesContaining("vantorra: the "), 0u) << run.output();
    EXPECT_EQ(run.linesContaining("Sanitizer"), 0u) << run.output();
}

#endif

} // namespace
