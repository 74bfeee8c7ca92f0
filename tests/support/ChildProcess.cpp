/*
 * Runs a program with posix_spawn and sends its stdout, and optionally its stderr, into a pipe
 * that the parent reads line by line. The constructor builds argv and the merged environment.
 * waitForLine buffers what it reads and looks for a line with a given prefix. terminate and
 * waitForExit reap the child and set m_pid to -1, so the destructor does not signal it again. Exit
 * statuses come back shell-style.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace testsupport {

namespace {

// The exit code is returned as is; death by signal 9 gives 137, and any other status gives 128.
int statusOf(int status) {
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

} // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::map<std::string, std::string>& environment, Output output,
                           const std::string& stderrFile) {
    int pipeFds[2];
    // With close-on-exec the child keeps only its dup2 copies of the write end, so once the child
    // exits the parent's read reaches end of file.
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return;
    std::vector<std::string> argvStrings{program};
    argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : argvStrings)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStrings;
    // An inherited variable whose name (the text before the first '=') appears in `environment` is
    // dropped, so an override replaces it instead of appearing twice.
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        if (!environment.count(text.substr(0, text.find('='))))
            envStrings.push_back(text);
    }
    for (const auto& [name, value] : environment)
        envStrings.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (auto& entry : envStrings)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    // Stderr shares the stdout pipe, or is appended to `stderrFile`; with neither, the child
    // inherits the parent's stderr.
    if (output == Output::StdoutAndStderr)
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    else if (!stderrFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its own write end, or read would never see end of file.
    close(pipeFds[1]);
    m_stdout = pipeFds[0];
}

ChildProcess::~ChildProcess() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int status = 0;
        bool reaped = false;
        // Waits up to 150 × 20 ms, about 3 s, for the child to exit after SIGTERM before sending
        // SIGKILL.
        for (int i = 0; i < 150 && !reaped; ++i) {
            reaped = waitpid(m_pid, &status, WNOHANG) == m_pid;
            if (!reaped)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!reaped) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
        }
    }
    if (m_stdout >= 0)
        close(m_stdout);
}

std::optional<int> ChildProcess::terminate(double timeoutSeconds) {
    if (m_pid <= 0)
        return std::nullopt;
    kill(m_pid, SIGTERM);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // On timeout the child is killed and reaped, and nullopt is returned. Either way m_pid becomes
    // -1.
    while (waitpid(m_pid, &status, WNOHANG) != m_pid) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
            m_pid = -1;
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_pid = -1;
    return statusOf(status);
}

std::optional<int> ChildProcess::waitForExit(double timeoutSeconds) {
    if (m_pid <= 0)
        return std::nullopt;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // Unlike terminate, a timeout leaves the child running and m_pid set, so the call can be
    // repeated.
    while (waitpid(m_pid, &status, WNOHANG) != m_pid) {
        if (std::chrono::steady_clock::now() > deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_pid = -1;
    return statusOf(status);
}

std::optional<std::string> ChildProcess::waitForLine(const std::string& prefix, double timeoutSeconds,
                                                     std::vector<std::string>* earlierLines) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        // Only complete lines are taken. A partial line, and any lines after the match, stay in
        // m_buffer for the next call.
        for (auto newline = m_buffer.find('\n'); newline != std::string::npos;
             newline = m_buffer.find('\n')) {
            std::string line = m_buffer.substr(0, newline);
            m_buffer.erase(0, newline + 1);
            if (line.starts_with(prefix))
                return line;
            if (earlierLines)
                earlierLines->push_back(line);
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        // The wait left is recomputed each round, so the whole call stays within timeoutSeconds:
        // with 2.5 s given and 1 s spent, poll waits 1500 ms.
        if (left <= 0 || m_stdout < 0)
            return std::nullopt;
        pollfd waiting{m_stdout, POLLIN, 0};
        if (poll(&waiting, 1, static_cast<int>(left)) <= 0)
            return std::nullopt;
        char chunk[4096];
        const ssize_t got = read(m_stdout, chunk, sizeof chunk);
        // End of file, meaning the child closed its output, or a read error ends the search with
        // nullopt.
        if (got <= 0)
            return std::nullopt;
        m_buffer.append(chunk, static_cast<std::size_t>(got));
    }
}

} // namespace testsupport
