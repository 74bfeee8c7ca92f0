/*
 * Checks the crash reporter from outside a crashing process. runChild spawns the program named by
 * HV_CRASH_CHILD with a report folder, a way to crash, an application log and a secret, and waits
 * for it to die. The tests then read the report files left in that folder. The first test checks
 * each fatal signal, and the second crashes twice before installing the shared reporter on the
 * same folder to list and remove reports.
 */
#include "platform/services/CrashReporter.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

// The POSIX environment of this process, copied entry by entry into the child's.
extern char** environ;

namespace {

// Runs the crashing child and returns its wait status.
int runChild(const std::filesystem::path& folder, const std::string& how, const std::string& log,
             const std::string& secret) {
    std::vector<std::string> environment;
    // Any inherited ASAN_OPTIONS is dropped, so only the one added below reaches the child.
    for (char** entry = environ; *entry; ++entry)
        if (!std::string_view(*entry).starts_with("ASAN_OPTIONS="))
            environment.emplace_back(*entry);
    // The sanitizers' own handlers would report instead of dying by the signal.
    environment.emplace_back("ASAN_OPTIONS=handle_segv=0:handle_abort=0:detect_leaks=0");
    std::vector<char*> envp;
    for (auto& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    // The strings stay alive in arguments and environment while posix_spawn reads the char
    // pointers taken from them.
    std::vector<std::string> arguments = {HV_CRASH_CHILD, folder.string(), how, log, secret};
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // Returns -1 without waiting when the child cannot be spawned.
    if (posix_spawn(&pid, HV_CRASH_CHILD, nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int status = 0;
    // Blocks until the child ends and returns the raw status for WIFSIGNALED and WTERMSIG.
    waitpid(pid, &status, 0);
    return status;
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::filesystem::path> reportsIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> reports;
    // Lists every entry in the folder, unfiltered and in directory order.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        reports.push_back(entry.path());
    return reports;
}

TEST(CrashReporter, AFatalSignalLeavesAReportWithTheTouchLogAndNoSecret) {
    struct Case {
        const char* how;
        int signal;
        const char* name;
    };
    // Two ways of crashing both lead to SIGABRT, and both must be reported as signal 6.
    const Case cases[] = {
        {"SIGSEGV", SIGSEGV, "11 (SIGSEGV)"},
        {"SIGABRT", SIGABRT, "6 (SIGABRT)"},
        {"abort", SIGABRT, "6 (SIGABRT)"},
    };
    const std::string secret = "PIN-8841-card-4111111111111111";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        testsupport::TempDir folder("hvcrash");
        const auto reports = folder.path() / "crash-reports";
        const std::string log = "-[HVAboutVC_iphone onSendFeedback:]\n-[HVStoreVC_iphone viewWillAppear:] (" +
                                std::string(c.how) + ")";
        const int status = runChild(reports, c.how, log, secret);
        // The reporter must let the signal end the process, so the parent sees death by a signal
        // rather than a normal exit.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the process still dies of its signal";
        EXPECT_EQ(WTERMSIG(status), c.signal);

        const auto files = reportsIn(reports);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_TRUE(files[0].filename().string().starts_with("crash-"));
        EXPECT_EQ(files[0].extension(), ".txt");
        const std::string report = readFile(files[0]);
        EXPECT_NE(report.find("Version: 1.0.0 (100)\n"), std::string::npos);
        EXPECT_NE(report.find("Signal: " + std::string(c.name) + "\n"), std::string::npos);
        EXPECT_NE(report.find("Backtrace:\n"), std::string::npos);
        EXPECT_NE(report.find("services_crash_child"), std::string::npos) << "frames name the program";
        EXPECT_NE(report.find("Application log:\n" + log + "\n"), std::string::npos);
        EXPECT_EQ(report.find("an older log"), std::string::npos);
        // Neither the whole secret nor its leading part may appear anywhere in the report.
        EXPECT_EQ(report.find(secret), std::string::npos);
        EXPECT_EQ(report.find("PIN-8841"), std::string::npos);
    }
}

TEST(CrashReporter, ReportsSurviveForTheNextStartAndLongLogsKeepTheirEnd) {
    testsupport::TempDir folder("hvcrash");
    const auto reports = folder.path() / "crash-reports";
    const std::string longLog = std::string(5000, 'a') + "THE-LATEST-TOUCH";
    // The first log is 5016 characters. Only its last 4096, ending with the latest-touch marker,
    // are expected in the report.
    ASSERT_TRUE(WIFSIGNALED(runChild(reports, "SIGABRT", longLog, "s3cret")));
    ASSERT_TRUE(WIFSIGNALED(runChild(reports, "SIGSEGV", "second run", "s3cret")));

    auto& reporter = platform::CrashReporter::shared();
    ASSERT_FALSE(reporter.isInstalled());
    platform::CrashReporter::Options options;
    options.folder = reports;
    // Installing the shared reporter in this process lists the children's reports. It is
    // uninstalled straight after, before any assertion can return early.
    ASSERT_TRUE(reporter.install(options));
    const auto pending = reporter.pendingReports();
    reporter.uninstall();
    ASSERT_EQ(pending.size(), 2u);
    const std::string first = readFile(pending[0]);
    EXPECT_NE(first.find("Signal: 6 (SIGABRT)"), std::string::npos) << "oldest first";
    const auto logStart = first.find("Application log:\n");
    ASSERT_NE(logStart, std::string::npos);
    // 17 is the length of "Application log:\n", so attached is everything after that header up to
    // the end of the file.
    const std::string attached = first.substr(logStart + 17);
    EXPECT_EQ(attached, longLog.substr(longLog.size() - 4096) + "\n") << "the end of the log is kept";
    EXPECT_NE(readFile(pending[1]).find("second run"), std::string::npos);

    EXPECT_TRUE(reporter.removeReport(pending[0]));
    // A path outside the reports folder is refused and left untouched.
    EXPECT_FALSE(reporter.removeReport("/etc/hostname")) << "only reports can be removed";
    // After one removal the listing must drop to one report.
    EXPECT_EQ(reporter.pendingReports().size(), 1u);
}

} // namespace
