/*
 * Writes a crash report when the process gets one of the six signals in kSignals, using only state
 * prepared ahead of time in g_state. install() works out the folder and version and copies them
 * into fixed arrays. It also reserves two log buffers, warms up backtrace(), sets an alternate
 * stack and registers handleSignal, saving the earlier actions. setApplicationLog() fills
 * whichever log buffer the handler is not reading and then switches activeLog to it. The handler
 * writes a ".partial" file, renames it to "crash-<time>-<pid>.txt", puts back the earlier action
 * and raises the signal again. pendingReports() and removeReport() later list and delete those
 * files.
 */
#include "platform/services/CrashReporter.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace platform {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};
// Each slot of previous belongs to the signal at the same index of kSignals; the handler and
// uninstall() rely on that pairing.
constexpr std::size_t kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);
// A folder path longer than 4095 bytes is cut by copyText when installing.
constexpr std::size_t kPathCapacity = 4096;
constexpr std::size_t kVersionCapacity = 256;
constexpr std::size_t kAltStackSize = 64 * 1024;
constexpr int kMaxFrames = 64;
constexpr const char* kReportPrefix = "crash-";
constexpr const char* kReportSuffix = ".txt";

// Everything the handler touches, reserved when installing.
struct HandlerState {
    // Filled by install(); the handler reads it only through reportPath().
    char folder[kPathCapacity] = {};
    char version[kVersionCapacity] = {};
    char* logs[2] = {nullptr, nullptr}; // two buffers: one is written while the other stays whole
    // Bytes in use in each buffer; setApplicationLog() trims text first, so neither exceeds
    // logCapacity.
    std::size_t logLengths[2] = {0, 0};
    std::size_t logCapacity = 0;
    // Index of the buffer the handler reads. setApplicationLog() stores the other index only after
    // that buffer is filled.
    std::atomic<int> activeLog{0};
    // Only the first signal to reach the handler writes a report. Once it is set,
    // setApplicationLog() stops touching the buffers, and install() clears it again.
    std::atomic<bool> crashing{false};
    // Actions in force before install(); both uninstall() and the handler restore them.
    struct sigaction previous[kSignalCount] = {};
    // Read and written only under g_mutex.
    bool installed = false;
};

HandlerState g_state;
std::mutex g_mutex; // installing, uninstalling and log updates; never taken in the handler

// Async-signal-safe writing helpers.
void writeAll(int fd, const char* data, std::size_t size) {
    // A short write goes on from where it stopped. An error or zero result drops the rest, because
    // a handler has nowhere to report it.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written <= 0)
            return;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void writeText(int fd, const char* text) {
    writeAll(fd, text, std::strlen(text));
}

// Decimal digits of `value` into `buffer` (at least 21 bytes), terminated.
char* formatNumber(unsigned long long value, char* buffer) {
    // Twenty digits hold the largest unsigned long long, plus one spare.
    char digits[21];
    int count = 0;
    // A do-while so that zero still gives "0". For 407 the loop collects '7','0','4', and the copy
    // below reverses them to "407".
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = 0; i < count; ++i)
        buffer[i] = digits[count - 1 - i];
    buffer[count] = '\0';
    return buffer;
}

void writeNumber(int fd, unsigned long long value) {
    // Larger than the 21 bytes formatNumber needs.
    char buffer[24];
    writeText(fd, formatNumber(value, buffer));
}

const char* signalName(int signal) {
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    case SIGTRAP:
        return "SIGTRAP";
    default:
        // Only reached for a signal outside kSignals.
        return "signal";
    }
}

// "<folder>/crash-<time>-<pid><suffix>" into `out`; false when it does not fit.
bool reportPath(char* out, std::size_t capacity, unsigned long long time, unsigned long long pid,
                const char* suffix) {
    char timeText[24], pidText[24];
    formatNumber(time, timeText);
    formatNumber(pid, pidText);
    // With folder "/d", time 5, pid 42 and suffix ".txt" this gives "/d/crash-5-42.txt".
    const char* parts[] = {g_state.folder, "/", kReportPrefix, timeText, "-", pidText, suffix};
    std::size_t length = 0;
    for (const char* part : parts) {
        const std::size_t size = std::strlen(part);
        // The +1 keeps room for the terminator. On overflow out is left unterminated, and the
        // caller must not use it.
        if (length + size + 1 > capacity)
            return false;
        std::memcpy(out + length, part, size);
        length += size;
    }
    out[length] = '\0';
    return true;
}

void writeReport(int signal) {
    // Time and pid are read once, so the partial and final names share the same stem.
    const auto now = static_cast<unsigned long long>(std::time(nullptr));
    const auto pid = static_cast<unsigned long long>(::getpid());
    char partial[kPathCapacity + 64], finished[kPathCapacity + 64];
    // Both names are built before anything is opened, so a folder too long for them leaves no file
    // at all.
    if (!reportPath(partial, sizeof partial, now, pid, ".partial") ||
        !reportPath(finished, sizeof finished, now, pid, kReportSuffix))
        return;
    // Written under a ".partial" name and renamed only at the end, so pendingReports(), which
    // lists only ".txt", never picks up a half-written report; 0600 keeps it the owner's.
    const int fd = ::open(partial, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    writeText(fd, "Crash report\nVersion: ");
    writeText(fd, g_state.version);
    writeText(fd, "\nSignal: ");
    writeNumber(fd, static_cast<unsigned long long>(signal));
    writeText(fd, " (");
    writeText(fd, signalName(signal));
    writeText(fd, ")\nTime: ");
    writeNumber(fd, now);
    writeText(fd, "\nProcess: ");
    writeNumber(fd, pid);
    writeText(fd, "\n\nBacktrace:\n");
    void* frames[kMaxFrames];
    // backtrace_symbols_fd writes each frame straight to the descriptor, instead of returning an
    // allocated array as backtrace_symbols does.
    const int count = ::backtrace(frames, kMaxFrames);
    ::backtrace_symbols_fd(frames, count, fd);
    writeText(fd, "\nApplication log:\n");
    // The index is read once; the buffer it names was complete when setApplicationLog() stored
    // that index.
    const int active = g_state.activeLog.load();
    if (g_state.logs[active])
        writeAll(fd, g_state.logs[active], g_state.logLengths[active]);
    writeText(fd, "\n");
    ::fsync(fd);
    ::close(fd);
    ::rename(partial, finished);
}

void handleSignal(int signal, siginfo_t*, void*) {
    // exchange returns the old value, so a second fatal signal on another thread skips the report
    // and goes straight to re-raising.
    if (!g_state.crashing.exchange(true))
        writeReport(signal);
    // Hand the signal to whoever handled it before (the default kills the process). It is blocked
    // while this handler runs, so it arrives as soon as the handler returns.
    for (std::size_t i = 0; i < kSignalCount; ++i)
        if (kSignals[i] == signal)
            ::sigaction(signal, &g_state.previous[i], nullptr);
    ::raise(signal);
}

void copyText(char* out, std::size_t capacity, const std::string& text) {
    // capacity must be at least 1. A 300-byte text into 256 bytes keeps the first 255 and the
    // terminator.
    const std::size_t size = std::min(text.size(), capacity - 1);
    std::memcpy(out, text.data(), size);
    out[size] = '\0';
}

} // namespace

CrashReporter& CrashReporter::shared() {
    // Function-local static: built on the first call, one instance for the process.
    static CrashReporter instance;
    return instance;
}

std::filesystem::path CrashReporter::defaultFolder() {
    const auto folder = AppPaths::dataFolder();
    // An empty path when there is no data folder; install() turns that into false.
    return folder ? *folder / "crash-reports" : std::filesystem::path();
}

bool CrashReporter::install() {
    return install(Options{});
}

bool CrashReporter::install(Options options) {
    std::lock_guard lock(g_mutex);
    // A second install keeps the first options; the new ones are ignored.
    if (g_state.installed)
        return true;
    // m_folder is set even if the steps below fail, so later listing uses it.
    m_folder = options.folder.empty() ? defaultFolder() : options.folder;
    if (m_folder.empty()) {
        log::warning("crash reports cannot be kept: no data folder is set");
        return false;
    }
    std::error_code error;
    // The error is ignored here; the is_directory check below decides.
    std::filesystem::create_directories(m_folder, error);
    if (!std::filesystem::is_directory(m_folder, error)) {
        log::warning("crash reports cannot be kept: cannot make " + m_folder.string());
        return false;
    }
    // Narrows the folder to the owner. A failure only leaves the error set and is not treated as
    // fatal.
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, error);
    std::string version = options.applicationVersion;
    if (version.empty()) {
        // " (build)" is appended only when the bundle has a build number.
        version = Bundle::main().version();
        if (const auto build = Bundle::main().buildNumber(); !build.empty())
            version += " (" + build + ")";
    }
    copyText(g_state.folder, kPathCapacity, m_folder.string());
    copyText(g_state.version, kVersionCapacity, version);
    // Buffers survive uninstall and reinstall unless the capacity changes. New buffers start
    // empty, so any log set earlier is lost.
    if (!g_state.logs[0] || g_state.logCapacity != options.applicationLogCapacity) {
        for (auto& buffer : g_state.logs) {
            std::free(buffer);
            // A capacity of 0 still gets one byte, so logs[0] is non-null and setApplicationLog()
            // keeps working; it then stores only empty text.
            buffer =
                static_cast<char*>(std::calloc(std::max<std::size_t>(options.applicationLogCapacity, 1), 1));
        }
        g_state.logLengths[0] = g_state.logLengths[1] = 0;
        g_state.logCapacity = options.applicationLogCapacity;
    }

    // The first backtrace() loads the unwinder, which allocates; never let that happen in a handler.
    void* warmUp[4];
    ::backtrace(warmUp, 4);

    // A stack of its own, so a stack overflow can still be reported (for the installing thread).
    static void* alternateStack = std::malloc(kAltStackSize);
    // The stack is allocated once, by the first install, and reused by every later one.
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = kAltStackSize;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = handleSignal;
    // SA_ONSTACK runs the handler on the alternate stack. Without SA_NODEFER the caught signal
    // stays blocked while it runs.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    // Each call overwrites previous with the actions in place at that moment.
    for (std::size_t i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &action, &g_state.previous[i]);
    // Cleared so that a reporter installed again can write a report.
    g_state.crashing = false;
    g_state.installed = true;
    return true;
}

void CrashReporter::uninstall() {
    std::lock_guard lock(g_mutex);
    if (!g_state.installed)
        return;
    // Buffers and the alternate stack are left as they are.
    for (std::size_t i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &g_state.previous[i], nullptr);
    g_state.installed = false;
}

bool CrashReporter::isInstalled() const {
    std::lock_guard lock(g_mutex);
    return g_state.installed;
}

void CrashReporter::setApplicationLog(std::string_view text) {
    std::lock_guard lock(g_mutex);
    // Text given before the first install is dropped. After a crash starts, the buffers stay fixed
    // for the handler.
    if (!g_state.logs[0] || g_state.crashing)
        return;
    const int spare = 1 - g_state.activeLog.load();
    // The end is kept: with capacity 4, "abcdef" becomes "cdef".
    if (text.size() > g_state.logCapacity)
        text = text.substr(text.size() - g_state.logCapacity);
    std::memcpy(g_state.logs[spare], text.data(), text.size());
    g_state.logLengths[spare] = text.size();
    // Stored after the copy, so the handler never switches to a half-filled buffer.
    g_state.activeLog.store(spare);
}

std::vector<std::filesystem::path> CrashReporter::pendingReports() const {
    std::vector<std::filesystem::path> reports;
    // Falls back to the default folder before install(), so a fresh run can find earlier reports.
    const auto folder = m_folder.empty() ? defaultFolder() : m_folder;
    std::error_code error;
    // Listing stops silently at the first error, including one from is_regular_file below.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // ".partial" files and other names are skipped.
        if (it->is_regular_file(error) && name.starts_with(kReportPrefix) && name.ends_with(kReportSuffix))
            reports.push_back(it->path());
    }
    // Oldest modification time first; paths break ties so the order is fixed.
    std::sort(reports.begin(), reports.end(), [](const auto& a, const auto& b) {
        std::error_code ignored;
        const auto ta = std::filesystem::last_write_time(a, ignored);
        const auto tb = std::filesystem::last_write_time(b, ignored);
        return ta != tb ? ta < tb : a < b;
    });
    return reports;
}

bool CrashReporter::removeReport(const std::filesystem::path& report) {
    const auto folder = m_folder.empty() ? defaultFolder() : m_folder;
    // Compares the path text, so the file must sit directly in the folder, spelled the same way.
    if (report.parent_path() != folder)
        return false;
    std::error_code error;
    // False when the file does not exist or cannot be removed.
    return std::filesystem::remove(report, error);
}

} // namespace platform
