#include "platform/services/XdgOpenLauncher.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {

XdgOpenLauncher::XdgOpenLauncher(std::optional<std::filesystem::path> program)
    : m_program(std::move(program)) {}

std::optional<std::filesystem::path> XdgOpenLauncher::program() const {
    if (m_program)
        return ::access(m_program->c_str(), X_OK) == 0 ? m_program : std::nullopt;
    const char* path = std::getenv("PATH");
    if (!path)
        return std::nullopt;
    for (const auto& folder : text::split(path, ":")) {
        if (folder.empty())
            continue;
        const auto candidate = std::filesystem::path(folder) / "xdg-open";
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

bool XdgOpenLauncher::isAvailable() const {
    return program().has_value();
}

bool XdgOpenLauncher::launch(const std::string& url) {
    const auto executable = program();
    if (!executable) {
        log::warning("cannot hand a link to the desktop: xdg-open is not installed");
        return false;
    }
    const std::string programText = executable->string();
    char* argv[] = {const_cast<char*>(programText.c_str()), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = -1;
    if (::posix_spawn(&pid, programText.c_str(), nullptr, nullptr, argv, environ) != 0) {
        log::warning("cannot start xdg-open");
        return false;
    }
    const auto started = std::chrono::steady_clock::now();
    std::thread([pid, url, started, reporting = m_reporting] {
        int status = 0;
        pid_t ended = -1;
        while ((ended = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
        }
        const std::chrono::duration<double> ran = std::chrono::steady_clock::now() - started;
        const bool notOpened = ended == pid && WIFEXITED(status) &&
                               (WEXITSTATUS(status) == 3 || WEXITSTATUS(status) == 4) &&
                               ran.count() < kReportWithinSeconds;
        if (!notOpened)
            return;
        log::warning("the desktop has nothing to open a link of this kind");
        NotOpenedReport report;
        {
            std::lock_guard lock(reporting->mutex);
            report = reporting->report;
        }
        if (report)
            report(url);
    }).detach();
    return true;
}

void XdgOpenLauncher::setNotOpenedReport(NotOpenedReport report) {
    std::lock_guard lock(m_reporting->mutex);
    m_reporting->report = std::move(report);
}

} // namespace platform
