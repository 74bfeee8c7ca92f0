#pragma once
// Writes a report when the program dies of a fatal signal (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT,
// SIGTRAP): the signal, a backtrace, the application's version and the application log (the touch
// log). Reports go to "crash-reports" in the data folder, one file each, and stay there for the
// next start to find.
//
// Nothing but async-signal-safe calls may run inside a signal handler, so everything the report
// needs is prepared beforehand: the folder and version when installing, and the application log in
// a buffer reserved at install, which setApplicationLog() refreshes whenever the log changes. The
// report holds nothing else from the process: no memory, no environment, no settings, so no secret.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class CrashReporter {
public:
    struct Options {
        std::filesystem::path folder;   // empty: defaultFolder()
        std::string applicationVersion; // empty: the bundle's "version (build)"
        std::size_t applicationLogCapacity = 64 * 1024;
    };

    static CrashReporter& shared();
    // <data folder>/crash-reports
    static std::filesystem::path defaultFolder();

    // Installs the signal handlers (once; a second call changes nothing and answers true). False
    // when the folder cannot be made.
    bool install(Options options);
    bool install();
    // Puts back the handlers that were there before.
    void uninstall();
    bool isInstalled() const;

    // Any thread. The text the next report attaches; beyond the capacity, its end is kept.
    void setApplicationLog(std::string_view text);

    // Reports of earlier runs (and of this one), oldest first.
    std::vector<std::filesystem::path> pendingReports() const;
    bool removeReport(const std::filesystem::path& report);

private:
    CrashReporter() = default;
    std::filesystem::path m_folder;
};

} // namespace platform
