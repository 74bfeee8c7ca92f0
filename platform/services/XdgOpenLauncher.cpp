/*
 * Finds an executable xdg-open (the given path or the first one on PATH), spawns it with the URL
 * as its only argument and returns at once. A detached thread then polls the child every 10 ms
 * until it exits or the deadline passes, and reports HandedOn or NotOpened once. It then waits for
 * the child so that no zombie is left. The thread holds a BackgroundWork count until it has
 * reported.
 */
#include "platform/services/XdgOpenLauncher.h"

#include "platform/foundation/BackgroundWork.h"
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

XdgOpenLauncher::XdgOpenLauncher(std::optional<std::filesystem::path> program, double judgeWithinSeconds)
    : m_program(std::move(program)), m_judgeWithinSeconds(judgeWithinSeconds) {}

std::optional<std::filesystem::path> XdgOpenLauncher::program() const {
    // A configured path is used only while it is executable; there is no fallback to PATH.
    if (m_program)
        return ::access(m_program->c_str(), X_OK) == 0 ? m_program : std::nullopt;
    const char* path = std::getenv("PATH");
    if (!path)
        return std::nullopt;
    // Empty PATH entries are skipped rather than taken as the current directory.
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

bool XdgOpenLauncher::launch(const std::string& url, OutcomeReport outcome) {
    const auto executable = program();
    if (!executable) {
        log::warning("cannot hand a link to the desktop: xdg-open is not installed");
        return false;
    }
    const std::string programText = executable->string();
    char* argv[] = {const_cast<char*>(programText.c_str()), const_cast<char*>(url.c_str()), nullptr};
    // The opener, and the browser it starts, get the standard streams only: nothing the program was
    // started with (tools/run's hold on its services) outlives the program through them.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Closes every descriptor from 3 upward in the child, leaving stdin, stdout and stderr open.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, programText.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        log::warning("cannot start xdg-open");
        return false;
    }
    // The double seconds are converted to the steady clock's own duration, so a fraction such as
    // 0.5 s is kept.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(m_judgeWithinSeconds));
    // Counted as background work until the outcome is reported.
    std::thread([pid, deadline, outcome = std::move(outcome), counted = BackgroundWork::hold()]() mutable {
        int status = 0;
        bool reaped = false;
        LaunchOutcome decided = LaunchOutcome::HandedOn;
        for (;;) {
            const pid_t ended = ::waitpid(pid, &status, WNOHANG);
            if (ended == pid) {
                reaped = true;
                // A child killed by a signal, or one that exits nonzero, counts as NotOpened; exit
                // 0 leaves HandedOn.
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                    decided = LaunchOutcome::NotOpened;
                break;
            }
            // An opener that cannot be watched says nothing against the hand-off.
            if (ended < 0 && errno != EINTR) {
                reaped = true;
                break;
            }
            // A child still running at the deadline is taken as handed on, and the outcome is
            // reported without waiting longer.
            if (std::chrono::steady_clock::now() >= deadline)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (decided == LaunchOutcome::NotOpened)
            log::warning("the desktop's opener could not open a link");
        if (outcome)
            outcome(decided);
        // Released before the final blocking wait, which may last as long as the program xdg-open
        // started.
        counted.reset();
        // Blocks until the child ends, retrying on EINTR, unless it was already reaped or cannot
        // be waited for.
        while (!reaped && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace platform
